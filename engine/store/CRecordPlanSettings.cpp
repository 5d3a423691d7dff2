#include "store/CRecordPlanSettings.h"

#include <cstring>

#include "core/IRecordingControl.h"
#include "core/util/TextRoutines.h"
#include "kelmconf/IniFile.h"
#include "store/IniTextList.h"
#include "store/StoreLog.h"

namespace {
const QString kRecordGroup = QStringLiteral("Record");
const QString kPlanGroup = QStringLiteral("RecordPlan");
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;
constexpr int kDaysPerWeek = 7;

// A count or size of the file: its value when it is a number of at least 0,
// else the default.
int nonNegative(const IniFile& ini, const QString& group, const char* key, int fallback) {
  const int v = ini.intValue(group, QLatin1String(key), fallback);
  return v >= 0 ? v : fallback;
}
}  // namespace

CRecordPlanSettings* CRecordPlanSettings::Instance() {
  static CRecordPlanSettings instance;
  return &instance;
}

void CRecordPlanSettings::reset() {
  std::lock_guard lock(m_mutex);
  m_leaveSpace = kDefaultLeaveSpaceMb;
  m_packageTime = 0;
  m_isCover = false;
  m_disks.clear();
  m_diskReady = false;
  m_recordFolder.clear();
  m_service = ServiceSettings{};
  m_windowPlans.clear();
}

// ---- Local recording settings -------------------------------------------------

void CRecordPlanSettings::loadLocal(const QString& iniPath) {
  const IniFile ini(iniPath);
  const bool isCover = ini.boolValue(kRecordGroup, QStringLiteral("IsCover"), false);
  const int leaveSpace = nonNegative(ini, kRecordGroup, "LeaveSpace", kDefaultLeaveSpaceMb);
  const int packageTime = nonNegative(ini, kRecordGroup, "PackageTime", kDefaultPackageMinutes);
  const QStringList disks = IniTextList::split(ini.value(kRecordGroup, QStringLiteral("Disks")));
  std::lock_guard lock(m_mutex);
  m_isCover = isCover;
  m_leaveSpace = leaveSpace;
  m_packageTime = packageTime;
  m_disks = disks;
}

bool CRecordPlanSettings::saveLocal(const QString& iniPath, const LocalRecordSettings& s) {
  QStringList disks;
  const int count = qBound(0, s.DiskCount, KELM_MAX_RECORD_DISKS);
  for (int i = 0; i < count; ++i) disks << QString::fromUtf8(fieldBytes(s.Disks[i], KELM_DISK_PATH_LEN));
  {
    std::lock_guard lock(m_mutex);
    m_isCover = s.IsCover != 0;
    m_leaveSpace = s.LeaveSpace;
    m_packageTime = s.PackageTime;
    m_disks = disks;
  }
  return IniFile(iniPath).setValues(
      kRecordGroup,
      {{QStringLiteral("IsCover"), s.IsCover ? QStringLiteral("true") : QStringLiteral("false")},
       {QStringLiteral("LeaveSpace"), QString::number(s.LeaveSpace)},
       {QStringLiteral("PackageTime"), QString::number(s.PackageTime)},
       {QStringLiteral("Disks"), IniTextList::join(disks)}});
}

LocalRecordSettings CRecordPlanSettings::localSettings() const {
  std::lock_guard lock(m_mutex);
  return toRecord(m_leaveSpace, m_packageTime, m_isCover, m_disks);
}

QStringList CRecordPlanSettings::localDisks() const {
  std::lock_guard lock(m_mutex);
  return m_disks;
}

LocalRecordSettings CRecordPlanSettings::toRecord(int leaveSpace, int packageTime, bool isCover,
                                                  const QStringList& disks) {
  LocalRecordSettings r;
  std::memset(&r, 0, sizeof r);
  r.LeaveSpace = leaveSpace;
  r.PackageTime = packageTime;
  r.IsCover = isCover ? 1 : 0;
  for (const QString& disk : disks) {
    const QByteArray bytes = disk.toUtf8();
    // A cut name would name another folder: such a disk is left out.
    if (r.DiskCount >= KELM_MAX_RECORD_DISKS || bytes.size() >= KELM_DISK_PATH_LEN) {
      qCWarning(lcStore) << "CRecordPlanSettings: a record disk does not fit the settings record";
      continue;
    }
    std::memcpy(r.Disks[r.DiskCount++], bytes.constData(), size_t(bytes.size()));
  }
  return r;
}

