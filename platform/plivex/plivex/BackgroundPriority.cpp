#include "plivex/BackgroundPriority.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace plivex {

namespace {
constexpr int kLowestNice = 19;

// The cores of the process: those of its main thread, whose set the player
// never narrows (a thread of the player asks from a narrowed set itself).
std::vector<int> processCores() { return BackgroundPriority::coresOf(getpid()); }
}  // namespace

int BackgroundPriority::niceOf(pid_t thread) {
  // getpriority may return -1 as a value: errno tells.
  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, id_t(thread ? thread : gettid()));
  return errno == 0 ? nice : 0;
}

std::vector<int> BackgroundPriority::coresOf(pid_t thread) {
  cpu_set_t set;
  CPU_ZERO(&set);
  std::vector<int> cores;
  if (sched_getaffinity(thread, sizeof set, &set) != 0) return cores;
  for (int core = 0; core < CPU_SETSIZE; ++core)
    if (CPU_ISSET(core, &set)) cores.push_back(core);
  return cores;
}

std::vector<int> BackgroundPriority::playerCores(const std::vector<int>& cores) {
  if (int(cores.size()) <= kFewestCoresToSpare) return cores;
  return {cores.begin() + kSparedCores, cores.end()};
}

bool BackgroundPriority::lowerThisThread() { return lowerThisThreadBelow(niceOf()); }

bool BackgroundPriority::lowerThisThreadBelowTheProcess() { return lowerThisThreadBelow(niceOf(getpid())); }

bool BackgroundPriority::lowerThisThreadBelow(int nice) {
  const pid_t self = gettid();
  const std::vector<int> process = processCores(), player = playerCores(process);
  if (player.size() < process.size()) {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (const int core : player) CPU_SET(core, &set);
    // Best effort: a thread that keeps every core still plays.
    (void)sched_setaffinity(self, sizeof set, &set);
  }
  const int target = std::min(kLowestNice, nice + kNiceSteps);
  return setpriority(PRIO_PROCESS, id_t(self), target) == 0;
}

}  // namespace plivex
