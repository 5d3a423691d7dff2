/*
 * Splits a search's time, merges its answers and builds cache keys. merge collects records in a
 * map keyed by MAC or serial, then sorts what is left by address; lanKey picks from the same two
 * texts by vendor. Record texts are read through field, which stops at the array's end if there is
 * no terminator.
 */
#include "facade/LanSearchMerge.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace LanSearchMerge {
namespace {
// "xx:xx:xx:xx:xx:xx"
constexpr size_t kMacTextLength = 17;

template <size_t N>
QByteArray field(const char (&f)[N]) {
  return QByteArray(f, qsizetype(strnlen(f, N)));
}
}  // namespace

SearchTimes splitTime(int timeMs, int kind) {
  const int m = kind == 0 ? 2 : 1;
  // For 5000 ms, kind 0 gives 2500 and 5000 / 2 / 2 = 1250; other kinds give 5000 and 2500.
  return SearchTimes{m == 2 ? timeMs / 2 : timeMs, timeMs / m / 2};
}

bool isSdkVendor(int vendor) {
  return vendor == kVendorSdk || vendor == kVendorSdkB || vendor == kVendorSdkC || vendor == kVendorSdkD;
}

std::vector<Kelm_LanDeviceInfo> merge(const Kelm_LanDeviceInfo* records, int count) {
  std::map<QByteArray, Kelm_LanDeviceInfo> kept;
  for (int i = 0; records && i < count; ++i) {
    const Kelm_LanDeviceInfo& r = records[i];
    const QByteArray mac = field(r.MAC);
    if (mac.size() == qsizetype(kMacTextLength)) {
      auto it = kept.find(mac);
      if (it != kept.end() && isSdkVendor(it->second.Vendor) && r.Vendor == kVendorMacOnly) continue;
      kept[mac] = r;
      continue;
    }
    const QByteArray serial = field(r.SerialNo);
    if (!serial.isEmpty()) kept[serial] = r;
  }
  std::vector<Kelm_LanDeviceInfo> out;
  out.reserve(kept.size());
  for (const auto& [key, r] : kept) out.push_back(r);
  // The map yields key order, so the stable sort leaves records with equal addresses ordered by
  // their MAC or serial.
  std::stable_sort(out.begin(), out.end(), [](const Kelm_LanDeviceInfo& a, const Kelm_LanDeviceInfo& b) {
    return field(a.IPAddress) < field(b.IPAddress);
  });
  return out;
}

QByteArray lanKey(const Kelm_LanDeviceInfo& r) {
  const QByteArray serial = field(r.SerialNo);
  const QByteArray mac = field(r.MAC);
  if (isSdkVendor(r.Vendor)) return serial + '_' + mac;
  if (r.Vendor == kVendorOnvif || r.Vendor == kVendorCloud) return serial + '_' + serial;
  if (r.Vendor == kVendorMacOnly) return mac + '_' + mac;
  return {};
}

}  // namespace LanSearchMerge
