#include "ConfigStore.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "config/AbilityDefaults.h"
#include "config/ConfigDefaults.h"
#include "config/JsonExchange.h"
#include "config/RecordDefaults.h"
#include "config/StorageDefaults.h"
#include "tessel/TesselCommands.h"
#include "vornet/JsonText.h"
#include "vornet/KestoCodes.h"
#include "vornet/KestoCommands.h"
#include "vornet/KestoRecords.h"

namespace devicesim {

namespace {

struct RecordEntry {
  uint32_t command;
  uint32_t size;
};

// SDK configuration commands the client reads or writes, with their record sizes.
constexpr RecordEntry kRecordTable[] = {{KESTO_CMD_DECODER_BLOCK, 2304},
                                        {KESTO_CMD_SYSTEM_FUNCTION, sizeof(SdkSystemFunction)},
                                        {KESTO_CMD_DEVICE_TIME, sizeof(SdkTimeRecord)},
                                        {KESTO_CMD_NETWORK, 144},
                                        {29, 4},
                                        {KESTO_CMD_CHANNEL_NAMES, 4096},
                                        {33, 4},
                                        {84, 120},
                                        {93, 4},
                                        {94, 84},
                                        {96, 4},
                                        {KESTO_CMD_DIGITAL_TOUR, 214660},
                                        {KESTO_CMD_WALL_LINK, 2624},
                                        {KESTO_CMD_DIGITAL_CHANNEL_STATE, 13696},
                                        {115, 4},
                                        {KESTO_CMD_FISHEYE, 264},
                                        {KESTO_CMD_LANGUAGE, 4},
                                        {KESTO_CMD_TIME_ZONE, sizeof(SdkTimeZone)},
                                        {KESTO_CMD_SERIAL_OVER_NETWORK, 84},
                                        {224, 64},
                                        {KESTO_CMD_DDNS, 1680},
                                        {235, 16},
                                        {KESTO_CMD_SET_TIME, sizeof(SdkDateTime)},
                                        {KESTO_CMD_DDNS_STATUS, 1024},
                                        {KESTO_CMD_DEVICE_STATUS, 232},
                                        {309, 168},
                                        {KESTO_CMD_UPGRADE_VERSION, 1024},
                                        {KESTO_CMD_PARKING, 9216},
                                        {KESTO_CMD_LOG_STORAGE, 2},
                                        {0x8000019B, 52}};

constexpr char kTimeQueryName[] = "OPTimeQuery";

// Commands above this are not part of the SDK's numbering (except the
// explicitly listed ones) and fail like on a real device.
constexpr uint32_t kHighestOpenCommand = KESTO_CMD_HIGHEST_OPEN;
// The simulator's capability value (byte 225 of command 9).
constexpr uint8_t kCapabilityValue = 1;

void putI32(std::vector<uint8_t>& r, size_t offset, int32_t v) {
  if (offset + 4 <= r.size()) std::memcpy(r.data() + offset, &v, 4);
}

}  // namespace

ConfigStore::ConfigStore(const DeviceProfile& profile) : m_spec(profile) {
  if (!profile.capabilityProfile.empty()) setCapabilityProfile(profile.capabilityProfile);
  m_sourceOnline.assign(size_t(std::max(profile.digital, 0)), true);
  for (int c = 0; c < profile.analog + profile.digital && size_t(c) < kNameBytes; ++c)
    m_names.push_back("CAM" + std::to_string(c + 1));
  Json::Value general;
  general["MachineName"] = profile.deviceText;
  general["LocalNo"] = 0;
  general["VideoOutPut"] = "Auto";
  m_json[{"General.General", -1}] = general;
  Json::Value location;
  location["VideoFormat"] = "PAL";
  location["Language"] = "English";
  location["DateFormat"] = "YYMMDD";
  location["TimeFormat"] = "24";
  m_json[{"General.Location", -1}] = location;
  Json::Value volume(Json::arrayValue);
  Json::Value v;
  v["AudioMode"] = "Single";
  v["LeftVolume"] = 80;
  v["RightVolume"] = 80;
  volume.append(v);
  m_json[{"fVideo.Volume", -1}] = volume;
  Json::Value logEnable;
  logEnable["IpcLogEnable"] = 1;
  m_json[{"LostConetLogEnable", -1}] = logEnable;
  m_json[{"GetIpcLog", -1}] = Json::Value(Json::arrayValue);
  m_json[{"Uart.PTZPreset", -1}] = Json::Value(Json::arrayValue);
  m_json[{"Uart.PTZTour", -1}] = Json::Value(Json::arrayValue);
  Json::Value light;
  light["WorkMode"] = "Auto";
  light["Brightness"] = 50;
  m_json[{"Camera.WhiteLight", -1}] = light;
  for (const auto& defaults : {config::jsonDefaults(profile), config::exchangeDefaults()})
    for (const auto& [name, value] : defaults) m_json[{name, -1}] = value;
}

bool ConfigStore::setCapabilityByte(size_t offset, uint8_t value) {
  if (offset >= sizeof(SdkSystemFunction)) return false;
  std::lock_guard<std::mutex> lock(m_mutex);
  m_capabilityBytes[offset] = value;
  // A record the client wrote is the device's record no longer.
  for (auto it = m_typed.begin(); it != m_typed.end();)
    it = it->first.first == KESTO_CMD_SYSTEM_FUNCTION ? m_typed.erase(it) : std::next(it);
  return true;
}

uint32_t ConfigStore::recordSize(uint32_t command) {
  for (const auto& e : kRecordTable)
    if (e.command == command) return e.size;
  return config::libraryRecordSize(command);
}

std::vector<uint8_t> ConfigStore::defaultRecord(uint32_t command, int channel) const {
  std::vector<uint8_t> r(recordSize(command), 0);
  if (config::fillRecordDefaults(command, channel, m_spec, r)) return r;
  if (config::fillStorageDefaults(command, channel, m_spec, r)) return r;
  switch (command) {
    case KESTO_CMD_SYSTEM_FUNCTION:
      r[KESTO_SF_MANUAL_ALARM_OUT] = m_spec.alarmOut > 0;
      r[KESTO_SF_MOTION_CHECK] = 1;
      r[KESTO_SF_OEM_STATUS] = 1;
      r[KESTO_SF_IPC_TALK] = 1;
      r[KESTO_SF_VOLUME] = 1;
      r[KESTO_SF_CAPABILITY] = kCapabilityValue;
      for (const auto& [offset, value] : m_capabilityBytes) r[offset] = value;
      break;
    case KESTO_CMD_DEVICE_TIME: {
      std::time_t now = std::time(nullptr);
      std::tm t{};
      localtime_r(&now, &t);
      for (auto [off, val] : {std::pair{0, t.tm_year + 1900},
                              {4, t.tm_mon + 1},
                              {8, t.tm_mday},
                              {16, t.tm_hour},
                              {20, t.tm_min},
                              {24, t.tm_sec}})
        putI32(r, size_t(off), val);
      break;
    }
    case KESTO_CMD_DEVICE_STATUS:  // status block: the version text at byte 168
      std::memcpy(r.data() + 168, m_spec.version.data(), std::min<size_t>(m_spec.version.size(), 63));
      break;
    case KESTO_CMD_NETWORK:  // address at bytes 72-75
      r[72] = 127;
      r[75] = 1;
      break;
    case KESTO_CMD_CHANNEL_NAMES:  // 64 bytes each
      for (size_t c = 0; c < m_names.size() && (c + 1) * kNameBytes <= r.size(); ++c)
        std::memcpy(r.data() + c * kNameBytes, m_names[c].data(),
                    std::min(m_names[c].size(), kNameBytes - 1));
      break;
    case KESTO_CMD_DIGITAL_CHANNEL_STATE:
      for (size_t k = 0; k < m_sourceOnline.size() && k < kStateEntries; ++k) {
        static constexpr char kConnected[] = "Connected";
        static constexpr char kOffline[] = "Offline";
        const char* state = m_sourceOnline[k] ? kConnected : kOffline;
        const size_t at = k * kStateEntryBytes + kStateTextOffset;
        if (at + std::strlen(state) < r.size()) std::memcpy(r.data() + at, state, std::strlen(state));
      }
      break;
    case TESSEL_CMD_DIGITAL_CHANNEL:
      // A decoder starts with every digital channel enabled, single connection, nothing bound.
      if (m_spec.deviceType == kDecoderDeviceType) {
        for (int k = 0; k < std::min(m_spec.digital, kDecoderEntries); ++k) {
          const size_t at = kDecoderEntryBase + size_t(k) * kDecoderEntryBytes;
          if (at < r.size()) r[at] = 1;
        }
      }
      break;
    case KESTO_CMD_TIME_ZONE: {  // of this machine, minutes, UTC+8 = -480
      std::time_t now = std::time(nullptr);
      std::tm t{};
      localtime_r(&now, &t);
      putI32(r, 0, int32_t(-t.tm_gmtoff / 60));
      break;
    }
    default: break;
  }
  (void)channel;
  return r;
}

int ConfigStore::get(uint32_t command, int channel, uint32_t askedSize, std::vector<uint8_t>& out) {
  uint32_t size = recordSize(command);
  if (size == 0 && command > kHighestOpenCommand) return KESTO_ERR_UNKNOWN_COMMAND;
  std::lock_guard<std::mutex> lock(m_mutex);
  // The names and the sources' states are the device's own: read as they are now.
  auto it = command == KESTO_CMD_CHANNEL_NAMES || command == KESTO_CMD_DIGITAL_CHANNEL_STATE
                ? m_typed.end()
                : m_typed.find({command, channel});
  if (it != m_typed.end()) {
    out = it->second;
  } else if (size) {
    out = defaultRecord(command, channel);
  } else {
    out.assign(askedSize, 0);
  }
  return KESTO_OK;
}

int ConfigStore::set(uint32_t command, int channel, const std::vector<uint8_t>& data) {
  uint32_t size = recordSize(command);
  if (size == 0 && command > kHighestOpenCommand) return KESTO_ERR_UNKNOWN_COMMAND;
  // A record of the wrong size is refused, as a device would.
  if (size && data.size() != size) return KESTO_ERR_CONFIG_FAILED;
  std::lock_guard<std::mutex> lock(m_mutex);
  if (command == KESTO_CMD_CHANNEL_NAMES) {
    // A rename from the client names the device's channels.
    for (size_t c = 0; c < m_names.size() && (c + 1) * kNameBytes <= data.size(); ++c) {
      const char* at = reinterpret_cast<const char*>(data.data() + c * kNameBytes);
      m_names[c].assign(at, strnlen(at, kNameBytes - 1));
    }
    return KESTO_OK;
  }
  // The device's clock runs on from what the client set.
  if (command == KESTO_CMD_DEVICE_TIME) config::clockShift(data, &m_clockShift);
  m_typed[{command, channel}] = data;
  return KESTO_OK;
}

bool ConfigStore::setCapabilityProfile(const std::string& name) {
  const auto* bytes = config::capabilityProfile(name);
  if (!bytes) return false;
  for (const auto& [offset, value] : *bytes) setCapabilityByte(offset, value);
  return true;
}

bool ConfigStore::setSourceOnline(int digitalChannel, bool online) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (digitalChannel < 0 || size_t(digitalChannel) >= m_sourceOnline.size()) return false;
  const bool dropped = m_sourceOnline[size_t(digitalChannel)] && !online;
  m_sourceOnline[size_t(digitalChannel)] = online;
  // A recorder that keeps the drop log notes when a camera goes.
  if (dropped && m_json[{"LostConetLogEnable", -1}]["IpcLogEnable"].asInt() != 0)
    config::logCameraDrop(m_json[{"GetIpcLog", -1}], m_spec.analog + digitalChannel, config::nowText());
  return true;
}

