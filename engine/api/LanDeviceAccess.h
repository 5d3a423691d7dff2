// The configuration facade's view of the device connections: the device-SDK
// connection (vendor 0) and the ONVIF connection (vendor 1) that
// GetSocketInterFace hands out. Installed by the composition root while the
// engine runs. Any thread.
#pragma once

#include "facade/ILanDeviceAccess.h"

class LanDeviceAccess : public ILanDeviceAccess {
 public:
  bool searchSdk(Kelm_LanDeviceInfo* records, int capacity, int* found, int timeoutMs, int kind) override;
  bool searchOnvif(Kelm_LanDeviceInfo* records, int capacity, int* found, int timeoutMs) override;
  int modifyIpWithoutLogin(const LanAddressConfig& request) override;
};
