// The channel abilities a simulated device answers that are not plain flag
// lists: the camera ability (one object per channel, or an array of all
// channels for channel -1) and a channel's human-detection rule limits.
//
// Pure functions; any thread.
#pragma once

#include <json/json.h>

#include <string>

#include "DeviceProfile.h"

namespace devicesim::config {

// The ability value of name for channel, or null when name is not one of them.
Json::Value abilityValue(const std::string& name, int channel, const DeviceProfile& profile);

// A device's human-detection rule limits (also the whole device's, "HumanRuleLimit").
Json::Value humanRuleLimits();

}  // namespace devicesim::config
