/*
 * Runs a local event loop under a precise repeating timer and turns the gaps between timeouts into
 * lateness and thread CPU time, one pair per beat. The fixed-span form is the same run with a
 * condition that stays false.
 */
#include "Heartbeat.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>

#include "BenchStats.h"

namespace benchsupport {

Heartbeat heartbeat(int spanMs) {
  return heartbeatUntil([] { return false; }, spanMs, nullptr);
}

Heartbeat heartbeatUntil(const std::function<bool()>& done, int timeoutMs, bool* held) {
  Heartbeat result;
  QElapsedTimer since;
  QTimer beat;
  beat.setTimerType(Qt::PreciseTimer);
  beat.setInterval(int(kFrameMs));
  double cpuAt = 0;
  QObject::connect(&beat, &QTimer::timeout, [&] {
    const double cpuNow = threadCpuMs();
    // The gap counts from the beat before, so lateness does not add up: 21 ms gives 5, and 15 ms
    // gives 0.
    result.late.push_back(std::max(0.0, ms(since) - kFrameMs));
    result.busy.push_back(cpuNow - cpuAt);
    since.restart();
    cpuAt = cpuNow;
  });
  QEventLoop loop;
  QObject::connect(&beat, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  QTimer::singleShot(timeoutMs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  QElapsedTimer span;
  span.start();
  const double cpu = threadCpuMs();
  cpuAt = cpu;
  since.start();
  beat.start();
  if (!done()) loop.exec();
  result.cpuMsPerSecond = (threadCpuMs() - cpu) * 1000.0 / std::max(1.0, ms(span));
  // Asked once more, so a condition that came true after the last beat still counts as held.
  if (held) *held = done();
  return result;
}

}  // namespace benchsupport
