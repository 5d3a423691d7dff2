// A device's own accounts, as the account pages read and change them: the
// authority names the device knows, its groups and its users, read whole
// as the 727,732-byte list record (command 20025) and changed one entry at
// a time by the operations 20027 (add user) to 20033 (delete group), which
// answer as a device does:
//   -1006 a user of that name exists, -1007 a group of that name exists,
//   -1008 no user of that name, -1009 a wrong old password, -1010 no group
//   of that name, -1011 a reserved user ("admin" and "default" are never
//   deleted), -1013 the group still has users;
// a list already full, or a name that is empty or fills its field without a
// terminator, is refused as bad data. A modify with an empty password keeps
// the user's password. A fresh device holds the login users of its profile
// and "default", in the groups "admin" (every authority) and "user" (live
// view and playback of each channel).
//
// Not thread-safe: ConfigStore calls it under its lock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DeviceProfile.h"
#include "tessel/TesselRecords.h"

namespace devicesim::config {

class DeviceUserStore {
 public:
  // The device's answers (the client's account pages name them).
  static constexpr int kUserExists = -1006;
  static constexpr int kGroupExists = -1007;
  static constexpr int kNoUser = -1008;
  static constexpr int kWrongPassword = -1009;
  static constexpr int kNoGroup = -1010;
  static constexpr int kReservedUser = -1011;
  static constexpr int kGroupInUse = -1013;

  explicit DeviceUserStore(const DeviceProfile& profile);

  // Whether a write of command is an account operation this store answers.
  static bool handles(uint32_t command);
  // The list record as a read answers it.
  void read(std::vector<uint8_t>& out) const;
  // One operation's record: KESTO_OK, one of the answers above, or
  // KESTO_ERR_CONFIG_FAILED for data the device cannot take.
  int apply(uint32_t command, const std::vector<uint8_t>& data);
  // A user's password as the device keeps it (tests); empty for none.
  std::string password(const std::string& user) const;

 private:
  int addUser(const _USER_INFO& user);
  int addGroup(const _USER_GROUP_INFO& group);
  int modifyUser(const _CONF_MODIFYUSER& change);
  int modifyGroup(const _CONF_MODIFYGROUP& change);
  int modifyPassword(const _CONF_MODIFY_PSW& change);
  int deleteUser(const std::string& name);
  int deleteGroup(const std::string& name);
  int findUser(const std::string& name) const;
  int findGroup(const std::string& name) const;

  std::unique_ptr<_USER_MANAGE_INFO> m_list;
};

}  // namespace devicesim::config
