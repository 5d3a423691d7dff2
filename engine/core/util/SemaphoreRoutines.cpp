#include "core/util/SemaphoreRoutines.h"

int drainSemaphore(QSemaphore& semaphore) {
  const int n = semaphore.available();
  if (n <= 0) return 0;
  return semaphore.tryAcquire(n, kDrainSemaphoreWaitMs) ? n : 0;
}
