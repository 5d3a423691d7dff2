/*
 * Keeps the settings of config.ini in one process-wide cache, guarded by g_mutex. The first cached
 * getter loads the file through MainIniStore::load(); setters write their key at once and then
 * update the cache, and saveData() writes a fixed set of values again at shut-down. Alarm switches
 * and the bit-rate flag live in atomics beside the cache, while a few keys are read from the file
 * on each call. The application folder and screen metrics must be set before the first load, as
 * loading uses them.
 */
#include "core/settings/CMainIni.h"

#include <QFileInfo>
#include <array>
#include <atomic>
#include <mutex>

#include "core/settings/LanguageLocale.h"
#include "core/settings/MainIniStore.h"
#include "kelmconf/IniFile.h"
#include "kelmconf/KelmPaths.h"

namespace {
// The caption height at which configured font sizes stay as they are.
constexpr int kReferenceCaptionHeight = 22;
// Local/SearchDeviceTime outside [3, 10] seconds becomes 6.
constexpr int kMinSearchSeconds = 3;
constexpr int kMaxSearchSeconds = 10;
constexpr int kDefaultSearchSeconds = 6;
// Local/FluencyLevel is bounded to [1, 7].
constexpr int kMinFluency = 1;
constexpr int kMaxFluency = 7;
// Font names longer than this many UTF-8 bytes are cut.
constexpr int kMaxFontNameBytes = 255;

// The two keys of one alarm category in the AlarmGlobal group: whether the alarm is on, and
// whether it sounds.
struct AlarmKeys {
  const char* flag;
  const char* sound;
};
// A row's position is the AlarmCategory value that uses it. Reordering the rows or the enum alone
// would tie a category to another one's keys, in load(), the setters and shutdownSet() alike.
constexpr std::array<AlarmKeys, CMainIni::AlarmCategoryCount> kAlarmKeys{{
    {"MotionDetect", "SoundMD"},
    {"VideoLoss", "SoundVL"},
    {"BlindDetect", "SoundBD"},
    {"IOAlarm", "SoundIOAlarm"},
    {"VAalarm", "SoundVA"},
    {"DiskError", "SoundDE"},
    {"HumanDetect", "SoundHumanDetect"},
    {"DiskFull", "SoundDF"},
    {"FaceDetect", "SoundFD"},
}};
// The sound files kept in the cache; a path naming no file is dropped.
constexpr std::array<const char*, 5> kSoundFileKeys{"SoundFileMD", "SoundFileVL", "SoundFileBD",
                                                    "SoundFileIOAlarm", "SoundFileVAalarm"};

// The first three fields describe the environment: they come from setAppDir() and
// setScreenMetrics(), and load() only reads them. The fields after loaded are replaced on each
// load. Some of their initial values also serve as the defaults for missing keys.
struct Cache {
  QString appDir;
  QSize availableArea;
  int captionHeight = kReferenceCaptionHeight;

