/*
 * Keeps a table of slots keyed by handle, each holding an engine-owned copy or a lent pointer.
 * stage and lend first sweep out expired slots, then register a pointer in HandleTable; answer and
 * releaseOldest end a slot through forget. dropStale and forget take no lock themselves, so their
 * callers must already hold m_mutex.
 */
#include "facade/CallerBuffers.h"

#include <cstring>

#include "core/HandleTable.h"

CallerBuffers::CallerBuffers(Clock clock) : m_clock(std::move(clock)) {}

CallerBuffers::~CallerBuffers() {
  std::lock_guard lock(m_mutex);
  // forget erases the node, so the iterator has to step on before the call runs.
  for (auto it = m_slots.begin(); it != m_slots.end();) forget(it++);
}

int32_t CallerBuffers::stage(void* caller, int64_t size, bool writeBack) {
  return stage(caller, size, writeBack, Tag{});
}

int32_t CallerBuffers::stage(void* caller, int64_t size, bool writeBack, Tag tag) {
  if (!caller || size < 1 || size > kMaxBytes) return 0;
  // Copied before the lock is taken, so a large buffer does not hold up answer.
  auto block = std::make_shared<std::vector<char>>(static_cast<const char*>(caller),
                                                   static_cast<const char*>(caller) + size);
  std::lock_guard lock(m_mutex);
  dropStale();
  const int32_t handle = HandleTable::instance().add(block->data());
  // Moving the shared_ptr leaves the vector in place, so the address registered above stays valid.
  m_slots[handle] = Slot{caller, writeBack, tag, m_clock(), std::move(block)};
  return handle;
}

int32_t CallerBuffers::lend(void* caller, Tag tag) {
  if (!caller) return 0;
  std::lock_guard lock(m_mutex);
  dropStale();
  const int32_t handle = HandleTable::instance().add(caller);
  m_slots[handle] = Slot{caller, false, tag, m_clock(), nullptr};
  return handle;
}

CallerBuffers::Answer CallerBuffers::answer(int32_t handle) {
  Answer a;
  if (handle == 0) return a;
  std::lock_guard lock(m_mutex);
  auto it = m_slots.find(handle);
  if (it == m_slots.end()) {
    a.pointer = HandleTable::instance().get(handle);
    return a;
  }
  Slot& s = it->second;
  if (!s.block) {  // a lent pointer: the caller's own memory
    a.pointer = s.caller;
    forget(it);
    return a;
  }
  // Shares ownership before forget erases the slot, which would otherwise free the bytes.
  a.block = s.block;
  a.pointer = s.block->data();
  if (s.writeBack && m_clock() - s.staged < kCallerWait) {
    std::memcpy(s.caller, s.block->data(), s.block->size());
    a.pointer = s.caller;
  }
  forget(it);
  return a;
}

void CallerBuffers::releaseOldest(const Tag& tag) {
  std::lock_guard lock(m_mutex);
  auto oldest = m_slots.end();
  for (auto it = m_slots.begin(); it != m_slots.end(); ++it) {
    // With equal times the strict comparison keeps the lower handle.
    if (it->second.tag == tag && (oldest == m_slots.end() || it->second.staged < oldest->second.staged))
      oldest = it;
  }
  if (oldest != m_slots.end()) forget(oldest);
}

size_t CallerBuffers::size() const {
  std::lock_guard lock(m_mutex);
  return m_slots.size();
}

void CallerBuffers::dropStale() {
  const auto now = m_clock();
  for (auto it = m_slots.begin(); it != m_slots.end();) {
    if (now - it->second.staged >= kUnansweredLifetime)
      forget(it++);
    else
      ++it;
  }
}

void CallerBuffers::forget(std::map<int32_t, Slot>::iterator it) {
  // The key is read from the node, so this must come before the erase.
  HandleTable::instance().remove(it->first);
  m_slots.erase(it);
}
