#include "core/services/DeviceListExport.h"

#include <tinyxml2.h>

#include <QByteArray>
#include <QSaveFile>
#include <array>
#include <cstring>

#include "core/services/IDeviceDirectory.h"
#include "core/services/ServicesLog.h"
#include "kelmconf/PasswordCodec.h"

namespace {
// The stored form of a 64-byte password: 16 hex digits per started block of
// 8, plus the terminator.
constexpr size_t kStoredPasswordBuffer = 256;

QByteArray field(const char* text, size_t size) {
  const void* end = std::memchr(text, 0, size);
  return QByteArray(text, end ? static_cast<const char*>(end) - text : static_cast<qsizetype>(size));
}
}  // namespace

namespace DeviceListExport {

bool write(const QString& path, const std::vector<int>& deviceIds, IDeviceDirectory& directory,
           const std::function<void()>& afterDevice) {
  tinyxml2::XMLDocument doc;
  doc.InsertEndChild(doc.NewDeclaration("xml version=\"1.0\" encoding=\"UTF-8\""));
  tinyxml2::XMLElement* root = doc.NewElement("DeviceManager");
  doc.InsertEndChild(root);
  for (int id : deviceIds) {
    const auto device = directory.device(id);
    if (!device) continue;
    const auto group = directory.group(device->GroupID);
    const QByteArray groupName = group ? field(group->Name, sizeof group->Name) : QByteArray();
    std::array<char, kStoredPasswordBuffer> password{};
    if (!blowfishEncryptHex(field(device->Password, sizeof device->Password).constData(), password.data(),
                            password.size()))
      password[0] = '\0';
    tinyxml2::XMLElement* e = doc.NewElement("Device");
    e->SetAttribute("GroupName", groupName.constData());
    e->SetAttribute("Name", field(device->Name, sizeof device->Name).constData());
    e->SetAttribute("IP", field(device->Address, sizeof device->Address).constData());
    e->SetAttribute("SN", field(device->CloudID, sizeof device->CloudID).constData());
    e->SetAttribute("Port", device->Port);
    e->SetAttribute("UserName", field(device->UserName, sizeof device->UserName).constData());
    e->SetAttribute("GroupID", device->GroupID);
    e->SetAttribute("Password", password.data());
    e->SetAttribute("LoginType", device->LoginType);
    e->SetAttribute("Vendor", device->Vendor);
    e->SetAttribute("DevcType", device->DeviceType);
    e->SetAttribute("ChanNum", device->AnalogChan);
    root->InsertEndChild(e);
    if (afterDevice) afterDevice();
  }
  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  QSaveFile file(path);
  // The list holds the devices' addresses and stored passwords.
  if (!file.open(QIODevice::WriteOnly) ||
      !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
      file.write(printer.CStr(), printer.CStrSize() - 1) < 0 || !file.commit()) {
    qCWarning(lcServices) << "device list export: cannot write" << path << file.errorString();
    return false;
  }
  return true;
}

}  // namespace DeviceListExport
