// The factory of device connections by vendor word.
#include <mutex>

#include "device/ISocketInterFace.h"
#include "device/connection/CJorixConnect.h"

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
    case ConnectionKind::Onvif:
      // TODO: the ONVIF connection (COnvifConnect) is not built yet; until it
      // is, ONVIF devices have no connection and their callers report failure.
      return nullptr;
    case ConnectionKind::None: break;
  }
  return nullptr;
}

void ReleaseSocketInterFace(int, int vendor) {
  switch (kindOf(vendor)) {
    case ConnectionKind::DeviceSdk: CJorixConnect::UnInstance(); break;
    case ConnectionKind::Onvif: break;  // nothing to release until the ONVIF connection exists
    case ConnectionKind::None: break;
  }
}
