// What a configuration session needs to know about its device: the device
// record (login handle, vendor word, channel counts) and the login state, and
// where it keeps the device's status block. The device layer does not see the
// data centre: the engine's composition root installs the directory that
// reads it; tests give their own.
//
// Threads: called on the configuration module's thread; implementations are
// safe to call from any thread.
#pragma once

#include <cstdint>

#include "KelmRecords.h"

class ConfigDeviceDirectory {
 public:
  // Login state of a logged-in device.
  static constexpr int kLoggedIn = 2;

  virtual ~ConfigDeviceDirectory() = default;
  // Copies the device's record; false for an unknown device.
  virtual bool device(int32_t deviceId, Kelm_DeviceInfo* out) const = 0;
  virtual int loginState(int32_t deviceId) const = 0;
  // Overwrites the device's status block; false when the device has none.
  virtual bool storeOemStatus(int32_t deviceId, const OemDeviceStatusInfo& status) = 0;

  // The engine's directory: the installed one, else one that knows no device.
  static ConfigDeviceDirectory* engineDirectory();
  // Installs the engine's directory (owned by the caller, alive until it
  // installs null); any thread.
  static void installEngineDirectory(ConfigDeviceDirectory* directory);
};
