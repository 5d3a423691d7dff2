/*
 * Holds windows by value in optional slots, beside a count that may disagree with them: the
 * constructor stores a count without creating windows, and putWindow fills a slot without raising
 * it. Where a stored count bounds a loop, usedSlots clamps it first.
 */
#include "store/xml/XMLTask.h"

#include <algorithm>

#include "store/xml/XmlFields.h"

XMLTask::XMLTask(int32_t id, const std::string& name, int32_t windows)
    : m_name(xmlfields::cutUtf8(name, kNameBytes)), m_windows(windows), m_id(id) {}

// A count of 70 gives 64 and -5 gives 0, so loops never index outside the array.
int32_t XMLTask::usedSlots() const { return std::clamp(m_windows, 0, kMaxWindows); }

XMLWindow* XMLTask::window(int32_t slot) {
  if (slot < 0 || slot >= kMaxWindows || !m_slots[size_t(slot)]) return nullptr;
  return &*m_slots[size_t(slot)];
}

const XMLWindow* XMLTask::window(int32_t slot) const {
  if (slot < 0 || slot >= kMaxWindows || !m_slots[size_t(slot)]) return nullptr;
  return &*m_slots[size_t(slot)];
}

int XMLTask::setWindowCount(int32_t n) {
  if (n < 0 || n > kMaxWindows) return -1;
  m_windows = n;
  for (int32_t i = 0; i < n; ++i)
    if (!m_slots[size_t(i)]) m_slots[size_t(i)].emplace(i);
  return 0;
}

int XMLTask::resizeWindows(int32_t n) {
  if (n < 0 || n > kMaxWindows) return -1;
  for (int32_t i = n; i < kMaxWindows; ++i) {
    if (i < usedSlots()) m_slots[size_t(i)].reset();
  }
  for (int32_t i = 0; i < n; ++i)
    if (!m_slots[size_t(i)]) m_slots[size_t(i)].emplace(i);
  // Set last, because usedSlots in the loop above needs the old count.
  m_windows = n;
  return 0;
}

int XMLTask::putWindow(const XMLWindow* window) {
  if (!window || window->number() < 0 || window->number() >= kMaxWindows) return -1;
  m_slots[size_t(window->number())] = *window;
  return 0;
}

void XMLTask::clearWindows() {
  for (auto& slot : m_slots) slot.reset();
  m_windows = 0;
}

int XMLTask::copyFrom(const XMLTask* other) {
  if (!other) return -1;
  // Without this exit a self-copy would clear the windows it is about to copy.
  if (other == this) return 0;
  if (m_windows != 0) clearWindows();
  for (int32_t i = 0; i < other->usedSlots(); ++i) m_slots[size_t(i)] = other->m_slots[size_t(i)];
  m_id = other->m_id;
  m_name = other->m_name;
  m_windows = other->m_windows;
  return 0;
}
