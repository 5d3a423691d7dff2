// Plain records of the alarm-link store (CAlarmLinkConfig), copied by value,
// and the store's own numbering of the four alarm kinds.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// The alarm-link store's kind codes; each is written as its element name.
namespace AlarmLinkKindCode {
constexpr int16_t kAlarmSensor = 0;  // external alarm input, "AlarmSensor"
constexpr int16_t kMotion = 1;       // motion detection, "MotionDetecet"
constexpr int16_t kVideoBlind = 2;   // video blind, "VideoShelter"
constexpr int16_t kVideoLoss = 3;    // video loss, "VideoLost"
constexpr int kCount = 4;

// The element name of a kind code; null for a code outside 0-3.
const char* elementName(int code);
// Kind codes in the order in which the file lists (and is read for) them.
constexpr std::array<int16_t, kCount> kFileOrder = {kMotion, kVideoLoss, kAlarmSensor, kVideoBlind};
}  // namespace AlarmLinkKindCode

// One link policy: a further channel shown when the alarm arrives. Policies
// are matched on DevID and Channel.
struct AlarmLinkPolicy {
  uint32_t DevID = 0;
  int16_t Channel = 0;
  int16_t Prepoint = 0;
  int16_t window = 0;
  int32_t stayTime = 0;
  uint32_t Decoder = 0;
  int16_t DecoderChanner = 0;

  bool operator==(const AlarmLinkPolicy&) const = default;
};

// The global setting of one alarm kind.
struct AlarmSetItem {
  static constexpr size_t kSoundPathBytes = 255;

  int16_t kind = 0;
  int16_t Enable = 0;
  int16_t Sound = 0;
  std::string SoundPath;  // UTF-8, at most kSoundPathBytes bytes
  int16_t Capture = 0;

  bool operator==(const AlarmSetItem&) const = default;
};
