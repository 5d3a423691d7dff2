// What the library learns from a device's SOAP answers, after every value has
// been checked (OnvifReplies).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace camlex {

// Bounds of the values a device reports.
inline constexpr size_t kMaxInfoText = 256;   // manufacturer, model, versions, serial
inline constexpr size_t kMaxToken = 64;       // ONVIF ReferenceToken
inline constexpr size_t kMaxName = 256;       // profile and preset names
inline constexpr size_t kMaxUrl = 1024;       // service and stream addresses
inline constexpr size_t kMaxProfiles = 256;   // media profiles of one device
inline constexpr size_t kMaxPresets = 1024;   // PTZ presets of one profile
inline constexpr size_t kMaxServices = 64;    // entries of GetServices
inline constexpr int kMaxPictureSide = 8192;  // pixels
inline constexpr int kMaxRelays = 256;        // relay outputs and digital inputs

struct DeviceInformation {
  std::string manufacturer, model, firmwareVersion, serialNumber, hardwareId;
};

// Service addresses as the device announces them (empty: not offered) and
// the input/output counts.
struct DeviceServices {
  std::string media, ptz, events, imaging, deviceIo;
  int relayOutputs = 0;
  int digitalInputs = 0;
};

struct MediaProfile {
  std::string token;
  std::string name;
  std::string sourceToken;  // video source the profile shows; "" when none
  std::string encoding;     // "H264", "H265", "JPEG" ... as announced
  int width = 0, height = 0;
  int frameRateLimit = 0;  // 0 when not announced
  bool hasPtz = false;
};

struct PtzPreset {
  std::string token;
  std::string name;
};

}  // namespace camlex
