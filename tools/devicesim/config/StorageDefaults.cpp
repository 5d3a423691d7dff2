#include "config/StorageDefaults.h"

#include <vector>

#include "tessel/TesselCommands.h"
#include "vornet/KestoCodes.h"

namespace devicesim::config {
namespace {

// Offsets of the record settings.
constexpr size_t kHeader = 0;
constexpr size_t kHasSd = 1;
constexpr size_t kHasUsb = 2;
constexpr size_t kPreRecord = 8;
constexpr size_t kRedundancy = 12;
constexpr size_t kLength = 16;
constexpr size_t kMode = 20;
constexpr size_t kWeek = 24;
constexpr size_t kMasks = 1200;
constexpr size_t kToUsb = 1369;
constexpr size_t kToSd = 1370;
constexpr int32_t kAutomatic = 2;
// Record types of a section's mask.
constexpr uint32_t kNormal = 1;
constexpr uint32_t kAlarm = 2;
constexpr uint32_t kDetection = 4;

struct Section {
  int startHour, endHour;
  uint32_t mask;
};

// One day's sections as the client's editor writes them: enabled sections
// first, the rest all zero.
void putDay(RecordBuilder& r, size_t day, const std::vector<Section>& sections) {
  for (size_t s = 0; s < sections.size() && s < 6; ++s) {
    const size_t at = kWeek + day * 168 + s * 28;
    r.i32(at, 1);
    r.i32(at + 4, sections[s].startHour);
    r.i32(at + 16, sections[s].endHour);
    r.i32(kMasks + day * 24 + s * 4, int32_t(sections[s].mask));
  }
}

}  // namespace

void recordSettingDefaults(const DeviceModel&, int channel, RecordBuilder& r) {
  r.u8(kHeader, 1);
  r.u8(kHasSd, 1);
  r.u8(kHasUsb, 1);
  r.i32(kPreRecord, 5);
  r.u8(kRedundancy, 1);
  // Channels differ a little, so a copy to the wrong one shows.
  r.i32(kLength, 60 - 10 * (channel > 0 ? channel % 4 : 0));
  r.i32(kMode, kAutomatic);
  r.u8(kToUsb, 1);
  r.u8(kToSd, 1);
  // Around the clock; on weekdays detection in office hours and alarms at night.
  for (size_t day = 0; day < 7; ++day) {
    if (day >= 1 && day <= 5)
      putDay(r, day, {{0, 24, kNormal}, {8, 18, kDetection}, {18, 24, kAlarm}});
    else
      putDay(r, day, {{0, 24, kNormal | kAlarm}});
  }
}

int32_t checkStorageWrite(uint32_t command, const std::vector<uint8_t>& r) {
  if (command != TESSEL_CMD_RECORD || r.size() < kLength + 4) return KESTO_OK;
  int32_t length = 0;
  for (size_t i = 0; i < 4; ++i) length |= int32_t(uint32_t(r[kLength + i]) << (8 * i));
  // A record length of 0 seconds (or less) is out of the device's range.
  return length <= 0 ? KESTO_ERR_VALUE_RANGE : KESTO_OK;
}

}  // namespace devicesim::config
