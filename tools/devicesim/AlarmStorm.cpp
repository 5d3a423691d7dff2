#include "AlarmStorm.h"

#include <chrono>

#include "SimDevice.h"

namespace devicesim {

AlarmStorm::~AlarmStorm() { stop(); }

bool AlarmStorm::start(std::vector<SimDevice*> devices, int rate, int seconds, int event) {
  if (devices.empty() || rate < 1 || rate > kMaxRate || seconds < 1 || seconds > kMaxSeconds) return false;
  stop();
  {
    std::lock_guard lock(m_mutex);
    m_stop = false;
  }
  m_pushed = 0;
  m_running = true;
  m_thread = std::thread(
      [this, devices = std::move(devices), rate, seconds, event] { run(devices, rate, seconds, event); });
  return true;
}

void AlarmStorm::stop() {
  {
    std::lock_guard lock(m_mutex);
    m_stop = true;
  }
  m_wake.notify_all();
  if (m_thread.joinable()) m_thread.join();
  m_running = false;
}

void AlarmStorm::run(std::vector<SimDevice*> devices, int rate, int seconds, int event) {
  struct Point {
    SimDevice* device;
    int channel;
    bool active;
  };
  std::vector<Point> points;
  for (SimDevice* d : devices) {
    const int channels = d->profile().analog + d->profile().digital;
    for (int c = 0; c < channels; ++c) points.push_back({d, c, false});
  }
  if (points.empty()) {
    m_running = false;
    return;
  }
  using Clock = std::chrono::steady_clock;
  const auto begin = Clock::now();
  const long long total = static_cast<long long>(rate) * seconds;
  size_t next = 0;
  for (long long n = 0; n < total; ++n) {
    // Alarm n is due at begin + n / rate: the pace holds even when a send is slow.
    const auto due = begin + std::chrono::microseconds(n * 1000000LL / rate);
    {
      std::unique_lock lock(m_mutex);
      if (m_wake.wait_until(lock, due, [this] { return m_stop; })) break;
    }
    Point& p = points[next];
    next = (next + 1) % points.size();
    p.active = !p.active;
    p.device->pushAlarm(p.channel, event, p.active ? 1 : 0);
    ++m_pushed;
  }
  m_running = false;
}

}  // namespace devicesim
