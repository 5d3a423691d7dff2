// An alarm storm for load tests: alarms pushed at a steady rate over chosen
// points (a device's channel and an alarm type) for a while or for a number
// of start/end pairs. It goes round the points: each round every point
// starts its alarm, then every point ends it (with the statuses of
// SimDevice::alarmStartStatus), so each start is followed by its end once
// the round is over. It runs on a thread
// of its own; a new storm replaces the running one, and the storm ends with
// its owner. The control command is "storm" (README.md).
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
  // As many alarms as the longest storm at the highest rate.
  static constexpr long long kMaxAlarms = static_cast<long long>(kMaxRate) * kMaxSeconds;

  struct Point {
    SimDevice* device;
    int channel;
    int event;
  };

  AlarmStorm() = default;
  ~AlarmStorm();
  AlarmStorm(const AlarmStorm&) = delete;
  AlarmStorm& operator=(const AlarmStorm&) = delete;

  // Starts a storm of `alarms` alarms (replacing a running one): an even
  // count is that many halves of start/end pairs, an odd one leaves its last
  // start without an end. The last round holds only as many points as pairs
  // remain. False for a rate or count out of range or no point.
  bool start(std::vector<Point> points, int rate, long long alarms);
  void stop();
  // Alarms pushed by the current or last storm.
  long long pushed() const { return m_pushed.load(); }
  bool running() const { return m_running.load(); }

 private:
  void run(std::vector<Point> points, int rate, long long alarms);

  std::thread m_thread;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_stop = false;
  std::atomic<long long> m_pushed{0};
  std::atomic<bool> m_running{false};
};

}  // namespace devicesim
