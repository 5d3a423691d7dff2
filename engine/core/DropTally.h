// The count of entries a bounded queue refused because it was full. Queues
// fed by devices (alarms) are bounded, so a device that floods cannot grow
// the engine's memory without limit; what they drop is counted and logged.
// The log line comes at the first drop and at every doubling of the count,
// so a flood leaves a handful of lines, each with the count so far.
//
// Thread safety: any thread.
#pragma once

#include <atomic>
#include <cstdint>

class DropTally {
 public:
  // name says which queue in the log lines; it must outlive the tally.
  explicit DropTally(const char* name) : m_name(name) {}

  // Counts one refused entry; logs when the count reaches 1, 2, 4, 8 ...
  void drop();
  uint64_t count() const { return m_count.load(); }

 private:
  const char* m_name;
  std::atomic<uint64_t> m_count{0};
};
