// Which device vendors each decode-channel operation serves. The vendor word
// is the device record's: 0, 8, 9 and 10 are the network SDK's devices, 1 is
// ONVIF, 5 a stream with a dump file of its own, 6 a file-only source and 7 a
// stream that is not decoded.
#pragma once

#include <cstdint>

namespace media {

constexpr int32_t kVendorSdk = 0;
constexpr int32_t kVendorOnvif = 1;
constexpr int32_t kVendorDump = 5;
constexpr int32_t kVendorFileOnly = 6;
constexpr int32_t kVendorUndecoded = 7;

// The device SDK's own devices.
constexpr bool isSdkVendor(int32_t v) { return v == 0 || v == 8 || v == 9 || v == 10; }
// Streams the player decodes.
constexpr bool isPlayerVendor(int32_t v) { return isSdkVendor(v) || v == kVendorOnvif; }
// open, close, capture.
constexpr bool isOpenVendor(int32_t v) { return isPlayerVendor(v) || v == kVendorDump; }
// Files, preview, stop, render status.
constexpr bool isPreviewVendor(int32_t v) { return isOpenVendor(v) || v == kVendorFileOnly; }

}  // namespace media
