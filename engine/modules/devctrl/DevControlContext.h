// What the device-control module and its sessions reach outside themselves:
// the device records and login states, and the connection of a device. The
// engine passes nothing (the engine's directory, the connection factory);
// tests give their own.
#pragma once

#include <functional>

class ConfigDeviceDirectory;
class ISocketInterFace;

struct DevControlContext {
  // The connection of a device (device type, vendor word), or null.
  using ConnectionLookup = std::function<ISocketInterFace*(int deviceType, int vendor)>;

  // Null: the engine's directory, looked up at each use (it is installed when
  // device access starts).
  ConfigDeviceDirectory* directory = nullptr;
  // Null: the engine's connection factory.
  ConnectionLookup connections;

  ConfigDeviceDirectory& deviceDirectory() const;
  ISocketInterFace* connection(int deviceType, int vendor) const;
};
