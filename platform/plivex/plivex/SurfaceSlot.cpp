/*
 * Guards the slot pointer with one mutex; detaching a slot that was already replaced leaves the
 * newer one in place.
 */
#include "plivex/SurfaceSlot.h"

namespace plivex {

void SurfaceSlot::attach(std::shared_ptr<FrameSlot> slot) {
  std::lock_guard lock(m_mutex);
  m_slot = std::move(slot);
}

void SurfaceSlot::detach(const FrameSlot* slot) {
  std::lock_guard lock(m_mutex);
  if (m_slot.get() == slot) m_slot.reset();
}

std::shared_ptr<FrameSlot> SurfaceSlot::get() const {
  std::lock_guard lock(m_mutex);
  return m_slot;
}

}  // namespace plivex
