// The typed records of a fresh device, built from its model: which record
// family (a file of this folder each) gives each command's default. A
// record sized by the record table (RecordTable.h) is written in place, so
// records of megabytes are never copied on the stack; commands without a
// default here are all zeros.
//
// Pure functions of the model; any thread.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "config/DeviceModel.h"
#include "config/RecordBuilder.h"

namespace devicesim::config {

struct RecordDefault {
  uint32_t command;
  void (*fill)(const DeviceModel& model, int channel, RecordBuilder& record);
};

// Every command that has a default, each once.
std::span<const RecordDefault> recordDefaults();

// The default of command for channel, sized by the record table (an empty
// record for a command the table does not know). False when a default
// wrote past its record: what fitted is kept, the rest is zero.
bool buildRecord(uint32_t command, int channel, const DeviceModel& model, std::vector<uint8_t>& record);

}  // namespace devicesim::config
