// The engine table's answers that the device log pages need from the fake
// engine: the device walk (GetFirstDevice, GetNextDevice over the fake
// engine's devices in id order) and device log exports that keep the
// callback and user pointer the page handed over, so a test can play the
// engine thread.
#pragma once

#include "EngineApi.h"

namespace facadetest {

// Puts the device walk and the export recording into the table, and
// forgets the last export asked for.
void fakeDeviceLogs(EngineApi& api);

// The callback and user pointer of the last device log export asked for.
struct DeviceLogExportRequest {
  DeviceLogExportCallback callback = nullptr;
  void* user = nullptr;
};
DeviceLogExportRequest lastDeviceLogExport();

}  // namespace facadetest
