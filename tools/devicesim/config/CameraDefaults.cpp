#include "config/CameraDefaults.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "config/CapabilityBytes.h"

namespace devicesim::config {
namespace {

// Offsets of the camera parameter record.
constexpr size_t kFlags = 8;
constexpr size_t kIsp = 8;
constexpr size_t kIspBytes = 264;
constexpr size_t kExposure = 16904;
constexpr size_t kExposureBytes = 84;
constexpr size_t kExposureCount = 22280;
constexpr size_t kExposureTable = 22284;
constexpr size_t kNoRedFaceFlag = 22426;
constexpr size_t kLdcFlag = 22427;
constexpr size_t kLdcMinimum = 22428;
constexpr size_t kLdcMaximum = 22430;
constexpr size_t kClearFog = 22456;
constexpr size_t kClearFogBytes = 12;
constexpr size_t kFisheyeMounting = 23224;
constexpr size_t kFisheyeScene = 23228;
constexpr size_t kMotion = 23288;
constexpr size_t kMotionBytes = 1056;
constexpr size_t kColour = 90872;
constexpr size_t kColourBytes = 120;
constexpr size_t kVolumeFlag = 98552;
constexpr size_t kVolume = 98556;
constexpr size_t kVolumeBytes = 40;
constexpr size_t kChannels = 64;

// Exposure times in microseconds, distinct and out of order, so a client
// that lists them unsorted shows it.
constexpr uint32_t kExposureTimes[] = {10000, 40000, 20000, 1000, 5000, 2500};
constexpr int16_t kLdcLow = 0;
constexpr int16_t kLdcHigh = 100;
constexpr int32_t kCeiling = 0;
constexpr int32_t kSceneP360 = 6;

// Day/night modes: full colour, and the first of the others, which a
// camera without the three basic modes holds instead.
constexpr int32_t kFullColour = 1;
constexpr int32_t kIntellMotionDetect = 3;

void exposureEntry(RecordBuilder e, int channel, int32_t dayNight) {
  e.i32(0, channel % 3);   // scene mode
  e.i32(4, dayNight);      // day/night
  e.i32(8, 50);            // AE reference
  e.i32(12, 1);            // auto iris
  e.i32(16, channel % 2);  // backlight
  e.i32(20, 0);            // automatic exposure
  e.i32(24, 1000);         // 1 ms
  e.i32(28, 40000 - 1000 * (channel % 4));
  e.i32(32, 60);  // AGC upper limit
  e.i32(36, 1);   // AGC
  e.i32(48, 1);   // anti-flashing
  e.i32(52, 2);   // slow shutter "Low"
  e.i32(56, 1);   // IR-cut automatic
  e.i32(60, 30);  // day/night threshold
  e.i32(64, 5);   // AE sensitivity
  e.i32(68, 2);   // day NT level
  e.i32(72, 3);   // night NT level
}

void ispEntry(RecordBuilder e, int channel) {
  e.i32(0, 40 + channel % 10);  // wide-dynamic level
  e.i32(4, 1);                  // wide dynamic on
  e.i32(8, 1);                  // video profile
  e.i32(32, 1);                 // picture mode
  e.i32(48, 3);                 // day/night adjustment
  e.i32(52, 50);                // LDC value
}

void colourSection(RecordBuilder s, int startHour, int endHour, int brightness) {
  s.i32(0, 1);
  s.i32(4, startHour);
  s.i32(16, endHour);
  for (size_t at = 28; at <= 44; at += 4) s.i32(at, brightness);
  s.i32(52, 8 | (6 << 8));  // acutance: horizontal 8, vertical 6
  s.i32(56, 1);
}

}  // namespace

void cameraParamDefaults(const DeviceModel& model, int, RecordBuilder& r) {
  // A camera's mode is one its device offers (the record's flags offer the
  // others).
  const int32_t dayNight = model.capability(kCapNoBasicDayNight) ? kIntellMotionDetect : kFullColour;
  for (size_t flag = 0; flag < kFlags; ++flag) r.u8(flag, 1);
  r.i32(kExposureCount, int32_t(std::size(kExposureTimes)));
  for (size_t i = 0; i < std::size(kExposureTimes); ++i)
    r.i32(kExposureTable + 4 * i, int32_t(kExposureTimes[i]));
  r.u8(kNoRedFaceFlag, 1);
  r.u8(kLdcFlag, 1);
  r.u8(kLdcMinimum, uint8_t(kLdcLow));
  r.u8(kLdcMaximum, uint8_t(kLdcHigh));
  r.i32(kFisheyeMounting, kCeiling);
  r.i32(kFisheyeScene, kSceneP360);
  r.u8(kVolumeFlag, 1);
  // Every channel's entries: a client that edits the wrong entry shows.
  for (size_t c = 0; c < kChannels; ++c) {
    const int ch = int(c);
    exposureEntry(r.at(kExposure + kExposureBytes * c), ch, dayNight);
    // Motion day/night marks its channel's motion entry, as a client that
    // saves that mode does.
    if (dayNight == kIntellMotionDetect) r.u8(kMotion + kMotionBytes * c, 1);
    ispEntry(r.at(kIsp + kIspBytes * c), ch);
    RecordBuilder fog = r.at(kClearFog + kClearFogBytes * c);
    fog.u8(0, 1);
    fog.i32(4, 30 + ch % 5);
    // Section 2 by day, section 1 the rest of the day, as a client keeps them.
    colourSection(r.at(kColour + kColourBytes * c), 20, 8, 50);
    colourSection(r.at(kColour + kColourBytes * c + 60), 8, 20, 40 + ch % 10);
    r.at(kVolume + kVolumeBytes * c).i32(32, 70);
    r.at(kVolume + kVolumeBytes * c).i32(36, 70);
  }
}

void cameraVersionDefaults(const DeviceModel& model, int, RecordBuilder& r) {
  constexpr size_t kNameBytes = 64;
  constexpr size_t kEntries = 4096;
  constexpr size_t kEntryBytes = 224;
  constexpr size_t kTextBytes = 64;
  constexpr int kBuild[] = {2019, 3, 5, 0, 9, 7, 2};
  const size_t channels = std::min<size_t>(size_t(std::max(model.channels(), 0)), kChannels);
  for (size_t c = 0; c < channels; ++c) {
    const std::string number = std::to_string(c + 1);
    r.text(kNameBytes * c, kNameBytes, c < model.names.size() ? model.names[c] : "CAM" + number);
    RecordBuilder e = r.at(kEntries + kEntryBytes * c);
    if (model.deviceType != DeviceModel::kCamera)
      e.text(0, kTextBytes, "192.168.1." + std::to_string(100 + c));
    e.text(64, kTextBytes, "V5.00.R02.0005" + number);
    for (size_t i = 0; i < std::size(kBuild); ++i) e.i32(128 + 4 * i, kBuild[i]);
    e.text(160, kTextBytes, "SIMCAM" + std::string(8 - std::min<size_t>(number.size(), 8), '0') + number);
  }
}

}  // namespace devicesim::config