  // Set only by load() and cleared only by reset(). A setter leaves it alone, so a value set
  // before the first load does not stop that load.
  bool loaded = false;
  bool showTheme = true;
  QString theme = QStringLiteral("default");
  QString font = QStringLiteral("Microsoft YaHei");
  int fontSize = 10;
  int mainTabBarFunctionButtonSize = 146;
  int norvMainWidgetArcR = 10;
  int boxDialogTitleArcR = 10;
  int boxDialogTitleHeight = 35;
  int boxDialogTitleTextFontSize = 11;
  QSize windowSize{1080, 720};
  QSize minimumWindowSize{1080, 720};
  bool hasFrame = false;
  int windowStatus = 0;
  bool showWizard = true;
  int wizardWaitTime = 10;
  bool forbidChange = false;
  bool autoCapture = false;
  int autoCaptureTime = 60;
  LoginAccount login;
  bool autoLogin = false;
  bool savePassword = false;
  QString language = QStringLiteral("en_us");
  QLocale locale{QLocale::English, QLocale::AnyTerritory};
  bool autoRealPlay = true;
  int oneWndTourTime = 5;
  int searchDeviceTime = kDefaultSearchSeconds;
  bool showAlarmTips = false;
  int logsNumType = 0;
  std::array<QString, kSoundFileKeys.size()> soundFiles;
  bool alarmRecord = false;
  int preRecordTime = 0;
  bool skipP2P = false;
  QString cloudUrl;
  QString cloudName = QStringLiteral("CloudID");
  QString defaultVendor = QStringLiteral("Jorix");
  QString defaultPort = QStringLiteral("34567");
  QString defaultUser = QStringLiteral("admin");
  QString defaultPassword;
  int modifyIpStart = 101;
  int modifyIpEnd = 255;
  int maxAlarmInfoNum = 30000;
};

// Guards the cache and also the reads and writes of config.ini made here. It is not recursive:
// code that holds it must use the MainIniStore functions marked for that, not a CMainIni member
// that locks again.
std::mutex g_mutex;
// Does not load anything; loaded() is the way in for code that needs values from the file.
Cache& cache() {
  static Cache c;
  return c;
}
// Read on engine threads for every alarm event and drawn overlay.
std::array<std::atomic<bool>, CMainIni::AlarmCategoryCount> g_alarmEnabled{};
// These atomics are outside Cache, so copying or resetting the cache does not touch them; load()
// and reset() set them one by one.
std::array<std::atomic<bool>, CMainIni::AlarmCategoryCount> g_alarmSound{};
std::atomic<bool> g_showBitRate{false};

QString latin(const char* text) { return QString::fromLatin1(text); }
QString boolText(bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); }

// Bounds a stored size by the available area: when either side is larger,
// the size becomes the whole area.
QSize bounded(const QSize& size, const QSize& area) {
  // Without screen metrics the area is an empty QSize and the stored size stays. With an area of
  // 1920x1040, a stored 2000x500 becomes 1920x1040, not 1920x500.
  if (area.isEmpty()) return size;
  if (size.height() > area.height() || size.width() > area.width()) return area;
  return size;
}

QString utf8Cut(const QString& text, int maxBytes) {
  QByteArray bytes = text.toUtf8();
  if (bytes.size() <= maxBytes) return text;
  // The cut must not split a character, so the loop below steps back while the first dropped byte
  // is a continuation byte. One ASCII letter and 85 three-byte characters make 256 bytes; with a
  // limit of 255 the cut moves from 255 to 253, which keeps the letter and 84 characters.
  int length = maxBytes;
  while (length > 0 && (static_cast<unsigned char>(bytes[length]) & 0xC0) == 0x80) --length;
  return QString::fromUtf8(bytes.left(length));
}

// Call with g_mutex held.
Cache& loaded() {
  Cache& c = cache();
  // load() does not lock, so it can run under the mutex the caller already holds.
  if (!c.loaded) MainIniStore::load();
  return c;
}
}  // namespace

// ---------------------------------------------------------------------------
// Store: environment, load, save

