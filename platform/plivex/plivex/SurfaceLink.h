// A port's way to a video surface: the surface clears it as it goes away,
// and once that returns no call reaches the surface any more (a call in
// progress on another thread is waited for). Any thread.
#pragma once

#include <memory>

#include "kelmbase/CallbackSlot.h"

namespace plivex {

class FrameSlot;
class IVideoSurface;

class SurfaceLink {
 public:
  explicit SurfaceLink(IVideoSurface* surface) { m_surface.set(surface, nullptr); }

  // Calls frameReady() unless the surface has gone.
  void notify();
  // Hands the surface a slot as its source of pictures.
  void attach(const std::shared_ptr<FrameSlot>& slot);
  // Takes `from` away from the surface when it is still its source, and has
  // the surface repaint.
  void detach(const FrameSlot* from);
  // The surface is going: waits for calls in progress, then no more calls.
  void clear() { m_surface.clear(); }
  bool alive() const { return m_surface.isSet(); }

 private:
  kelmbase::CallbackSlot<IVideoSurface*> m_surface;
};

}  // namespace plivex
