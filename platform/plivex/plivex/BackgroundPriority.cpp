#include "plivex/BackgroundPriority.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace plivex {

namespace {
constexpr int kLowestNice = 19;
}  // namespace

int BackgroundPriority::niceOf(pid_t thread) {
  // getpriority may return -1 as a value: errno tells.
  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, id_t(thread ? thread : gettid()));
  return errno == 0 ? nice : 0;
}

bool BackgroundPriority::lowerThisThread() {
  const pid_t self = gettid();
  const int target = std::min(kLowestNice, niceOf(self) + kNiceSteps);
  return setpriority(PRIO_PROCESS, id_t(self), target) == 0;
}

}  // namespace plivex
