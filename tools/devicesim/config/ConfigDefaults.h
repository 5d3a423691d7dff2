// The JSON configuration documents a simulated device holds before anything
// is written, with values a real device of the profile would plausibly
// report.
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

// The JSON documents of a fresh device, by name (stored for channel -1).
std::vector<std::pair<std::string, Json::Value>> jsonDefaults(const DeviceProfile& profile);

}  // namespace devicesim::config
