#include "config/IntelligentDefaults.h"

#include "config/AlarmDefaults.h"
#include "config/CapabilityBytes.h"

namespace devicesim::config {
namespace {

// Offsets of the video analysis record.
constexpr size_t kOfferPhoneReport = 0;
constexpr size_t kOfferSnapshot = 1;
constexpr size_t kOfferPtz = 3;
constexpr size_t kOfferWriteLog = 4;
constexpr size_t kAnalog = 8;
constexpr size_t kDigital = 12;
constexpr size_t kAlarmOutputs = 16;
constexpr size_t kPeaOffered = 20;  // one byte per channel
constexpr size_t kOscOffered = 152;
constexpr size_t kOscKinds = 280;
constexpr size_t kAvdOffered = 284;
constexpr int kChannelBytes = 128;
constexpr size_t kEnable = 696;
constexpr size_t kAlgorithm = 700;
constexpr size_t kLinkage = 704;
constexpr size_t kPeaRule = 3264;
constexpr size_t kOscRule = 3532;
constexpr size_t kAvdRule = 5776;

// A rule's first words: show traces, display the rule.
void ruleShown(RecordBuilder& rule) {
  rule.i32(0, 1);
  rule.i32(4, 1);
}

// The perimeter rule: a cordon line across the picture, crossing refused
// one way.
void peaRule(RecordBuilder r) {
  ruleShown(r);
  r.i32(84, 1);       // a cordon line
  r.i32(88 + 12, 1);  // its first entry on
  r.i32(88 + 16, 0);  // one way
  const int16_t points[] = {1024, 4096, 7168, 4096};
  for (size_t i = 0; i < 4; ++i) {
    r.u8(88 + 24 + 2 * i, uint8_t(points[i] & 0xFF));
    r.u8(88 + 24 + 2 * i + 1, uint8_t(points[i] >> 8));
  }
}

// The object rule: goods left standing, in a square of the picture.
void oscRule(RecordBuilder r) {
  ruleShown(r);
  r.i32(12, 1);
  const int16_t square[] = {2048, 2048, 6144, 2048, 6144, 6144, 2048, 6144};
  r.i32(16 + 28 + 4, 4);
  for (size_t i = 0; i < 8; ++i) {
    r.u8(16 + 28 + 8 + 2 * i, uint8_t(square[i] & 0xFF));
    r.u8(16 + 28 + 8 + 2 * i + 1, uint8_t(square[i] >> 8));
  }
}

// The blur detection record.
constexpr size_t kBlurLevel = 24;
constexpr size_t kBlurFrequency = 28;
constexpr size_t kBlurLinkage = 32;

// The face and plate detection records.
constexpr size_t kFaceArea = 24;
constexpr size_t kFaceLinkage = 40;
constexpr size_t kPlateInfo = 24;
constexpr size_t kPlateLinkage = 180;

// The parking record.
constexpr size_t kParkingEntries = 64;
constexpr size_t kParkingEntryBytes = 144;
constexpr size_t kParkingParams = 4;
constexpr int kProvinces = 36;
constexpr int kCities = 26;

}  // namespace

void blurDefaults(const DeviceModel& model, int, RecordBuilder& r) {
  channelAlarmDefaults(model, r, kBlurLinkage);
  r.i32(kBlurLevel, 3);
  r.i32(kBlurFrequency, 10);
}

void faceDetectDefaults(const DeviceModel& model, int, RecordBuilder& r) {
  channelAlarmDefaults(model, r, kFaceLinkage);
  const int32_t area[] = {2048, 2048, 4096, 4096};
  for (size_t k = 0; k < 4; ++k) r.i32(kFaceArea + 4 * k, area[k]);
}

void plateDetectDefaults(const DeviceModel& model, int, RecordBuilder& r) {
  channelAlarmDefaults(model, r, kPlateLinkage);
  // The prefix 冀B: the city's letter position at 0, the province row at 4;
  // the maximum width at 144 above the minimum at 148.
  r.i32(kPlateInfo + 0, 1);
  r.i32(kPlateInfo + 4, 7);
  r.i32(kPlateInfo + 144, 200);
  r.i32(kPlateInfo + 148, 80);
}

void parkingDefaults(const DeviceModel&, int, RecordBuilder& r) {
  for (size_t c = 0; c < kParkingEntries; ++c) {
    RecordBuilder e = r.at(c * kParkingEntryBytes);
    e.u8(0, 1);
    e.u8(1, c % 2);
    RecordBuilder p = e.at(kParkingParams);
    p.i32(0, int32_t(c % kCities));
    p.i32(4, int32_t(1 + c % (kProvinces - 1)));
    const int32_t spaces = int32_t(1 + c % 3);
    // Spaces side by side across the lower half of the picture.
    for (int32_t i = 0; i < spaces; ++i) {
      p.i32(12 + 16 * size_t(i), 512 + 2560 * i);
      p.i32(16 + 16 * size_t(i), 4096);
      p.i32(20 + 16 * size_t(i), 2048);
      p.i32(24 + 16 * size_t(i), 2048);
    }
    p.i32(124, 99999);
    p.i32(128, int32_t(100 + c));
    p.i32(132, spaces);
  }
}

void videoAnalyseDefaults(const DeviceModel& model, int channel, RecordBuilder& r) {
  r.u8(kOfferPhoneReport, 1);
  r.u8(kOfferSnapshot, model.capability(kCapSnapshot) != 0);
  r.u8(kOfferPtz, model.capability(kCapPtz) != 0);
  r.u8(kOfferWriteLog, 1);
  r.i32(kAnalog, model.analog);
  r.i32(kDigital, model.digital);
  r.i32(kAlarmOutputs, model.alarmOut);
  // Channel 1 offers every algorithm, channel 2 all but the perimeter rule,
  // the others the perimeter and object rules.
  for (int k = 0; k < model.channels() && k < kChannelBytes; ++k) {
    r.u8(kPeaOffered + size_t(k), k != 1);
    r.u8(kOscOffered + size_t(k), 1);
    r.u8(kAvdOffered + size_t(k), k <= 1);
  }
  r.i32(kOscKinds, 4);  // illegal parking offered
  r.u8(kEnable, 1);
  // The first algorithm the channel offers.
  r.i32(kAlgorithm, channel == 1 ? 1 : 0);
  RecordBuilder linkage = r.at(kLinkage);
  linkageDefaults(model, linkage);
  peaRule(r.at(kPeaRule));
  oscRule(r.at(kOscRule));
  r.i32(kAvdRule, 4);       // level "mid"
  r.i32(kAvdRule + 28, 1);  // scene change
}

}  // namespace devicesim::config
