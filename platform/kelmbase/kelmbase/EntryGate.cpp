/*
 * Keeps one list of thread ids under one mutex, with one element per entry: a thread that entered
 * twice is listed twice and must leave twice. leave() signals the condition variable on which
 * waitEmpty() sleeps.
 */
#include "kelmbase/EntryGate.h"

#include <algorithm>

namespace kelmbase {

// The caller must already hold m_mutex; it is not recursive, so locking again here would deadlock.
bool EntryGate::insideLocked(std::thread::id id) const {
  return std::find(m_inside.begin(), m_inside.end(), id) != m_inside.end();
}

bool EntryGate::enter() {
  const auto self = std::this_thread::get_id();
  std::lock_guard lock(m_mutex);
  if (!m_open && !insideLocked(self)) return false;
  m_inside.push_back(self);
  return true;
}

void EntryGate::leave() {
  const auto self = std::this_thread::get_id();
  std::lock_guard lock(m_mutex);
  auto it = std::find(m_inside.begin(), m_inside.end(), self);
  if (it == m_inside.end()) return;
  m_inside.erase(it);
  m_left.notify_all();
}

void EntryGate::open() {
  std::lock_guard lock(m_mutex);
  m_open = true;
}

void EntryGate::close() {
  std::lock_guard lock(m_mutex);
  m_open = false;
}

bool EntryGate::waitEmpty(std::chrono::milliseconds timeout) {
  std::unique_lock lock(m_mutex);
  if (insideLocked(std::this_thread::get_id())) return false;
  // The wait gives up the mutex while it sleeps, so threads inside can still get through leave().
  return m_left.wait_for(lock, timeout, [this] { return m_inside.empty(); });
}

bool EntryGate::isOpen() const {
  std::lock_guard lock(m_mutex);
  return m_open;
}

bool EntryGate::isInside() const {
  std::lock_guard lock(m_mutex);
  return insideLocked(std::this_thread::get_id());
}

size_t EntryGate::insideCount() const {
  std::lock_guard lock(m_mutex);
  return m_inside.size();
}

}  // namespace kelmbase