namespace MainIniStore {

// Reads the cache without locking, so callers hold g_mutex; CMainIni::appDir() is the locking
// form. The folder that was set wins over the one KelmPaths finds.
QString appDir() {
  const Cache& c = cache();
  return c.appDir.isEmpty() ? KelmPaths::appDir() : c.appDir;
}

IniFile globalFile() { return IniFile(appDir() + QStringLiteral("/config.ini")); }

bool write(const QString& group, const QString& key, const QString& value) {
  // A new IniFile is made for each write, so a folder changed by setAppDir() applies to the next
  // write at once.
  if (globalFile().setValue(group, key, value)) return true;
  qCWarning(lcSettings) << "config.ini: could not write" << group << "/" << key;
  return false;
}

// Call with g_mutex held.
void load() {
  Cache& c = cache();
  const IniFile ini = globalFile();
  const QString gui = QStringLiteral("GUI");
  const auto i = [&](const QString& group, const char* key, int def) {
    return ini.intValue(group, latin(key), def);
  };
  const auto b = [&](const QString& group, const char* key, bool def) {
    return ini.boolValue(group, latin(key), def);
  };
  const auto s = [&](const QString& group, const char* key, const QString& def) {
    return ini.value(group, latin(key), def);
  };
  // A fresh Cache supplies defaults from its field initialisers. It is separate from c, which on a
  // second load holds the values of the first and would hand them on for missing keys.
  const Cache start;

  c.showTheme = b(QStringLiteral("Gui"), "showtheme", true);
  c.theme = s(gui, "theme", QStringLiteral("default"));
  c.font = s(gui, "Font", QStringLiteral("Microsoft YaHei"));
  // The caption height scales the two font sizes below. Zero or a negative height would divide by
  // zero or turn the size negative, so the reference height is used and the sizes stay as
  // configured.
  const int caption = c.captionHeight > 0 ? c.captionHeight : kReferenceCaptionHeight;
  // Multiplying before dividing keeps the integer result useful: a size of 10 at caption height 33
  // gives 220 / 33 = 6, while 22 / 33 first would give 0. The scaled size is not part of
  // shutdownSet(), so it is not scaled again at the next start.
  c.fontSize = i(gui, "FontSize", 10) * kReferenceCaptionHeight / caption;
  c.mainTabBarFunctionButtonSize = i(gui, "MainTabBarFunctionButtonSize", 146);
  c.norvMainWidgetArcR = i(gui, "NorvMainWidgetArcR", 10);
  c.boxDialogTitleArcR = i(gui, "BoxDialogTitleArcR", 10);
  c.boxDialogTitleHeight = i(gui, "BoxDialogTitleHeight", 35);
  c.boxDialogTitleTextFontSize = i(gui, "BoxDialogTitleTextFontSize", 11) * kReferenceCaptionHeight / caption;
  // The bounded size is what shutdownSet() later writes, so a size too large for this screen is
  // also replaced in the file.
  c.windowSize = bounded(QSize(i(gui, "width", 0), i(gui, "height", 0)), c.availableArea);
  c.minimumWindowSize =
      bounded(QSize(i(gui, "minimizewidth", 1080), i(gui, "minimizeheight", 720)), c.availableArea);
  c.hasFrame = b(gui, "hasframe", false);
  c.windowStatus = i(gui, "windowstatus", 0);
  c.showWizard = b(gui, "showwizard", true);
  c.wizardWaitTime = i(gui, "wizardwaittime", 10);
  g_showBitRate.store(b(gui, "ShowBitRate", false));
  c.forbidChange = b(gui, "ForbidChange", false);
  c.autoCapture = b(gui, "AutoCapture", false);
  c.autoCaptureTime = i(gui, "AutoCaptureTime", 60);

  const QString login = QStringLiteral("Login");
  c.login.user = s(login, "username", start.login.user);
  c.login.password = s(login, "password", QString());
  c.login.loginType = i(login, "type", 0);
  c.autoLogin = b(login, "autologin", false);
  c.savePassword = b(login, "savepassword", false);

  const QString local = QStringLiteral("Local");
  // A missing key takes the system locale's name, for example de_DE, instead of the field's
  // initial en_us.
  c.language = s(local, "language", QLocale::system().name());
  // The locale is derived from the language during a load only; setLanguage() changes the text and
  // the file, and locale() follows at the next load.
  c.locale = LanguageLocale::toLocale(c.language);
  c.autoRealPlay = b(local, "autoRealPlay", true);
  c.oneWndTourTime = i(local, "OneWndTourTime", 5);
  c.searchDeviceTime = i(local, "SearchDeviceTime", kDefaultSearchSeconds);
  // A value out of range goes to the default, not to the nearer bound: 12 gives 6, not 10.
  if (c.searchDeviceTime < kMinSearchSeconds || c.searchDeviceTime > kMaxSearchSeconds)
    c.searchDeviceTime = kDefaultSearchSeconds;

  const QString alarm = QStringLiteral("AlarmGlobal");
  c.showAlarmTips = b(alarm, "showAlarmTips", false);
  c.logsNumType = i(alarm, "LogsNumType", 0);
  for (size_t k = 0; k < kAlarmKeys.size(); ++k) {
    g_alarmEnabled[k].store(b(alarm, kAlarmKeys[k].flag, false));
    g_alarmSound[k].store(b(alarm, kAlarmKeys[k].sound, false));
  }
  for (size_t k = 0; k < kSoundFileKeys.size(); ++k) {
    const QString path = s(alarm, kSoundFileKeys[k], QString());
    // A dropped path is empty in the cache, and shutdownSet() takes the cached text, so the key is
    // written back empty at shut-down.
    c.soundFiles[k] = !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
  }
  c.alarmRecord = b(alarm, "AlarmRecord", false);
  c.preRecordTime = i(alarm, "PreRecordTime", 0);

  c.skipP2P = b(QStringLiteral("SeverSet"), "SkipP2P", false);
  c.cloudUrl = s(QStringLiteral("Cloud"), "Url", QString());
  const QString device = QStringLiteral("DefaultDeviceInfo");
  c.cloudName = s(device, "CloudName", start.cloudName);
  c.defaultVendor = s(device, "Vendor", start.defaultVendor);
  c.defaultPort = s(device, "DefaultPort", start.defaultPort);
  c.defaultUser = s(device, "DefaultUser", start.defaultUser);
  c.defaultPassword = s(device, "DefaultPwd", QString());
  c.modifyIpStart = i(QStringLiteral("ModifyIp"), "StartIp", start.modifyIpStart);
  c.modifyIpEnd = i(QStringLiteral("ModifyIp"), "EndIp", start.modifyIpEnd);
  c.maxAlarmInfoNum = i(QStringLiteral("System"), "MaxAlarmInfoNum", start.maxAlarmInfoNum);
  c.loaded = true;
}

}  // namespace MainIniStore

