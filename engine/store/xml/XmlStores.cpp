#include "store/xml/XmlStores.h"

#include "store/StoreLog.h"

QString XmlStores::alarmLinkPath(const QString& userFolder) {
  return userFolder + QLatin1Char('/') + QLatin1String(CAlarmLinkConfig::kFileName);
}

void XmlStores::clear() {
  std::lock_guard lock(m_alarmLinkLock);
  m_alarmLinks.clear();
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
  if (userFolder.isEmpty()) return XmlResult::kNoPath;
  return m_alarmLinks.save(alarmLinkPath(userFolder));
}

bool XmlStores::hasAlarmLink(uint32_t devId, int16_t channel, int16_t channelType) {
  std::lock_guard lock(m_alarmLinkLock);
  return m_alarmLinks.hasLink(devId, channel, channelType);
}
