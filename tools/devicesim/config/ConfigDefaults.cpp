/*
 * Builds the JSON documents a fresh device starts with, one helper per document, and jsonDefaults
 * returns them as name and value pairs. Among the helpers defined here, only generalGeneral reads
 * the profile, for the machine name; the others return constants. The values are built anew on
 * every call, so a caller may change its result without affecting the next one.
 */
#include "config/ConfigDefaults.h"

#include "config/AbilityDefaults.h"

namespace devicesim::config {

namespace {

// Values of a fresh device; the names and texts are the device's own.
constexpr int kScreenSaveMinutes = 5;
constexpr int kAutoLogoutMinutes = 10;
constexpr int kWhiteLightDurationSeconds = 30;
constexpr int kWhiteLightLevel = 3;
constexpr int kVoiceTipCount = 3;

Json::Value generalGeneral(const DeviceProfile& profile) {
  Json::Value v;
  v["LocalNo"] = 0;
  v["OverWrite"] = "OverWrite";
  v["IranCalendarEnable"] = 0;
  v["FontSize"] = 24;
  v["MachineName"] = profile.deviceText;
  v["VideoOutPut"] = "Auto";
  v["AutoLogout"] = kAutoLogoutMinutes;
  v["ScreenAutoShutDown"] = 0;
  v["ScreenSaveTime"] = kScreenSaveMinutes;
  return v;
}

// Minute is fixed at zero, so a change point can only fall on a full hour.
Json::Value dstPoint(int year, int month, int week, int day, int hour) {
  Json::Value v;
  v["Year"] = year;
  v["Month"] = month;
  v["Week"] = week;
  v["Day"] = day;
  v["Hour"] = hour;
  v["Minute"] = 0;
  return v;
}

Json::Value generalLocation() {
  Json::Value v;
  v["VideoFormat"] = "PAL";
  v["Language"] = "English";
  v["DateFormat"] = "YYMMDD";
  v["DateSeparator"] = "-";
  v["TimeFormat"] = "24";
  v["DSTRule"] = "Off";
  v["WorkDay"] = 62;  // Monday to Friday, one bit per weekday from Sunday
  v["IranCalendar"] = 0;
  v["DSTStart"] = dstPoint(2000, 3, 5, 0, 2);
  v["DSTEnd"] = dstPoint(2000, 10, 5, 0, 3);
  return v;
}

Json::Value whiteLight() {
  Json::Value v;
  v["WorkMode"] = "Auto";
  // Indexing a missing key creates it, so the nested objects need no setup of their own.
  v["MoveTrigLight"]["Duration"] = kWhiteLightDurationSeconds;
  v["MoveTrigLight"]["Level"] = kWhiteLightLevel;
  v["WorkPeriod"]["Enable"] = 1;
  // The period runs past midnight, from 18:00 to 6:00, so the end hour is smaller than the start
  // hour.
  v["WorkPeriod"]["SHour"] = 18;
  v["WorkPeriod"]["SMinute"] = 0;
  v["WorkPeriod"]["EHour"] = 6;
  v["WorkPeriod"]["EMinute"] = 0;
  return v;
}

Json::Value voiceTips() {
  // The count sizes this array and also bounds the loop; raising it without adding a text would
  // leave a null pointer in the last place.
  static const char* const kTexts[kVoiceTipCount] = {"Warning area", "Please leave", "Welcome"};
  Json::Value list(Json::arrayValue);
  for (int i = 0; i < kVoiceTipCount; ++i) {
    Json::Value tip;
    // Numbers follow the order of the texts: 512, 513 and 514. Reordering the texts changes the
    // number each one carries.
    tip["VoiceEnum"] = 512 + i;
    tip["VoiceText"] = kTexts[i];
    list.append(tip);
  }
  Json::Value v;
  v["VoiceTip"] = list;
  return v;
}

Json::Value questions() {
  // Returned as a bare array, unlike the voice tips, which sit under a key of an enclosing object.
  Json::Value v(Json::arrayValue);
  for (const char* q : {"Name of your first pet?", "Town you were born in?", "Your favourite colour?",
                        "Name of your primary school?"})
    v.append(q);
  return v;
}

}  // namespace

std::vector<std::pair<std::string, Json::Value>> jsonDefaults(const DeviceProfile& profile) {
  return {
      {"General.General", generalGeneral(profile)}, {"General.Location", generalLocation()},
      {"Camera.WhiteLight", whiteLight()},          {"Ability.VoiceTipType", voiceTips()},
      {"HumanRuleLimit", humanRuleLimits()},        {"QuestionDelivery", questions()},
  };
}

}  // namespace devicesim::config
