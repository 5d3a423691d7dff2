// The DDNS client's status after an apply of the settings (five entries of
// 336 bytes: the switch at 0, the domain at 66): connected with the first
// switched-on entry that names a domain, that domain as its text; else not
// connected. The status record is the device's 1,024 bytes, of which the
// client reads the text (32 bytes) and the connected word after it.
// Pure; any thread.
#pragma once

#include <cstdint>
#include <vector>

namespace devicesim::config {

std::vector<uint8_t> ddnsStatusAfter(const std::vector<uint8_t>& settings);

}  // namespace devicesim::config
