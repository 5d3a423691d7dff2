// Realistic contents of a fresh device's typed records beyond the sizes:
// named capability profiles (which capability bytes a kind of device sets)
// and non-zero defaults for the alarm records the configuration pages edit,
// so a client that reads them sees a value in every field it shows.
//
// Pure functions; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "DeviceProfile.h"

namespace devicesim::config {

// The capability bytes (offset, value) of a named profile: "recorder",
// "camera", "nostorage" (a recorder without storage), "ipcparam" (a recorder
// whose digital channels take the IPC parameter pages); null for any other
// name.
const std::vector<std::pair<size_t, uint8_t>>* capabilityProfile(const std::string& name);

// Fills a typed record of command for channel with its defaults; false
// (record unchanged) for a command without defaults here.
bool fillRecordDefaults(uint32_t command, int channel, const DeviceProfile& profile,
                        std::vector<uint8_t>& record);

}  // namespace devicesim::config
