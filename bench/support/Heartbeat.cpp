#include "Heartbeat.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>

#include "BenchStats.h"

namespace benchsupport {

Heartbeat heartbeat(int spanMs) {
  Heartbeat result;
  QElapsedTimer since;
  QTimer beat;
  beat.setTimerType(Qt::PreciseTimer);
  beat.setInterval(int(kFrameMs));
  QObject::connect(&beat, &QTimer::timeout, [&] {
    result.late.push_back(std::max(0.0, ms(since) - kFrameMs));
    since.restart();
  });
  QEventLoop loop;
  QTimer::singleShot(spanMs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  const double cpu = threadCpuMs();
  since.start();
  beat.start();
  loop.exec();
  result.cpuMsPerSecond = (threadCpuMs() - cpu) * 1000.0 / spanMs;
  return result;
}

}  // namespace benchsupport