// Only stores the folder. Values already cached stay until loadData() runs, while writes and the
// keys read on each call go to the new folder immediately.
void CMainIni::setAppDir(const QString& dir) {
  std::lock_guard lock(g_mutex);
  cache().appDir = dir;
}

QString CMainIni::appDir() {
  std::lock_guard lock(g_mutex);
  return MainIniStore::appDir();
}

// Takes effect at the next load, because sizes are bounded and fonts scaled there and not in the
// getters.
void CMainIni::setScreenMetrics(const QSize& availableArea, int captionHeight) {
  std::lock_guard lock(g_mutex);
  cache().availableArea = availableArea;
  cache().captionHeight = captionHeight;
}

// Goes through the locking appDir(), so it must not be called while g_mutex is held.
QString CMainIni::globalFilePath() { return appDir() + QStringLiteral("/config.ini"); }

// Reads the file again even when it was loaded before. A value that a setter could only keep in
// memory, because its write failed, is replaced by the file's.
void CMainIni::loadData() {
  std::lock_guard lock(g_mutex);
  MainIniStore::load();
}

bool CMainIni::isLoaded() {
  std::lock_guard lock(g_mutex);
  return cache().loaded;
}

void CMainIni::reset() {
  std::lock_guard lock(g_mutex);
  // This also forgets the application folder and the screen metrics, so they must be set again
  // before the next getter, which will load the file anew.
  cache() = Cache();
  for (auto& flag : g_alarmEnabled) flag.store(false);
  for (auto& flag : g_alarmSound) flag.store(false);
  g_showBitRate.store(false);
}

