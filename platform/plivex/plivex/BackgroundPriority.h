// The priority of the player's own threads (decode threads and their
// decoders' helpers, the conversion pool): a few nice steps below the thread
// that started them, so the GUI thread wins a contended core from 64 decode
// threads woken by the same frame time, yet the threads still get their share
// under load (not SCHED_IDLE, which starves behind any busy process).
//
// Under Linux's normal scheduler a thread priority is the nice value of that
// thread alone (setpriority on its thread id); Qt's thread priorities change
// nothing there. New threads inherit the nice of the thread that creates
// them, so a decoder opened after lowerThisThread() runs its helper threads
// at the same priority.
#pragma once

#include <sys/types.h>

namespace plivex {

class BackgroundPriority {
 public:
  // Nice steps below the creating thread.
  static constexpr int kNiceSteps = 4;

  // Calling thread: nice raised by kNiceSteps (at most to 19). False when
  // the system refused; the thread then keeps its priority.
  static bool lowerThisThread();
  // The nice value of one thread of this process (thread id), or of the
  // calling thread for 0.
  static int niceOf(pid_t thread = 0);
};

}  // namespace plivex
