// The engine's device and group records, as the services need them. The
// facade implements it over its engine calls; tests use a table.
// Threads: GUI thread only. Records are copied out.
#pragma once

#include <optional>

#include "KelmRecords.h"

class IDeviceDirectory {
 public:
  virtual ~IDeviceDirectory() = default;
  virtual std::optional<Kelm_DeviceInfo> device(int deviceId) = 0;
  virtual std::optional<Kelm_DeviceGroupInfo> group(int groupId) = 0;
};
