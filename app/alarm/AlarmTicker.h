// The preview's one-second ticks, one source per window slot. The frame uses
// Qt timers of its own; tests put a source of their own in and tick by hand,
// so nothing waits on the clock.
#pragma once

class AlarmTicker {
 public:
  virtual ~AlarmTicker() = default;
  // Starts ticks every intervalMs; the id (above 0) comes back with each tick.
  virtual int startTicks(int intervalMs) = 0;
  virtual void stopTicks(int id) = 0;
};
