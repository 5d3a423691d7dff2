#include "store/DeviceFields.h"

#include <cstring>

namespace {
template <size_t N>
bool sameText(const char (&a)[N], const char (&b)[N]) {
  return std::strncmp(a, b, N) == 0;
}

// Texts from callers may lack their terminator; the copy always has one.
template <size_t N>
void copyText(char (&to)[N], const char (&from)[N]) {
  std::memcpy(to, from, N);
  to[N - 1] = '\0';
}

bool sameChannels(const Kelm_DeviceInfo& a, const Kelm_DeviceInfo& b) {
  return a.AnalogChan == b.AnalogChan && a.DigitalChan == b.DigitalChan &&
         a.AlarmInputChan == b.AlarmInputChan && a.AlarmChan == b.AlarmChan;
}

bool sameReserved(const Kelm_DeviceInfo& a, const Kelm_DeviceInfo& b) {
  return a.LoginMode == b.LoginMode && a.ImportMarker == b.ImportMarker &&
         sameText(a.DeviceText, b.DeviceText);
}
}  // namespace

DeviceFields changedDeviceFields(const Kelm_DeviceInfo& a, const Kelm_DeviceInfo& b) {
  using namespace DeviceField;
  DeviceFields changed = 0;
  auto mark = [&changed](bool same, DeviceFields field) {
    if (!same) changed |= field;
  };
  mark(a.GroupID == b.GroupID, kGroup);
  mark(sameText(a.Name, b.Name), kName);
  mark(sameText(a.Address, b.Address), kAddress);
  mark(a.Port == b.Port, kPort);
  mark(sameText(a.CloudID, b.CloudID), kCloudId);
  mark(sameText(a.MAC, b.MAC), kMac);
  mark(sameText(a.UserName, b.UserName), kUserName);
  mark(sameText(a.Password, b.Password), kPassword);
  mark(sameChannels(a, b), kChannels);
  mark(a.DeviceType == b.DeviceType, kDeviceType);
  mark(a.LoginType == b.LoginType, kLoginType);
  mark(a.Vendor == b.Vendor, kVendor);
  mark(a.LoginFlag == b.LoginFlag, kLoginFlag);
  mark(a.LoginResult == b.LoginResult, kLoginResult);
  mark(a.LoginHandle == b.LoginHandle, kLoginHandle);
  mark(a.SubLoginHandle1 == b.SubLoginHandle1 && a.SubLoginHandle2 == b.SubLoginHandle2, kSubLoginHandles);
  mark(a.UpgradeHandle == b.UpgradeHandle, kUpgradeHandle);
  mark(a.Capability == b.Capability, kCapability);
  mark(sameReserved(a, b), kReserved);
  return changed;
}

void applyDeviceFields(Kelm_DeviceInfo& to, const Kelm_DeviceInfo& from, DeviceFields fields) {
  using namespace DeviceField;
  if (fields & kGroup) to.GroupID = from.GroupID;
  if (fields & kName) copyText(to.Name, from.Name);
  if (fields & kAddress) copyText(to.Address, from.Address);
  if (fields & kPort) to.Port = from.Port;
  if (fields & kCloudId) copyText(to.CloudID, from.CloudID);
  if (fields & kMac) copyText(to.MAC, from.MAC);
  if (fields & kUserName) copyText(to.UserName, from.UserName);
  if (fields & kPassword) copyText(to.Password, from.Password);
  if (fields & kChannels) {
    to.AnalogChan = from.AnalogChan;
    to.DigitalChan = from.DigitalChan;
    to.AlarmInputChan = from.AlarmInputChan;
    to.AlarmChan = from.AlarmChan;
  }
  if (fields & kDeviceType) to.DeviceType = from.DeviceType;
  if (fields & kLoginType) to.LoginType = from.LoginType;
  if (fields & kVendor) to.Vendor = from.Vendor;
  if (fields & kLoginFlag) to.LoginFlag = from.LoginFlag;
  if (fields & kLoginResult) to.LoginResult = from.LoginResult;
  if (fields & kLoginHandle) to.LoginHandle = from.LoginHandle;
  if (fields & kSubLoginHandles) {
    to.SubLoginHandle1 = from.SubLoginHandle1;
    to.SubLoginHandle2 = from.SubLoginHandle2;
  }
  if (fields & kUpgradeHandle) to.UpgradeHandle = from.UpgradeHandle;
  if (fields & kCapability) to.Capability = from.Capability;
  if (fields & kReserved) {
    to.LoginMode = from.LoginMode;
    to.ImportMarker = from.ImportMarker;
    copyText(to.DeviceText, from.DeviceText);
  }
  OemDeviceStatusInfo* const block = to.OemStatus;
  const OemDeviceStatusInfo* const source = from.OemStatus;
  if ((fields & kVersion) && block && source && block != source && source->Version[0] != '\0')
    copyText(block->Version, source->Version);
}
