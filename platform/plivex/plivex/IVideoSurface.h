// The "window" a player port draws into.
//
// The program's video widget (and our own SoftwareSurface and GlVideoSurface)
// implement this interface; the opaque window handle given to PLIVEX_Play is a
// pointer to it. The player never paints: it puts each decoded YUV frame
// into the port's FrameSlot (converted to RGB for a surface that asks so)
// and tells the surface, which takes the newest frame when it paints on the
// GUI thread.
//
// Ports reach a surface only through its SurfaceLink, which the surface
// clears as it goes away; so a port never calls a surface that is gone, even
// one that was moved to another port meanwhile.
#pragma once

#include <memory>

#include "plivex/SurfaceLink.h"

namespace plivex {

class FrameSlot;

class IVideoSurface {
 public:
  IVideoSurface() : m_link(std::make_shared<SurfaceLink>(this)) {}
  virtual ~IVideoSurface() { m_link->clear(); }
  IVideoSurface(const IVideoSurface&) = delete;
  IVideoSurface& operator=(const IVideoSurface&) = delete;

  // Any thread (the thread calling PLIVEX_Play). Makes `slot` the source of
  // this surface's pictures, replacing any earlier one. Must not call back
  // into the slot.
  virtual void attachSlot(std::shared_ptr<FrameSlot> slot) = 0;

  // Any thread. Forgets `slot` if it is the current source (its port moved
  // to another surface or stopped). Must not call back into the slot.
  virtual void detachSlot(const FrameSlot* slot) = 0;

  // The port's decode thread (and threads calling PLIVEX_Stop and the
  // picture settings). A newer frame is in the slot, or the slot changed.
  // Must return at once and never block: schedule a repaint on the GUI
  // thread. Must not call back into the slot.
  virtual void frameReady() = 0;

  std::shared_ptr<SurfaceLink> link() const { return m_link; }

 protected:
  // Implementations call this first in their destructor, while their own
  // part still exists: afterwards no port calls them.
  void disconnectFromPlayer() { m_link->clear(); }

 private:
  std::shared_ptr<SurfaceLink> m_link;
};

}  // namespace plivex
