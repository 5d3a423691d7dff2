#include "api/LanDeviceAccess.h"

#include "device/ISocketInterFace.h"

namespace {
constexpr int kDeviceKind = 0;
constexpr int kSdkVendor = 0;
constexpr int kOnvifVendor = 1;
}  // namespace

bool LanDeviceAccess::searchSdk(Kelm_LanDeviceInfo* records, int capacity, int* found, int timeoutMs,
                                int kind) {
  ISocketInterFace* c = GetSocketInterFace(kDeviceKind, kSdkVendor);
  return c && c->SearchDeviceV2(records, capacity, found, timeoutMs, kind);
}

bool LanDeviceAccess::searchOnvif(Kelm_LanDeviceInfo* records, int capacity, int* found, int timeoutMs) {
  ISocketInterFace* c = GetSocketInterFace(kDeviceKind, kOnvifVendor);
  return c && c->SearchDevice(records, capacity, found, timeoutMs);
}

int LanDeviceAccess::modifyIpWithoutLogin(const LanAddressConfig& request) {
  ISocketInterFace* c = GetSocketInterFace(kDeviceKind, kSdkVendor);
  return c ? c->ModifyIPWithoutLogin(&request) : 0;
}