// Lists the values to write at shut-down in their writing order, taken from the cache and the
// atomics. Settings such as the login, the cloud address and the font are not in the list, so
// saveData() leaves their keys alone.
QList<CMainIni::Entry> CMainIni::shutdownSet() {
  std::lock_guard lock(g_mutex);
  // Loads first when nothing was read yet; otherwise the initial values would overwrite the stored
  // settings.
  const Cache& c = loaded();
  const QString gui = QStringLiteral("GUI");
  const QString alarm = QStringLiteral("AlarmGlobal");
  const auto flag = [&](AlarmCategory k) {
    return Entry{alarm, latin(kAlarmKeys[k].flag), boolText(g_alarmEnabled[k].load())};
  };
  const auto sound = [&](AlarmCategory k) {
    return Entry{alarm, latin(kAlarmKeys[k].sound), boolText(g_alarmSound[k].load())};
  };
  QList<Entry> set{{QStringLiteral("Gui"), QStringLiteral("showtheme"), boolText(c.showTheme)},
                   {gui, QStringLiteral("theme"), c.theme},
                   {gui, QStringLiteral("width"), QString::number(c.windowSize.width())},
                   {gui, QStringLiteral("height"), QString::number(c.windowSize.height())},
                   {gui, QStringLiteral("minimizeheight"), QString::number(c.minimumWindowSize.height())},
                   {gui, QStringLiteral("minimizewidth"), QString::number(c.minimumWindowSize.width())},
                   {gui, QStringLiteral("hasframe"), boolText(c.hasFrame)},
                   {gui, QStringLiteral("windowstatus"), QString::number(c.windowStatus)},
                   {QStringLiteral("Local"), QStringLiteral("language"), c.language},
                   {gui, QStringLiteral("showwizard"), boolText(c.showWizard)},
                   {gui, QStringLiteral("wizardwaittime"), QString::number(c.wizardWaitTime)},
                   {gui, QStringLiteral("ShowBitRate"), boolText(g_showBitRate.load())},
                   {gui, QStringLiteral("ForbidChange"), boolText(c.forbidChange)},
                   {gui, QStringLiteral("AutoCapture"), boolText(c.autoCapture)},
                   {gui, QStringLiteral("AutoCaptureTime"), QString::number(c.autoCaptureTime)},
                   flag(MotionDetect),
                   sound(MotionDetect),
                   flag(VideoLoss),
                   sound(VideoLoss),
                   flag(BlindDetect),
                   sound(BlindDetect),
                   flag(IOAlarm),
                   sound(IOAlarm),
                   flag(VideoAnalyse),
                   sound(VideoAnalyse),
                   flag(DiskFull),
                   flag(FaceDetect),
                   sound(DiskFull),
                   sound(FaceDetect),
                   sound(DiskError),
                   flag(DiskError),
                   flag(HumanDetect),
                   sound(HumanDetect)};
  for (size_t k = 0; k < kSoundFileKeys.size(); ++k)
    set.push_back({alarm, latin(kSoundFileKeys[k]), c.soundFiles[k]});
  set.push_back({alarm, QStringLiteral("AlarmRecord"), boolText(c.alarmRecord)});
  set.push_back({alarm, QStringLiteral("PreRecordTime"), QString::number(c.preRecordTime)});
  return set;
}

void CMainIni::saveData() {
  // shutdownSet() takes g_mutex itself, so it must finish before the lock below; the other order
  // would deadlock.
  const QList<Entry> set = shutdownSet();
  std::lock_guard lock(g_mutex);
  IniFile ini = MainIniStore::globalFile();
  // Runs of one group go in one read-modify-write; the order stays.
  for (qsizetype first = 0; first < set.size();) {
    qsizetype end = first;
    QList<QPair<QString, QString>> values;
    // The first entry always matches itself, so each round moves on by at least one. Ignoring case
    // joins "Gui" with "GUI": the list falls into four runs, with 8 GUI entries, the language, 6
    // GUI entries and 25 AlarmGlobal entries.
    while (end < set.size() && set[end].group.compare(set[first].group, Qt::CaseInsensitive) == 0) {
      values.push_back(qMakePair(set[end].key, set[end].value));
      ++end;
    }
    // A failed group is logged and the loop goes on, so the other groups still reach the file.
    if (!ini.setValues(set[first].group, values))
      qCWarning(lcSettings) << "config.ini: could not write the" << set[first].group
                            << "settings at shut-down";
    first = end;
  }
}

// ---------------------------------------------------------------------------
// Cached getters and write-through setters

