// The devices registered with the library (Tessel_init) and the link through
// which an operation calls one device's callbacks.
//
// Any thread may call every method. A DeviceLink is used by the one operation
// that obtained it, on that operation's thread; it stays valid after the
// device is unregistered, but its calls then fail with
// TESSEL_ERR_NOT_REGISTERED instead of reaching the old callbacks.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "kelmbase/CallbackSlot.h"
#include "tessel/TesselApi.h"

namespace tessel {

// The three callbacks of one registration.
struct DeviceCallbacks {
  TesselGetConfigCallback get = nullptr;
  TesselSetConfigCallback set = nullptr;
  TesselAbilityCallback ability = nullptr;
  explicit operator bool() const { return get && set && ability; }
};

using CallbackSlot = kelmbase::CallbackSlot<DeviceCallbacks>;

// One device's callbacks as an operation calls them. Each call returns the
// callback's own result, or TESSEL_ERR_NOT_REGISTERED when the registration
// has ended.
class DeviceLink {
 public:
  explicit DeviceLink(std::shared_ptr<CallbackSlot> slot) : m_slot(std::move(slot)) {}

  int32_t get(uint32_t command, int32_t channel, void* buffer, uint32_t size, uint32_t* returned);
  int32_t set(uint32_t command, int32_t channel, const void* buffer, uint32_t size);
  int32_t ability(uint32_t index, int32_t channel, void* record, uint32_t size);

 private:
  std::shared_ptr<CallbackSlot> m_slot;
};

class DeviceRegistry {
 public:
  static DeviceRegistry& instance();

  // Registers or replaces the callbacks of a device; false when one is null.
  bool add(int32_t deviceId, const DeviceCallbacks& callbacks, void* user);
  // Ends a registration and waits for its calls on other threads; false when
  // the device was not registered.
  bool remove(int32_t deviceId);
  // The link of a registered device.
  std::optional<DeviceLink> find(int32_t deviceId) const;

 private:
  DeviceRegistry() = default;

  mutable std::mutex m_mutex;
  std::map<int32_t, std::shared_ptr<CallbackSlot>> m_devices;
};

}  // namespace tessel
