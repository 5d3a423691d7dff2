#include "device/login/SdkAlarmQueue.h"

#include <QDateTime>
#include <algorithm>
#include <chrono>
#include <cstring>

int64_t SdkAlarmFields::utcSeconds() const {
  const QDate date(year, month, day);
  const QTime time(hour, minute, second);
  if (!date.isValid() || !time.isValid()) return -1;
  return QDateTime(date, time, Qt::LocalTime).toSecsSinceEpoch();
}

bool SdkAlarmFields::read(const SdkAlarmMessage& message, SdkAlarmFields* out) {
  // The eleventh word is not used, so ten words are enough.
  constexpr uint32_t kNeeded = 10 * sizeof(int32_t);
  if (message.length < 0 || uint32_t(message.length) < kNeeded) return false;
  int32_t w[10];
  std::memcpy(w, message.data, sizeof w);
  out->channel = w[0];
  out->event = w[1];
  out->status = w[2];
  out->year = w[3];
  out->month = w[4];
  out->day = w[5];
  out->weekday = w[6];
  out->hour = w[7];
  out->minute = w[8];
  out->second = w[9];
  return true;
}

void SdkAlarmQueue::push(int32_t deviceId, int32_t loginHandle, int32_t alarmType, const void* data,
                         uint32_t length) {
  SdkAlarmMessage entry;
  entry.deviceId = deviceId;
  entry.loginHandle = loginHandle;
  entry.alarmType = alarmType;
  const uint32_t kept = data ? std::min(length, SdkAlarmMessage::kDataSize) : 0;
  if (kept) std::memcpy(entry.data, data, kept);
  entry.length = int32_t(kept);
  {
    std::lock_guard lock(m_mutex);
    if (m_entries.size() >= kMaxEntries) {
      m_drops.drop();
      return;
    }
    m_entries.push_back(entry);
  }
  m_wake.notify_all();
}

bool SdkAlarmQueue::take(SdkAlarmMessage* out) {
  std::lock_guard lock(m_mutex);
  if (m_entries.empty()) return false;
  *out = m_entries.front();
  m_entries.pop_front();
  return true;
}

bool SdkAlarmQueue::waitForEntry(int ms) {
  std::unique_lock lock(m_mutex);
  m_wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_woken || !m_entries.empty(); });
  m_woken = false;
  return !m_entries.empty();
}

void SdkAlarmQueue::wake() {
  {
    std::lock_guard lock(m_mutex);
    m_woken = true;
  }
  m_wake.notify_all();
}

size_t SdkAlarmQueue::size() const {
  std::lock_guard lock(m_mutex);
  return m_entries.size();
}
