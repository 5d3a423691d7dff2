// The priority of the player's own threads (decode threads and their
// decoders' helpers, the conversion pool): a few nice steps below the thread
// that started them (the pool's below the process), so the GUI thread wins a contended core from 64 decode
// threads woken by the same frame time, yet the threads still get their share
// under load (not SCHED_IDLE, which starves behind any busy process). Where
// the process may use more than two cores, the player's threads also keep
// off the first of them, which stays to the GUI thread (and the display
// server beside it) when a frame time wakes every decode thread at once.
//
// Under Linux's normal scheduler a thread priority is the nice value of that
// thread alone (setpriority on its thread id); Qt's thread priorities change
// nothing there. New threads inherit the nice and the cores of the thread
// that creates them, so a decoder opened after lowerThisThread() runs its
// helper threads the same way.
#pragma once

#include <sys/types.h>

#include <vector>

namespace plivex {

class BackgroundPriority {
 public:
  // Nice steps below the creating thread.
  static constexpr int kNiceSteps = 4;
  // Cores of the process's set the player's threads leave free, on a set
  // of more than kFewestCoresToSpare.
  static constexpr int kSparedCores = 1;
  static constexpr int kFewestCoresToSpare = 2;

  // Calling thread: nice raised by kNiceSteps (at most to 19), and kept off
  // the spared cores. False when the system refused the nice; the thread
  // then keeps its priority.
  static bool lowerThisThread();
  // The same, kNiceSteps below the process's main thread whatever the calling
  // thread's own nice: for a pool, whose threads are made by whichever thread
  // posts when none is idle, a decode thread as often as the GUI thread.
  static bool lowerThisThreadBelowTheProcess();
  // The nice value of one thread of this process (thread id), or of the
  // calling thread for 0.
  static int niceOf(pid_t thread = 0);
  // The cores a thread of this process (thread id, 0: the calling thread)
  // may run on, in ascending order; empty when they cannot be read.
  static std::vector<int> coresOf(pid_t thread = 0);
  // The cores the player's threads get of a process that may use `cores`
  // (ascending): all but the first kSparedCores where there are more than
  // kFewestCoresToSpare, else all of them.
  static std::vector<int> playerCores(const std::vector<int>& cores);

 private:
  static bool lowerThisThreadBelow(int nice);
};

}  // namespace plivex
