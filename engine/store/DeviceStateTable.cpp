#include "store/DeviceStateTable.h"

#include <cstring>

QString DeviceStateTable::channelKey(int deviceId, int channel) {
  return QStringLiteral("%1:%2").arg(deviceId).arg(channel);
}

bool DeviceStateTable::keyBelongsTo(const QString& key, int deviceId) {
  const int colon = key.indexOf(QLatin1Char(':'));
  return colon > 0 && key.left(colon) == QString::number(deviceId);
}

int DeviceStateTable::loginState(int deviceId) const {
  std::lock_guard lock(m_loginMutex);
  auto it = m_loginStates.find(deviceId);
  return it == m_loginStates.end() ? 0 : it->second;
}

void DeviceStateTable::setLoginState(int deviceId, int state) {
  std::lock_guard lock(m_loginMutex);
  m_loginStates[deviceId] = state;
}

bool DeviceStateTable::channelOpenState(const QString& key, std::pair<int, int>* out) const {
  std::lock_guard lock(m_openMutex);
  auto it = m_openStates.find(key);
  if (it == m_openStates.end()) return false;
  if (out) *out = it->second;
  return true;
}

void DeviceStateTable::setChannelOpenState(const QString& key, int state, int value) {
  std::lock_guard lock(m_openMutex);
  m_openStates[key] = {state, value};
}

void DeviceStateTable::setDeviceChannelsOpenState(int deviceId, int state, int value) {
  std::lock_guard lock(m_openMutex);
  for (auto& entry : m_openStates) {
    if (keyBelongsTo(entry.first, deviceId)) entry.second = {state, value};
  }
}

uint8_t DeviceStateTable::channelRecordState(const QString& key) const {
  std::lock_guard lock(m_recordMutex);
  auto it = m_recordStates.find(key);
  return it == m_recordStates.end() ? 0 : it->second;
}

int DeviceStateTable::setChannelRecordState(const QString& key, uint8_t state) {
  std::lock_guard lock(m_recordMutex);
  m_recordStates[key] = state;
  return 0;
}

int DeviceStateTable::setDeviceConfigBlock(int deviceId, const uint8_t* block) {
  if (!block) return -1;
  std::lock_guard lock(m_blockMutex);
  m_configBlocks[deviceId].assign(block, block + kConfigBlockSize);
  return 0;
}

bool DeviceStateTable::deviceConfigBlock(int deviceId, uint8_t* out) const {
  std::lock_guard lock(m_blockMutex);
  auto it = m_configBlocks.find(deviceId);
  if (it == m_configBlocks.end()) return false;
  if (out) std::memcpy(out, it->second.data(), kConfigBlockSize);
  return true;
}

void DeviceStateTable::removeDevice(int deviceId) {
  {
    std::lock_guard lock(m_loginMutex);
    m_loginStates.erase(deviceId);
  }
  {
    std::lock_guard lock(m_blockMutex);
    m_configBlocks.erase(deviceId);
  }
  std::lock_guard lock(m_openMutex);
  for (auto it = m_openStates.begin(); it != m_openStates.end();) {
    it = keyBelongsTo(it->first, deviceId) ? m_openStates.erase(it) : std::next(it);
  }
}
