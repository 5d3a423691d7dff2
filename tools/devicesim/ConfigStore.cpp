/*
 * Answers reads and writes of a simulated device's configuration. A typed read takes the record a
 * client wrote, if there is one, and otherwise builds a default from m_model, so a change to the
 * model shows up in records nobody has overwritten. Some writes are not simply stored: set() turns
 * them into changes of the model, the accounts or another record. JSON documents and abilities
 * live in maps of their own. One non-recursive mutex guards all of this, so the private helpers
 * expect it held and public methods that lock must not be called under it.
 */
#include "ConfigStore.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <ctime>

#include "DeviceSimLog.h"
#include "config/AbilityDefaults.h"
#include "config/CapabilityProfiles.h"
#include "config/ChannelDefaults.h"
#include "config/ConfigDefaults.h"
#include "config/DdnsStatus.h"
#include "config/DeviceDefaults.h"
#include "config/EncodeDefaults.h"
#include "config/JsonExchange.h"
#include "config/MaintenanceDefaults.h"
#include "config/NetworkDefaults.h"
#include "config/RecordDefaults.h"
#include "config/RecordTable.h"
#include "config/StorageDefaults.h"
#include "tessel/TesselCommands.h"
#include "vornet/JsonText.h"
#include "vornet/KestoCodes.h"
#include "vornet/KestoCommands.h"
#include "vornet/KestoRecords.h"

