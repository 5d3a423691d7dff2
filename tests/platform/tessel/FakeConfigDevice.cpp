#include "FakeConfigDevice.h"

#include <algorithm>
#include <cstring>

namespace tesseltest {

namespace {

// Read-only records refuse a write the way the session does: result 0.
constexpr int32_t kReadOnlyResult = 0;
// A device that does not know an ability answers this.
constexpr int32_t kUnknownAbility = -11000;
constexpr int32_t kDeviceOk = 1;

}  // namespace

FakeConfigDevice::FakeConfigDevice(int32_t deviceId) : m_id(deviceId) {
  Tessel_init(&onGet, &onSet, &onAbility, this, deviceId);
}

FakeConfigDevice::~FakeConfigDevice() { Tessel_UnInit(m_id); }

Bytes FakeConfigDevice::record(uint32_t command, int32_t channel) const {
  auto it = records.find({command, channel});
  return it == records.end() ? Bytes{} : it->second;
}

size_t FakeConfigDevice::countCalls(Kind kind, uint32_t command) const {
  return size_t(std::count_if(calls.begin(), calls.end(),
                              [&](const Call& c) { return c.kind == kind && c.command == command; }));
}

std::optional<int32_t> FakeConfigDevice::failure(uint32_t command) const {
  auto it = failures.find(command);
  if (it == failures.end()) return std::nullopt;
  return it->second;
}

int32_t FakeConfigDevice::onGet(uint32_t command, int32_t channel, void* buffer, uint32_t size, void* user,
                                uint32_t* returned) {
  auto* self = static_cast<FakeConfigDevice*>(user);
  self->calls.push_back({Kind::Get, command, channel, size});
  if (auto f = self->failure(command)) return *f;
  // A record never written reads as zeros of the asked size.
  Bytes stored = self->record(command, channel);
  if (stored.empty()) stored.assign(size, 0);
  auto forced = self->answerSizes.find(command);
  const uint32_t answer = forced != self->answerSizes.end() ? forced->second : uint32_t(stored.size());
  stored.resize(std::max<size_t>(stored.size(), answer));
  std::memcpy(buffer, stored.data(), std::min(size, answer));
  if (returned && command < TESSEL_JSON_FIRST) *returned = answer;
  return kDeviceOk;
}

int32_t FakeConfigDevice::onSet(uint32_t command, int32_t channel, const void* buffer, uint32_t size,
                                void* user, uint32_t*) {
  auto* self = static_cast<FakeConfigDevice*>(user);
  self->calls.push_back({Kind::Set, command, channel, size});
  if (auto f = self->failure(command)) return *f;
  auto queued = self->setResults.find(command);
  if (queued != self->setResults.end() && !queued->second.empty()) {
    const int32_t result = queued->second.front();
    queued->second.erase(queued->second.begin());
    if (result <= 0) return result;
  }
  if (command == TESSEL_JSON_TIME) return kReadOnlyResult;
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  self->records[{command, channel}] = Bytes(bytes, bytes + size);
  return kDeviceOk;
}

int32_t FakeConfigDevice::onAbility(uint32_t index, int32_t channel, void* record, uint32_t size, void* user,
                                    uint32_t*) {
  auto* self = static_cast<FakeConfigDevice*>(user);
  self->calls.push_back({Kind::Ability, index, channel, size});
  if (auto f = self->failure(index)) return *f;
  auto* bytes = static_cast<uint8_t*>(record);
  if (index == TESSEL_ABILITY_WHITE_LIGHT_SET) {
    // What is written is what the next read of the light answers.
    self->abilities[{TESSEL_ABILITY_WHITE_LIGHT_GET, channel}] = Bytes(bytes, bytes + size);
    return kDeviceOk;
  }
  auto it = self->abilities.find({index, channel});
  if (it == self->abilities.end()) return kUnknownAbility;
  std::memcpy(bytes, it->second.data(), std::min<size_t>(size, it->second.size()));
  return kDeviceOk;
}

Bytes patternBytes(size_t size, uint32_t variant) {
  Bytes out(size);
  uint32_t x = variant * 2654435761u + 1;
  for (auto& b : out) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    b = uint8_t(x);
  }
  return out;
}

}  // namespace tesseltest
