/*
 * Holds a bounded log in the order entries were added, not sorted by time. Single and generated
 * entries both go through addLocked, which enforces the bound, and page filters by time and group
 * before it counts positions. Public methods take m_mutex, and device times are converted to and
 * from seconds in local time.
 */
#include "DeviceLogBook.h"

#include <array>
#include <ctime>
#include <limits>
#include <string_view>

#include "kelmbase/LocalTime.h"
#include "vornet/JsonText.h"

namespace devicesim {

namespace {

// The views point at string literals, so they stay valid for the whole run.
struct Sample {
  std::string_view type, data;
  int group;
};
// What a recorder writes into its log, one of each kind in turn: every
// group has its entries.
constexpr std::array<Sample, 10> kSamples{{
    {"LogIn", "admin,entry", DeviceLogBook::kUsers},
    {"EventStart", "MotionDetect,entry", DeviceLogBook::kAlarm},
    {"EventStop", "MotionDetect,entry", DeviceLogBook::kAlarm},
    {"SaveConfig", "Encode:entry", DeviceLogBook::kConfig},
    {"Record", "Manual,entry", DeviceLogBook::kRecord},
    {"FileAccess", "PlayBack,entry", DeviceLogBook::kFiles},
    {"SetTime", "entry", DeviceLogBook::kSystem},
    {"Logout", "admin,entry", DeviceLogBook::kUsers},
    {"Reboot", "entry", DeviceLogBook::kSystem},
    {"DiskChanged", "entry", DeviceLogBook::kStorage},
}};

// Seconds of a device time in local time; open (the given bound) for year 0.
int64_t secondsOf(const SdkDateTime& t, int64_t open) {
  if (t.year == 0) return open;
  return int64_t(kelmbase::localSeconds({t.year, t.month, t.day, t.hour, t.minute, t.second}));
}

// Inverse of secondsOf. tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and
// 1.
SdkDateTime deviceTime(int64_t seconds) {
  const std::time_t when = std::time_t(seconds);
  std::tm t{};
  localtime_r(&when, &t);
  return SdkDateTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_wday, t.tm_hour, t.tm_min, t.tm_sec, 0};
}

}  // namespace

// The caller must hold m_mutex, which is not recursive. Dropping the oldest before adding keeps
// the size from ever passing kMaxEntries.
void DeviceLogBook::addLocked(Entry e) {
  if (m_entries.size() >= kMaxEntries) m_entries.pop_front();
  m_entries.push_back(std::move(e));
}

void DeviceLogBook::add(const std::string& type, const std::string& data, int64_t time, int group) {
  std::lock_guard lock(m_mutex);
  addLocked(Entry{type, data, time, group});
}

size_t DeviceLogBook::fill(int count, int64_t first, int step) {
  std::lock_guard lock(m_mutex);
  for (int i = 0; i < count; ++i) {
    // Entry 10 starts the ten samples again. fill(3, 1000, 60) adds LogIn at 1000, EventStart at
    // 1060 and EventStop at 1120.
    const Sample& s = kSamples[size_t(i) % kSamples.size()];
    addLocked(Entry{std::string(s.type), std::string(s.data) + " " + std::to_string(i),
                    first + int64_t(i) * step, s.group});
  }
  return m_entries.size();
}

SdkLogResult DeviceLogBook::page(const SdkDateTime& begin, const SdkDateTime& end, int position,
                                 int group) const {
  // An open end becomes the smallest or largest int64, so one comparison serves both cases; both
  // ends are inclusive.
  const int64_t from = secondsOf(begin, std::numeric_limits<int64_t>::min());
  const int64_t to = secondsOf(end, std::numeric_limits<int64_t>::max());
  SdkLogResult result{};
  std::lock_guard lock(m_mutex);
  int index = 0;
  for (const Entry& e : m_entries) {
    if (e.time < from || e.time > to) continue;
    if (group != kAnyGroup && e.group != group) continue;
    // index counts matching entries only and rises even for those skipped. With position 100 the
    // first 100 matches pass by, and the next is stored with index - 1, which is 100.
    if (index++ < position) continue;
    SdkLogItem& item = result.items[result.count++];
    vornet::copyText(item.type, sizeof(item.type), e.type);
    vornet::copyText(item.data, sizeof(item.data), e.data);
    item.time = deviceTime(e.time);
    item.position = index - 1;
    // Keeps count from passing a full page; a shorter page means that no further entry matched.
    if (result.count == KESTO_LOG_PAGE_ITEMS) break;
  }
  return result;
}

size_t DeviceLogBook::size() const {
  std::lock_guard lock(m_mutex);
  return m_entries.size();
}

void DeviceLogBook::clear() {
  std::lock_guard lock(m_mutex);
  m_entries.clear();
}

}  // namespace devicesim
