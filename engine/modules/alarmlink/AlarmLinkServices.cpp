#include "modules/alarmlink/AlarmLinkServices.h"

#include "core/CClientCore.h"
#include "core/EngineVocabulary.h"
#include "device/ISocketInterFace.h"
#include "kelmconf/KelmPaths.h"
#include "modules/alarmlink/HttpGet.h"

namespace {
// The device-SDK connection: device kind and vendor word.
constexpr int kDeviceKind = 0;
constexpr int kSdkVendor = 0;
}  // namespace

AlarmLinkServices AlarmLinkServices::withDefaults(std::chrono::milliseconds defaultPoll) const {
  AlarmLinkServices s = *this;
  if (!s.login)
    s.login = [](const Kelm_DeviceInfo& device) {
      ISocketInterFace* connection = GetSocketInterFace(kDeviceKind, kSdkVendor);
      Kelm_DeviceInfo result = device;
      return connection ? connection->ConnectDevice(device, &result) : 0;
    };
  if (!s.logout)
    s.logout = [](int32_t login) {
      if (ISocketInterFace* connection = GetSocketInterFace(kDeviceKind, kSdkVendor))
        connection->DisconnectDevice(login);
    };
  if (!s.configPath) s.configPath = [] { return KelmPaths::appDir() + QStringLiteral("/config.ini"); };
  if (!s.recordSource) s.recordSource = [] { return std::make_unique<HttpGet>(); };
  if (!s.layoutChanged)
    s.layoutChanged = [](int windowCount) {
      CClientCore::postAppEvent(AppEvents::TourLayoutChanged, 0, 0, windowCount, 0, 0, 0);
    };
  if (s.pollInterval.count() <= 0) s.pollInterval = defaultPoll;
  return s;
}
