#include "api/DataCenterLoginDirectory.h"

#include "store/CDataCenter.h"
#include "store/CRecordPlanManager.h"

namespace {
// Source of the record-plan service's own plan slots.
constexpr int kPlanServiceSource = 1;

bool inGroup(int vendor, LoginDeviceDirectory::VendorGroup group) {
  switch (group) {
    case LoginDeviceDirectory::VendorGroup::Sdk: return vendor == 0 || vendor == 8 || vendor == 9;
    case LoginDeviceDirectory::VendorGroup::Vendor7: return vendor == 7;
    case LoginDeviceDirectory::VendorGroup::Any: return true;
  }
  return false;
}

// What a login learns about a device and keeps: its handles and results,
// the counts and kind the device reports, the serial it names and its version.
constexpr DeviceFields kLoginFields = DeviceField::kRuntime | DeviceField::kChannels |
                                      DeviceField::kDeviceType | DeviceField::kCloudId |
                                      DeviceField::kVersion;
}  // namespace

DataCenterLoginDirectory& DataCenterLoginDirectory::instance() {
  static DataCenterLoginDirectory directory;
  return directory;
}

bool DataCenterLoginDirectory::device(int32_t deviceId, Kelm_DeviceInfo* out) const {
  CDataCenter* dc = CDataCenter::current();
  return dc && dc->deviceInfo(deviceId, out);
}

int DataCenterLoginDirectory::deviceCount() const {
  CDataCenter* dc = CDataCenter::current();
  return dc ? dc->deviceCount() : 0;
}

bool DataCenterLoginDirectory::deviceAt(int index, Kelm_DeviceInfo* out) const {
  CDataCenter* dc = CDataCenter::current();
  return dc && dc->deviceAt(index, out);
}

bool DataCenterLoginDirectory::deviceByLoginHandle(int32_t handle, VendorGroup group,
                                                   Kelm_DeviceInfo* out) const {
  CDataCenter* dc = CDataCenter::current();
  if (!dc || handle <= 0) return false;
  const int count = dc->deviceCount();
  for (int i = 0; i < count; ++i) {
    Kelm_DeviceInfo d;
    if (dc->deviceAt(i, &d) && d.LoginHandle == handle && inGroup(d.Vendor, group)) {
      *out = d;
      return true;
    }
  }
  return false;
}

int DataCenterLoginDirectory::loginState(int32_t deviceId) const {
  CDataCenter* dc = CDataCenter::current();
  return dc ? dc->states().loginState(deviceId) : 0;
}

void DataCenterLoginDirectory::setLoginState(int32_t deviceId, int state) {
  if (CDataCenter* dc = CDataCenter::current()) dc->states().setLoginState(deviceId, state);
}

bool DataCenterLoginDirectory::storeLogin(int32_t deviceId, const Kelm_DeviceInfo& record, bool save) {
  CDataCenter* dc = CDataCenter::current();
  if (!dc || !dc->setDeviceFields(deviceId, record, kLoginFields)) return false;
  return !save || dc->saveDevice(deviceId) == 1;
}

bool DataCenterLoginDirectory::setLoginResult(int32_t deviceId, int32_t result) {
  CDataCenter* dc = CDataCenter::current();
  Kelm_DeviceInfo values{};
  values.LoginResult = result;
  return dc && dc->setDeviceFields(deviceId, values, DeviceField::kLoginResult);
}

bool DataCenterLoginDirectory::setLoginHandles(int32_t deviceId, int32_t handle, int32_t sub1, int32_t sub2) {
  CDataCenter* dc = CDataCenter::current();
  Kelm_DeviceInfo values{};
  values.LoginHandle = handle;
  values.SubLoginHandle1 = sub1;
  values.SubLoginHandle2 = sub2;
  return dc &&
         dc->setDeviceFields(deviceId, values, DeviceField::kLoginHandle | DeviceField::kSubLoginHandles);
}

void DataCenterLoginDirectory::setChannelsClosed(int32_t deviceId) {
  if (CDataCenter* dc = CDataCenter::current()) dc->states().setDeviceChannelsOpenState(deviceId, 0, 0);
}

bool DataCenterLoginDirectory::removeDeviceData(int32_t deviceId) {
  CDataCenter* dc = CDataCenter::current();
  return dc && dc->removeDeviceData(deviceId);
}

bool DataCenterLoginDirectory::markLoggedIn(int32_t deviceId) {
  CDataCenter* dc = CDataCenter::current();
  return dc && dc->markLoggedIn(deviceId);
}

void DataCenterLoginDirectory::notifyRemovalResult(int32_t deviceId, int result) {
  if (CDataCenter* dc = CDataCenter::current()) dc->notifyRemovalResult(deviceId, result);
}

int DataCenterLoginDirectory::clientType() const {
  CDataCenter* dc = CDataCenter::current();
  return dc ? dc->clientType() : 0;
}

bool DataCenterLoginDirectory::autoSyncSystemTime() const {
  CDataCenter* dc = CDataCenter::current();
  return dc && dc->autoSyncSystemTime();
}

bool DataCenterLoginDirectory::isRecordPlanDevice(int32_t deviceId) const {
  CRecordPlanManager* plans = CRecordPlanManager::current();
  return plans && plans->isPlanDevice(deviceId, kPlanServiceSource);
}

bool DataCenterLoginDirectory::lanDevice(const QByteArray& key, Kelm_LanDeviceInfo* out) const {
  CDataCenter* dc = CDataCenter::current();
  return dc && dc->lanCache().lanDeviceByKey(QString::fromUtf8(key), out) == 1;
}

int DataCenterLoginDirectory::lanAddressUseCount(const Kelm_LanDeviceInfo& record) const {
  CDataCenter* dc = CDataCenter::current();
  return dc ? dc->lanCache().lanAddressUseCount(record) : 0;
}

void DataCenterLoginDirectory::updateLanDevice(const QByteArray& key, const Kelm_LanDeviceInfo& record) {
  if (CDataCenter* dc = CDataCenter::current()) dc->updateLanDevice(QString::fromUtf8(key), record);
}

void DataCenterLoginDirectory::storeLanDevice(const QByteArray& key, const Kelm_LanDeviceInfo& record) {
  if (CDataCenter* dc = CDataCenter::current()) dc->lanCache().storeLanDevice(QString::fromUtf8(key), record);
}

bool DataCenterLoginDirectory::deviceByCloudMacKey(const QByteArray& key, Kelm_DeviceInfo* out) const {
  CDataCenter* dc = CDataCenter::current();
  return dc && dc->deviceByCloudMacKey(key.constData(), out);
}

int DataCenterLoginDirectory::editDeviceAddress(int32_t deviceId, const Kelm_DeviceInfo& record) {
  CDataCenter* dc = CDataCenter::current();
  if (!dc) return -1;
  return dc->editDevice(deviceId, record, DeviceField::kName | DeviceField::kAddress | DeviceField::kPort);
}
