// A port's way to a video surface: the surface clears it as it goes away,
// so a port never calls a surface that is gone. Thread-safe.
#pragma once

#include <memory>
#include <mutex>

namespace plivex {

class FrameSlot;
class IVideoSurface;

class SurfaceLink {
 public:
  explicit SurfaceLink(IVideoSurface* surface) : m_surface(surface) {}

  // Calls frameReady() unless the surface has gone.
  void notify();
  // Hands the surface a slot as its source of pictures.
  void attach(const std::shared_ptr<FrameSlot>& slot);
  // Takes `from` away from the surface when it is still its source, and has
  // the surface repaint.
  void detach(const FrameSlot* from);
  // The surface is going: waits for a call in progress, then no more calls.
  void clear();
  bool alive();

 private:
  std::mutex m_mutex;
  IVideoSurface* m_surface;
};

}  // namespace plivex
