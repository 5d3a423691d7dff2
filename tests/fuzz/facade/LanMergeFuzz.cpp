// LAN search answers come from devices on the network: any bytes in any
// field. The merge and the cache key must read only inside each record's
// fields, keep at most what came in, and order what they keep.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "facade/LanSearchMerge.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const size_t n = size / sizeof(Kelm_LanDeviceInfo);
  std::vector<Kelm_LanDeviceInfo> records(n);
  if (n) std::memcpy(records.data(), data, n * sizeof(Kelm_LanDeviceInfo));
  const auto kept = LanSearchMerge::merge(records.data(), int(n));
  if (kept.size() > n) std::abort();
  for (size_t i = 0; i < kept.size(); ++i) {
    (void)LanSearchMerge::lanKey(kept[i]);
    if (i > 0 && strncmp(kept[i - 1].IPAddress, kept[i].IPAddress, sizeof kept[i].IPAddress) > 0)
      std::abort();
  }
  return 0;
}
