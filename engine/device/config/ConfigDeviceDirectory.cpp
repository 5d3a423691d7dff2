#include "device/config/ConfigDeviceDirectory.h"

#include <atomic>

namespace {

// Before the engine installs its directory, no device is known.
class NoDevices final : public ConfigDeviceDirectory {
 public:
  bool device(int32_t, Kelm_DeviceInfo*) const override { return false; }
  int loginState(int32_t) const override { return 0; }
  bool storeOemStatus(int32_t, const OemDeviceStatusInfo&) override { return false; }
};

std::atomic<ConfigDeviceDirectory*> g_installed{nullptr};

}  // namespace

ConfigDeviceDirectory* ConfigDeviceDirectory::engineDirectory() {
  static NoDevices none;
  ConfigDeviceDirectory* installed = g_installed.load();
  return installed ? installed : &none;
}

void ConfigDeviceDirectory::installEngineDirectory(ConfigDeviceDirectory* directory) {
  g_installed.store(directory);
}
