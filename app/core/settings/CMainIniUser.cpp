// The logged-in user's config.ini: every getter reads its key from the file
// with the key's default, every setter writes its key; nothing is cached
// except the alarm row limit, which replaces the shared value.
#include <QDir>

#include "core/settings/CMainIni.h"
#include "core/settings/MainIniStore.h"
#include "kelmconf/IniFile.h"
#include "kelmconf/PathSanitizer.h"
#include "kelmconf/PrivateFiles.h"

namespace {
// Fewer days than this are never kept.
constexpr int kMinLogSavingDays = 30;
constexpr int kDefaultMaxAlarmInfoNum = 30000;

const QString kMonitor = QStringLiteral("Monitor");
const QString kSystem = QStringLiteral("System");
const QString kRecord = QStringLiteral("Record");
const QString kRecordPlan = QStringLiteral("RecordPlan");

QString latin(const char* text) { return QString::fromLatin1(text); }

// The user's file, or nullopt when no folder can be named for the user.
std::optional<IniFile> userFile() {
  const QString path = CMainIni::userFilePath();
  if (path.isEmpty()) return std::nullopt;
  return IniFile(path);
}

bool readBool(const QString& group, const char* key, bool def) {
  const auto ini = userFile();
  return ini ? ini->boolValue(group, latin(key), def) : def;
}
int readInt(const QString& group, const char* key, int def) {
  const auto ini = userFile();
  return ini ? ini->intValue(group, latin(key), def) : def;
}
QString readText(const QString& group, const char* key) {
  const auto ini = userFile();
  return ini ? ini->value(group, latin(key)) : QString();
}
unsigned readUnsigned(const char* key, unsigned def) {
  const auto ini = userFile();
  const auto text = ini ? ini->find(kRecord, latin(key)) : std::nullopt;
  bool ok = false;
  const unsigned value = text ? text->trimmed().toUInt(&ok) : def;
  return ok ? value : def;
}

void write(const QString& group, const char* key, const QString& value) {
  auto ini = userFile();
  if (!ini || !ini->setValue(group, latin(key), value))
    qCWarning(lcSettings) << "the user's config.ini: could not write" << group << "/" << key;
}
void writeBool(const QString& group, const char* key, bool on) {
  write(group, key, on ? QStringLiteral("true") : QStringLiteral("false"));
}
void writeInt(const QString& group, const char* key, int value) { write(group, key, QString::number(value)); }
}  // namespace

QString CMainIni::userFolder() {
  const QString user = MainIniStore::rememberedUserName();
  // The name comes from the file and becomes a folder: it must stay one.
  if (!PathSanitizer::isSafeComponent(user)) {
    qCWarning(lcSettings)
        << "the remembered user name cannot name a folder; the user's settings are not used";
    return QString();
  }
  return appDir() + QStringLiteral("/data/users/") + user;
}

QString CMainIni::userFilePath() {
  const QString folder = userFolder();
  return folder.isEmpty() ? QString() : folder + QStringLiteral("/config.ini");
}

bool CMainIni::resumePreview() { return readBool(kMonitor, "ResumePreview", false); }
void CMainIni::setResumePreview(bool on) { writeBool(kMonitor, "ResumePreview", on); }
bool CMainIni::autoAddDevice() { return readBool(kMonitor, "AutoAddDevice", true); }
void CMainIni::setAutoAddDevice(bool on) { writeBool(kMonitor, "AutoAddDevice", on); }
bool CMainIni::autoStream(bool defaultValue) { return readBool(kMonitor, "AutoStream", defaultValue); }
void CMainIni::setAutoStream(bool on) { writeBool(kMonitor, "AutoStream", on); }
bool CMainIni::showPreviewWhenAlarm() { return readBool(kMonitor, "ShowPriviewWhenAlarm", true); }
void CMainIni::setShowPreviewWhenAlarm(bool on) { writeBool(kMonitor, "ShowPriviewWhenAlarm", on); }
bool CMainIni::autoModifyIp() { return readBool(kSystem, "automodifyip", false); }
void CMainIni::setAutoModifyIp(bool on) { writeBool(kSystem, "automodifyip", on); }
bool CMainIni::firstRun() { return readBool(QStringLiteral("NorvRunStatus"), "FirstRun", true); }
void CMainIni::setFirstRun(bool on) { writeBool(QStringLiteral("NorvRunStatus"), "FirstRun", on); }

int CMainIni::logSavingDays() {
  // A missing key counts as 0, so it too gives the floor.
  return std::max(readInt(kSystem, "LogSavingdays", 0), kMinLogSavingDays);
}
void CMainIni::setLogSavingDays(int days) { writeInt(kSystem, "LogSavingdays", days); }

int CMainIni::maxAlarmInfoNum() {
  int rows = readInt(kSystem, "MaxAlarmInfoNum", kDefaultMaxAlarmInfoNum);
  if (rows <= 0) rows = kDefaultMaxAlarmInfoNum;
  MainIniStore::setSharedMaxAlarmInfoNum(rows);
  return rows;
}
void CMainIni::setMaxAlarmInfoNum(int rows) {
  MainIniStore::setSharedMaxAlarmInfoNum(rows);
  writeInt(kSystem, "MaxAlarmInfoNum", rows);
}

unsigned CMainIni::minLeaveSpace() { return readUnsigned("MinLeaveSpace", 5000); }
unsigned CMainIni::maxLeaveSpace() { return readUnsigned("MaxLeaveSpace", 5000000); }
unsigned CMainIni::minPackageTime() { return readUnsigned("MinPackageTime", 5); }
unsigned CMainIni::maxPackageTime() { return readUnsigned("MaxPackageTime", 120); }

int CMainIni::diskReserveSpace() { return readInt(kRecordPlan, "DiskReserveSpace", 5); }
void CMainIni::setDiskReserveSpace(int gigabytes) { writeInt(kRecordPlan, "DiskReserveSpace", gigabytes); }
int CMainIni::filePacketTime() { return readInt(kRecordPlan, "FilePacketTime", 60); }
void CMainIni::setFilePacketTime(int minutes) { writeInt(kRecordPlan, "FilePacketTime", minutes); }
bool CMainIni::overWrite() { return readBool(kRecordPlan, "OverWrite", true); }
void CMainIni::setOverWrite(bool on) { writeBool(kRecordPlan, "OverWrite", on); }
int CMainIni::alarmRecordDelayTime() { return readInt(kRecordPlan, "AlarmRecordDelayTime", 10); }
void CMainIni::setAlarmRecordDelayTime(int seconds) {
  writeInt(kRecordPlan, "AlarmRecordDelayTime", seconds);
}
QString CMainIni::diskNo() { return readText(kRecordPlan, "DiskNo"); }
void CMainIni::setDiskNo(const QString& disks) { write(kRecordPlan, "DiskNo", disks); }
int CMainIni::streamType() { return readInt(kRecordPlan, "StreamType", 0); }
void CMainIni::setStreamType(int type) { writeInt(kRecordPlan, "StreamType", type); }

QString CMainIni::logExportPath() {
  QString path = readText(QStringLiteral("Local"), "LogExportPath");
  if (path.isEmpty()) {
    const QString folder = userFolder();
    if (folder.isEmpty()) return QString();
    path = folder + QStringLiteral("/log");
  }
  // A folder that cannot be made is still returned; the export then fails
  // where it can say why.
  PrivateFiles::makeFolder(path);
  return path;
}
void CMainIni::setLogExportPath(const QString& path) {
  write(QStringLiteral("Local"), "LogExportPath", path);
}
