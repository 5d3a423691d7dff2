/*
 * Hands out integer handles for pointers and resolves them again, with one mutex held for each
 * whole operation.
 */
#include "core/HandleTable.h"

HandleTable& HandleTable::instance() {
  static HandleTable table;
  return table;
}

int32_t HandleTable::add(void* pointer) {
  // Null is never stored, so a null from get() or remove() can only mean an unregistered handle.
  if (!pointer) return 0;
  std::lock_guard lock(m_mutex);
  do {
    // Wraps past INT32_MAX back to 1; skips 0 and handles still registered.
    m_next = m_next == INT32_MAX ? 1 : m_next + 1;
  } while (m_map.count(m_next));
  m_map.emplace(m_next, pointer);
  return m_next;
}

void* HandleTable::get(int32_t handle) const {
  std::lock_guard lock(m_mutex);
  auto it = m_map.find(handle);
  return it == m_map.end() ? nullptr : it->second;
}

void* HandleTable::remove(int32_t handle) {
  std::lock_guard lock(m_mutex);
  auto it = m_map.find(handle);
  if (it == m_map.end()) return nullptr;
  // Read before the erase, which invalidates the iterator.
  void* p = it->second;
  m_map.erase(it);
  return p;
}

size_t HandleTable::size() const {
  std::lock_guard lock(m_mutex);
  return m_map.size();
}
