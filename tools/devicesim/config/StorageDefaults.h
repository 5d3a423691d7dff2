// Realistic contents of a fresh device's storage records: the record
// settings of each channel (storage present, lengths, mode and a week plan
// with record types), so the record page shows a value in every field.
//
// Pure functions; any thread.
#pragma once

#include <cstdint>
#include <vector>

#include "DeviceProfile.h"

namespace devicesim::config {

// Fills a typed storage record of command for channel with its defaults;
// false (record unchanged) for a command without defaults here.
bool fillStorageDefaults(uint32_t command, int channel, const DeviceProfile& profile,
                         std::vector<uint8_t>& record);

}  // namespace devicesim::config
