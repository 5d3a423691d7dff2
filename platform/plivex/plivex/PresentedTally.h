// What surfaces showed of their ports' pictures over a measure, from the
// frame slots' own records: of every picture shown for the first time, the time
// from its arrival in the port to the paint that showed it; the pictures
// replaced before any paint showed them, which count as late; and the gaps
// between one window's paints of new pictures and between those pictures'
// arrivals. A benchmark reads it beside
// what reaches the screen, which cannot tell a still picture from a late one.
//
// Threads: any; it reads the slots through their locked getters and keeps
// nothing else. The slots' records cover the last few minutes
// (FrameSlot::kLatencyHistory pictures each).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "plivex/FrameSlot.h"

namespace plivex {

struct PresentedCounts {
  int windows = 0;       // windows that showed a new picture in the measure
  uint64_t shown = 0;    // pictures shown for the first time
  uint64_t onTime = 0;   // of these, shown within the limit of their arrival
  uint64_t skipped = 0;  // replaced before any paint showed them
  // Of these, the ones replaced by a picture that arrived with them
  // (FrameSlot::skippedTogether): the source sent them late, at once.
  uint64_t skippedTogether = 0;
  // ... and the ones replaced by a picture their decode thread finished
  // right after them (FrameSlot::skippedCaughtUp); the rest waited for a paint.
  uint64_t skippedCaughtUp = 0;
  double seconds = 0;  // the measure's length
  // Arrival to paint of the pictures shown (ms).
  double p50Ms = 0, p99Ms = 0, maxMs = 0;
  // Gaps between a window's paints of new pictures.
  uint64_t gaps = 0, gapsOver = 0;
  double longestGapMs = 0;
  // The same gaps between those pictures' arrivals in the port: what came
  // late from the device or the network, which no paint can make up.
  uint64_t arrivalGapsOver = 0;
  double longestArrivalGapMs = 0;
  // Where the late pictures spent their time (medians, ms): waiting for the
  // decode thread, decoding, from the decoder to the paint.
  uint64_t late = 0;
  double lateWaitMs = 0, lateDecodeMs = 0, lateToPaintMs = 0;

  // Of the pictures that arrived and were shown or replaced, the share shown
  // within the limit.
  double onTimeShare() const;
  double perWindowPerSecond() const;
};

class PresentedTally {
 public:
  // One window's record over the measure.
  struct Window {
    std::vector<PresentedTiming> timings;  // pictures presented in the measure
    uint64_t skipped = 0;
    uint64_t skippedTogether = 0;
    uint64_t skippedCaughtUp = 0;
  };

  // Starts a measure now over these ports (null ones are passed over).
  void start(const std::vector<std::shared_ptr<FrameSlot>>& ports);
  // The measure from start to now over these ports: a slot not there at
  // the start counts its pictures presented since, and no skipped ones (it
  // has no count to start from).
  PresentedCounts stop(const std::vector<std::shared_ptr<FrameSlot>>& ports, double limitMs) const;

  // The counts of windows' records over seconds.
  static PresentedCounts count(const std::vector<Window>& windows, double seconds, double limitMs);

 private:
  int64_t m_startNs = 0;
  // Skipped counts at the start, by slot; weak, so a slot that goes is not held.
  struct Start {
    std::weak_ptr<FrameSlot> slot;
    uint64_t skipped = 0;
    uint64_t skippedTogether = 0;
    uint64_t skippedCaughtUp = 0;
  };
  std::map<const FrameSlot*, Start> m_starts;
};

}  // namespace plivex
