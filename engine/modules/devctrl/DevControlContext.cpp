#include "modules/devctrl/DevControlContext.h"

#include "device/ISocketInterFace.h"
#include "device/config/ConfigDeviceDirectory.h"

ConfigDeviceDirectory& DevControlContext::deviceDirectory() const {
  return directory ? *directory : *ConfigDeviceDirectory::engineDirectory();
}

ISocketInterFace* DevControlContext::connection(int deviceType, int vendor) const {
  return connections ? connections(deviceType, vendor) : GetSocketInterFace(deviceType, vendor);
}
