#include "device/login/ReloginQueues.h"

#include <algorithm>
#include <chrono>

void ReloginQueues::eraseLocked(int deviceId) {
  m_now.erase(std::remove(m_now.begin(), m_now.end(), deviceId), m_now.end());
  m_later.erase(std::remove(m_later.begin(), m_later.end(), deviceId), m_later.end());
}

void ReloginQueues::queueNow(int deviceId) {
  {
    std::lock_guard lock(m_mutex);
    eraseLocked(deviceId);
    m_now.push_back(deviceId);
  }
  m_work.notify_all();
}

void ReloginQueues::queueLater(int deviceId) {
  {
    std::lock_guard lock(m_mutex);
    eraseLocked(deviceId);
    m_later.push_back(deviceId);
  }
  m_work.notify_all();
}

void ReloginQueues::remove(int deviceId) {
  std::lock_guard lock(m_mutex);
  eraseLocked(deviceId);
}

ReloginQueues::From ReloginQueues::take(int* deviceId) {
  std::lock_guard lock(m_mutex);
  if (!m_now.empty()) {
    *deviceId = m_now.front();
    m_now.pop_front();
    return From::Immediate;
  }
  if (!m_later.empty()) {
    *deviceId = m_later.front();
    m_later.pop_front();
    return From::Delayed;
  }
  return From::Nothing;
}

bool ReloginQueues::waitForWork(int ms) {
  std::unique_lock lock(m_mutex);
  m_work.wait_for(lock, std::chrono::milliseconds(ms),
                  [this] { return m_woken || !m_now.empty() || !m_later.empty(); });
  m_woken = false;
  return !m_now.empty() || !m_later.empty();
}

void ReloginQueues::wake() {
  {
    std::lock_guard lock(m_mutex);
    m_woken = true;
  }
  m_work.notify_all();
}

std::vector<int> ReloginQueues::immediate() const {
  std::lock_guard lock(m_mutex);
  return {m_now.begin(), m_now.end()};
}

std::vector<int> ReloginQueues::delayed() const {
  std::lock_guard lock(m_mutex);
  return {m_later.begin(), m_later.end()};
}
