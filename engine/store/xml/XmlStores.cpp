/*
 * Loads, saves and empties the alarm links and the backup stores of a user, with each group under
 * its own lock. The loads empty their stores before they look at the folder, so an empty folder
 * name leaves no values of the previous user behind. Results other than done or file failed are
 * logged with the path.
 */
#include "store/xml/XmlStores.h"

#include "store/StoreLog.h"

QString XmlStores::alarmLinkPath(const QString& userFolder) {
  return userFolder + QLatin1Char('/') + QLatin1String(CAlarmLinkConfig::kFileName);
}

void XmlStores::clear() {
  {
    // The inner block releases this lock before the backup lock is taken.
    std::lock_guard lock(m_alarmLinkLock);
    m_alarmLinks.clear();
  }
  std::lock_guard lock(m_backupLock);
  m_backupPlan = CXmlBackUpManager();
  m_backupPeriods = CXmlBackupPeriodTimeManager();
}

void XmlStores::loadBackupConfig(const QString& userFolder) {
  std::lock_guard lock(m_backupLock);
  m_backupPlan = CXmlBackUpManager();
  m_backupPeriods = CXmlBackupPeriodTimeManager();
  if (userFolder.isEmpty()) return;
  const QString plan = userFolder + QLatin1Char('/') + QLatin1String(CXmlBackUpManager::kFileName);
  const int planResult = m_backupPlan.load(plan);
  // A plan that fails to load does not stop the period file from being read below. The file-failed
  // code also covers a file that is simply missing, so it adds no log line here.
  if (planResult != XmlResult::kDone && planResult != XmlResult::kFileFailed)
    storeErrorLog(QStringLiteral("%1: read stopped with %2").arg(plan).arg(planResult));
  const QString periods =
      userFolder + QLatin1Char('/') + QLatin1String(CXmlBackupPeriodTimeManager::kFileName);
  const int periodResult = m_backupPeriods.load(periods);
  if (periodResult != XmlResult::kDone && periodResult != XmlResult::kFileFailed)
    storeErrorLog(QStringLiteral("%1: read stopped with %2").arg(periods).arg(periodResult));
}

int XmlStores::loadAlarmLinks(const QString& userFolder) {
  std::lock_guard lock(m_alarmLinkLock);
  m_alarmLinks.clear();
  if (userFolder.isEmpty()) return XmlResult::kNoPath;
  const QString path = alarmLinkPath(userFolder);
  const int result = m_alarmLinks.load(path);
  if (result != XmlResult::kDone && result != XmlResult::kFileFailed)
    storeErrorLog(QStringLiteral("%1: read stopped with %2").arg(path).arg(result));
  return result;
}

int XmlStores::saveAlarmLinks(const QString& userFolder) {
  std::lock_guard lock(m_alarmLinkLock);
  // Without this check an empty folder would give a path directly under the root directory.
  if (userFolder.isEmpty()) return XmlResult::kNoPath;
  return m_alarmLinks.save(alarmLinkPath(userFolder));
}

bool XmlStores::hasAlarmLink(uint32_t devId, int16_t channel, int16_t channelType) {
  std::lock_guard lock(m_alarmLinkLock);
  return m_alarmLinks.hasLink(devId, channel, channelType);
}
