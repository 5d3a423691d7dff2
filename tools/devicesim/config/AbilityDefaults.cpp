/*
 * Builds JSON ability answers by dispatching on the name; the camera ability varies with the
 * channel and the profile, while the rule limits are constants.
 */
#include "config/AbilityDefaults.h"

#include <cstdio>

namespace devicesim::config {

namespace {

// PTZ speeds a camera offers, as the device writes them (hexadecimal words).
constexpr unsigned kSpeeds[] = {0x10, 0x20, 0x40, 0x80};

Json::Value cameraAbility(int channel, const DeviceProfile& profile) {
  Json::Value v;
  v["Count"] = 1;
  // Differs per channel, so answers can be told apart: channel 3 gives 53.
  v["ElecLevel"] = 50 + channel;
  v["Luminace"] = 30;
  Json::Value speeds(Json::arrayValue);
  for (unsigned s : kSpeeds) {
    char text[16];
    // The speeds travel as text: 0x10 becomes "0x00000010", ten characters plus the terminator.
    std::snprintf(text, sizeof text, "0x%08X", s);
    speeds.append(text);
  }
  v["Speeds"] = speeds;
  v["Status"] = 1;
  v["SupportIntellDoubleLight"] = 1;
  v["SupportPreventOverExpo"] = 0;
  v["Version"] = profile.version;
  return v;
}

}  // namespace

Json::Value humanRuleLimits() {
  Json::Value v;
  v["ShowRule"] = true;
  v["ShowTrack"] = true;
  v["Sensitivity"] = true;
  v["SupportArea"] = true;
  v["SupportLine"] = true;
  v["dwLowObjectType"] = "0x00000003";
  v["dwHighObjectType"] = "0x00000000";
  v["dwAreaLine"] = "0x00000003";
  v["LineNum"] = 4;
  v["dwLineDirect"] = "0x00000007";
  v["AreaNum"] = 4;
  v["dwAreaDirect"] = "0x00000007";
  return v;
}

Json::Value abilityValue(const std::string& name, int channel, const DeviceProfile& profile) {
  if (name == "ChannelCameraAbility") {
    // Any negative channel selects the array form below; 2 analog and 1 digital channel give
    // entries 0 to 2, and a profile without channels gives an empty array, not null.
    if (channel >= 0) return cameraAbility(channel, profile);
    Json::Value all(Json::arrayValue);
    for (int c = 0; c < profile.analog + profile.digital; ++c) all.append(cameraAbility(c, profile));
    return all;
  }
  if (name == "ChannelHumanRuleLimit") return humanRuleLimits();
  return Json::Value();
}

}  // namespace devicesim::config
