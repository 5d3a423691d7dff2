// The general settings record (configuration type 39, 8812 bytes) as the
// General system page reads it: field offsets, the program's table of menu
// languages, the time-zone list and the conversion between a list value and
// the record's minutes. Plain functions; any thread.
#pragma once

#include <QString>
#include <cstdint>

namespace GeneralConfigRecord {

constexpr int kType = 39;
constexpr int kSize = 8812;

constexpr int kTimeZoneOffered = 0;  // byte: 0 hides the time zone
constexpr int kTimeZone = 220;       // int32: minutes east of UTC, negated
constexpr int kLanguageCount = 228;  // int32, then the names
constexpr int kLanguageNames = 232;
constexpr int kNameBytes = 64;
constexpr int kLanguageRoom = 128;
constexpr int kVideoStandardCount = 8424;
constexpr int kVideoStandardNames = 8428;
constexpr int kVideoStandardRoom = 3;
constexpr int kDate = 8620;  // int32 year, month, day
constexpr int kTime = 8636;  // int32 hour, minute, second
constexpr int kDiskFullAction = 8656;
constexpr int kStandbyMinutes = 8732;
constexpr int kVideoStandard = 8736;
constexpr int kLanguage = 8740;
constexpr int kDateFormat = 8744;
constexpr int kDateSeparator = 8748;
constexpr int kTimeFormat = 8752;
constexpr int kDstEnabled = 8756;
constexpr int kDstBegin = 8764;  // two 24-byte points, begin then end
constexpr int kDstEnd = 8788;
constexpr int kDstPointBytes = 24;
constexpr int kStandbyMaximum = 60;

static_assert(kLanguageNames + kLanguageRoom * kNameBytes == kVideoStandardCount);
static_assert(kVideoStandardNames + kVideoStandardRoom * kNameBytes == kDate);
static_assert(kDstEnd + kDstPointBytes == kSize);

// The menu languages by the index the record stores (32 names); each name is
// also the source text of its translation.
constexpr int kLanguages = 32;
const char* languageName(int index);
// The index of a device's language name (exact, case-sensitive), or -1.
int languageIndex(const QString& name);

// The time-zone list: item text and value (hours * 100 + minutes, both
// carrying the sign: "[UTC-03:30]" is -330).
constexpr int kTimeZones = 33;
const char* timeZoneText(int index);
int timeZoneValue(int index);

// Record minutes -> list value and back; both parts truncate toward zero,
// so 210 is "[UTC-03:30]" and "[UTC+05:45]" is stored as -345.
int64_t timeZoneItemFromRecord(int64_t recordMinutes);
int64_t timeZoneRecordFromItem(int64_t itemValue);
// The text of a list value the list lacks ("[UTC+08:45]" for 845), or an
// empty text for a value no clock has (past 14 hours or 59 minutes).
QString timeZoneTextOf(int64_t itemValue);

}  // namespace GeneralConfigRecord
