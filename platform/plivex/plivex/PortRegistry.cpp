/*
 * Hands out ports by number: a filled slot is read without a lock, an empty one is filled under
 * m_createMutex, and the ports are deleted with the registry.
 */
#include "plivex/PortRegistry.h"

namespace plivex {

PortRegistry& PortRegistry::instance() {
  static PortRegistry registry;  // thread-safe initialisation
  return registry;
}

PortRegistry::~PortRegistry() {
  for (auto& p : m_ports) delete p.exchange(nullptr);
}

PlayerPort* PortRegistry::port(int number) {
  if (number < 0 || number >= kPorts) return nullptr;
  auto& slot = m_ports[size_t(number)];
  if (PlayerPort* p = slot.load(std::memory_order_acquire)) return p;
  std::lock_guard lock(m_createMutex);
  // Another thread may have filled the slot while this one waited for the mutex.
  if (PlayerPort* p = slot.load(std::memory_order_acquire)) return p;
  auto* created = new PlayerPort(number);
  slot.store(created, std::memory_order_release);
  return created;
}

}  // namespace plivex