bool ConfigStore::setChannelName(int channel, const std::string& name) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (channel < 0 || size_t(channel) >= m_names.size()) return false;
  m_names[size_t(channel)] = name.substr(0, kNameBytes - 1);
  return true;
}

bool ConfigStore::getJson(const std::string& name, int channel, Json::Value& out) {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_json.find({name, channel});
  if (it == m_json.end()) it = m_json.find({name, -1});
  if (it == m_json.end()) return false;
  out = it->second;
  // The time query answers the running device clock unless a test fixed its text.
  if (name == kTimeQueryName && out.isString() && out.asString().empty()) out = config::nowText(m_clockShift);
  return true;
}

void ConfigStore::setJson(const std::string& name, int channel, const Json::Value& value) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_json[{name, channel}] = value;
}

void ConfigStore::setAbility(const std::string& name, const Json::Value& value) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (value.isNull())
    m_abilities.erase(name);
  else
    m_abilities[name] = value;
}

Json::Value ConfigStore::ability(const std::string& name, int channel) const {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto set = m_abilities.find(name);
    if (set != m_abilities.end()) return set->second;
  }
  Json::Value special = config::abilityValue(name, channel, m_spec);
  if (!special.isNull()) return special;
  int channels = m_spec.analog + m_spec.digital;
  // Flag lists: one entry per channel, every function offered.
  Json::Value flags(Json::arrayValue);
  for (int c = 0; c < channels; ++c) flags.append(channel < 0 || channel == c);
  if (name.rfind("ChannelSystemFunction@", 0) == 0) return flags;
  Json::Value v(Json::arrayValue);
  for (int c = 0; c < channels; ++c) {
    Json::Value entry;
    entry["Channel"] = c;
    entry["Supported"] = true;
    v.append(entry);
  }
  return v;
}

}  // namespace devicesim