namespace {
template <typename T>
T get(T Cache::*member) {
  std::lock_guard lock(g_mutex);
  // The value is copied out while the lock is held, so callers never keep a reference into the
  // cache.
  return loaded().*member;
}

// The cache takes the value even when the file could not be written: the
// running program goes on with what the operator chose.
template <typename T>
bool put(T Cache::*member, const T& value, const char* group, const char* key, const QString& text) {
  std::lock_guard lock(g_mutex);
  const bool written = MainIniStore::write(latin(group), latin(key), text);
  // Uses cache() and not loaded(): a setter needs no earlier load. If none has happened, the next
  // getter loads the file, including the key written just above.
  cache().*member = value;
  return written;
}

// Uses the same true and false texts as shutdownSet(), so a key has one spelling whichever path
// wrote it.
bool putBool(bool Cache::*member, bool value, const char* group, const char* key) {
  return put(member, value, group, key, boolText(value));
}
bool putInt(int Cache::*member, int value, const char* group, const char* key) {
  return put(member, value, group, key, QString::number(value));
}

// Keys read from the file on every call.
int reread(const char* group, const char* key, int def) {
  // Holds the mutex so that no setter here is writing the file during the read.
  std::lock_guard lock(g_mutex);
  return MainIniStore::globalFile().intValue(latin(group), latin(key), def);
}
}  // namespace

bool CMainIni::showTheme() { return get(&Cache::showTheme); }
QString CMainIni::theme() { return get(&Cache::theme); }
void CMainIni::setTheme(const QString& theme) { put(&Cache::theme, theme, "GUI", "theme", theme); }
// The cut is applied to the returned text; the cache keeps the full name.
QString CMainIni::font() { return utf8Cut(get(&Cache::font), kMaxFontNameBytes); }
int CMainIni::fontSize() { return get(&Cache::fontSize); }
int CMainIni::mainTabBarFunctionButtonSize() { return get(&Cache::mainTabBarFunctionButtonSize); }
int CMainIni::norvMainWidgetArcR() { return get(&Cache::norvMainWidgetArcR); }
int CMainIni::boxDialogTitleArcR() { return get(&Cache::boxDialogTitleArcR); }
int CMainIni::boxDialogTitleHeight() { return get(&Cache::boxDialogTitleHeight); }
int CMainIni::boxDialogTitleTextFontSize() { return get(&Cache::boxDialogTitleTextFontSize); }
QSize CMainIni::windowSize() { return get(&Cache::windowSize); }
// Writes two keys but changes the cache once under one lock, so no reader sees a new width with an
// old height. Failed writes are only logged.
void CMainIni::setWindowSize(const QSize& size) {
  std::lock_guard lock(g_mutex);
  MainIniStore::write(QStringLiteral("GUI"), QStringLiteral("width"), QString::number(size.width()));
  MainIniStore::write(QStringLiteral("GUI"), QStringLiteral("height"), QString::number(size.height()));
  cache().windowSize = size;
}
QSize CMainIni::minimumWindowSize() { return get(&Cache::minimumWindowSize); }
bool CMainIni::hasFrame() { return get(&Cache::hasFrame); }
int CMainIni::windowStatus() { return get(&Cache::windowStatus); }
bool CMainIni::showWizard() { return get(&Cache::showWizard); }
void CMainIni::setShowWizard(bool on) { putBool(&Cache::showWizard, on, "GUI", "showwizard"); }
int CMainIni::wizardWaitTime() { return get(&Cache::wizardWaitTime); }
bool CMainIni::showBitRate() {
  // The flag is outside Cache, so get() cannot load it. Both calls here lock and release g_mutex
  // in turn, and the caller must not hold it.
  if (!isLoaded()) loadData();
  return g_showBitRate.load();
}
void CMainIni::setShowBitRate(bool on) {
  std::lock_guard lock(g_mutex);
  MainIniStore::write(QStringLiteral("GUI"), QStringLiteral("ShowBitRate"), boolText(on));
  g_showBitRate.store(on);
}
bool CMainIni::forbidChange() { return get(&Cache::forbidChange); }
void CMainIni::setForbidChange(bool on) { putBool(&Cache::forbidChange, on, "GUI", "ForbidChange"); }
bool CMainIni::autoCapture() { return get(&Cache::autoCapture); }
void CMainIni::setAutoCapture(bool on) { putBool(&Cache::autoCapture, on, "GUI", "AutoCapture"); }
int CMainIni::autoCaptureTime() { return get(&Cache::autoCaptureTime); }
void CMainIni::setAutoCaptureTime(int seconds) {
  putInt(&Cache::autoCaptureTime, seconds, "GUI", "AutoCaptureTime");
}

