// One WS-Discovery answer datagram: the reader must refuse what is malformed
// and every LAN entry made from what it accepts holds terminated texts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "DiscoveryReply.h"
#include "camlex/CamlexSdk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<camlex::DiscoveredDevice> devices;
  const std::string_view datagram(reinterpret_cast<const char*>(data), size);
  // A non-zero result means the datagram was refused, which is a valid outcome, so only accepted
  // answers are checked further.
  if (camlex::readProbeMatches(datagram, "urn:uuid:fuzz", devices) != 0) return 0;
  if (devices.size() > camlex::kMaxMatchesPerAnswer) abort();
  for (const auto& device : devices) {
    // These caps keep one datagram from growing the lists without bound.
    if (device.xaddrs.size() > camlex::kMaxXAddrs || device.scopes.size() > camlex::kMaxScopes) abort();
    CamlexLanEntry entry;
    // A device that cannot be turned into an entry is passed over, and its entry is not looked at.
    if (!camlex::fillLanEntry(device, entry)) continue;
    // strnlen returns the full array size when it finds no zero byte, so equality means an
    // unterminated text. The port must also lie within 1 to 65535.
    if (strnlen(entry.serial, sizeof(entry.serial)) == sizeof(entry.serial) ||
        strnlen(entry.hostName, sizeof(entry.hostName)) == sizeof(entry.hostName) ||
        strnlen(entry.address, sizeof(entry.address)) == sizeof(entry.address) ||
        strnlen(entry.serviceUrl, sizeof(entry.serviceUrl)) == sizeof(entry.serviceUrl) || entry.port <= 0 ||
        entry.port > 65535 || entry.vendor != CAMLEX_VENDOR_ONVIF)
      abort();
  }
  return 0;
}
