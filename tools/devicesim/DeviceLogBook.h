// A device's operation log: entries of (type keyword, data text, time) in
// one of the log's seven groups (1 system, 2 configuration, 3 storage, 4
// alarm events, 5 recording, 6 users, 7 files; 0 none of them), added as
// things happen (logins, alarms, reboots, upgrades) or generated in bulk by
// the control command `logs`, and read a page at a time as the SDK's log
// query asks: the entries of the query's group (0: every entry) whose time
// lies in the query's range (a range end whose year is 0 is open), from the
// query's position among them.
//
// Thread-safe; the oldest entries go beyond kMaxEntries.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

#include "vornet/KestoRecords.h"

namespace devicesim {

class DeviceLogBook {
 public:
  // Bound of the log: enough for several pages of generated entries.
  static constexpr size_t kMaxEntries = 20000;

  // Groups of the log, as a query names them.
  enum Group {
    kAnyGroup = 0,
    kSystem = 1,
    kConfig = 2,
    kStorage = 3,
    kAlarm = 4,
    kRecord = 5,
    kUsers = 6,
    kFiles = 7
  };

  void add(const std::string& type, const std::string& data, int64_t time, int group);
  // Adds count entries at first, first + step, ...: keywords of every group
  // a recorder writes, in turn, and data texts that end with the entry's
  // number, so a reader can tell them apart. Returns the entries held.
  size_t fill(int count, int64_t first, int step);
  // The page of at most KESTO_LOG_PAGE_ITEMS entries the query asks for;
  // each item's position is its index among the entries of the range.
  SdkLogResult page(const SdkDateTime& begin, const SdkDateTime& end, int position,
                    int group = kAnyGroup) const;
  size_t size() const;
  void clear();

 private:
  struct Entry {
    std::string type, data;
    int64_t time;
    int group;
  };
  void addLocked(Entry e);

  mutable std::mutex m_mutex;
  std::deque<Entry> m_entries;
};

}  // namespace devicesim
