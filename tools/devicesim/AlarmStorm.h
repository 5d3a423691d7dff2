// An alarm storm for load tests: alarms pushed at a steady rate over every
// channel of the chosen devices for a while, each channel's alarm starting
// and then ending in turn (status 1, then 0). It runs on a thread of its
// own; a new storm replaces the running one, and the storm ends with its
// owner. The control command is "storm DEV|all RATE SECONDS [EVENT]".
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace devicesim {

class SimDevice;

class AlarmStorm {
 public:
  // The pace the storm is meant for; far beyond it the sends themselves lag.
  static constexpr int kMaxRate = 100000;
  static constexpr int kMaxSeconds = 3600;

  AlarmStorm() = default;
  ~AlarmStorm();
  AlarmStorm(const AlarmStorm&) = delete;
  AlarmStorm& operator=(const AlarmStorm&) = delete;

  // Starts a storm (replacing a running one); false for a rate or length
  // out of range or no device.
  bool start(std::vector<SimDevice*> devices, int rate, int seconds, int event);
  void stop();
  // Alarms pushed by the current or last storm.
  long long pushed() const { return m_pushed.load(); }
  bool running() const { return m_running.load(); }

 private:
  void run(std::vector<SimDevice*> devices, int rate, int seconds, int event);

  std::thread m_thread;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_stop = false;
  std::atomic<long long> m_pushed{0};
  std::atomic<bool> m_running{false};
};

}  // namespace devicesim
