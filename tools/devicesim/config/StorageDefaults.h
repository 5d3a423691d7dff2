// A fresh device's storage records: the record settings of each channel
// (storage present, lengths, mode and a week plan with record types), so
// the record page shows a value in every field.
//
// Pure function of the model; any thread.
#pragma once

#include "config/DeviceModel.h"
#include "config/RecordBuilder.h"

namespace devicesim::config {

void recordSettingDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

}  // namespace devicesim::config