LoginAccount CMainIni::loginInfo() { return get(&Cache::login); }
// The three values change together under one lock, so loginInfo() never returns a new user with an
// old password.
void CMainIni::setLoginInfo(const QString& user, const QString& password, int loginType) {
  std::lock_guard lock(g_mutex);
  const QString login = QStringLiteral("Login");
  MainIniStore::write(login, QStringLiteral("username"), user);
  MainIniStore::write(login, QStringLiteral("password"), password);
  MainIniStore::write(login, QStringLiteral("type"), QString::number(loginType));
  cache().login = LoginAccount{user, password, loginType};
}
bool CMainIni::savePassword() { return get(&Cache::savePassword); }
void CMainIni::setSavePassword(bool on) { putBool(&Cache::savePassword, on, "Login", "savepassword"); }
bool CMainIni::autoLogin() { return get(&Cache::autoLogin); }
void CMainIni::setAutoLogin(bool on) { putBool(&Cache::autoLogin, on, "Login", "autologin"); }

QString CMainIni::language() { return get(&Cache::language); }
void CMainIni::setLanguage(const QString& language) {
  put(&Cache::language, language, "Local", "language", language);
}
QLocale CMainIni::locale() { return get(&Cache::locale); }
bool CMainIni::autoRealPlay() { return get(&Cache::autoRealPlay); }
void CMainIni::setAutoRealPlay(bool on) { putBool(&Cache::autoRealPlay, on, "Local", "autoRealPlay"); }
int CMainIni::oneWndTourTime() { return get(&Cache::oneWndTourTime); }
int CMainIni::searchDeviceTime() { return get(&Cache::searchDeviceTime); }

// Bounded when read, with 4 for a missing key: a stored 0 gives 1 and a stored 9 gives 7.
int CMainIni::fluencyLevel() {
  return std::clamp(reread("Local", "FluencyLevel", 4), kMinFluency, kMaxFluency);
}
// Writes the level as given, since the reader bounds it. There is no cached copy, so after a
// failed write the getter still returns the old level.
void CMainIni::setFluencyLevel(int level) {
  std::lock_guard lock(g_mutex);
  MainIniStore::write(QStringLiteral("Local"), QStringLiteral("FluencyLevel"), QString::number(level));
}
int CMainIni::playbackDownFormat() { return reread("Local", "PlaybackDownFormat", 0); }
void CMainIni::setPlaybackDownFormat(int format) {
  std::lock_guard lock(g_mutex);
  MainIniStore::write(QStringLiteral("Local"), QStringLiteral("PlaybackDownFormat"), QString::number(format));
}
// Read from the file on each call, so a change made there shows without loadData(). A missing key
// counts as on.
bool CMainIni::autoSyncSystemTime() {
  std::lock_guard lock(g_mutex);
  return MainIniStore::globalFile().boolValue(QStringLiteral("Local"), QStringLiteral("AutoSyncSystemTime"),
                                              true);
}
void CMainIni::setAutoSyncSystemTime(bool on) {
  std::lock_guard lock(g_mutex);
  MainIniStore::write(QStringLiteral("Local"), QStringLiteral("AutoSyncSystemTime"), boolText(on));
}

