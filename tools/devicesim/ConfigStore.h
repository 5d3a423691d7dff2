// A device's configuration: typed records (sized by the record table and
// selected by channel as config/RecordTable.h says, their defaults built from
// the device's model, config/RecordDefaults.h) and JSON documents (one value
// per name and channel). Thread-safe.
#pragma once

#include <json/json.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "DeviceProfile.h"
#include "config/DeviceModel.h"
#include "config/DeviceUserStore.h"

namespace devicesim {

class ConfigStore {
 public:
  explicit ConfigStore(const DeviceProfile& profile);

  // Record size of a command, 0 when the table does not know it.
  static uint32_t recordSize(uint32_t command);
  // The stored blob, else the command's default. Commands the table does not
  // know are kept as written (a blob of the asked size until then); commands
  // beyond the SDK's numbering fail. KESTO_OK or a negative SDK code.
  int get(uint32_t command, int channel, uint32_t askedSize, std::vector<uint8_t>& out);
  int set(uint32_t command, int channel, const std::vector<uint8_t>& data);
  // Writes bytes at offset into the record a read of command and channel
  // answers (its default until then), as a write of that record would
  // store it; false for a command the table does not know, one above the
  // SDK's numbering, or bytes that do not fit.
  bool setBytes(uint32_t command, int channel, size_t offset, const std::vector<uint8_t>& bytes);

  // JSON documents. get returns the stored value (or the default) in out;
  // false when the name has no value.
  bool getJson(const std::string& name, int channel, Json::Value& out);
  void setJson(const std::string& name, int channel, const Json::Value& value);
  Json::Value ability(const std::string& name, int channel) const;
  // From now on answers the ability of that name with value, for every
  // channel; null restores the device's own answer.
  void setAbility(const std::string& name, const Json::Value& value);

  // The answer of the next restores of default settings (20024): an SDK
  // code (KESTO_ERR_REBOOT_NEEDED: restored, takes effect after a reboot),
  // KESTO_OK by default; a failure restores nothing.
  void setRestoreAnswer(int code);

  // A byte of the capability record (command 9) from now on, whatever the
  // device's profile says; false for an offset outside the record.
  bool setCapabilityByte(size_t offset, uint8_t value);

  // Sets the capability bytes of a named profile (config::capabilityProfile);
  // false for an unknown name.
  bool setCapabilityProfile(const std::string& name);

  // The digital channels' sources (0-based among the digital channels): an
  // online source reads "Connected" in the digital-channel state record.
  // False for a channel the device does not have.
  bool setSourceOnline(int digitalChannel, bool online);
  // The camera behind a channel restarts: its source drops now and is back
  // after down (read lazily: the first read after that finds it online).
  // False for a channel without a camera (an analog one, or none).
  bool rebootCamera(int channel, std::chrono::milliseconds down);
  // A channel's name as the channel-name record reads it (at most 63 bytes
  // are kept). False for a channel the device does not have.
  bool setChannelName(int channel, const std::string& name);

 private:
  using Key = std::pair<uint32_t, int>;
  // The stored record a read of command and channel answers: null for its
  // default. m_mutex held.
  const std::vector<uint8_t>* stored(uint32_t command, int channel) const;
  // Stores a write of command for channel. m_mutex held.
  void store(uint32_t command, int channel, const std::vector<uint8_t>& data);
  // The record a read answers, stored or built. m_mutex held.
  void current(uint32_t command, int channel, std::vector<uint8_t>& out) const;
  // Brings back the sources of cameras whose restart is over. m_mutex held.
  void restartsOver();

  DeviceProfile m_spec;
  mutable std::mutex m_mutex;
  config::DeviceModel m_model;
  std::map<Key, std::vector<uint8_t>> m_typed;
  std::map<std::pair<std::string, int>, Json::Value> m_json;
  std::map<std::string, Json::Value> m_abilities;
  // The device's own accounts, behind the list record and its operations.
  config::DeviceUserStore m_users;
  int m_restoreAnswer = 0;   // KESTO_OK
  int64_t m_clockShift = 0;  // device clock minus this machine's local clock, seconds
  // Restarting cameras by digital channel: when each is back.
  std::map<int, std::chrono::steady_clock::time_point> m_restarting;
};

}  // namespace devicesim
