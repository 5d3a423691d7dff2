#include "config/GeneralDefaults.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "tessel/TesselRecords.h"

namespace devicesim::config {
namespace {

// UTC+08:00, stored as the negated minutes east of UTC.
constexpr int32_t kTimeZone = -480;
constexpr int32_t kStandbyMinutes = 10;
constexpr auto kLanguages =
    std::to_array<std::string_view>({"English", "SimpChinese", "French", "German", "Spanish", "Russian"});
constexpr auto kVideoStandards = std::to_array<std::string_view>({"PAL", "NTSC"});

template <size_t N>
void copyName(char (&field)[N], std::string_view name) {
  std::memset(field, 0, N);
  std::memcpy(field, name.data(), std::min(name.size(), N - 1));
}

}  // namespace

bool fillGeneralDefaults(std::vector<uint8_t>& record) {
  if (record.size() != sizeof(GENERAL_CONFIG_INFO)) return false;
  GENERAL_CONFIG_INFO r{};
  r.timeZoneOffered = 1;
  r.timeZone = kTimeZone;
  r.languageCount = int32_t(kLanguages.size());
  for (size_t i = 0; i < kLanguages.size(); ++i) copyName(r.languages[i], kLanguages[i]);
  r.videoStandardCount = int32_t(kVideoStandards.size());
  for (size_t i = 0; i < kVideoStandards.size(); ++i) copyName(r.videoStandards[i], kVideoStandards[i]);
  // Date, time, formats and daylight saving come from the JSON documents on
  // a read; these are what a device keeps next to them.
  r.time = {2026, 1, 5, 0, 9, 30, 0};
  r.diskFullAction = 1;
  r.standbyMinutes = kStandbyMinutes;
  r.videoStandard = 0;
  r.language = 0;
  r.dateFormat = 0;
  r.dateSeparator = 1;
  r.timeFormat = 0;
  r.dstEnabled = 0;
  r.dstStart = {2026, 3, 5, 0, 2, 0};
  r.dstEnd = {2026, 10, 5, 0, 3, 0};
  std::memcpy(record.data(), &r, sizeof r);
  return true;
}

}  // namespace devicesim::config
