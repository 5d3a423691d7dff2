#include "config/GeneralDefaults.h"

#include <array>
#include <cstddef>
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

void putTime(RecordBuilder& r, size_t at, const ConfigTimeRecord& t) {
  for (auto [offset, value] : {std::pair{offsetof(ConfigTimeRecord, year), t.year},
                               {offsetof(ConfigTimeRecord, month), t.month},
                               {offsetof(ConfigTimeRecord, day), t.day},
                               {offsetof(ConfigTimeRecord, hour), t.hour},
                               {offsetof(ConfigTimeRecord, minute), t.minute},
                               {offsetof(ConfigTimeRecord, second), t.second}})
    r.i32(at + offset, value);
}

void putDst(RecordBuilder& r, size_t at, const DST_TIME_INFO& p) {
  for (auto [offset, value] : {std::pair{offsetof(DST_TIME_INFO, year), p.year},
                               {offsetof(DST_TIME_INFO, month), p.month},
                               {offsetof(DST_TIME_INFO, week), p.week},
                               {offsetof(DST_TIME_INFO, day), p.day},
                               {offsetof(DST_TIME_INFO, hour), p.hour},
                               {offsetof(DST_TIME_INFO, minute), p.minute}})
    r.i32(at + offset, value);
}

}  // namespace

void generalDefaults(const DeviceModel&, int, RecordBuilder& r) {
  using G = GENERAL_CONFIG_INFO;
  r.u8(offsetof(G, timeZoneOffered), 1);
  r.i32(offsetof(G, timeZone), kTimeZone);
  r.i32(offsetof(G, languageCount), int32_t(kLanguages.size()));
  for (size_t i = 0; i < kLanguages.size(); ++i)
    r.text(offsetof(G, languages) + i * GENERAL_NAME_SIZE, GENERAL_NAME_SIZE, kLanguages[i]);
  r.i32(offsetof(G, videoStandardCount), int32_t(kVideoStandards.size()));
  for (size_t i = 0; i < kVideoStandards.size(); ++i)
    r.text(offsetof(G, videoStandards) + i * GENERAL_NAME_SIZE, GENERAL_NAME_SIZE, kVideoStandards[i]);
  // Date, time, formats and daylight saving come from the JSON documents on
  // a read; these are what a device keeps next to them. Current values are
  // the first of their lists.
  putTime(r, offsetof(G, time), {2026, 1, 5, 0, 9, 30, 0});
  r.i32(offsetof(G, diskFullAction), 1);
  r.i32(offsetof(G, standbyMinutes), kStandbyMinutes);
  r.i32(offsetof(G, videoStandard), 0);
  r.i32(offsetof(G, language), 0);
  r.i32(offsetof(G, dateFormat), 0);
  r.i32(offsetof(G, dateSeparator), 1);
  r.i32(offsetof(G, timeFormat), 0);
  r.i32(offsetof(G, dstEnabled), 0);
  putDst(r, offsetof(G, dstStart), {2026, 3, 5, 0, 2, 0});
  putDst(r, offsetof(G, dstEnd), {2026, 10, 5, 0, 3, 0});
}

}  // namespace devicesim::config
