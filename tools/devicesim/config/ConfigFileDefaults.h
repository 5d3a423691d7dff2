// The configuration file a fresh device exports (typed command 20039, the
// record a client saves as a .cfg file): a length, an empty name, and a
// text of the device's settings, so an export before any import writes a
// real file. An import replaces it (the store keeps what was written).
//
// Pure function of the model; any thread.
#pragma once

#include "config/DeviceModel.h"
#include "config/RecordBuilder.h"

namespace devicesim::config {

// Fills the configuration-file record: length at 0, name at 4, data at 68.
void configFileDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

}  // namespace devicesim::config
