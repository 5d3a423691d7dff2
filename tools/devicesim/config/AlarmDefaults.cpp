#include "config/AlarmDefaults.h"

#include <algorithm>
#include <iterator>

#include "config/CapabilityBytes.h"

namespace devicesim::config {
namespace {

// Offsets of the linkage block.
constexpr size_t kFlags = 128;  // channel and output flags of each kind
constexpr size_t kRecordChannels = 0;
constexpr size_t kRecordDelay = 128;
constexpr size_t kTourChannels = 132;
constexpr size_t kSnapChannels = 260;
constexpr size_t kOutputs = 388;
constexpr size_t kInterval = 644;
constexpr size_t kOutputDelay = 648;
constexpr size_t kPtzTable = 652;
constexpr size_t kPtzEntries = 64;
constexpr size_t kWeek = 1164;
constexpr size_t kDayBytes = 168;
constexpr size_t kSectionBytes = 28;
constexpr size_t kSections = 6;
constexpr size_t kSwitchesOn[] = {2340, 2341, 2342, 2343, 2344, 2346, 2352};
constexpr size_t kSoundType = 2552;

// Offsets of the video loss record.
constexpr size_t kSupportPhoneReport = 0;
constexpr size_t kSupportRecord = 1;
constexpr size_t kSupportSnapshot = 2;
constexpr size_t kSupportFtp = 3;
constexpr size_t kSupportPtz = 4;
constexpr size_t kSupportWriteLog = 5;
constexpr size_t kAnalog = 8;
constexpr size_t kDigital = 12;
constexpr size_t kAlarmOutputs = 16;
constexpr size_t kEnable = 20;
constexpr size_t kLinkage = 24;
// The camera masking record: the same header, a sensitivity, then the block.
constexpr size_t kMaskingSensitivity = 24;
constexpr size_t kMaskingLinkage = 28;

// Offsets of the abnormal events record: the header's offer bytes, then
// one entry per event (enable byte, linkage block after it).
constexpr size_t kAbnormalOffers[] = {0, 1, 2, 5, 6, 7, 8, 9, 10, 11};
constexpr size_t kAbnormalEntries[] = {16, 2580, 7740, 10304};  // linkage at +4
constexpr size_t kStorageLack = 5156;                           // limit at +4, linkage at +8
constexpr size_t kAutoReboot = 2580 + 2564;

// Offsets of the alarm output record.
constexpr size_t kAlarmOutCount = 12;
constexpr size_t kAlarmOutEntries = 16;
constexpr size_t kAlarmOutEntryBytes = 8;
constexpr int kAlarmOutShown = 8;  // what a client shows; a larger count is a device of its own

// Offsets of the alarm input record: offer bytes, counts, then 65 entries
// (enable byte, contact type, linkage block).
constexpr size_t kInOffers[] = {0, 2, 3, 4, 5, 11};
constexpr size_t kInSupportPtz = 8;
constexpr size_t kInSupportRecord = 9;
constexpr size_t kInSupportSnapshot = 10;
constexpr size_t kInLocal = 12;
constexpr size_t kInDigital = 16;
constexpr size_t kInAnalog = 20;
constexpr size_t kInOutputs = 24;
constexpr size_t kInEntries = 28;
constexpr size_t kInEntryBytes = 2568;
constexpr int kInCameraEntries = 64;
constexpr int kInLocalEntry = 64;
constexpr size_t kInSensorType = 4;
constexpr size_t kInLinkage = 8;

// Offsets of the human detection record: the shared header, then entries
// (enable byte, wandering time, sensitivity, linkage block).
constexpr size_t kHumanEntries = 20;
constexpr size_t kHumanEntryBytes = 2572;
constexpr int kHumanEntryCount = 64;
constexpr size_t kHumanWandering = 4;
constexpr size_t kHumanSensitivity = 8;
constexpr size_t kHumanLinkage = 12;
constexpr size_t kFaceMotionLinkage = 72;

// Offsets of the motion alarm record: the front block, the per-channel
// arrays, the sound list.
constexpr size_t kMotionOffers = 11;  // bytes 0-10; byte 8 (rules) left 0: the region grid
constexpr size_t kMotionHumanoidRule = 8;
constexpr size_t kMotionChannels = 12;
constexpr size_t kMotionChannels2 = 16;
constexpr size_t kMotionOutputs = 20;
constexpr size_t kMotionRows = 24;
constexpr size_t kMotionCols = 28;
constexpr size_t kMotionEnable = 32;
constexpr size_t kMotionSensitivity = 36;
constexpr size_t kMotionMask = 40;
constexpr size_t kMotionLinkage = 168;
constexpr size_t kMotionRegionValid = 2728;
constexpr int kMotionGridRows = 18;
constexpr int kMotionGridCols = 22;
constexpr int kMotionEntries = 64;
constexpr size_t kMotionRules = 2732;
constexpr size_t kMotionRuleBytes = 1056;
constexpr size_t kMotionRuleAbilities = 70316;
constexpr size_t kMotionRuleAbilityBytes = 36;
constexpr size_t kMotionChannelAbilities = 72620;
constexpr size_t kMotionChannelAbilityBytes = 3;
constexpr size_t kMotionFaces = 72812;
constexpr size_t kMotionFaceBytes = 2612;
constexpr size_t kMotionFaceLinkage = 52;
constexpr size_t kMotionSoundCount = 239980;
constexpr size_t kMotionSounds = 239984;
constexpr size_t kMotionSoundBytes = 156;
constexpr size_t kMotionSoundNameBytes = 152;
struct MotionSound {
  int32_t id;
  const char* name;
};
// Id 1 is the sound the linkage defaults play.
constexpr MotionSound kMotionSoundList[] = {{1, "Alarm"}, {2, "Doorbell"}, {550, "Custom Voice"}};
constexpr size_t kAlarmSound = 2349;
constexpr size_t kAlarmLights = 2354;

}  // namespace

void linkageDefaults(const DeviceModel& model, RecordBuilder& b) {
  const size_t shown = size_t(std::clamp(model.channels(), 0, int(kFlags)));
  for (size_t k = 0; k < shown; ++k) {
    b.u8(kRecordChannels + k, k % 2 == 0);
    b.u8(kTourChannels + k, k == 0);
    b.u8(kSnapChannels + k, k % 3 == 0);
  }
  for (size_t k = 0; k < size_t(std::clamp(model.alarmOut, 0, int(kFlags))); ++k) b.u8(kOutputs + k, 1);
  b.i32(kRecordDelay, 30);
  b.i32(kInterval, 5);
  b.i32(kOutputDelay, 60);
  for (size_t k = 0; k < std::min(shown, kPtzEntries); ++k) {
    b.i32(kPtzTable + 8 * k, int32_t(k % 4));      // operation
    b.i32(kPtzTable + 8 * k + 4, int32_t(k + 1));  // number
  }
  // Armed on weekdays 08:00-18:00; the other sections disabled, whole day.
  for (size_t day = 0; day < 7; ++day) {
    for (size_t s = 0; s < kSections; ++s) {
      const size_t at = kWeek + day * kDayBytes + s * kSectionBytes;
      const bool armed = s == 0 && day >= 1 && day <= 5;
      b.i32(at, armed ? 1 : 0);
      b.i32(at + 4, armed ? 8 : 0);
      b.i32(at + 16, armed ? 18 : 24);
    }
  }
  for (size_t at : kSwitchesOn) b.u8(at, 1);
  b.i32(kSoundType, 1);
}

namespace {

// The offer bytes and counts every per-channel alarm record opens with.
void channelAlarmHeader(const DeviceModel& model, RecordBuilder& r) {
  // What the device offers follows its capabilities: recording needs storage.
  r.u8(kSupportPhoneReport, 1);
  r.u8(kSupportRecord, model.capability(kCapNoStorage) == 0);
  r.u8(kSupportSnapshot, model.capability(kCapSnapshot) != 0);
  r.u8(kSupportFtp, 1);
  r.u8(kSupportPtz, model.capability(kCapPtz) != 0);
  r.u8(kSupportWriteLog, 1);
  r.i32(kAnalog, model.analog);
  r.i32(kDigital, model.digital);
  r.i32(kAlarmOutputs, model.alarmOut);
}

}  // namespace

void channelAlarmDefaults(const DeviceModel& model, RecordBuilder& r, size_t linkageAt) {
  channelAlarmHeader(model, r);
  r.u8(kEnable, 1);
  RecordBuilder linkage = r.at(linkageAt);
  linkageDefaults(model, linkage);
}

void humanDefaults(const DeviceModel& model, int, RecordBuilder& r) {
  // The header of the channel alarm records; each entry has its own enable byte.
  channelAlarmHeader(model, r);
  for (int k = 0; k < std::clamp(model.channels(), 0, kHumanEntryCount); ++k) {
    const size_t at = kHumanEntries + kHumanEntryBytes * size_t(k);
    r.u8(at, 1);
    r.i32(at + kHumanWandering, 10 + k % 40);
    r.i32(at + kHumanSensitivity, 1 + k % 6);
    RecordBuilder linkage = r.at(at + kHumanLinkage);
    linkageDefaults(model, linkage);
    linkage.u8(kAlarmSound, 1);
    linkage.u8(kAlarmLights, 1);
  }
}

void faceMotionDefaults(const DeviceModel& model, int, RecordBuilder& r) {
  // Of the header's offer bytes only phone report, PTZ and write log mean
  // anything here; the others are bytes a client carries.
  channelAlarmDefaults(model, r, kFaceMotionLinkage);
}

void motionDefaults(const DeviceModel& model, int, RecordBuilder& r) {
  for (size_t at = 0; at < kMotionOffers; ++at) r.u8(at, at != kMotionHumanoidRule);
  r.u8(kSupportRecord, model.capability(kCapNoStorage) == 0);
  r.u8(kSupportSnapshot, model.capability(kCapSnapshot) != 0);
  r.u8(kSupportPtz, model.capability(kCapPtz) != 0);
  r.i32(kMotionChannels, model.analog);
  r.i32(kMotionChannels2, model.digital);
  r.i32(kMotionOutputs, model.alarmOut);
  r.i32(kMotionRows, kMotionGridRows);
  r.i32(kMotionCols, kMotionGridCols);
  r.u8(kMotionEnable, 1);
  r.i32(kMotionSensitivity, 4);
  // The middle of the picture watched: rows 4-13, columns 5-16.
  for (int row = 4; row < 14; ++row) r.i32(kMotionMask + 4 * size_t(row), int32_t(((1u << 12) - 1) << 5));
  RecordBuilder linkage = r.at(kMotionLinkage);
  linkageDefaults(model, linkage);
  r.u8(kMotionRegionValid, 1);
  for (int c = 0; c < std::clamp(model.channels(), 0, kMotionEntries); ++c) {
    const size_t rule = kMotionRules + kMotionRuleBytes * size_t(c);
    r.u8(rule, 1);
    r.i32(rule + 4, 1);  // show traces
    r.i32(rule + 8, 1);  // show the rule
    r.u8(rule + 20, 1);  // a rule is set: a cordon across the middle
    // Points are int16 pairs: from (4096, 0) to (4096, 8000).
    r.u8(rule + 29, 0x10);
    r.u8(rule + 33, 0x10);
    r.u8(rule + 34, 0x40);
    r.u8(rule + 35, 0x1f);
    const size_t ability = kMotionRuleAbilities + kMotionRuleAbilityBytes * size_t(c);
    for (size_t at : {size_t(0), size_t(1), size_t(3), size_t(4)}) r.u8(ability + at, 1);
    const size_t channelAbility = kMotionChannelAbilities + kMotionChannelAbilityBytes * size_t(c);
    r.u8(channelAbility, 1);      // humanoid detection
    r.u8(channelAbility + 1, 1);  // an alarm light
    const size_t face = kMotionFaces + kMotionFaceBytes * size_t(c);
    r.u8(face, 1);
    RecordBuilder faceLinkage = r.at(face + kMotionFaceLinkage);
    linkageDefaults(model, faceLinkage);
  }
  r.i32(kMotionSoundCount, int32_t(std::size(kMotionSoundList)));
  for (size_t i = 0; i < std::size(kMotionSoundList); ++i) {
    const size_t at = kMotionSounds + kMotionSoundBytes * i;
    r.i32(at, kMotionSoundList[i].id);
    r.text(at + 4, kMotionSoundNameBytes, kMotionSoundList[i].name);
  }
}

void videoLossDefaults(const DeviceModel& model, int, RecordBuilder& r) {
  channelAlarmDefaults(model, r, kLinkage);
}

void maskingDefaults(const DeviceModel& model, int, RecordBuilder& r) {
  channelAlarmDefaults(model, r, kMaskingLinkage);
  r.i32(kMaskingSensitivity, 4);
}

void abnormalDefaults(const DeviceModel& model, int, RecordBuilder& r) {
  // Every event and action offered, the record channels of Network Abort too.
  for (size_t at : kAbnormalOffers) r.u8(at, 1);
  for (size_t at : kAbnormalEntries) {
    r.u8(at, 1);
    RecordBuilder linkage = r.at(at + 4);
    linkageDefaults(model, linkage);
  }
  r.u8(kStorageLack, 1);
  r.i32(kStorageLack + 4, 20);
  RecordBuilder lack = r.at(kStorageLack + 8);
  linkageDefaults(model, lack);
  r.u8(kAutoReboot, 1);
}

void alarmInDefaults(const DeviceModel& model, int, RecordBuilder& r) {
  for (size_t at : kInOffers) r.u8(at, 1);
  r.u8(kInSupportPtz, model.capability(kCapPtz) != 0);
  r.u8(kInSupportRecord, model.capability(kCapNoStorage) == 0);
  r.u8(kInSupportSnapshot, model.capability(kCapSnapshot) != 0);
  r.i32(kInLocal, model.alarmIn);
  r.i32(kInDigital, model.digital);
  r.i32(kInAnalog, model.analog);
  r.i32(kInOutputs, model.alarmOut);
  // Contact types alternate; the local input is normally open.
  auto entry = [&](int k, int sensor) {
    const size_t at = kInEntries + kInEntryBytes * size_t(k);
    r.u8(at, 1);
    r.i32(at + kInSensorType, sensor);
    RecordBuilder linkage = r.at(at + kInLinkage);
    linkageDefaults(model, linkage);
  };
  for (int k = 0; k < std::clamp(model.digital, 0, kInCameraEntries); ++k) entry(k, k % 2);
  entry(kInLocalEntry, 1);
}

void alarmOutDefaults(const DeviceModel& model, int, RecordBuilder& r) {
  // The outputs the record describes, modes cycling Auto, Manual, Closed;
  // every output reported idle.
  const int outputs = std::clamp(model.alarmOut, 0, kAlarmOutShown);
  r.i32(kAlarmOutCount, outputs);
  for (int k = 0; k < outputs; ++k) {
    r.i32(kAlarmOutEntries + kAlarmOutEntryBytes * size_t(k), k % 3);
    r.i32(kAlarmOutEntries + kAlarmOutEntryBytes * size_t(k) + 4, 0);
  }
}

}  // namespace devicesim::config
