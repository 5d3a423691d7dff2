// WS-Discovery answers: reads a ProbeMatches datagram (untrusted, bounded
// like every reply) and turns a match into the library's LAN entry. Pure
// functions; any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "camlex/CamlexRecords.h"

namespace camlex {

struct DiscoveredDevice {
  std::string endpoint;             // EndpointReference address, e.g. "urn:uuid:..."
  std::vector<std::string> xaddrs;  // service addresses
  std::vector<std::string> scopes;  // scope URIs
};

inline constexpr size_t kMaxDatagramBytes = 64 * 1024;
inline constexpr size_t kMaxMatchesPerAnswer = 16;
inline constexpr size_t kMaxXAddrs = 8;
inline constexpr size_t kMaxScopes = 64;

// The matches of a ProbeMatches answer to the probe with the message id.
// 0, or CAMLEX_ERR_BAD_REPLY for anything malformed, unrelated or over a bound.
int readProbeMatches(std::string_view datagram, std::string_view messageId,
                     std::vector<DiscoveredDevice>& out);

// The LAN entry of a device; false when it announces no usable IPv4 device service.
bool fillLanEntry(const DiscoveredDevice& device, CamlexLanEntry& entry);

// The probe datagram for a message id ("urn:uuid:...").
std::string probeMessage(const std::string& messageId);

}  // namespace camlex
