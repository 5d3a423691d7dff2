// A fresh device's general record (GENERAL_CONFIG_INFO, the part its JSON
// documents do not hold): the time zone it keeps and offers, the menu
// languages and video standards it lists, and plausible values in the
// settings that the JSON documents overwrite on every read.
//
// Pure function of the model; any thread.
#pragma once

#include "config/DeviceModel.h"
#include "config/RecordBuilder.h"

namespace devicesim::config {

void generalDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

}  // namespace devicesim::config
