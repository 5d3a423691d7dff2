/*
 * Passes reads and saves to the facade and keeps a key for each accepted one. Reads and saves have
 * separate sets, so the answer to a save cannot use up the key of a read.
 */
#include "DeviceConfigRequests.h"

#include "CGlobalLogic.h"
#include "ReadScratch.h"

int DeviceConfigRequests::read(int device, int channel, int type, int size, char fill) {
  if (size <= 0) return -1;
  const int result = CGlobalLogic::Instance()->getDeviceConfig(device, channel, type,
                                                               readscratch::fresh(size, fill), size, -1);
  // Identical reads share one key: with two outstanding, the first answer takes it and the second
  // is turned away.
  if (result > 0) m_reads.insert({device, channel, type});
  return result;
}

int DeviceConfigRequests::save(int device, int channel, int type, const QByteArray& record) {
  if (record.isEmpty()) return -1;
  const int result = CGlobalLogic::Instance()->setDeviceConfig(device, channel, type, record.constData(),
                                                               int(record.size()));
  if (result > 0) m_saves.insert({device, channel, type});
  return result;
}

bool DeviceConfigRequests::waitingForRead(int type) const {
  for (const Key& key : m_reads) {
    if (std::get<2>(key) == type) return true;
  }
  return false;
}

bool DeviceConfigRequests::waitingForSave(int type) const {
  for (const Key& key : m_saves) {
    if (std::get<2>(key) == type) return true;
  }
  return false;
}

// Forgets the keys without telling the device, so later answers are simply not taken.
void DeviceConfigRequests::clear() {
  m_reads.clear();
  m_saves.clear();
}

bool DeviceConfigRequests::take(std::set<Key>& keys, int device, int channel, int type) {
  return keys.erase({device, channel, type}) != 0;
}
