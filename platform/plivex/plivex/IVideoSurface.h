// The "window" a player port draws into.
//
// The program's video widget (and our own SoftwareSurface and GlVideoSurface)
// implement this interface; the opaque window handle given to PLIVEX_Play is a
// pointer to it. The player never converts or paints: it puts each decoded
// YUV frame into the port's FrameSlot and tells the surface, which takes the
// newest frame when it paints on the GUI thread.
#pragma once

#include <memory>

namespace plivex {

class FrameSlot;

class IVideoSurface {
 public:
  virtual ~IVideoSurface() = default;

  // Any thread (the thread calling PLIVEX_Play). Makes `slot` the source of
  // this surface's pictures, replacing any earlier one. Called under the
  // slot's lock: must not call back into the slot.
  virtual void attachSlot(std::shared_ptr<FrameSlot> slot) = 0;

  // The port's decode thread (and the thread calling PLIVEX_Stop). A newer
  // frame is in the slot, or the slot was cleared. Must return at once and
  // never block: schedule a repaint on the GUI thread. Called under the
  // slot's lock: must not call back into the slot.
  virtual void frameReady() = 0;
};

}  // namespace plivex
