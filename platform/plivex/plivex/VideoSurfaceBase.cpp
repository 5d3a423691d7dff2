#include "plivex/VideoSurfaceBase.h"

namespace plivex {

void VideoSurfaceBase::attachSlot(std::shared_ptr<FrameSlot> slot) {
  std::lock_guard lock(m_mutex);
  m_slot = std::move(slot);
}

void VideoSurfaceBase::detachSlot(const FrameSlot* slot) {
  std::lock_guard lock(m_mutex);
  if (m_slot.get() == slot) m_slot.reset();
}

std::shared_ptr<FrameSlot> VideoSurfaceBase::slot() const {
  std::lock_guard lock(m_mutex);
  return m_slot;
}

void VideoSurfaceBase::frameReady() {
  // One queued repaint at a time; later frames are picked up by that paint.
  if (m_repaintQueued.exchange(true)) return;
  QMetaObject::invokeMethod(
      m_widget, [widget = m_widget] { widget->update(); }, Qt::QueuedConnection);
}

void VideoSurfaceBase::paintPort() {
  // Frames from now on need a repaint of their own.
  m_repaintQueued = false;
  std::shared_ptr<FrameSlot> slot;
  {
    std::lock_guard lock(m_mutex);
    slot = m_slot;
  }
  if (!slot) {
    drawPicture(PaintState{});
    return;
  }
  // The slot was busy: the last picture stays up, and the newest comes with
  // the next paint.
  if (!slot->paint(*this)) frameReady();
}

}  // namespace plivex