namespace devicesim {

namespace {

constexpr char kTimeQueryName[] = "OPTimeQuery";

// Commands above this are not part of the SDK's numbering (except the
// explicitly listed ones) and fail like on a real device.
constexpr uint32_t kHighestOpenCommand = KESTO_CMD_HIGHEST_OPEN;

// Records read as the model holds them now, never as written.
bool liveRecord(uint32_t command) {
  // stored() reports no blob for these commands, which makes each read build the record from the
  // model. A write that should show up in such a read has to change the model instead.
  return command == KESTO_CMD_CHANNEL_NAMES || command == KESTO_CMD_DIGITAL_CHANNEL_STATE ||
         command == TESSEL_CMD_WIFI_SEARCH;
}

}  // namespace

ConfigStore::ConfigStore(const DeviceProfile& profile)
    : m_spec(profile), m_model(config::DeviceModel::describe(profile)), m_users(profile) {
  Json::Value general;
  general["MachineName"] = profile.deviceText;
  general["LocalNo"] = 0;
  general["VideoOutPut"] = "Auto";
  // Channel -1 marks a document for the whole device; getJson falls back to it when the asked
  // channel has no entry of its own.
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
  // These are assigned last, so a default from either table replaces a document of the same name
  // set above, and the exchange defaults win over the JSON ones.
  for (const auto& defaults : {config::jsonDefaults(profile), config::exchangeDefaults()})
    for (const auto& [name, value] : defaults) m_json[{name, -1}] = value;
}

// The model's byte alone would not be enough: a stored capability record hides the model from
// reads. Dropping it, for whatever channel it was written, makes the next read build the record
// from the model again.
bool ConfigStore::setCapabilityByte(size_t offset, uint8_t value) {
  if (offset >= config::recordSize(KESTO_CMD_SYSTEM_FUNCTION)) return false;
  std::lock_guard<std::mutex> lock(m_mutex);
  m_model.capabilities[offset] = value;
  // A record the client wrote is the device's record no longer.
  for (auto it = m_typed.begin(); it != m_typed.end();)
    it = it->first.first == KESTO_CMD_SYSTEM_FUNCTION ? m_typed.erase(it) : std::next(it);
  return true;
}

uint32_t ConfigStore::recordSize(uint32_t command) { return config::recordSize(command); }

const std::vector<uint8_t>* ConfigStore::stored(uint32_t command, int channel) const {
  if (liveRecord(command)) return nullptr;
  // Commands that share a record are mapped to one key here and in store(). The two must agree, or
  // a write would not be found by its read.
  const uint32_t at = config::storedCommand(command);
  const auto find = [&](int c) {
    const auto it = m_typed.find({at, c});
    return it == m_typed.end() ? nullptr : &it->second;
  };
  switch (config::recordScope(command)) {
    case config::RecordScope::WholeDevice: return find(-1);
    case config::RecordScope::PerChannel: {
      // "All" reads the first channel; a channel's own write wins over one for all.
      const int own = channel == -1 ? 0 : channel;
      // After a write for all channels and then one for channel 3, a read of channel 3 gets its
      // own record and a read of channel 0 gets the common one.
      if (const auto* r = find(own)) return r;
      return find(-1);
    }
    case config::RecordScope::Exact: break;
  }
  return find(channel);
}

void ConfigStore::store(uint32_t command, int channel, const std::vector<uint8_t>& data) {
  const uint32_t at = config::storedCommand(command);
  switch (config::recordScope(command)) {
    case config::RecordScope::WholeDevice: m_typed[{at, -1}] = data; return;
    case config::RecordScope::PerChannel:
      // A write for all channels replaces what each channel held.
      if (channel == -1)
        for (auto it = m_typed.lower_bound({at, INT_MIN}); it != m_typed.end() && it->first.first == at;)
          it = m_typed.erase(it);
      break;
    case config::RecordScope::Exact: break;
  }
  m_typed[{at, channel}] = data;
}

void ConfigStore::current(uint32_t command, int channel, std::vector<uint8_t>& out) const {
  if (const auto* r = stored(command, channel)) {
    // The status copies are patched into the caller's copy; the stored blob stays as the client
    // wrote it.
    out = *r;
    // The encode record's status copies follow the sources as they are now.
    if (command == TESSEL_CMD_ENCODE) {
      config::RecordBuilder builder(out);
      config::encodeStatusCopies(m_model, builder);
    }
    return;
  }
  const bool perChannel = config::recordScope(command) == config::RecordScope::PerChannel;
  // A command read through another's record (the cameras' alarm inputs) gets that record's default.
  if (!config::buildRecord(config::storedCommand(command), perChannel && channel == -1 ? 0 : channel, m_model,
                           out))
    qCWarning(lcDeviceSim) << "the default of command" << command << "does not fit its record";
}

int ConfigStore::get(uint32_t command, int channel, uint32_t askedSize, std::vector<uint8_t>& out) {
  uint32_t size = recordSize(command);
  if (size == 0 && command > kHighestOpenCommand) return KESTO_ERR_UNKNOWN_COMMAND;
  std::lock_guard<std::mutex> lock(m_mutex);
  // Finished camera restarts are applied before anything is read, so the records built below
  // already see those sources online.
  restartsOver();
  if (command == TESSEL_CMD_USER_MANAGE) {
    m_users.read(out);
    return KESTO_OK;
  }
  // The only use of askedSize: a command without a known size and not yet written reads as that
  // many zero bytes. Nothing is stored, so a later read may ask for another size.
  if (size == 0 && !stored(command, channel)) {
    out.assign(askedSize, 0);
    return KESTO_OK;
  }
  if (const config::RecordPart* part = config::recordPartOf(command)) {
    // Read out of the record that holds it.
    std::vector<uint8_t> whole;
    // The part is cut from the whole record as it reads now, so it reflects writes made to either
    // of the two. The channel asked for plays no role.
    current(part->whole, -1, whole);
    if (part->offset + size > whole.size()) return KESTO_ERR_CONFIG_FAILED;
    out.assign(whole.begin() + std::ptrdiff_t(part->offset),
               whole.begin() + std::ptrdiff_t(part->offset + size));
    return KESTO_OK;
  }
  current(command, channel, out);
  return KESTO_OK;
}

// Checks that need no device state run before the lock. After it, the special commands are tried
// in turn; those that return early leave no blob under their own command, while the rest fall
// through to the store() at the end.
int ConfigStore::set(uint32_t command, int channel, const std::vector<uint8_t>& data) {
  uint32_t size = recordSize(command);
  if (size == 0 && command > kHighestOpenCommand) return KESTO_ERR_UNKNOWN_COMMAND;
  // A record of the wrong size is refused, as a device would.
  if (size && data.size() != size) return KESTO_ERR_CONFIG_FAILED;
  if (const int refused = config::checkStorageWrite(command, data); refused != KESTO_OK) return refused;
  std::lock_guard<std::mutex> lock(m_mutex);
  if (config::DeviceUserStore::handles(command)) return m_users.apply(command, data);
  if (command == TESSEL_CMD_RESUME_DEFAULT) {
    // KESTO_ERR_REBOOT_NEEDED counts as a success that still restores; any other code except
    // KESTO_OK returns before a record is touched.
    if (m_restoreAnswer != KESTO_OK && m_restoreAnswer != KESTO_ERR_REBOOT_NEEDED) return m_restoreAnswer;
    // The flagged groups' records read as their defaults again.
    for (auto it = m_typed.begin(); it != m_typed.end();)
      it = config::restoredBy(data, it->first.first) ? m_typed.erase(it) : std::next(it);
    // Accounts are not kept in m_typed, so the loop above cannot reset them; the account store is
    // built afresh from the saved profile.
    if (config::restoresAccounts(data)) m_users = config::DeviceUserStore(m_spec);
    return m_restoreAnswer;
  }
  if (command == KESTO_CMD_CHANNEL_NAMES) {
    // A rename from the client names the device's channels.
    for (size_t c = 0; c < m_model.names.size() && (c + 1) * config::kNameBytes <= data.size(); ++c) {
      const char* at = reinterpret_cast<const char*>(data.data() + c * config::kNameBytes);
      m_model.names[c].assign(at, strnlen(at, config::DeviceModel::kNameBytes));
    }
    return KESTO_OK;
  }
  if (const config::RecordPart* part = config::recordPartOf(command)) {
    // Written into the record that holds it, where its readers find it.
    std::vector<uint8_t> whole;
    // The whole record may still be a default; storing it back turns it into a written one, with
    // only the part's bytes changed.
    current(part->whole, -1, whole);
    if (part->offset + data.size() > whole.size()) return KESTO_ERR_CONFIG_FAILED;
    std::copy(data.begin(), data.end(), whole.begin() + std::ptrdiff_t(part->offset));
    store(part->whole, -1, whole);
    return KESTO_OK;
  }
  if (command == TESSEL_CMD_DISK_CONTROL) {
    // The device carries the operation out on the disks it lists.
    std::vector<uint8_t> disks;
    current(TESSEL_CMD_DISK_INFO, -1, disks);
    const int32_t result = config::applyDiskOperation(data, disks);
    // The disk list is stored whatever the result, and the result becomes the answer to the
    // client. The control command itself is not kept.
    store(TESSEL_CMD_DISK_INFO, -1, disks);
    return result;
  }
  if (const config::ClearedField* cleared = config::fieldClearedBy(command)) {
    // The write clears a field of another record (the push subscribers' count).
    std::vector<uint8_t> target;
    current(cleared->record, -1, target);
    // A field that does not fit in the record is skipped without an error. Either way the command
    // goes on and is stored under its own number below.
    if (cleared->offset + cleared->width <= target.size()) {
      std::fill_n(target.begin() + std::ptrdiff_t(cleared->offset), cleared->width, 0);
      store(cleared->record, -1, target);
    }
  }
  // The device's clock runs on from what the client set.
  if (command == KESTO_CMD_DEVICE_TIME) config::clockShift(data, &m_clockShift);
  if (command == TESSEL_CMD_DIGITAL_CHANNEL) config::noteDigitalChannels(m_model, data);
  // An apply of the DDNS settings leaves the client's status as it went.
  if (command == KESTO_CMD_DDNS) store(KESTO_CMD_DDNS_STATUS, -1, config::ddnsStatusAfter(data));
  // An address change reaches the camera it names, or is refused.
  if (command == TESSEL_CMD_COMM_NET_MODIFY && !config::moveFoundCamera(m_model, data))
    return KESTO_ERR_CONFIG_FAILED;
  store(command, channel, data);
  return KESTO_OK;
}

bool ConfigStore::setBytes(uint32_t command, int channel, size_t offset, const std::vector<uint8_t>& bytes) {
  if (recordSize(command) == 0 || liveRecord(command)) return false;
  std::lock_guard<std::mutex> lock(m_mutex);
  std::vector<uint8_t> record;
  current(command, channel, record);
  // Written as a subtraction after the first test, so a huge offset cannot wrap round: for a
  // 100-byte record, offset 96 takes at most 4 bytes.
  if (offset > record.size() || bytes.size() > record.size() - offset) return false;
  std::copy(bytes.begin(), bytes.end(), record.begin() + std::ptrdiff_t(offset));
  store(command, channel, record);
  return true;
}

void ConfigStore::setRestoreAnswer(int code) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_restoreAnswer = code;
}

