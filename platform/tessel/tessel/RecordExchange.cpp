#include "tessel/RecordExchange.h"

#include <cstring>

namespace tessel {

int32_t callbackResult(int32_t result) {
  if (result > 0) return TESSEL_OK;
  return result == 0 ? TESSEL_ERR_REFUSED : result;
}

int32_t readRecord(DeviceLink& link, uint32_t command, int32_t channel, void* record, uint32_t size) {
  uint32_t returned = 0;
  const int32_t result = callbackResult(link.get(command, channel, record, size, &returned));
  if (result != TESSEL_OK) return result;
  if (returned < size) {
    // What the record held before must not pass for part of the answer.
    std::memset(static_cast<uint8_t*>(record) + returned, 0, size - returned);
    return TESSEL_ERR_MALFORMED;
  }
  return returned == size ? TESSEL_OK : TESSEL_ERR_MALFORMED;
}

int32_t writeRecord(DeviceLink& link, uint32_t command, int32_t channel, const void* record, uint32_t size) {
  return callbackResult(link.set(command, channel, record, size));
}

int32_t readJsonRecord(DeviceLink& link, uint32_t command, void* record, uint32_t size) {
  return callbackResult(link.get(command, kWholeDevice, record, size, nullptr));
}

std::optional<DeviceLink> linkOf(int32_t deviceId) { return DeviceRegistry::instance().find(deviceId); }

}  // namespace tessel
