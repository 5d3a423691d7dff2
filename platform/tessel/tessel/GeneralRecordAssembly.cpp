#include "tessel/GeneralRecordAssembly.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "tessel/FixedText.h"
#include "tessel/RecordExchange.h"
#include "tessel/TesselApi.h"

namespace tessel {

namespace {

constexpr auto kLanguageKeys = std::to_array<std::string_view>({
    "English", "SimpChinese", "TradChinese", "Italian", "Spanish",  "Japanese",   "Russian",   "French",
    "German",  "Portugal",    "Turkey",      "Poland",  "Romanian", "Hungarian",  "Finnish",   "Estonian",
    "Korean",  "Farsi",       "Dansk",       "Thai",    "Greek",    "Vietnamese", "Ukrainian", "Brazilian",
    "Hebrew",  "Indonesian",  "Arabic",      "Swedish", "Czech",    "Bulgarian",  "Slovakia",  "Dutch",
});

// Index of name among the first count names of a table, or -1.
template <typename Names>
int32_t indexOf(const Names& names, int32_t count, std::string_view name) {
  for (int32_t i = 0; i < count; ++i)
    if (names[size_t(i)] == name) return i;
  return -1;
}

int32_t videoStandardCount(const GENERAL_CONFIG_INFO& r) {
  return std::clamp<int32_t>(r.videoStandardCount, 0, GENERAL_VIDEO_STANDARD_NAMES);
}

std::string_view videoStandardName(const GENERAL_CONFIG_INFO& r, int32_t index) {
  return fieldText(r.videoStandards[index]);
}

void copyTime(const ConfigTimeRecord& from, ConfigTimeRecord& to) {
  // The word at 12 is not a time field: it stays as the target has it.
  to.year = from.year;
  to.month = from.month;
  to.day = from.day;
  to.hour = from.hour;
  to.minute = from.minute;
  to.second = from.second;
}

}  // namespace

std::span<const std::string_view> languageKeys() { return kLanguageKeys; }

void applyGeneral(const ConfigGeneralRecord& from, GENERAL_CONFIG_INFO& to) {
  to.diskFullAction = from.overwrite != 0 ? 1 : 0;
  to.standbyMinutes = from.autoLogout;
}

void applyLocation(const ConfigLocationRecord& from, GENERAL_CONFIG_INFO& to) {
  to.dateFormat = from.dateFormat;
  to.dateSeparator = from.dateSeparator;
  to.timeFormat = from.timeFormat;
  to.dstEnabled = from.dstRule;
  to.dstStart = from.dstStart;
  to.dstEnd = from.dstEnd;
  const int32_t language = indexOf(kLanguageKeys, int32_t(kLanguageKeys.size()), fieldText(from.language));
  if (language >= 0) to.language = language;
  const int32_t count = videoStandardCount(to);
  for (int32_t i = 0; i < count; ++i) {
    if (videoStandardName(to, i) == fieldText(from.videoFormat)) {
      to.videoStandard = i;
      break;
    }
  }
}

void applyTime(const ConfigTimeRecord& from, GENERAL_CONFIG_INFO& to) { copyTime(from, to.time); }

void fillGeneral(const GENERAL_CONFIG_INFO& from, ConfigGeneralRecord& to) {
  to.overwrite = from.diskFullAction != 0 ? 1 : 0;
  to.autoLogout = from.standbyMinutes;
}

void fillLocation(const GENERAL_CONFIG_INFO& from, ConfigLocationRecord& to) {
  to.dateFormat = from.dateFormat;
  to.dateSeparator = from.dateSeparator;
  to.timeFormat = from.timeFormat;
  to.dstRule = from.dstEnabled;
  to.dstStart = from.dstStart;
  to.dstEnd = from.dstEnd;
  // An index outside the tables keeps the device's own value.
  if (from.language >= 0 && size_t(from.language) < kLanguageKeys.size())
    copyText(to.language, kLanguageKeys[size_t(from.language)]);
  if (from.videoStandard >= 0 && from.videoStandard < videoStandardCount(from))
    copyText(to.videoFormat, videoStandardName(from, from.videoStandard));
}

int32_t readGeneralRecord(DeviceLink& link, GENERAL_CONFIG_INFO& record) {
  int32_t result = readRecord(link, TESSEL_CMD_GENERAL, kWholeDevice, &record, sizeof record);
  if (result != TESSEL_OK) return result;

  ConfigGeneralRecord general{};
  result = readJsonRecord(link, TESSEL_JSON_GENERAL, &general, sizeof general);
  if (result != TESSEL_OK) return result;
  applyGeneral(general, record);

  ConfigLocationRecord location{};
  result = readJsonRecord(link, TESSEL_JSON_LOCATION, &location, sizeof location);
  if (result != TESSEL_OK) return result;
  applyLocation(location, record);

  ConfigTimeRecord time{};
  result = readJsonRecord(link, TESSEL_JSON_TIME, &time, sizeof time);
  if (result != TESSEL_OK) return result;
  applyTime(time, record);
  return TESSEL_OK;
}

int32_t saveGeneralRecord(DeviceLink& link, const GENERAL_CONFIG_INFO& record) {
  // Every part is read before any is written: a part the device cannot give
  // leaves the device as it was, and the parts read are what a save that
  // fails halfway puts back. The JSON-built records keep the members the
  // general record does not carry as the device has them.
  GENERAL_CONFIG_INFO devicePart{};
  int32_t result = readRecord(link, TESSEL_CMD_GENERAL, kWholeDevice, &devicePart, sizeof devicePart);
  if (result != TESSEL_OK) return result;
  ConfigGeneralRecord general{};
  result = readJsonRecord(link, TESSEL_JSON_GENERAL, &general, sizeof general);
  if (result != TESSEL_OK) return result;
  ConfigLocationRecord location{};
  result = readJsonRecord(link, TESSEL_JSON_LOCATION, &location, sizeof location);
  if (result != TESSEL_OK) return result;
  std::vector<uint8_t> clock(TESSEL_DEVICE_TIME_SIZE);
  result = readRecord(link, TESSEL_CMD_DEVICE_TIME, kWholeDevice, clock.data(), uint32_t(clock.size()));
  if (result != TESSEL_OK) return result;

  ConfigGeneralRecord newGeneral = general;
  fillGeneral(record, newGeneral);
  ConfigLocationRecord newLocation = location;
  fillLocation(record, newLocation);
  std::vector<uint8_t> newClock = clock;
  ConfigTimeRecord deviceTime;
  std::memcpy(&deviceTime, newClock.data(), sizeof deviceTime);
  copyTime(record.time, deviceTime);
  std::memcpy(newClock.data(), &deviceTime, sizeof deviceTime);

  struct Part {
    uint32_t command;
    const void* now;
    const void* before;
    uint32_t size;
  };
  // The JSON-built records, which the device checks and may refuse, go
  // first; the part it takes as it is next; the clock, which cannot be put
  // back, last.
  const Part parts[] = {
      {TESSEL_JSON_GENERAL, &newGeneral, &general, uint32_t(sizeof general)},
      {TESSEL_JSON_LOCATION, &newLocation, &location, uint32_t(sizeof location)},
      {TESSEL_CMD_GENERAL, &record, &devicePart, uint32_t(sizeof record)},
      {TESSEL_CMD_DEVICE_TIME, newClock.data(), clock.data(), uint32_t(clock.size())},
  };
  for (size_t i = 0; i < std::size(parts); ++i) {
    result = writeRecord(link, parts[i].command, kWholeDevice, parts[i].now, parts[i].size);
    if (result == TESSEL_OK) continue;
    // The parts already written go back as they were, so the failure the
    // caller reports is the whole truth; one that cannot go back makes the
    // save a partial one.
    bool restored = true;
    for (size_t k = i; k-- > 0;)
      restored =
          writeRecord(link, parts[k].command, kWholeDevice, parts[k].before, parts[k].size) == TESSEL_OK &&
          restored;
    return restored ? result : TESSEL_ERR_PARTLY_SAVED;
  }
  return TESSEL_OK;
}

}  // namespace tessel
