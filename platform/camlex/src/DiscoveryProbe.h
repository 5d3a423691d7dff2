// The LAN search: sends a WS-Discovery probe for network video transmitters
// to the discovery target (by default the multicast group on every
// multicast-capable interface, once more after a short pause because UDP may
// lose it) and collects the answers until the time-out, one entry per device.
// Blocking; any thread that is not a GUI thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "DiscoveryReply.h"

namespace camlex {

struct DiscoveryTarget {
  std::string address = "239.255.255.250";
  uint16_t port = 3702;
  std::string interfaceAddress;  // "" = every multicast-capable interface
};

// Devices that answered, at most `capacity`. 0, or a CamlexError when the probe could not be sent.
int discoverDevices(const DiscoveryTarget& target, int timeoutMs, size_t capacity,
                    std::vector<DiscoveredDevice>& out);

}  // namespace camlex
