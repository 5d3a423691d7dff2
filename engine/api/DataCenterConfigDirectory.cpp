#include "api/DataCenterConfigDirectory.h"

#include <cstring>

#include "store/CDataCenter.h"
#include "store/DeviceFields.h"

DataCenterConfigDirectory& DataCenterConfigDirectory::instance() {
  static DataCenterConfigDirectory directory;
  return directory;
}

bool DataCenterConfigDirectory::device(int32_t deviceId, Kelm_DeviceInfo* out) const {
  CDataCenter* center = CDataCenter::current();
  return center && center->deviceInfo(deviceId, out);
}

int DataCenterConfigDirectory::loginState(int32_t deviceId) const {
  CDataCenter* center = CDataCenter::current();
  return center ? center->states().loginState(deviceId) : 0;
}

bool DataCenterConfigDirectory::storeOemStatus(int32_t deviceId, const OemDeviceStatusInfo& status) {
  // Written under the store's lock, so a reader's copy is never half old.
  CDataCenter* center = CDataCenter::current();
  return center && center->setOemStatus(deviceId, status);
}

template <typename Pick>
bool DataCenterConfigDirectory::findDevice(Pick pick, Kelm_DeviceInfo* out) {
  CDataCenter* center = CDataCenter::current();
  if (!center || !out) return false;
  const int count = center->deviceCount();
  for (int i = 0; i < count; ++i) {
    Kelm_DeviceInfo d;
    if (center->deviceAt(i, &d) && pick(d)) {
      *out = d;
      return true;
    }
  }
  return false;
}

bool DataCenterConfigDirectory::deviceByLoginHandle(int32_t handle, Kelm_DeviceInfo* out) const {
  if (handle <= 0) return false;
  return findDevice([handle](const Kelm_DeviceInfo& d) { return d.LoginHandle == handle; }, out);
}

bool DataCenterConfigDirectory::deviceByUpgradeHandle(int32_t handle, Kelm_DeviceInfo* out) const {
  if (handle <= 0) return false;
  return findDevice([handle](const Kelm_DeviceInfo& d) { return d.UpgradeHandle == handle; }, out);
}

bool DataCenterConfigDirectory::setUpgradeHandle(int32_t deviceId, int32_t handle) {
  CDataCenter* center = CDataCenter::current();
  if (!center) return false;
  Kelm_DeviceInfo values{};
  values.UpgradeHandle = handle;
  return center->setDeviceFields(deviceId, values, DeviceField::kUpgradeHandle);
}

bool DataCenterConfigDirectory::storeConfigBlock(int32_t deviceId, const uint8_t* block) {
  CDataCenter* center = CDataCenter::current();
  return center && block && center->states().setDeviceConfigBlock(deviceId, block) >= 0;
}

void DataCenterConfigDirectory::appendLanSearchResult(const Kelm_LanDeviceInfo& record) {
  if (CDataCenter* center = CDataCenter::current()) center->lanCache().appendLanSearchResult(record);
}

bool DataCenterConfigDirectory::findPtzPreset(const QString& key, int preset, uint8_t* entry) const {
  CDataCenter* center = CDataCenter::current();
  PtzCache::Entry found;
  if (!center || !center->ptzCache().findPtzPreset(key, preset, &found)) return false;
  if (entry) std::memcpy(entry, found.data(), found.size());
  return true;
}

void DataCenterConfigDirectory::addPtzPreset(const QString& key, const uint8_t* entry) {
  if (CDataCenter* center = CDataCenter::current(); center && entry)
    center->ptzCache().addPtzPreset(key, entry);
}

void DataCenterConfigDirectory::removePtzPreset(const QString& key, const uint8_t* entry) {
  if (CDataCenter* center = CDataCenter::current(); center && entry)
    center->ptzCache().removePtzPreset(key, entry);
}

void DataCenterConfigDirectory::removePresetFromTours(const QString& key, const uint8_t* entry) {
  if (CDataCenter* center = CDataCenter::current(); center && entry)
    center->ptzCache().removePresetFromTours(key, entry);
}

void DataCenterConfigDirectory::addTourPoint(const QString& key, const uint8_t* point) {
  if (CDataCenter* center = CDataCenter::current(); center && point)
    center->ptzCache().addTourPoint(key, point);
}

void DataCenterConfigDirectory::removeTourPoint(const QString& key, const uint8_t* point) {
  // Position -1: by the point's preset number.
  if (CDataCenter* center = CDataCenter::current(); center && point)
    center->ptzCache().removeTourPoint(key, point, -1);
}

void DataCenterConfigDirectory::clearTour(const QString& key, int tour) {
  if (CDataCenter* center = CDataCenter::current()) center->ptzCache().clearTour(key, tour);
}

bool DataCenterConfigDirectory::ptzTourState(const QString& key, PtzTourState* out) const {
  PtzCache::TourState state{};
  CDataCenter* center = CDataCenter::current();
  const bool found = center && center->ptzCache().ptzTourState(key, &state) == 0;
  if (out) {
    for (size_t i = 0; i < out->size(); ++i) (*out)[i] = found ? state[i] : 0;
  }
  return found;
}

void DataCenterConfigDirectory::setPtzTourState(const QString& key, const PtzTourState& state) {
  CDataCenter* center = CDataCenter::current();
  if (!center) return;
  PtzCache::TourState stored{};
  for (size_t i = 0; i < stored.size(); ++i) stored[i] = state[i];
  center->ptzCache().setPtzTourState(key, stored);
}