bool ConfigStore::setCapabilityProfile(const std::string& name) {
  const auto* bytes = config::capabilityProfile(name);
  if (!bytes) return false;
  // setCapabilityByte takes the lock for each byte, so this method must not hold it.
  for (const auto& [offset, value] : *bytes) setCapabilityByte(offset, value);
  return true;
}

bool ConfigStore::setSourceOnline(int digitalChannel, bool online) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (digitalChannel < 0 || size_t(digitalChannel) >= m_model.sourceOnline.size()) return false;
  // Only a change from online to offline counts, so switching a source off twice logs one drop.
  // The log counts analog channels first: with 4 of them, digital channel 1 is logged as 5.
  const bool dropped = m_model.sourceOnline[size_t(digitalChannel)] && !online;
  m_model.sourceOnline[size_t(digitalChannel)] = online;
  // A recorder that keeps the drop log notes when a camera goes.
  if (dropped && m_json[{"LostConetLogEnable", -1}]["IpcLogEnable"].asInt() != 0)
    config::logCameraDrop(m_json[{"GetIpcLog", -1}], m_spec.analog + digitalChannel, config::nowText());
  return true;
}

bool ConfigStore::rebootCamera(int channel, std::chrono::milliseconds down) {
  // With 4 analog channels, channel 5 is digital 1, while channel 2 gives -2, which
  // setSourceOnline refuses. That call takes the mutex itself and so has to come before the lock
  // here.
  const int digital = channel - m_spec.analog;
  if (!setSourceOnline(digital, false)) return false;
  std::lock_guard<std::mutex> lock(m_mutex);
  // A second restart of the same camera replaces the first one's time.
  m_restarting[digital] = std::chrono::steady_clock::now() + down;
  return true;
}

