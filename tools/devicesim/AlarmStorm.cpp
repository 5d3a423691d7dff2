/*
 * Paces alarms from a worker thread. start() checks its arguments, ends any running storm and
 * launches run(), which works out each alarm's point and status from its index alone. stop() sets
 * m_stop under the mutex, wakes the pacing wait and joins the thread, so no push is still under
 * way when it returns.
 */
#include "AlarmStorm.h"

#include <algorithm>
#include <chrono>

#include "SimDevice.h"

namespace devicesim {

AlarmStorm::~AlarmStorm() { stop(); }

bool AlarmStorm::start(std::vector<Point> points, int rate, long long alarms) {
  if (points.empty() || rate < 1 || rate > kMaxRate || alarms < 1 || alarms > kMaxAlarms) return false;
  stop();
  {
    std::lock_guard lock(m_mutex);
    m_stop = false;
  }
  m_pushed = 0;
  m_running = true;
  m_thread = std::thread([this, points = std::move(points), rate, alarms] { run(points, rate, alarms); });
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

void AlarmStorm::run(std::vector<Point> points, int rate, long long alarms) {
  using Clock = std::chrono::steady_clock;
  const auto begin = Clock::now();
  const long long pointCount = static_cast<long long>(points.size());
  const long long pairs = (alarms + 1) / 2;
  for (long long n = 0; n < alarms; ++n) {
    // Alarm n is due at begin + n / rate: the pace holds even when a send is slow.
    const auto due = begin + std::chrono::microseconds(n * 1000000LL / rate);
    {
      std::unique_lock lock(m_mutex);
      // The predicate is checked even when the due time has passed, so a storm that lags still
      // stops.
      if (m_wake.wait_until(lock, due, [this] { return m_stop; })) break;
    }
    // Round r holds 2k alarms: k starts, then the same k points' ends.
    const long long round = n / (2 * pointCount);
    // With 3 points and 7 alarms there are 4 pairs: round 0 takes alarms 0 to 5, and round 1 has k
    // = 1, so alarm 6 starts point 0 and nothing ends it.
    const long long k = std::min(pointCount, pairs - round * pointCount);
    const long long offset = n - round * 2 * pointCount;
    const bool starting = offset < k;
    const Point& p = points[size_t(starting ? offset : offset - k)];
    p.device->pushAlarm(p.channel, p.event,
                        starting ? SimDevice::alarmStartStatus(p.event) : SimDevice::alarmEndStatus(p.event));
    ++m_pushed;
  }
  m_running = false;
}

}  // namespace devicesim
