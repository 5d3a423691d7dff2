// A 16 ms GUI heartbeat: how late each beat comes while the event loop runs
// for a span, and the GUI thread's CPU time meanwhile. The loop waits for
// events as the program's does, so the CPU time is the work the events bring.
#pragma once

#include <functional>
#include <vector>

namespace benchsupport {

constexpr double kFrameMs = 16.0;

struct Heartbeat {
  std::vector<double> late;  // ms past due, one per beat
  // The GUI thread's CPU time between two beats, one per beat: the work
  // that held a late beat back, with the time other processes held the
  // core left out.
  std::vector<double> busy;
  double cpuMsPerSecond = 0;
};

// Runs the event loop for spanMs with the heartbeat going.
Heartbeat heartbeat(int spanMs);

// Runs the event loop with the heartbeat going until done() holds (asked at
// every beat) or timeoutMs have passed; *held tells which.
Heartbeat heartbeatUntil(const std::function<bool()>& done, int timeoutMs, bool* held);

}  // namespace benchsupport
