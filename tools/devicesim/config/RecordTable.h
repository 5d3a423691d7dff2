// The typed records a simulated device holds: each command's record size
// and how the channel of a read or write selects the stored record.
//
// Pure functions; any thread.
#pragma once

#include <cstdint>

namespace devicesim::config {

enum class RecordScope {
  // One record per channel number, as written (the device's own SDK records).
  Exact,
  // One record per channel; a write for channel -1 applies to every channel,
  // and a read for -1 answers channel 0's record, the front block a device
  // gives for "all".
  PerChannel,
  // One record for the whole device, whatever channel a read or write names.
  WholeDevice,
};

// Record size of a command, 0 when neither the SDK's records nor the
// configuration library's table know it.
uint32_t recordSize(uint32_t command);
RecordScope recordScope(uint32_t command);
// The command whose record a command reads and writes: the alarm inputs of
// the cameras and the local ones are entries of one record.
uint32_t storedCommand(uint32_t command);

}  // namespace devicesim::config
