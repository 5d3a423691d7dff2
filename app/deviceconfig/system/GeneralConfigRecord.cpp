#include "system/GeneralConfigRecord.h"

#include <QtGlobal>
#include <cstdlib>

namespace GeneralConfigRecord {
namespace {

const char* const kLanguageNamesTable[kLanguages] = {
    QT_TRANSLATE_NOOP("CSystemConfig", "English"),     QT_TRANSLATE_NOOP("CSystemConfig", "SimpChinese"),
    QT_TRANSLATE_NOOP("CSystemConfig", "TradChinese"), QT_TRANSLATE_NOOP("CSystemConfig", "Italian"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Spanish"),     QT_TRANSLATE_NOOP("CSystemConfig", "Japanese"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Russian"),     QT_TRANSLATE_NOOP("CSystemConfig", "French"),
    QT_TRANSLATE_NOOP("CSystemConfig", "German"),      QT_TRANSLATE_NOOP("CSystemConfig", "Portugal"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Turkey"),      QT_TRANSLATE_NOOP("CSystemConfig", "Poland"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Romanian"),    QT_TRANSLATE_NOOP("CSystemConfig", "Hungarian"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Finnish"),     QT_TRANSLATE_NOOP("CSystemConfig", "Estonian"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Korean"),      QT_TRANSLATE_NOOP("CSystemConfig", "Farsi"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Dansk"),       QT_TRANSLATE_NOOP("CSystemConfig", "Thai"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Greek"),       QT_TRANSLATE_NOOP("CSystemConfig", "Vietnamese"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Ukrainian"),   QT_TRANSLATE_NOOP("CSystemConfig", "Brazilian"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Hebrew"),      QT_TRANSLATE_NOOP("CSystemConfig", "Indonesian"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Arabic"),      QT_TRANSLATE_NOOP("CSystemConfig", "Swedish"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Czech"),       QT_TRANSLATE_NOOP("CSystemConfig", "Bulgarian"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Slovakia"),    QT_TRANSLATE_NOOP("CSystemConfig", "Dutch"),
};

struct TimeZone {
  const char* text;
  int value;
};

const TimeZone kTimeZoneTable[kTimeZones] = {
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC-12:00]"), -1200},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC-11:00]"), -1100},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC-10:00]"), -1000},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC-09:00]"), -900},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC-08:00]"), -800},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC-07:00]"), -700},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC-06:00]"), -600},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC-05:00]"), -500},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC-04:00]"), -400},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC-03:30]"), -330},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC-03:00]"), -300},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC-02:00]"), -200},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC-01:00]"), -100},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC+00:00]"), 0},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC+01:00]"), 100},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC+02:00]"), 200},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC+03:00]"), 300},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC+03:30]"), 330},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC+04:00]"), 400},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC+04:30]"), 430},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC+05:00]"), 500},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC+05:30]"), 530},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC+05:45]"), 545},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC+06:00]"), 600},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC+06:30]"), 630},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC+07:00]"), 700},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC+08:00]"), 800},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC+09:00]"), 900},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC+09:30]"), 930},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC+10:00]"), 1000},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC+11:00]"), 1100},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC+12:00]"), 1200},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC+13:00]"), 1300},
};

constexpr int64_t kMinutesPerHour = 60;
constexpr int64_t kHourUnit = 100;  // list values: hours * 100 + minutes

}  // namespace

const char* languageName(int index) {
  return index >= 0 && index < kLanguages ? kLanguageNamesTable[index] : nullptr;
}

int languageIndex(const QString& name) {
  for (int i = 0; i < kLanguages; ++i) {
    if (name == QLatin1String(kLanguageNamesTable[i])) return i;
  }
  return -1;
}

const char* timeZoneText(int index) {
  return index >= 0 && index < kTimeZones ? kTimeZoneTable[index].text : nullptr;
}

int timeZoneValue(int index) { return index >= 0 && index < kTimeZones ? kTimeZoneTable[index].value : 0; }

int64_t timeZoneItemFromRecord(int64_t recordMinutes) {
  return -(kHourUnit * (recordMinutes / kMinutesPerHour) + recordMinutes % kMinutesPerHour);
}

int64_t timeZoneRecordFromItem(int64_t itemValue) {
  return -(kMinutesPerHour * (itemValue / kHourUnit) + itemValue % kHourUnit);
}

QString timeZoneTextOf(int64_t itemValue) {
  constexpr int64_t kMostHours = 14;  // the farthest zones from UTC
  const int64_t hours = itemValue / kHourUnit;
  const int64_t minutes = itemValue % kHourUnit;
  if (hours < -kMostHours || hours > kMostHours || minutes <= -kMinutesPerHour || minutes >= kMinutesPerHour)
    return {};
  return QStringLiteral("[UTC%1%2:%3]")
      .arg(itemValue < 0 ? QLatin1Char('-') : QLatin1Char('+'))
      .arg(std::abs(hours), 2, 10, QLatin1Char('0'))
      .arg(std::abs(minutes), 2, 10, QLatin1Char('0'));
}

}  // namespace GeneralConfigRecord
