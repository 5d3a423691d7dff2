#include "plivex/SurfaceLink.h"

#include "plivex/IVideoSurface.h"

namespace plivex {

void SurfaceLink::notify() {
  std::lock_guard lock(m_mutex);
  if (m_surface) m_surface->frameReady();
}

void SurfaceLink::attach(const std::shared_ptr<FrameSlot>& slot) {
  std::lock_guard lock(m_mutex);
  if (m_surface) m_surface->attachSlot(slot);
}

void SurfaceLink::detach(const FrameSlot* from) {
  std::lock_guard lock(m_mutex);
  if (m_surface) {
    m_surface->detachSlot(from);
    m_surface->frameReady();
  }
}

bool SurfaceLink::alive() {
  std::lock_guard lock(m_mutex);
  return m_surface != nullptr;
}

void SurfaceLink::clear() {
  std::lock_guard lock(m_mutex);
  m_surface = nullptr;
}

}  // namespace plivex
