#include "api/DataCenterConfigDirectory.h"

#include <cstring>

#include "store/CDataCenter.h"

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
  // The store allocates the block with the record and frees it with the
  // record; the copy carries its address, as the login's version write does.
  Kelm_DeviceInfo record;
  if (!device(deviceId, &record) || !record.OemStatus) return false;
  std::memcpy(record.OemStatus, &status, sizeof status);
  return true;
}
