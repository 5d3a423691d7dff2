// The configuration sessions' view of the data centre: device records, login
// states and the status blocks the store keeps with its records. Installed
// into the device layer by the engine's start.
#pragma once

#include "device/config/ConfigDeviceDirectory.h"

class DataCenterConfigDirectory final : public ConfigDeviceDirectory {
 public:
  // The engine's one instance (never deleted).
  static DataCenterConfigDirectory& instance();

  bool device(int32_t deviceId, Kelm_DeviceInfo* out) const override;
  int loginState(int32_t deviceId) const override;
  bool storeOemStatus(int32_t deviceId, const OemDeviceStatusInfo& status) override;
};
