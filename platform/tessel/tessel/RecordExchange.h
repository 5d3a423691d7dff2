// One record's trip through a device's callbacks: the checks every
// operation makes on what comes back.
//
// Called on the operation's thread.
#pragma once

#include <cstdint>
#include <optional>

#include "tessel/DeviceRegistry.h"

namespace tessel {

// The channel argument that means the whole device.
constexpr int32_t kWholeDevice = -1;

// A callback's result as the library reports it: positive is success
// (TESSEL_OK), 0 is a failure without a code (TESSEL_ERR_REFUSED), a negative
// code passes unchanged.
int32_t callbackResult(int32_t result);

// Reads a typed record: the device must return exactly size bytes. A shorter
// answer is zero-filled behind what came and, like a longer one, gives
// TESSEL_ERR_MALFORMED.
int32_t readRecord(DeviceLink& link, uint32_t command, int32_t channel, void* record, uint32_t size);
int32_t writeRecord(DeviceLink& link, uint32_t command, int32_t channel, const void* record, uint32_t size);

// Reads a JSON-built record (the session converts the device's JSON into it,
// so there is no byte count to check).
int32_t readJsonRecord(DeviceLink& link, uint32_t command, void* record, uint32_t size);

// The link of a registered device, or nullopt (TESSEL_ERR_NOT_REGISTERED).
std::optional<DeviceLink> linkOf(int32_t deviceId);

}  // namespace tessel
