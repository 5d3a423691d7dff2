#include "store/FolderSettings.h"

#include <QDir>
#include <QLocale>
#include <algorithm>

#include "kelmconf/IniFile.h"

namespace {
const QString kPathGroup = QStringLiteral("Path");
const QString kLocalGroup = QStringLiteral("Local");

// Sound file names of the alarm types 0-10; type 10 has none, which gives a
// file named ".wav" as the program's sound folder expects.
const char* const kSoundNames[FolderSettings::kAlarmTypes] = {
    "lost",      "outAlarm",  "motion",      "videoAnalyse", "cover", "diskfull",
    "diskerror", "blurCheck", "humanDetect", "facedetect",   ""};

QString iniPath(const QString& folder) { return folder + QStringLiteral("/config.ini"); }

// The folder text, or its default when it is empty.
QString folderOrDefault(const QString& text, const QString& base, FolderSettings::Folder which) {
  return text.isEmpty() ? FolderSettings::defaultFolder(which, base) : text;
}
}  // namespace

QString FolderSettings::defaultFolder(Folder which, const QString& baseFolder) {
  const char* name = nullptr;
  switch (which) {
    case Folder::Capture: name = "pictures"; break;
    case Folder::Download: name = "downloads"; break;
    case Folder::AlarmRecord: name = "AlarmRecord"; break;
    case Folder::Record: break;
  }
  // Without a base the default would be a folder at the root.
  if (!name || baseFolder.isEmpty()) return QString();
  return baseFolder + QLatin1Char('/') + QLatin1String(name);
}

void FolderSettings::load(const QString& baseFolder, const QString& appFolder) {
  const IniFile base(iniPath(baseFolder));
  const QString capture =
      folderOrDefault(base.value(kPathGroup, QStringLiteral("CapturePath")), baseFolder, Folder::Capture);
  const QString download =
      folderOrDefault(base.value(kPathGroup, QStringLiteral("DownloadPath")), baseFolder, Folder::Download);
  const QString alarmRecord = folderOrDefault(base.value(kPathGroup, QStringLiteral("AlarmRecordPath")),
                                              baseFolder, Folder::AlarmRecord);
  const int fluency = std::clamp(base.intValue(kLocalGroup, QStringLiteral("FluencyLevel"), kDefaultFluency),
                                 kMinFluency, kMaxFluency);
  const QString language =
      IniFile(iniPath(appFolder)).value(kLocalGroup, QStringLiteral("language"), QLocale::system().name());

  std::lock_guard lock(m_mutex);
  m_capture = capture;
  m_download = download;
  m_alarmRecord = alarmRecord;
  m_fluency = fluency;
  m_language = language;
  m_appFolder = appFolder;
}

bool FolderSettings::save(const QString& baseFolder) const {
  QList<QPair<QString, QString>> values;
  {
    std::lock_guard lock(m_mutex);
    values = {{QStringLiteral("CapturePath"), m_capture},
              {QStringLiteral("RecordPath"), m_record},
              {QStringLiteral("AlarmRecordPath"), m_alarmRecord},
              {QStringLiteral("DownloadPath"), m_download}};
  }
  return IniFile(iniPath(baseFolder)).setValues(kPathGroup, values);
}

QString FolderSettings::folder(Folder which) const {
  std::lock_guard lock(m_mutex);
  switch (which) {
    case Folder::Capture: return m_capture;
    case Folder::Record: return m_record;
    case Folder::AlarmRecord: return m_alarmRecord;
    case Folder::Download: return m_download;
  }
  return QString();
}

QString FolderSettings::writableFolder(Folder which) const {
  const QString made = folder(which);
  if (!made.isEmpty()) QDir().mkpath(made);
  return made;
}

void FolderSettings::setFolder(Folder which, const QString& text) {
  std::lock_guard lock(m_mutex);
  switch (which) {
    case Folder::Capture: m_capture = text; break;
    case Folder::Record: m_record = text; break;
    case Folder::AlarmRecord: m_alarmRecord = text; break;
    case Folder::Download: m_download = text; break;
  }
}

int FolderSettings::fluencyLevel() const {
  std::lock_guard lock(m_mutex);
  return m_fluency;
}

void FolderSettings::setFluencyLevel(int level) {
  std::lock_guard lock(m_mutex);
  m_fluency = std::clamp(level, kMinFluency, kMaxFluency);
}

QString FolderSettings::language() const {
  std::lock_guard lock(m_mutex);
  return m_language;
}

QString FolderSettings::alarmSoundFile(int type) const {
  if (type < 0 || type >= kAlarmTypes) return QString();
  std::lock_guard lock(m_mutex);
  return m_appFolder + QStringLiteral("/sound/") + m_language + QLatin1Char('/') +
         QLatin1String(kSoundNames[type]) + QStringLiteral(".wav");
}
