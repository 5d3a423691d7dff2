#include "store/xml/CXmlUserInfo.h"

#include "store/xml/XmlFields.h"

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;
using namespace xmlfields;

namespace {
constexpr const char* kRoot = "Userinfo";
constexpr const char* kDevice = "UserDevice";
}  // namespace

int CXmlUserInfo::load(const QString& path) {
  if (path.isEmpty()) return XmlResult::kNoPath;
  XMLDocument doc;
  if (m_file.read(path, doc) != XmlFile::ReadStatus::Ok) return XmlResult::kFileFailed;
  return readDocument(doc);
}

int CXmlUserInfo::readDocument(const XMLDocument& doc) {
  clearDevices();
  const XMLElement* root = doc.FirstChildElement(kRoot);
  if (!root) return XmlResult::kNoRoot;
  User texts = m_user;
  if (!readText(root, "UserName", texts.UserName, kTextBytes) ||
      !readText(root, "PicturePath", texts.PicturePath, kTextBytes) ||
      !readText(root, "UserPhone", texts.UserPhone, kPhoneBytes) ||
      !readText(root, "UserPassword", texts.UserPassword, kTextBytes))
    return XmlResult::kMissingText;
  // The numbers are kept as they are read; the texts once all are present.
  if (!readNumber(root, "UserID", m_user.UserID) || !readNumber(root, "UserType", m_user.UserType) ||
      !readNumber(root, "UserPower", m_user.UserPower))
    return XmlResult::kMissingNumber;
  m_user.UserName = texts.UserName;
  m_user.PicturePath = texts.PicturePath;
  m_user.UserPhone = texts.UserPhone;
  m_user.UserPassword = texts.UserPassword;
  for (const XMLElement* d = root->FirstChildElement(kDevice); d; d = d->NextSiblingElement(kDevice)) {
    UserDeviceItem device;
    if (!readText(d, "DeviceName", device.DeviceName, UserDeviceItem::kTextBytes) ||
        !readText(d, "DeviceIP", device.DeviceIP, UserDeviceItem::kTextBytes))
      return XmlResult::kMissingText;
    if (!readNumber(d, "DeviceType", device.DeviceType) || !readNumber(d, "DevicePort", device.DevicePort))
      return XmlResult::kMissingNumber;
    m_devices.push_back(device);  // as the file has it, a repeated address too
  }
  return XmlResult::kDone;
}

int CXmlUserInfo::save(const QString& path) {
  if (path.isEmpty()) return XmlResult::kNoPath;
  XMLDocument doc;
  buildDocument(doc);
  return m_file.write(path, doc) ? XmlResult::kDone : XmlResult::kFileFailed;
}

void CXmlUserInfo::buildDocument(XMLDocument& doc) const {
  XmlFile::startDocument(doc);
  XMLElement* root = doc.NewElement(kRoot);
  doc.InsertEndChild(root);
  root->SetAttribute("UserName", m_user.UserName.c_str());
  root->SetAttribute("PicturePath", m_user.PicturePath.c_str());
  root->SetAttribute("UserPhone", m_user.UserPhone.c_str());
  root->SetAttribute("UserPassword", m_user.UserPassword.c_str());
  writeUnsigned(root, "UserID", uint32_t(m_user.UserID));
  writeSigned(root, "UserType", m_user.UserType);
  writeSigned(root, "UserPower", m_user.UserPower);
  for (const UserDeviceItem& device : m_devices) {
    XMLElement* d = root->InsertNewChildElement(kDevice);
    d->SetAttribute("DeviceName", device.DeviceName.c_str());
    d->SetAttribute("DeviceIP", device.DeviceIP.c_str());
    writeSigned(d, "DeviceType", device.DeviceType);
    writeSigned(d, "DevicePort", device.DevicePort);
  }
}

void CXmlUserInfo::setUser(const User& user) {
  m_user = user;
  m_user.UserName = cutUtf8(user.UserName, kTextBytes);
  m_user.UserPassword = cutUtf8(user.UserPassword, kTextBytes);
  m_user.PicturePath = cutUtf8(user.PicturePath, kTextBytes);
  m_user.UserPhone = cutUtf8(user.UserPhone, kPhoneBytes);
}

UserDeviceItem CXmlUserInfo::cut(const UserDeviceItem& device) {
  UserDeviceItem out = device;
  out.DeviceName = cutUtf8(device.DeviceName, UserDeviceItem::kTextBytes);
  out.DeviceIP = cutUtf8(device.DeviceIP, UserDeviceItem::kTextBytes);
  return out;
}

int CXmlUserInfo::indexOf(const std::string& deviceIp) const {
  for (size_t i = 0; i < m_devices.size(); ++i)
    if (m_devices[i].DeviceIP == deviceIp) return int(i);
  return -1;
}

bool CXmlUserInfo::hasDevice(const std::string& deviceIp) const { return indexOf(deviceIp) >= 0; }

int CXmlUserInfo::addDevice(const UserDeviceItem& device) {
  const UserDeviceItem item = cut(device);
  if (indexOf(item.DeviceIP) >= 0) return -1;
  m_devices.push_back(item);
  return 0;
}

int CXmlUserInfo::updateDevice(const UserDeviceItem& device) {
  const UserDeviceItem item = cut(device);
  const int i = indexOf(item.DeviceIP);
  if (i < 0) return -1;
  m_devices[size_t(i)] = item;
  return 0;
}

int CXmlUserInfo::removeDevice(const std::string& deviceIp) {
  const int i = indexOf(deviceIp);
  if (i < 0) return -1;
  m_devices.erase(m_devices.begin() + i);
  if (m_cursor > size_t(i)) --m_cursor;
  return 0;
}

int CXmlUserInfo::clearDevices() {
  m_devices.clear();
  m_cursor = 0;
  return 0;
}

int CXmlUserInfo::firstDevice(UserDeviceItem& out) {
  m_cursor = 0;
  return nextDevice(out);
}

int CXmlUserInfo::nextDevice(UserDeviceItem& out) {
  if (m_cursor >= m_devices.size()) return -1;
  out = m_devices[m_cursor++];
  return 0;
}

int CXmlUserInfo::copyFrom(const CXmlUserInfo* other) {
  if (!other) return -1;
  if (other != this) {
    m_user = other->m_user;
    m_devices = other->m_devices;
    m_cursor = 0;
  }
  return 0;
}
