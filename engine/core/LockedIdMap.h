// A map from id to a copied value, guarded by its own mutex and held only for
// the copy. Backs the engine's pending-request, context and event stores.
#pragma once

#include <map>
#include <mutex>
#include <utility>

template <typename T>
class LockedIdMap {
 public:
  void put(int id, T value) {
    std::lock_guard lock(m_mutex);
    m_map[id] = std::move(value);
  }
  // Moves the value of id into out and removes it; -1 (out untouched) when
  // the id is unknown.
  int take(int id, T& out) {
    std::lock_guard lock(m_mutex);
    auto it = m_map.find(id);
    if (it == m_map.end()) return -1;
    out = std::move(it->second);
    m_map.erase(it);
    return 0;
  }
  // The same for the lowest id.
  int takeFirst(T& out) {
    std::lock_guard lock(m_mutex);
    if (m_map.empty()) return -1;
    auto it = m_map.begin();
    out = std::move(it->second);
    m_map.erase(it);
    return 0;
  }
  void clear() {
    std::lock_guard lock(m_mutex);
    m_map.clear();
  }
  size_t size() const {
    std::lock_guard lock(m_mutex);
    return m_map.size();
  }
  bool empty() const { return size() == 0; }

 private:
  mutable std::mutex m_mutex;
  std::map<int, T> m_map;
};
