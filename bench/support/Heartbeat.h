// A 16 ms GUI heartbeat: how late each beat comes while the event loop runs
// for a span, and the GUI thread's CPU time meanwhile. The loop waits for
// events as the program's does, so the CPU time is the work the events bring.
#pragma once

#include <vector>

namespace benchsupport {

constexpr double kFrameMs = 16.0;

struct Heartbeat {
  std::vector<double> late;  // ms past due, one per beat
  double cpuMsPerSecond = 0;
};

// Runs the event loop for spanMs with the heartbeat going.
Heartbeat heartbeat(int spanMs);

}  // namespace benchsupport
