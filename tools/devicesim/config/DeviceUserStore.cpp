#include "config/DeviceUserStore.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "tessel/TesselCommands.h"
#include "vornet/KestoCodes.h"

namespace devicesim::config {

namespace {

constexpr const char* kAdminGroup = "admin";
constexpr const char* kUserGroup = "user";
constexpr const char* kReserved[] = {"admin", "default"};
// The authorities a recorder names besides the per-channel live view and playback.
constexpr const char* kDeviceAuthorities[] = {
    "ShutDown",      "ChannelTitle", "RecordConfig", "Backup",     "StorageManager", "Account",
    "SysInfo",       "QueryLog",     "DelLog",       "SysUpgrade", "AutoMaintain",   "GeneralConfig",
    "EncodeConfig",  "Record",       "AlarmConfig",  "PtzConfig",  "PTZControl",     "NetConfig",
    "DefaultConfig", "Talk_01",      "IPCCamera",    "ImExport"};
constexpr int kChannelAuthorities = 32;

// A field's text up to its terminator, never beyond its width.
template <size_t N>
std::string text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}
// A name the device takes: not empty, and its terminator inside the field.
template <size_t N>
bool fits(const char (&field)[N]) {
  const size_t length = strnlen(field, N);
  return length > 0 && length < N;
}
template <size_t N>
void put(char (&field)[N], const std::string& value) {
  std::memset(field, 0, N);
  std::memcpy(field, value.data(), std::min(value.size(), N - 1));
}
// The authority list of an entry, its count held to its capacity.
template <class Entry>
void setAuthorities(Entry& entry, const std::vector<std::string>& names) {
  entry.authorityCount = int32_t(std::min<size_t>(names.size(), USER_AUTHORITIES));
  for (int i = 0; i < entry.authorityCount; ++i) put(entry.authorities[i], names[size_t(i)]);
}

template <class Record>
bool as(const std::vector<uint8_t>& data, Record& out) {
  if (data.size() != sizeof out) return false;
  std::memcpy(&out, data.data(), sizeof out);
  return true;
}

}  // namespace

DeviceUserStore::DeviceUserStore(const DeviceProfile& profile)
    : m_list(std::make_unique<_USER_MANAGE_INFO>()) {
  std::memset(m_list.get(), 0, sizeof *m_list);
  std::vector<std::string> all(std::begin(kDeviceAuthorities), std::end(kDeviceAuthorities));
  std::vector<std::string> viewing;
  char name[USER_NAME_SIZE];
  for (int c = 1; c <= kChannelAuthorities; ++c) {
    std::snprintf(name, sizeof name, "Monitor_%02d", c);
    all.push_back(name);
    viewing.push_back(name);
    std::snprintf(name, sizeof name, "Replay_%02d", c);
    all.push_back(name);
    viewing.push_back(name);
  }
  setAuthorities(*m_list, all);
  m_list->groupCount = 2;
  put(m_list->groups[0].name, kAdminGroup);
  put(m_list->groups[0].memo, "administrator group");
  setAuthorities(m_list->groups[0], all);
  put(m_list->groups[1].name, kUserGroup);
  put(m_list->groups[1].memo, "user group");
  setAuthorities(m_list->groups[1], viewing);
  std::vector<UserSpec> users = profile.users;
  if (std::none_of(users.begin(), users.end(), [](const UserSpec& u) { return u.name == "default"; }))
    users.push_back(UserSpec{"default", "", false});
  for (const UserSpec& account : users) {
    if (m_list->userCount >= USER_MANAGE_USERS) break;
    _USER_INFO& u = m_list->users[m_list->userCount++];
    const bool admin = account.name == "admin";
    put(u.name, account.name);
    put(u.password, account.password);
    put(u.group, admin ? kAdminGroup : kUserGroup);
    put(u.memo, admin ? "administrator" : "");
    setAuthorities(u, admin ? all : viewing);
    u.sharable = admin ? 1 : 0;
  }
}

bool DeviceUserStore::handles(uint32_t command) {
  return command >= TESSEL_CMD_USER_ADD && command <= TESSEL_CMD_GROUP_DELETE;
}

void DeviceUserStore::read(std::vector<uint8_t>& out) const {
  const auto* bytes = reinterpret_cast<const uint8_t*>(m_list.get());
  out.assign(bytes, bytes + sizeof *m_list);
}

std::string DeviceUserStore::password(const std::string& user) const {
  const int at = findUser(user);
  return at < 0 ? std::string() : text(m_list->users[at].password);
}

int DeviceUserStore::findUser(const std::string& name) const {
  for (int i = 0; i < m_list->userCount; ++i)
    if (text(m_list->users[i].name) == name) return i;
  return -1;
}

int DeviceUserStore::findGroup(const std::string& name) const {
  for (int i = 0; i < m_list->groupCount; ++i)
    if (text(m_list->groups[i].name) == name) return i;
  return -1;
}

