// Reports for the program's playback progress callbacks, gathered where the
// playback facade decides them (under its control lock) and delivered after
// that lock is released, so a callback that waits for a thread inside a
// playback export never waits for itself.
//
//   any thread, control lock held:  post(report)      --> queue (in lock order)
//   any thread, no engine lock held: deliver()        --> program callbacks
//
// Order: reports are queued in the order the control lock decided them and
// one thread at a time delivers them in that order, so a playback's end (-1)
// is never followed by a position decided before it. A thread that finds
// another one delivering leaves its reports to it.
//
// Threads: any. The queue has its own mutex; deliver() holds only the
// delivery mutex (never taken by an export) while a callback runs.
#pragma once

#include <deque>
#include <mutex>

#include "KelmClient.h"

class ProgressOutbox {
 public:
  struct Report {
    PlaybackProgressCallback callback = nullptr;
    int handle = 0;
    int position = 0;
    int timeLow = 0;
    int timeHigh = 0;
    void* user = nullptr;
  };

  void post(const Report& report);
  // Calls the callbacks of every queued report, in order.
  void deliver();

 private:
  bool pop(Report* out);

  std::mutex m_queueMutex;
  std::deque<Report> m_queue;
  std::mutex m_deliveryMutex;
};
