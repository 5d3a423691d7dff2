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

// Reads a JSON-built record, changes it and writes it back, so that members
// the general record does not carry stay as the device has them.
template <typename R, typename Change>
int32_t updateJsonRecord(DeviceLink& link, uint32_t command, Change change) {
  R record{};
  int32_t result = readJsonRecord(link, command, &record, sizeof record);
  if (result != TESSEL_OK) return result;
  change(record);
  return writeRecord(link, command, kWholeDevice, &record, sizeof record);
}

int32_t saveDeviceClock(DeviceLink& link, const ConfigTimeRecord& time) {
  std::vector<uint8_t> clock(TESSEL_DEVICE_TIME_SIZE);
  int32_t result =
      readRecord(link, TESSEL_CMD_DEVICE_TIME, kWholeDevice, clock.data(), uint32_t(clock.size()));
  if (result != TESSEL_OK) return result;
  ConfigTimeRecord deviceTime;
  std::memcpy(&deviceTime, clock.data(), sizeof deviceTime);
  copyTime(time, deviceTime);
  std::memcpy(clock.data(), &deviceTime, sizeof deviceTime);
  return writeRecord(link, TESSEL_CMD_DEVICE_TIME, kWholeDevice, clock.data(), uint32_t(clock.size()));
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
  int32_t result = writeRecord(link, TESSEL_CMD_GENERAL, kWholeDevice, &record, sizeof record);
  if (result != TESSEL_OK) return result;
  result = updateJsonRecord<ConfigGeneralRecord>(link, TESSEL_JSON_GENERAL,
                                                 [&](ConfigGeneralRecord& r) { fillGeneral(record, r); });
  if (result != TESSEL_OK) return result;
  result = updateJsonRecord<ConfigLocationRecord>(link, TESSEL_JSON_LOCATION,
                                                  [&](ConfigLocationRecord& r) { fillLocation(record, r); });
  if (result != TESSEL_OK) return result;
  return saveDeviceClock(link, record.time);
}

}  // namespace tessel
