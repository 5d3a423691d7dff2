#include "core/SurfaceGuard.h"

#include <algorithm>

SurfaceGuard& SurfaceGuard::instance() {
  static SurfaceGuard guard;
  return guard;
}

void SurfaceGuard::add(void* surface) {
  if (!surface) return;
  std::lock_guard lock(m_mutex);
  ++m_entries[surface].windows;
}

void SurfaceGuard::remove(void* surface) {
  if (!surface) return;
  std::unique_lock lock(m_mutex);
  auto it = m_entries.find(surface);
  if (it == m_entries.end() || --it->second.windows > 0) return;
  const auto self = std::this_thread::get_id();
  m_idle.wait(lock, [&] {
    it = m_entries.find(surface);
    if (it == m_entries.end()) return true;
    const std::vector<std::thread::id>& users = it->second.users;
    return std::all_of(users.begin(), users.end(), [&](auto id) { return id == self; });
  });
  // Given again meanwhile: it stays.
  if (it != m_entries.end() && it->second.windows <= 0 && it->second.users.empty()) m_entries.erase(it);
}

bool SurfaceGuard::isGiven(void* surface) const {
  std::lock_guard lock(m_mutex);
  const auto it = m_entries.find(surface);
  return it != m_entries.end() && it->second.windows > 0;
}

bool SurfaceGuard::enter(void* surface) {
  if (!surface) return false;
  std::lock_guard lock(m_mutex);
  const auto it = m_entries.find(surface);
  if (it == m_entries.end() || it->second.windows <= 0) return false;
  it->second.users.push_back(std::this_thread::get_id());
  return true;
}

void SurfaceGuard::leave(void* surface) {
  std::lock_guard lock(m_mutex);
  const auto it = m_entries.find(surface);
  if (it == m_entries.end()) return;
  std::vector<std::thread::id>& users = it->second.users;
  const auto mine = std::find(users.begin(), users.end(), std::this_thread::get_id());
  if (mine != users.end()) users.erase(mine);
  // A removal on this thread inside the use left the entry for this moment.
  if (it->second.windows <= 0 && users.empty()) m_entries.erase(it);
  m_idle.notify_all();
}
