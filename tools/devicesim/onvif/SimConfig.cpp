/*
 * Supplies the built-in camera sources and derives from a configuration what the camera announces
 * about itself, namely its scope URIs and host name. Free text passes through scopeText() before
 * scopesOf() puts it into a URI.
 */
#include "SimConfig.h"

#include <cctype>
#include <cstdio>

namespace onvifsim {

namespace {

// Scope values are URI path segments: spaces and the like are escaped.
std::string scopeText(const std::string& value) {
  std::string out;
  // The unsigned type matters: a negative char is invalid for isalnum and would print as more than
  // two hex digits. A space becomes %20.
  for (unsigned char c : value) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == ':') {
      out += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof(hex), "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

}  // namespace

// The order counts: SimActions offers PTZ on the first profile of a source, here profile_main.
std::vector<SimVideoSource> defaultSources() {
  SimVideoSource source;
  source.token = "video_source_0";
  SimProfile main;
  main.token = "profile_main";
  main.name = "Main stream";
  main.codec = framehead::VideoCodec::H264;
  main.width = 640;
  main.height = 360;
  main.fps = 25;
  main.bitrateKbps = 768;
  SimProfile sub;
  sub.token = "profile_sub";
  sub.name = "Sub stream";
  sub.codec = framehead::VideoCodec::H265;
  sub.width = 320;
  sub.height = 184;
  sub.fps = 15;
  sub.bitrateKbps = 256;
  source.profiles = {main, sub};
  return {source};
}

// The pointer refers into config.sources, so it is valid while those vectors stay unchanged. Null
// means that no profile has the token.
const SimProfile* findProfile(const SimConfig& config, const std::string& token) {
  for (const SimVideoSource& source : config.sources)
    for (const SimProfile& profile : source.profiles)
      if (profile.token == token) return &profile;
  return nullptr;
}

std::vector<std::string> scopesOf(const SimConfig& config) {
  const std::string base = "onvif://www.onvif.org/";
  return {base + "type/video_encoder",
          base + (config.ptz ? "type/ptz" : "type/network_video_transmitter"),
          base + "Profile/Streaming",
          base + "Profile/S",
          base + "name/" + scopeText(config.name),
          base + "hardware/" + scopeText(config.model),
          base + "location/" + scopeText(config.location),
          base + "MAC/" + scopeText(config.mac)};
}

// Other characters are dropped, so Front Door 1 becomes FrontDoor1. If nothing is left, the name
// is camera.
std::string hostnameOf(const SimConfig& config) {
  std::string out;
  for (unsigned char c : config.name)
    if (std::isalnum(c) || c == '-') out += static_cast<char>(c);
  return out.empty() ? std::string("camera") : out;
}

}  // namespace onvifsim
