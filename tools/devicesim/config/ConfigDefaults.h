// What a simulated device holds in its configuration before anything is
// written: the sizes of the configuration library's typed records (one blob
// per command and channel) and the JSON configuration documents with values a
// real device of the profile would plausibly report.
//
// Pure functions; any thread.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "DeviceProfile.h"

namespace devicesim::config {

// Record size of a typed command of the configuration library (its records
// and network services), 0 when it is not one of them.
uint32_t libraryRecordSize(uint32_t command);

// The JSON documents of a fresh device, by name (stored for channel -1).
std::vector<std::pair<std::string, Json::Value>> jsonDefaults(const DeviceProfile& profile);

}  // namespace devicesim::config