bool CMainIni::alarmEnabled(AlarmCategory category) {
  // The category indexes fixed arrays, so the range is checked before anything else;
  // AlarmCategoryCount itself is refused.
  if (category < 0 || category >= AlarmCategoryCount) return false;
  if (!isLoaded()) loadData();
  // Relaxed order is enough because the flag stands alone: no other data is published through it.
  return g_alarmEnabled[category].load(std::memory_order_relaxed);
}
// A false result has two meanings: the category is out of range and nothing changed, or the write
// failed and the new state holds only in memory.
bool CMainIni::setAlarmEnabled(AlarmCategory category, bool on) {
  if (category < 0 || category >= AlarmCategoryCount) return false;
  std::lock_guard lock(g_mutex);
  const bool written =
      MainIniStore::write(QStringLiteral("AlarmGlobal"), latin(kAlarmKeys[category].flag), boolText(on));
  g_alarmEnabled[category].store(on);
  return written;
}
bool CMainIni::alarmSound(AlarmCategory category) {
  if (category < 0 || category >= AlarmCategoryCount) return false;
  if (!isLoaded()) loadData();
  // The sound switch is separate from the alarm switch: this can be true while alarmEnabled() is
  // false for the same category.
  return g_alarmSound[category].load(std::memory_order_relaxed);
}
bool CMainIni::setAlarmSound(AlarmCategory category, bool on) {
  if (category < 0 || category >= AlarmCategoryCount) return false;
  std::lock_guard lock(g_mutex);
  const bool written =
      MainIniStore::write(QStringLiteral("AlarmGlobal"), latin(kAlarmKeys[category].sound), boolText(on));
  g_alarmSound[category].store(on);
  return written;
}
bool CMainIni::showAlarmTips() { return get(&Cache::showAlarmTips); }
void CMainIni::setShowAlarmTips(bool on) {
  putBool(&Cache::showAlarmTips, on, "AlarmGlobal", "showAlarmTips");
}
int CMainIni::logsNumType() { return get(&Cache::logsNumType); }
void CMainIni::setLogsNumType(int index) { putInt(&Cache::logsNumType, index, "AlarmGlobal", "LogsNumType"); }
bool CMainIni::alarmRecord() { return get(&Cache::alarmRecord); }
// The result tells whether the file took the value; the running program uses the new one in either
// case.
bool CMainIni::setAlarmRecord(bool on) {
  return putBool(&Cache::alarmRecord, on, "AlarmGlobal", "AlarmRecord");
}
int CMainIni::preRecordTime() { return get(&Cache::preRecordTime); }
bool CMainIni::setPreRecordTime(int seconds) {
  return putInt(&Cache::preRecordTime, seconds, "AlarmGlobal", "PreRecordTime");
}

bool CMainIni::skipP2P() { return get(&Cache::skipP2P); }
void CMainIni::setSkipP2P(bool on) { putBool(&Cache::skipP2P, on, "SeverSet", "SkipP2P"); }
QString CMainIni::cloudUrl() { return get(&Cache::cloudUrl); }
QString CMainIni::cloudName() { return get(&Cache::cloudName); }
QString CMainIni::defaultVendor() { return get(&Cache::defaultVendor); }
QString CMainIni::defaultPort() { return get(&Cache::defaultPort); }
QString CMainIni::defaultUser() { return get(&Cache::defaultUser); }
QString CMainIni::defaultPassword() { return get(&Cache::defaultPassword); }
int CMainIni::modifyIpStart() { return get(&Cache::modifyIpStart); }
int CMainIni::modifyIpEnd() { return get(&Cache::modifyIpEnd); }
void CMainIni::setModifyIpStart(int value) { putInt(&Cache::modifyIpStart, value, "ModifyIp", "StartIp"); }
void CMainIni::setModifyIpEnd(int value) { putInt(&Cache::modifyIpEnd, value, "ModifyIp", "EndIp"); }
int CMainIni::maxAlarmInfoNumShared() { return get(&Cache::maxAlarmInfoNum); }

namespace MainIniStore {
// Changes the cached number only and writes no file. The value lasts until the next load, so one
// set before the first load is replaced by the file's.
void setSharedMaxAlarmInfoNum(int rows) {
  std::lock_guard lock(g_mutex);
  cache().maxAlarmInfoNum = rows;
}
QString rememberedUserName() {
  std::lock_guard lock(g_mutex);
  // Reads the cache without loading, so before the first load or setLoginInfo() this is the
  // initial user name of a LoginAccount.
  return cache().login.user;
}
}  // namespace MainIniStore
