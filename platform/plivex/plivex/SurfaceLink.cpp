/*
 * Forwards each request through the callback slot, which supplies the surface pointer, so no
 * method here holds a surface pointer of its own outside that call.
 */
#include "plivex/SurfaceLink.h"

#include "plivex/IVideoSurface.h"

namespace plivex {

void SurfaceLink::notify() {
  m_surface.call([](IVideoSurface* surface, void*) { surface->frameReady(); });
}

void SurfaceLink::attach(const std::shared_ptr<FrameSlot>& slot) {
  m_surface.call([&](IVideoSurface* surface, void*) { surface->attachSlot(slot); });
}

void SurfaceLink::detach(const FrameSlot* from) {
  m_surface.call([&](IVideoSurface* surface, void*) {
    surface->detachSlot(from);
    surface->frameReady();
  });
}

}  // namespace plivex
