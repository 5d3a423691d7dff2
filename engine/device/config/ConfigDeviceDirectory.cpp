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

bool ConfigDeviceDirectory::deviceByLoginHandle(int32_t, Kelm_DeviceInfo*) const { return false; }
bool ConfigDeviceDirectory::deviceByUpgradeHandle(int32_t, Kelm_DeviceInfo*) const { return false; }
bool ConfigDeviceDirectory::setUpgradeHandle(int32_t, int32_t) { return false; }
bool ConfigDeviceDirectory::storeConfigBlock(int32_t, const uint8_t*) { return false; }
void ConfigDeviceDirectory::appendLanSearchResult(const Kelm_LanDeviceInfo&) {}
bool ConfigDeviceDirectory::findPtzPreset(const QString&, int, uint8_t*) const { return false; }
void ConfigDeviceDirectory::addPtzPreset(const QString&, const uint8_t*) {}
void ConfigDeviceDirectory::removePtzPreset(const QString&, const uint8_t*) {}
void ConfigDeviceDirectory::removePresetFromTours(const QString&, const uint8_t*) {}
void ConfigDeviceDirectory::addTourPoint(const QString&, const uint8_t*) {}
void ConfigDeviceDirectory::removeTourPoint(const QString&, const uint8_t*) {}
void ConfigDeviceDirectory::clearTour(const QString&, int) {}
bool ConfigDeviceDirectory::ptzTourState(const QString&, PtzTourState* out) const {
  if (out) out->fill(0);
  return false;
}
void ConfigDeviceDirectory::setPtzTourState(const QString&, const PtzTourState&) {}
