#include "tessel/DeviceRegistry.h"

#include <utility>

namespace tessel {

int32_t DeviceLink::get(uint32_t command, int32_t channel, void* buffer, uint32_t size, uint32_t* returned) {
  int32_t result = TESSEL_ERR_NOT_REGISTERED;
  m_slot->call([&](const DeviceCallbacks& callbacks, void* user) {
    result = callbacks.get(command, channel, buffer, size, user, returned);
  });
  return result;
}

int32_t DeviceLink::set(uint32_t command, int32_t channel, const void* buffer, uint32_t size) {
  int32_t result = TESSEL_ERR_NOT_REGISTERED;
  m_slot->call([&](const DeviceCallbacks& callbacks, void* user) {
    result = callbacks.set(command, channel, buffer, size, user, nullptr);
  });
  return result;
}

int32_t DeviceLink::ability(uint32_t index, int32_t channel, void* record, uint32_t size) {
  int32_t result = TESSEL_ERR_NOT_REGISTERED;
  m_slot->call([&](const DeviceCallbacks& callbacks, void* user) {
    result = callbacks.ability(index, channel, record, size, user, nullptr);
  });
  return result;
}

DeviceRegistry& DeviceRegistry::instance() {
  static DeviceRegistry registry;
  return registry;
}

bool DeviceRegistry::add(int32_t deviceId, const DeviceCallbacks& callbacks, void* user) {
  if (!callbacks) return false;
  // A fresh slot per registration: operations that still hold the old one
  // fail cleanly once it is cleared, and the map always holds the newest.
  auto slot = std::make_shared<CallbackSlot>();
  slot->set(callbacks, user);
  std::shared_ptr<CallbackSlot> previous;
  {
    std::lock_guard lock(m_mutex);
    previous = std::exchange(m_devices[deviceId], std::move(slot));
  }
  // Outside the map's lock: clearing waits for calls of the old callbacks,
  // which may themselves use the registry.
  if (previous) previous->clear();
  return true;
}

bool DeviceRegistry::remove(int32_t deviceId) {
  std::shared_ptr<CallbackSlot> slot;
  {
    std::lock_guard lock(m_mutex);
    auto it = m_devices.find(deviceId);
    if (it == m_devices.end()) return false;
    slot = std::move(it->second);
    m_devices.erase(it);
  }
  slot->clear();
  return true;
}

std::optional<DeviceLink> DeviceRegistry::find(int32_t deviceId) const {
  std::lock_guard lock(m_mutex);
  auto it = m_devices.find(deviceId);
  if (it == m_devices.end()) return std::nullopt;
  return DeviceLink(it->second);
}

}  // namespace tessel