void ConfigStore::restartsOver() {
  const auto now = std::chrono::steady_clock::now();
  for (auto it = m_restarting.begin(); it != m_restarting.end();) {
    if (it->second > now) {
      ++it;
      continue;
    }
    if (size_t(it->first) < m_model.sourceOnline.size()) m_model.sourceOnline[size_t(it->first)] = true;
    // erase returns the next entry, which keeps the loop valid while it removes entries.
    it = m_restarting.erase(it);
  }
}

bool ConfigStore::setChannelName(int channel, const std::string& name) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (channel < 0 || size_t(channel) >= m_model.names.size()) return false;
  m_model.names[size_t(channel)] = name.substr(0, config::DeviceModel::kNameBytes);
  return true;
}

bool ConfigStore::getJson(const std::string& name, int channel, Json::Value& out) {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_json.find({name, channel});
  if (it == m_json.end()) it = m_json.find({name, -1});
  if (it == m_json.end()) return false;
  // A copy goes out, so filling in the clock text below leaves the stored document empty and the
  // next query gets a fresh time.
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

// The first source with an answer wins: a value from setAbility, then the device's special
// abilities, then a generic list. The lock covers only the map, as the rest reads m_spec, which
// stays as constructed.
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
  // A negative channel sets every flag. With 4 channels, asking for channel 1 gives false, true,
  // false, false.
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
