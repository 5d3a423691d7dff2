// A device's configuration: typed records (one blob per SDK command and
// channel, sized by the record table, with sound defaults) and JSON documents
// (one value per name and channel). Thread-safe.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "DeviceProfile.h"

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

  // JSON documents. get returns the stored value (or the default) in out;
  // false when the name has no value.
  bool getJson(const std::string& name, int channel, Json::Value& out);
  void setJson(const std::string& name, int channel, const Json::Value& value);
  Json::Value ability(const std::string& name, int channel) const;
  // From now on answers the ability of that name with value, for every
  // channel; null restores the device's own answer.
  void setAbility(const std::string& name, const Json::Value& value);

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
  // A channel's name as the channel-name record reads it (at most 63 bytes
  // are kept). False for a channel the device does not have.
  bool setChannelName(int channel, const std::string& name);

  // Layout of the digital-channel state record.
  static constexpr size_t kStateEntryBytes = 214;
  static constexpr size_t kStateTextOffset = 164;
  static constexpr size_t kStateEntries = 64;
  static constexpr size_t kNameBytes = 64;
  // A decoder's digital-channel record: an entry per digital channel, its
  // first byte the channel's enable flag.
  static constexpr int kDecoderDeviceType = 3;
  static constexpr size_t kDecoderEntryBase = 296;
  static constexpr size_t kDecoderEntryBytes = 19356;
  static constexpr int kDecoderEntries = 64;

 private:
  std::vector<uint8_t> defaultRecord(uint32_t command, int channel) const;

  DeviceProfile m_spec;
  mutable std::mutex m_mutex;
  std::map<std::pair<uint32_t, int>, std::vector<uint8_t>> m_typed;
  std::map<std::pair<std::string, int>, Json::Value> m_json;
  std::map<std::string, Json::Value> m_abilities;
  std::map<size_t, uint8_t> m_capabilityBytes;
  std::vector<bool> m_sourceOnline;
  std::vector<std::string> m_names;
  int64_t m_clockShift = 0;  // device clock minus this machine's local clock, seconds
};

}  // namespace devicesim
