#include "plivex/ConversionPool.h"

#include <QThread>
#include <QThreadPool>
#include <algorithm>

#include "plivex/BackgroundPriority.h"

namespace plivex {

namespace {
// Enough to convert a page of windows within a frame or two, few enough to
// leave the decode threads their cores.
constexpr int kMaxThreads = 4;

QThreadPool& pool() {
  static QThreadPool threads;
  static const bool sized = [] {
    threads.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, kMaxThreads));
    threads.setObjectName(QStringLiteral("plivex conversions"));
    return true;
  }();
  (void)sized;
  return threads;
}
}  // namespace

void ConversionPool::post(std::function<void()> job) {
  pool().start([job = std::move(job)] {
    // Each thread lowers its priority once, from the process's: it was made
    // by whichever thread posted, maybe a decode thread lowered already.
    thread_local const bool lowered = BackgroundPriority::lowerThisThreadBelowTheProcess();
    (void)lowered;
    job();
  });
}

}  // namespace plivex
