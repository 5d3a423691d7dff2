// A fresh device's storage records: the record settings of each channel
// (storage present, lengths, mode and a week plan with record types), so
// the record page shows a value in every field.
//
// Pure function of the model; any thread.
#pragma once

#include <cstdint>
#include <vector>

#include "config/DeviceModel.h"
#include "config/RecordBuilder.h"

namespace devicesim::config {

void recordSettingDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

// KESTO_OK when the device takes a storage record written by a client, else
// the SDK code it answers: KESTO_ERR_VALUE_RANGE for a record length of 0.
int32_t checkStorageWrite(uint32_t command, const std::vector<uint8_t>& record);

}  // namespace devicesim::config
