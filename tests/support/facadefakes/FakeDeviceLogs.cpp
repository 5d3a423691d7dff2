/*
 * Gives an engine table a device walk over the fake engine's devices and a log export that
 * remembers its callback. The table's entries are plain function pointers that can carry no state,
 * so the walk position and the last export live in file-level variables. There is therefore one
 * walk at a time, shared by all tables.
 */
#include "FakeDeviceLogs.h"

#include "FakeEngine.h"

namespace facadetest {

namespace {

// The walk's position: the id of the device last given.
int s_cursor = 0;
DeviceLogExportRequest s_export;

int walkFrom(int after, Kelm_DeviceInfo* info) {
  std::lock_guard lock(fakeEngine().mutex);
  const auto& devices = fakeEngine().devices;
  // With devices 3 and 7, starting after -1 gives 3, after 3 gives 7, and after 7 returns 0.
  // Searching by id rather than keeping an iterator lets a device be removed in mid-walk.
  const auto next = devices.upper_bound(after);
  if (next == devices.end() || !info) return 0;
  *info = next->second;
  s_cursor = next->first;
  return 1;
}

}  // namespace

void fakeDeviceLogs(EngineApi& api) {
  {
    std::lock_guard lock(fakeEngine().mutex);
    s_export = {};
  }
  api.GetFirstDevice = [](Kelm_DeviceInfo* info, int) { return walkFrom(-1, info); };
  api.GetNextDevice = [](Kelm_DeviceInfo* info, int) { return walkFrom(s_cursor, info); };
  api.ExportDeviceLogInfo = [](QString name, int reserved, int type, int64_t, int64_t,
                               DeviceLogExportCallback callback, void* user) {
    // record() takes the same mutex itself, so it has to finish before the lock below.
    fakeEngine().record(callText("ExportDeviceLogInfo", name, reserved, type));
    std::lock_guard lock(fakeEngine().mutex);
    s_export = DeviceLogExportRequest{callback, user};
    return 0;
  };
}

DeviceLogExportRequest lastDeviceLogExport() {
  std::lock_guard lock(fakeEngine().mutex);
  return s_export;
}

}  // namespace facadetest
