// Per-device and per-channel state the engine's modules keep through the
// data centre: login states (by device id), channel open states and channel
// record states (by channel key "device:channel[:...]"). Each table has its
// own mutex, held only for the access.
#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

class DeviceStateTable {
 public:
  // The login module's "logged in" state.
  static constexpr int kLoggedIn = 2;

  static QString channelKey(int deviceId, int channel);
  // Whether a channel key belongs to the device (its text before the first
  // colon is the id: device 1 does not own "10:0").
  static bool keyBelongsTo(const QString& key, int deviceId);

  int loginState(int deviceId) const;  // 0 when none
  void setLoginState(int deviceId, int state);

  bool channelOpenState(const QString& key, std::pair<int, int>* out) const;
  void setChannelOpenState(const QString& key, int state, int value);
  // Sets the pair of every existing key of the device.
  void setDeviceChannelsOpenState(int deviceId, int state, int value);

  uint8_t channelRecordState(const QString& key) const;  // 0 when none
  int setChannelRecordState(const QString& key, uint8_t state);

  // The configuration block the configuration module keeps per device.
  static constexpr size_t kConfigBlockSize = 2304;
  int setDeviceConfigBlock(int deviceId, const uint8_t* block);
  bool deviceConfigBlock(int deviceId, uint8_t* out) const;

  // Forgets the device's login state, configuration block and channel open
  // states.
  void removeDevice(int deviceId);

 private:
  mutable std::mutex m_loginMutex;
  std::map<int, int> m_loginStates;
  mutable std::mutex m_openMutex;
  std::map<QString, std::pair<int, int>> m_openStates;
  mutable std::mutex m_blockMutex;
  std::map<int, std::vector<uint8_t>> m_configBlocks;
  mutable std::mutex m_recordMutex;
  std::map<QString, uint8_t> m_recordStates;
};
