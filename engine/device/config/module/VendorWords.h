// Vendor words of a device record that the configuration module tells
// apart: the device SDK's (0, 8, 9, 10) and vendor 7, whose devices report
// their channel names with their decoder status.
#pragma once

#include <cstdint>

namespace vendor {
constexpr int32_t kVendor7 = 7;
constexpr int32_t kSdkVendor = 0;
inline bool isDeviceSdk(int32_t v) { return v == 0 || v == 8 || v == 9 || v == 10; }
}  // namespace vendor
