// The alarm queue of the login module: the device SDK's alarm messages, put
// in on the SDK's callback threads and taken out, oldest first, by the
// module's alarm worker, which posts each one to the application side.
//
// An entry keeps at most kDataSize bytes of a message's data; a longer
// message is cut (its fields of interest lie in the first 44 bytes). The
// queue holds at most kMaxEntries: devices feed it, so a flood beyond that
// is dropped and counted instead of growing memory without bound.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

#include "core/DropTally.h"

struct SdkAlarmMessage {
  static constexpr uint32_t kDataSize = 256;
  int32_t deviceId = 0;
  int32_t loginHandle = 0;
  int32_t alarmType = 0;
  uint8_t data[kDataSize] = {};
  int32_t length = 0;  // bytes of data kept
};

// The fields of an alarm message's data: eleven 32-bit words.
struct SdkAlarmFields {
  static constexpr uint32_t kWords = 11;
  int32_t channel = 0, event = 0, status = 0;
  int32_t year = 0, month = 0, day = 0, weekday = 0, hour = 0, minute = 0, second = 0;
  // Seconds since 1970-01-01 00:00 UTC of the device's local date and time;
  // -1 when the device sent no valid date.
  int64_t utcSeconds() const;
  // Reads the words; false when the data is too short to hold them.
  static bool read(const SdkAlarmMessage& message, SdkAlarmFields* out);
};

class SdkAlarmQueue {
 public:
  // About 1 MiB of entries: minutes of alarms from a large site whose worker
  // is slowed, far more than a working site ever has waiting.
  static constexpr size_t kMaxEntries = 4096;

  // Copies min(length, kDataSize) bytes; any thread. A full queue drops the
  // message (counted, see dropped()).
  void push(int32_t deviceId, int32_t loginHandle, int32_t alarmType, const void* data, uint32_t length);
  // Takes the oldest entry; false when the queue is empty.
  bool take(SdkAlarmMessage* out);
  // Waits up to ms for an entry (or wake()); true when there is one.
  bool waitForEntry(int ms);
  void wake();
  size_t size() const;
  uint64_t dropped() const { return m_drops.count(); }

 private:
  mutable std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<SdkAlarmMessage> m_entries;
  bool m_woken = false;
  DropTally m_drops{"the SDK alarm queue"};
};
