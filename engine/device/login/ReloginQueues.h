// The two relogin queues of the login module: devices to log in now and
// devices to retry later. A device is in at most one of them, once: queueing
// it removes every earlier entry first. The relogin worker takes from the
// immediate queue first and from the delayed queue only when the immediate
// one is empty.
//
// Threads: queued from the router, the data centre, the bus thread and the
// workers; taken by the relogin worker. One mutex, held only for the access.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

class ReloginQueues {
 public:
  enum class From { Nothing, Immediate, Delayed };

  void queueNow(int deviceId);
  void queueLater(int deviceId);
  // Removes the device from both queues.
  void remove(int deviceId);
  // Takes the next device: the first of the immediate queue, else the first
  // of the delayed queue.
  From take(int* deviceId);
  // Waits up to ms for a device to be queued (or wake()); true when one is.
  bool waitForWork(int ms);
  // Ends a waitForWork at once (the worker is asked to stop).
  void wake();

  std::vector<int> immediate() const;
  std::vector<int> delayed() const;

 private:
  void eraseLocked(int deviceId);

  mutable std::mutex m_mutex;
  std::condition_variable m_work;
  std::deque<int> m_now;
  std::deque<int> m_later;
  bool m_woken = false;
};
