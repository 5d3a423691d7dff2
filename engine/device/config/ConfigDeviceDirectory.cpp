#include "device/config/ConfigDeviceDirectory.h"

#include <cstring>

#include "store/CDataCenter.h"

namespace {

class DataCenterDirectory final : public ConfigDeviceDirectory {
 public:
  bool device(int32_t deviceId, Kelm_DeviceInfo* out) const override {
    CDataCenter* center = CDataCenter::current();
    return center && center->deviceInfo(deviceId, out);
  }
  int loginState(int32_t deviceId) const override {
    CDataCenter* center = CDataCenter::current();
    return center ? center->states().loginState(deviceId) : 0;
  }
  bool storeOemStatus(int32_t deviceId, const OemDeviceStatusInfo& status) override {
    // The store allocates the block with the record and frees it with the
    // record; the copy carries its address, as the login's version write does.
    Kelm_DeviceInfo record;
    if (!device(deviceId, &record) || !record.OemStatus) return false;
    std::memcpy(record.OemStatus, &status, sizeof status);
    return true;
  }
};

}  // namespace

ConfigDeviceDirectory* ConfigDeviceDirectory::engineDirectory() {
  static DataCenterDirectory directory;
  return &directory;
}
