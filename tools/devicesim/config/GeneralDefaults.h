// A fresh device's general record (GENERAL_CONFIG_INFO, the part its JSON
// documents do not hold): the time zone it keeps and offers, the menu
// languages and video standards it lists, and plausible values in the
// settings that the JSON documents overwrite on every read.
//
// Pure function; any thread.
#pragma once

#include <cstdint>
#include <vector>

namespace devicesim::config {

// Fills record (8812 bytes) with the defaults; false (record unchanged) for
// a record of another size.
bool fillGeneralDefaults(std::vector<uint8_t>& record);

}  // namespace devicesim::config
