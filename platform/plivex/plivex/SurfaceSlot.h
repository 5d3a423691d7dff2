// What every video surface keeps of the player: the port's frame slot it
// shows (set and cleared from any thread) and the one repaint it has queued
// (frames that arrive before that paint are picked up by it).
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

namespace plivex {

class FrameSlot;

class SurfaceSlot {
 public:
  // Any thread: the IVideoSurface attachSlot/detachSlot calls.
  void attach(std::shared_ptr<FrameSlot> slot);
  void detach(const FrameSlot* slot);
  std::shared_ptr<FrameSlot> get() const;

  // Decode thread: true when no repaint is queued yet; the caller queues one.
  bool claimRepaint() { return !m_repaintQueued.exchange(true); }
  // GUI thread, as a paint starts: later frames need a repaint of their own.
  void painting() { m_repaintQueued = false; }

 private:
  mutable std::mutex m_mutex;
  std::shared_ptr<FrameSlot> m_slot;
  std::atomic<bool> m_repaintQueued{false};
};

}  // namespace plivex
