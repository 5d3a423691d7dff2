// A device as the configuration library sees it through a session's three
// callbacks: one blob per command and channel, one record per ability and
// channel, a log of every call, and injectable failures.
//
// Registers itself with Tessel_init on construction and unregisters on
// destruction. The callbacks run on the thread of the library operation; a
// test drives one operation at a time, so the fake needs no lock.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "tessel/TesselApi.h"

namespace tesseltest {

using Bytes = std::vector<uint8_t>;

class FakeConfigDevice {
 public:
  enum class Kind { Get, Set, Ability };
  struct Call {
    Kind kind;
    uint32_t command;  // command or ability index
    int32_t channel;
    uint32_t size;
  };

  explicit FakeConfigDevice(int32_t deviceId);
  ~FakeConfigDevice();
  FakeConfigDevice(const FakeConfigDevice&) = delete;
  FakeConfigDevice& operator=(const FakeConfigDevice&) = delete;

  int32_t id() const { return m_id; }

  // Typed and JSON-built records the device holds.
  std::map<std::pair<uint32_t, int32_t>, Bytes> records;
  // Ability records by (index, channel); a missing one fails the read.
  std::map<std::pair<uint32_t, int32_t>, Bytes> abilities;
  // Every call, in order.
  std::vector<Call> calls;
  // Result of every call for a command (or ability index) instead of serving it.
  std::map<uint32_t, int32_t> failures;
  // The answers of the next writes of a command, one each in order: a code
  // of 0 or below refuses the write, a positive one serves it.
  std::map<uint32_t, std::vector<int32_t>> setResults;
  // Byte count a typed get reports for a command instead of the record's.
  std::map<uint32_t, uint32_t> answerSizes;

  Bytes record(uint32_t command, int32_t channel = -1) const;
  size_t countCalls(Kind kind, uint32_t command) const;

 private:
  static int32_t onGet(uint32_t command, int32_t channel, void* buffer, uint32_t size, void* user,
                       uint32_t* returned);
  static int32_t onSet(uint32_t command, int32_t channel, const void* buffer, uint32_t size, void* user,
                       uint32_t* reserved);
  static int32_t onAbility(uint32_t index, int32_t channel, void* record, uint32_t size, void* user,
                           uint32_t* reserved);

  std::optional<int32_t> failure(uint32_t command) const;

  int32_t m_id;
};

// Deterministic filler bytes, different for every variant.
Bytes patternBytes(size_t size, uint32_t variant);

}  // namespace tesseltest
