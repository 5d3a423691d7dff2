// Typed reads a device answers short on purpose, switched by the control
// command `short`: the next reads of a command carry only the first bytes
// of its record, as a device with a smaller or broken record would, so
// tests can see that a client refuses a record it did not get whole. An
// entry for any command (kAnyCommand) cuts JSON answers too, whose text
// then breaks off.
//
// Thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace devicesim {

class ShortAnswers {
 public:
  static constexpr uint32_t kAnyCommand = UINT32_MAX;

  // The next `times` reads of command answer at most `bytes` bytes.
  void add(uint32_t command, size_t bytes, int times);
  void clear();
  // Cuts record when a read of command is due to answer short.
  void apply(uint32_t command, std::vector<uint8_t>& record);
  // Cuts a JSON answer's text when a read of any command is due to answer short.
  void applyToAny(std::vector<uint8_t>& text);

 private:
  struct Entry {
    uint32_t command;
    size_t bytes;
    int times;
  };
  std::mutex m_mutex;
  std::vector<Entry> m_entries;
};

}  // namespace devicesim
