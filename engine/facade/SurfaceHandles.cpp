/*
 * Registers surfaces in the shared HandleTable on demand and withdraws those entries on
 * destruction.
 */
#include "facade/SurfaceHandles.h"

#include "core/HandleTable.h"

SurfaceHandles::~SurfaceHandles() {
  for (const auto& [surface, handle] : m_handles) HandleTable::instance().remove(handle);
}

int32_t SurfaceHandles::handleFor(void* surface) {
  if (!surface) return 0;
  // Held from lookup through insertion, so two concurrent first calls cannot register one surface
  // twice.
  std::lock_guard lock(m_mutex);
  auto it = m_handles.find(surface);
  if (it != m_handles.end()) return it->second;
  const int32_t handle = HandleTable::instance().add(surface);
  m_handles.emplace(surface, handle);
  return handle;
}
