#include "device/connection/JorixDeviceOps.h"

#include "device/DeviceLogging.h"
#include "device/MapSdkError.h"
#include "vornet/KestoSdk.h"

namespace {
// PTZ commands of the plain control call, and the record call.
constexpr int kLastPlainPtzCommand = 13;
// Zoom, focus and iris: their parameters carry the speed in the second word
// (the first is a pan speed, which the lens has not).
constexpr int kFirstLensCommand = 8;
constexpr int kPtzRecordCommand = 31;
}  // namespace

int JorixDeviceOps::getTimeoutMs(uint32_t command) {
  switch (command) {
    case 51:
    case 67:
    case 129: return kGetSlowTimeoutMs;
    case 134:
    case 192: return kGetSlowerTimeoutMs;
    case kQueryMode1Command: return kGetSlowTimeoutMs;
    case kQueryMode7Command:
    case kQueryMode2Command: return kQuerySlowTimeoutMs;
    default: return kGetTimeoutMs;
  }
}

int JorixDeviceOps::setTimeoutMs(uint32_t command, int channel) {
  switch (command) {
    case 52:
    case 134:
    case 157:
    case 161:
    case 195: return kSetSlowTimeoutMs;
    case 33: return kSetQuickTimeoutMs;
    default: return channel == 255 ? kSetAllChannelsTimeoutMs : kSetTimeoutMs;
  }
}

int JorixDeviceOps::engineCode(int sdkResult) {
  if (sdkResult > 0) return 1;
  // A failed call must not read as success: the code comes from the SDK's last error.
  const int code = sdkResult < 0 ? sdkResult : KESTO_GetLastError();
  return code < 0 ? MapSdkError(code, 0) : 0;
}

int JorixDeviceOps::getConfig(int32_t login, uint32_t command, int channel, void* buffer, uint32_t size,
                              uint32_t* sizeOut, bool raw) {
  uint32_t returned = 0;
  int rc;
  const int timeout = getTimeoutMs(command);
  switch (command) {
    case kUpgradeVersionCommand:
      rc = KESTO_GetUpgradeVersionV2(login, channel, command, buffer, size, &returned);
      break;
    case kQueryMode1Command: rc = KESTO_QueryDevice(login, buffer, size, 1, timeout); break;
    case kQueryMode7Command: rc = KESTO_QueryDevice(login, buffer, size, 7, timeout); break;
    case kQueryMode2Command: rc = KESTO_QueryDevice(login, buffer, size, 2, timeout); break;
    default: rc = KESTO_GetDevConfig(login, command, channel, buffer, size, &returned, timeout); break;
  }
  qCDebug(lcDeviceSdk) << "Get Dev Config Type = " << command << "lRet=" << rc;
  if (sizeOut) *sizeOut = returned;
  return raw ? rc : engineCode(rc);
}

int JorixDeviceOps::setConfig(int32_t login, uint32_t command, int channel, const void* buffer, uint32_t size,
                              bool raw) {
  const int rc = KESTO_SetDevConfig(login, command, channel, buffer, size, setTimeoutMs(command, channel));
  qCDebug(lcDeviceSdk) << "Set Dev Config Type = " << command << "lRet=" << rc;
  return raw ? rc : engineCode(rc);
}

bool JorixDeviceOps::getConfigJson(int32_t login, int command, const char* name, int channel, char* buffer,
                                   uint32_t size) {
  uint32_t returned = 0;
  return KESTO_GetDevConfig_JsonV2(login, name, command, channel, buffer, size, &returned,
                                   kJsonGetTimeoutMs) == 1;
}

int JorixDeviceOps::setConfigJson(int32_t login, const char* name, int channel, const char* data,
                                  uint32_t length) {
  return KESTO_SetDevConfig_JsonV2(login, name, kJsonWriteCommand, channel, data, length, kJsonSetTimeoutMs);
}

bool JorixDeviceOps::ptzControl(int32_t login, int command, int channel, const PtzParameters* parameters) {
  const PtzParameters p = parameters ? *parameters : PtzParameters{};
  if (command >= 0 && command <= kLastPlainPtzCommand) {
    // The plain call takes one speed: the lens's own, or the pan's.
    const int speed = command >= kFirstLensCommand ? p.p2 : p.p1;
    return KESTO_PtzControl(login, channel, command, p.stop, speed) != 0;
  }
  if (command == kPtzRecordCommand) {
    const SdkPtzRecord record{p.p1, p.p2, p.p3, p.stop};
    return KESTO_PtzRecord(login, channel, &record) != 0;
  }
  return KESTO_PtzControlEx(login, channel, command, p.p1, p.p2, p.p3, p.stop) != 0;
}

int JorixDeviceOps::queryDeviceLog(int32_t login, const void* condition, void* result) {
  if (!condition || !result) return MapSdkError(KESTO_ERR_PARAM, 0);
  const int rc = KESTO_QueryDeviceLog(login, static_cast<const SdkLogCondition*>(condition),
                                      static_cast<SdkLogResult*>(result), kLogResultSize, kLogQueryTimeoutMs);
  return engineCode(rc);
}
