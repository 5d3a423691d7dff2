// The rules of a LAN search that do not need a device: how the search time
// is split between the two connections, how the answers are de-duplicated
// and ordered, and the key under which an answer is cached and matched
// against the stored devices. Pure functions; any thread.
#pragma once

#include <QByteArray>
#include <vector>

#include "KelmRecords.h"

namespace LanSearchMerge {

// Vendor words of LAN answers (Kelm_LanDeviceInfo::Vendor).
constexpr int kVendorSdk = 0;
constexpr int kVendorOnvif = 1;
constexpr int kVendorMacOnly = 3;
constexpr int kVendorCloud = 5;
constexpr int kVendorSdkB = 8;
constexpr int kVendorSdkC = 9;
constexpr int kVendorSdkD = 10;
// Search kind whose answers come from the ONVIF connection.
constexpr int kOnvifSearchKind = 2;

struct SearchTimes {
  int sdkMs;    // the device-SDK search
  int onvifMs;  // the ONVIF search
};
// Kind 0 shares the time between the two searches (the SDK gets half);
// other kinds give the SDK the whole time. The ONVIF search gets
// time / m / 2 with m = 2 for kind 0, else 1.
SearchTimes splitTime(int timeMs, int kind);

bool isSdkVendor(int vendor);

// De-duplicates the answers in their order: a record whose MAC text is 17
// characters is keyed by its MAC, and a later record of the same MAC
// replaces the earlier one, except that a vendor-3 record never replaces a
// record of an SDK vendor; other records are keyed by their serial and
// dropped when it is empty. The kept records come back ordered by their IP
// address text (plain text order).
std::vector<Kelm_LanDeviceInfo> merge(const Kelm_LanDeviceInfo* records, int count);

// The cache key "a_b": SDK vendors serial_MAC, vendors 1 and 5
// serial_serial, vendor 3 MAC_MAC; empty for any other vendor.
QByteArray lanKey(const Kelm_LanDeviceInfo& record);

}  // namespace LanSearchMerge
