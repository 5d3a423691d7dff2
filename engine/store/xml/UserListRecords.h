// Plain records of the user-list stores (CXmlUserInfo, CXmlUserList),
// copied by value.
#pragma once

#include <cstdint>
#include <string>

// A device of a user.
struct UserDeviceItem {
  static constexpr size_t kTextBytes = 255;

  std::string DeviceName;  // UTF-8, at most kTextBytes bytes
  std::string DeviceIP;    // UTF-8, at most kTextBytes bytes
  int32_t DevicePort = 0;
  int32_t DeviceType = 0;

  bool operator==(const UserDeviceItem&) const = default;
};

// A user of the list.
struct UserListItem {
  static constexpr size_t kNameBytes = 255;

  std::string UserName;  // UTF-8, at most kNameBytes bytes
  int32_t UserID = 0;

  bool operator==(const UserListItem&) const = default;
};
