// The factory of device connections by vendor word.
#include <mutex>

#include "device/ISocketInterFace.h"
#include "device/connection/CJorixConnect.h"
#include "device/connection/COnvifConnect.h"

namespace {

enum class ConnectionKind { None, DeviceSdk, Onvif };

ConnectionKind kindOf(int vendor) {
  switch (unsigned(vendor)) {
    case 0u:
    case 8u:
    case 9u:
    case 10u: return ConnectionKind::DeviceSdk;
    case 1u: return ConnectionKind::Onvif;
    default: return ConnectionKind::None;
  }
}

}  // namespace

ISocketInterFace* GetSocketInterFace(int, int vendor) {
  switch (kindOf(vendor)) {
    case ConnectionKind::DeviceSdk: return CJorixConnect::Instance();
    case ConnectionKind::Onvif: return COnvifConnect::Instance();
    case ConnectionKind::None: break;
  }
  return nullptr;
}

void ReleaseSocketInterFace(int, int vendor) {
  switch (kindOf(vendor)) {
    case ConnectionKind::DeviceSdk: CJorixConnect::UnInstance(); break;
    case ConnectionKind::Onvif: COnvifConnect::UnInstance(); break;
    case ConnectionKind::None: break;
  }
}
