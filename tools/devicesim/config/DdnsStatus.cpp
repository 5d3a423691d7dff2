/*
 * Derives a status record from saved settings by scanning the entries in order and stopping at the
 * first usable one.
 */
#include "config/DdnsStatus.h"

#include <algorithm>
#include <cstring>

namespace devicesim::config {

namespace {
constexpr size_t kEntries = 5;
constexpr size_t kEntryBytes = 336;
constexpr size_t kDomainAt = 66;
constexpr size_t kDomainBytes = 64;
constexpr size_t kStatusBytes = 1024;
constexpr size_t kTextBytes = 32;
constexpr size_t kConnectedAt = 32;
}  // namespace

std::vector<uint8_t> ddnsStatusAfter(const std::vector<uint8_t>& settings) {
  std::vector<uint8_t> status(kStatusBytes, 0);
  for (size_t i = 0; i < kEntries; ++i) {
    const size_t at = i * kEntryBytes;
    // An entry that the settings hold only in part is skipped, so the reads below stay inside the
    // buffer.
    if (at + kEntryBytes > settings.size() || settings[at] == 0) continue;
    const auto* domain = reinterpret_cast<const char*>(settings.data() + at + kDomainAt);
    // The length is bounded because a full 64-byte field may have no terminator.
    const size_t length = strnlen(domain, kDomainBytes);
    if (length == 0) continue;
    // At most 31 bytes are copied, so the zero-filled record keeps a terminator before the
    // connected word at 32.
    std::memcpy(status.data(), domain, std::min(length, kTextBytes - 1));
    const int32_t connected = 1;
    std::memcpy(status.data() + kConnectedAt, &connected, sizeof(connected));
    break;
  }
  return status;
}

}  // namespace devicesim::config
