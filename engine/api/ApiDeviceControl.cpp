// Device control and device logs: wrappers of the device-control and
// configuration facades. Talk, reboot, time and PTZ return 1 once posted;
// the outcome arrives as a device event. The log exports name the device by
// its name.
#include <cstring>

#include "KelmClient.h"
#include "api/ApiGuard.h"
#include "core/util/TextRoutines.h"
#include "facade/CConfigureHandle.h"
#include "facade/CDevCtrlHandle.h"
#include "store/CDataCenter.h"

namespace {
CDevCtrlHandle* control() { return CDevCtrlHandle::Instance(); }

// The first device (ascending ids) whose name is the text; false when none.
bool deviceByName(const QString& name, Kelm_DeviceInfo* out) {
  CDataCenter* dc = CDataCenter::Instance();
  const QByteArray wanted = name.toUtf8();
  const int n = dc->deviceCount();
  for (int i = 0; i < n; ++i) {
    if (dc->deviceAt(i, out) && fieldBytes(out->Name, sizeof out->Name) == wanted) return true;
  }
  return false;
}

// Device logs come through the device SDK only.
bool servedBySdk(int vendor) { return vendor == 0 || vendor == 8 || vendor == 9 || vendor == 10; }
}  // namespace

KELM_API int Kelm_Client_StartTalk(int32_t deviceId, int channel) {
  KELM_REQUIRE_ENGINE(KELM_ERR_FAILED);
  control()->startTalk(deviceId, channel);
  return KELM_DONE;
}

KELM_API int Kelm_Client_StopTalk(int32_t deviceId, int channel) {
  KELM_REQUIRE_ENGINE(KELM_ERR_FAILED);
  control()->stopTalk(deviceId, channel);
  return KELM_DONE;
}

KELM_API int Kelm_Client_RebootDevice(int32_t deviceId) {
  KELM_REQUIRE_ENGINE(KELM_ERR_FAILED);
  control()->rebootDevice(deviceId);
  return KELM_DONE;
}

KELM_API int Kelm_Client_SycDeviceTime(int32_t deviceId) {
  KELM_REQUIRE_ENGINE(KELM_ERR_FAILED);
  control()->syncDeviceTime(deviceId);
  return KELM_DONE;
}

KELM_API int Kelm_Client_SendPTZCtrl(int32_t deviceId, int channel, int command, int parameter, int spare) {
  KELM_REQUIRE_ENGINE(KELM_ERR_FAILED);
  control()->sendPtzCtrl(deviceId, channel, command, parameter, spare);
  return KELM_DONE;
}

KELM_API int Kelm_Client_ClearDevLog(QString deviceName) {
  KELM_REQUIRE_ENGINE(KELM_NOT_FOUND);
  Kelm_DeviceInfo d;
  if (!deviceByName(deviceName, &d)) return KELM_NOT_FOUND;
  control()->clearDeviceLog(d.ID);
  return KELM_DONE;
}

KELM_API int Kelm_Client_QueryDeviceLogInfo(QString deviceName, int reserved, int logType, int64_t beginTime,
                                            int64_t endTime, int page) {
  KELM_REQUIRE_ENGINE(KELM_NOT_FOUND);
  Kelm_DeviceInfo d;
  if (!deviceByName(deviceName, &d)) return KELM_NOT_FOUND;
  if (!servedBySdk(d.Vendor)) return KELM_ERR_FAILED;
  CConfigureHandle::Instance()->queryDeviceLog(d.ID, reserved, logType, beginTime, endTime, page);
  return KELM_NOT_FOUND;
}

KELM_API int Kelm_Client_ExportDeviceLogInfo(QString deviceName, int reserved, int logType, int64_t beginTime,
                                             int64_t endTime, DeviceLogExportCallback callback, void* user) {
  KELM_REQUIRE_ENGINE(KELM_NOT_FOUND);
  Kelm_DeviceInfo d;
  if (!deviceByName(deviceName, &d)) return KELM_NOT_FOUND;
  if (!servedBySdk(d.Vendor)) return KELM_ERR_FAILED;
  CConfigureHandle::Instance()->exportDeviceLog(d.ID, reserved, logType, beginTime, endTime, callback, user);
  return KELM_NOT_FOUND;
}