// ---- Record-plan service settings -----------------------------------------------

void CRecordPlanSettings::loadService(const QString& iniPath) {
  const IniFile ini(iniPath);
  const ServiceSettings defaults;
  ServiceSettings s;
  s.diskReserveSpace = nonNegative(ini, kPlanGroup, "DiskReserveSpace", defaults.diskReserveSpace);
  s.filePacketTime = nonNegative(ini, kPlanGroup, "FilePacketTime", defaults.filePacketTime);
  s.overWrite = ini.boolValue(kPlanGroup, QStringLiteral("OverWrite"), defaults.overWrite);
  s.alarmRecordDelayTime =
      nonNegative(ini, kPlanGroup, "AlarmRecordDelayTime", defaults.alarmRecordDelayTime);
  // Empty parts are kept, so an empty value names one empty disk.
  s.disks = ini.value(kPlanGroup, QStringLiteral("DiskNo")).split(QLatin1Char(','));
  std::lock_guard lock(m_mutex);
  m_service = s;
}

CRecordPlanSettings::ServiceSettings CRecordPlanSettings::serviceSettings() const {
  std::lock_guard lock(m_mutex);
  return m_service;
}

// ---- Disk check -------------------------------------------------------------------

bool CRecordPlanSettings::diskReady() const {
  std::lock_guard lock(m_mutex);
  return m_diskReady;
}

void CRecordPlanSettings::setDiskReady(bool ready) {
  std::lock_guard lock(m_mutex);
  m_diskReady = ready;
}

QString CRecordPlanSettings::recordFolder() const {
  std::lock_guard lock(m_mutex);
  return m_recordFolder;
}

void CRecordPlanSettings::setRecordFolder(const QString& folder) {
  std::lock_guard lock(m_mutex);
  m_recordFolder = folder;
}

bool CRecordPlanSettings::checkPlanTime(const Kelm_RecordPlanTime& plan, const QDateTime& now,
                                        IRecordingControl& control) const {
  const int day = now.date().dayOfWeek() % kDaysPerWeek;  // Sunday (7) is block 0
  const QTime t = now.time();
  const int s = t.hour() * kSecondsPerHour + t.minute() * kSecondsPerMinute + t.second();
  // Every period counts, whatever the day's PeriodNum says.
  for (const Kelm_RecordPlanPeriod& period : plan.Days[day].Periods) {
    if ((period.RecordType & kScheduledRecordBit) && period.StartTime <= s && s < period.EndTime) {
      control.startChannelRecord(plan.DeviceID, plan.Channel, recordFolder());
      return true;
    }
  }
  control.stopChannelRecord(plan.DeviceID, plan.Channel);
  return false;
}

// ---- Window plans -------------------------------------------------------------------

std::shared_ptr<WindowRecordPlanEntry> CRecordPlanSettings::windowPlan(int window) const {
  std::lock_guard lock(m_mutex);
  const auto it = m_windowPlans.find(window);
  return it == m_windowPlans.end() ? nullptr : it->second;
}

std::shared_ptr<WindowRecordPlanEntry> CRecordPlanSettings::addWindowPlan(const WindowRecordPlan& plan) {
  std::lock_guard lock(m_mutex);
  auto& entry = m_windowPlans[plan.Wnd];
  if (!entry) entry = std::make_shared<WindowRecordPlanEntry>(plan);
  return entry;
}

void CRecordPlanSettings::clearWindowPlans() {
  std::lock_guard lock(m_mutex);
  m_windowPlans.clear();
}

int CRecordPlanSettings::applyWindowPlans(const QDateTime& now, IRecordingControl& control) const {
  std::vector<std::shared_ptr<WindowRecordPlanEntry>> plans;
  QString folder;
  {
    std::lock_guard lock(m_mutex);
    if (!m_diskReady) return 0;
    folder = m_recordFolder;
    for (const auto& [window, entry] : m_windowPlans) plans.push_back(entry);
  }
  int started = 0;
  for (const auto& entry : plans) started += entry->apply(now, folder, control) ? 1 : 0;
  return started;
}
