// One user with the devices of that user, read from and written to an XML
// file whose path the caller gives. The password is kept only in the
// encoded form that the user store uses for stored passwords; callers never
// hand it a password in clear.
//
// A load of a file that cannot be read leaves the store as it was and the
// file as it is (XmlFile). Texts are cut on UTF-8 characters to their
// fields.
//
// Threads: none of its own; the owner guards every use.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "store/xml/UserListRecords.h"
#include "store/xml/XmlFile.h"

class CXmlUserInfo {
 public:
  static constexpr size_t kTextBytes = 255;
  static constexpr size_t kPhoneBytes = 127;

  // The user's own values.
  struct User {
    int32_t UserID = 0;
    std::string UserName;
    std::string UserPassword;  // encoded, never in clear
    std::string PicturePath;
    std::string UserPhone;
    int32_t UserType = 0;
    int32_t UserPower = 0;

    bool operator==(const User&) const = default;
  };

  // 0, -101 no path, -102 missing or refused (nothing changes), -201 no
  // Userinfo root, -401 a required number missing, -402 a required text
  // missing (what was read before stays).
  int load(const QString& path);
  // 0, -101 no path, -102 not written.
  int save(const QString& path);
  int readDocument(const tinyxml2::XMLDocument& doc);
  void buildDocument(tinyxml2::XMLDocument& doc) const;
  QString lastError() const { return m_file.lastError(); }

  const User& user() const { return m_user; }
  // Sets the user's values, each text cut to its field.
  void setUser(const User& user);

  bool hasDevice(const std::string& deviceIp) const;
  // Appends: 0, or -1 when a device with that address is listed.
  int addDevice(const UserDeviceItem& device);
  // Overwrites the first device with the same address: 0, or -1.
  int updateDevice(const UserDeviceItem& device);
  // Removes the first device with that address: 0, or -1.
  int removeDevice(const std::string& deviceIp);
  int clearDevices();
  // The walk with a copy of each device: 0, or -1 when empty or at the end.
  int firstDevice(UserDeviceItem& out);
  int nextDevice(UserDeviceItem& out);
  const std::vector<UserDeviceItem>& devices() const { return m_devices; }

  // Takes the other's user values and copies of its devices: 0, or -1.
  int copyFrom(const CXmlUserInfo* other);
  std::unique_ptr<CXmlUserInfo> clone() const { return std::make_unique<CXmlUserInfo>(*this); }

 private:
  static UserDeviceItem cut(const UserDeviceItem& device);
  int indexOf(const std::string& deviceIp) const;

  User m_user;
  std::vector<UserDeviceItem> m_devices;
  size_t m_cursor = 0;
  XmlFile m_file;
};