int DeviceUserStore::apply(uint32_t command, const std::vector<uint8_t>& data) {
  switch (command) {
    case TESSEL_CMD_USER_ADD: {
      auto user = std::make_unique<_USER_INFO>();
      return as(data, *user) ? addUser(*user) : KESTO_ERR_CONFIG_FAILED;
    }
    case TESSEL_CMD_GROUP_ADD: {
      auto group = std::make_unique<_USER_GROUP_INFO>();
      return as(data, *group) ? addGroup(*group) : KESTO_ERR_CONFIG_FAILED;
    }
    case TESSEL_CMD_USER_MODIFY: {
      auto change = std::make_unique<_CONF_MODIFYUSER>();
      return as(data, *change) ? modifyUser(*change) : KESTO_ERR_CONFIG_FAILED;
    }
    case TESSEL_CMD_GROUP_MODIFY: {
      auto change = std::make_unique<_CONF_MODIFYGROUP>();
      return as(data, *change) ? modifyGroup(*change) : KESTO_ERR_CONFIG_FAILED;
    }
    case TESSEL_CMD_PASSWORD_MODIFY: {
      _CONF_MODIFY_PSW change;
      return as(data, change) ? modifyPassword(change) : KESTO_ERR_CONFIG_FAILED;
    }
    case TESSEL_CMD_USER_DELETE:
    case TESSEL_CMD_GROUP_DELETE: {
      char name[USER_NAME_SIZE];
      if (!as(data, name) || !fits(name)) return KESTO_ERR_CONFIG_FAILED;
      return command == TESSEL_CMD_USER_DELETE ? deleteUser(text(name)) : deleteGroup(text(name));
    }
    default: return KESTO_ERR_CONFIG_FAILED;
  }
}

int DeviceUserStore::addUser(const _USER_INFO& user) {
  if (!fits(user.name) || m_list->userCount >= USER_MANAGE_USERS || user.authorityCount < 0 ||
      user.authorityCount > USER_AUTHORITIES)
    return KESTO_ERR_CONFIG_FAILED;
  if (findUser(text(user.name)) >= 0) return kUserExists;
  if (findGroup(text(user.group)) < 0) return kNoGroup;
  m_list->users[m_list->userCount++] = user;
  return KESTO_OK;
}

int DeviceUserStore::addGroup(const _USER_GROUP_INFO& group) {
  if (!fits(group.name) || m_list->groupCount >= USER_MANAGE_GROUPS || group.authorityCount < 0 ||
      group.authorityCount > USER_AUTHORITIES)
    return KESTO_ERR_CONFIG_FAILED;
  if (findGroup(text(group.name)) >= 0) return kGroupExists;
  m_list->groups[m_list->groupCount++] = group;
  return KESTO_OK;
}

int DeviceUserStore::modifyUser(const _CONF_MODIFYUSER& change) {
  const _USER_INFO& to = change.user;
  if (!fits(to.name) || to.authorityCount < 0 || to.authorityCount > USER_AUTHORITIES)
    return KESTO_ERR_CONFIG_FAILED;
  const int at = findUser(text(change.currentName));
  if (at < 0) return kNoUser;
  const int named = findUser(text(to.name));
  if (named >= 0 && named != at) return kUserExists;
  if (findGroup(text(to.group)) < 0) return kNoGroup;
  _USER_INFO& user = m_list->users[at];
  // The password changes only through its own operation: an empty one keeps it.
  char kept[USER_PASSWORD_SIZE];
  std::memcpy(kept, user.password, sizeof kept);
  user = to;
  if (strnlen(to.password, sizeof to.password) == 0) std::memcpy(user.password, kept, sizeof kept);
  return KESTO_OK;
}

int DeviceUserStore::modifyGroup(const _CONF_MODIFYGROUP& change) {
  const _USER_GROUP_INFO& to = change.group;
  if (!fits(to.name) || to.authorityCount < 0 || to.authorityCount > USER_AUTHORITIES)
    return KESTO_ERR_CONFIG_FAILED;
  const std::string was = text(change.currentName);
  const int at = findGroup(was);
  if (at < 0) return kNoGroup;
  const std::string now = text(to.name);
  const int named = findGroup(now);
  if (named >= 0 && named != at) return kGroupExists;
  m_list->groups[at] = to;
  // The members follow their group's new name.
  for (int i = 0; i < m_list->userCount; ++i)
    if (text(m_list->users[i].group) == was) put(m_list->users[i].group, now);
  return KESTO_OK;
}

int DeviceUserStore::modifyPassword(const _CONF_MODIFY_PSW& change) {
  if (strnlen(change.newPassword, sizeof change.newPassword) == sizeof change.newPassword)
    return KESTO_ERR_CONFIG_FAILED;
  const int at = findUser(text(change.userName));
  if (at < 0) return kNoUser;
  _USER_INFO& user = m_list->users[at];
  if (text(change.oldPassword) != text(user.password)) return kWrongPassword;
  std::memcpy(user.password, change.newPassword, sizeof user.password);
  return KESTO_OK;
}

int DeviceUserStore::deleteUser(const std::string& name) {
  if (std::find(std::begin(kReserved), std::end(kReserved), name) != std::end(kReserved))
    return kReservedUser;
  const int at = findUser(name);
  if (at < 0) return kNoUser;
  std::copy(m_list->users + at + 1, m_list->users + m_list->userCount, m_list->users + at);
  std::memset(&m_list->users[--m_list->userCount], 0, sizeof(_USER_INFO));
  return KESTO_OK;
}

int DeviceUserStore::deleteGroup(const std::string& name) {
  const int at = findGroup(name);
  if (at < 0) return kNoGroup;
  for (int i = 0; i < m_list->userCount; ++i)
    if (text(m_list->users[i].group) == name) return kGroupInUse;
  std::copy(m_list->groups + at + 1, m_list->groups + m_list->groupCount, m_list->groups + at);
  std::memset(&m_list->groups[--m_list->groupCount], 0, sizeof(_USER_GROUP_INFO));
  return KESTO_OK;
}

}  // namespace devicesim::config
