#include "config/StorageDefaults.h"

#include "tessel/TesselCommands.h"

namespace devicesim::config {
namespace {

constexpr size_t kRecordSettingBytes = 1372;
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

void putI32(std::vector<uint8_t>& r, size_t at, int32_t value) {
  if (at + 4 > r.size()) return;
  for (int i = 0; i < 4; ++i) r[at + size_t(i)] = uint8_t(uint32_t(value) >> (8 * i));
}

struct Section {
  int startHour, endHour;
  uint32_t mask;
};

// One day's sections as the client's editor writes them: enabled sections
// first, the rest all zero.
void putDay(std::vector<uint8_t>& r, size_t day, const std::vector<Section>& sections) {
  for (size_t s = 0; s < sections.size() && s < 6; ++s) {
    const size_t at = kWeek + day * 168 + s * 28;
    putI32(r, at, 1);
    putI32(r, at + 4, sections[s].startHour);
    putI32(r, at + 16, sections[s].endHour);
    putI32(r, kMasks + day * 24 + s * 4, int32_t(sections[s].mask));
  }
}

}  // namespace

bool fillStorageDefaults(uint32_t command, int channel, const DeviceProfile& profile,
                         std::vector<uint8_t>& r) {
  (void)profile;
  if (command != TESSEL_CMD_RECORD || r.size() != kRecordSettingBytes) return false;
  r[kHeader] = 1;
  r[kHasSd] = 1;
  r[kHasUsb] = 1;
  putI32(r, kPreRecord, 5);
  r[kRedundancy] = 1;
  // Channels differ a little, so a copy to the wrong one shows.
  putI32(r, kLength, 60 - 10 * (channel > 0 ? channel % 4 : 0));
  putI32(r, kMode, kAutomatic);
  r[kToUsb] = 1;
  r[kToSd] = 1;
  // Around the clock; on weekdays detection in office hours and alarms at night.
  for (size_t day = 0; day < 7; ++day) {
    if (day >= 1 && day <= 5)
      putDay(r, day, {{0, 24, kNormal}, {8, 18, kDetection}, {18, 24, kAlarm}});
    else
      putDay(r, day, {{0, 24, kNormal | kAlarm}});
  }
  return true;
}

}  // namespace devicesim::config
