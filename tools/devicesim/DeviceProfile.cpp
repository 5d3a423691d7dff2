#include "DeviceProfile.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "kelmbase/JsonReader.h"

namespace devicesim {

namespace {

using kelmbase::JsonReader;

// Longest encoded loop a configuration may ask for (each frame is encoded at start-up).
constexpr int kMaxLoopFrames = 100000;

framehead::VideoCodec codecFrom(const std::string& s) {
  return (s == "h265" || s == "H265" || s == "hevc") ? framehead::VideoCodec::H265
                                                     : framehead::VideoCodec::H264;
}

// Largest picture and rate a stream may ask for (4K at the private header's 31 fps).
constexpr int kMaxPictureSide = 8192;
constexpr int kMaxFps = 31;
constexpr int kMaxBitrateKbps = 1 << 20;
constexpr int kMaxChannels = 1024;

void readStream(const JsonReader& v, StreamSetup& s) {
  if (v.has("codec")) s.codec = codecFrom(v.getString("codec"));
  s.width = v.getInt("width", s.width, 1, kMaxPictureSide);
  s.height = v.getInt("height", s.height, 1, kMaxPictureSide);
  s.fps = v.getInt("fps", s.fps, 1, kMaxFps);
  s.bitrateKbps = v.getInt("bitrateKbps", s.bitrateKbps, 1, kMaxBitrateKbps);
  s.audio = v.getBool("audio", s.audio);
  if (v.has("fisheye")) s.fisheyeMount = fisheyeMountNamed(v.getString("fisheye"));
  if (v.has("scene")) s.cameraScene = v.getString("scene") == "camera";
}

void readDevice(const JsonReader& v, DeviceProfile& d) {
  d.serial = v.getString("serial", d.serial);
  d.mac = v.getString("mac", d.mac);
  d.address = v.getString("address", d.address);
  d.port = uint16_t(v.getInt("port", d.port, 0, 65535));
  d.deviceType = v.getInt("deviceType", d.deviceType);
  d.analog = v.getInt("analog", d.analog, 0, kMaxChannels);
  d.digital = v.getInt("digital", d.digital, 0, kMaxChannels);
  d.alarmIn = v.getInt("alarmIn", d.alarmIn, 0, kMaxChannels);
  d.alarmOut = v.getInt("alarmOut", d.alarmOut, 0, kMaxChannels);
  d.version = v.getString("version", d.version);
  d.deviceText = v.getString("deviceText", d.deviceText);
  d.relay = v.getBool("relay", d.relay);
  d.onvif = v.getBool("onvif", d.onvif);
  d.capabilityProfile = v.getString("capabilityProfile", d.capabilityProfile);
  d.factoryAccount = v.getBool("factoryAccount", d.factoryAccount);
  if (v.has("users")) {
    const JsonReader users = v.array("users");
    d.users.clear();
    for (size_t i = 0; i < users.size(); ++i) {
      const JsonReader u = users.objectAt(i);
      d.users.push_back({u.getString("name"), u.getString("password"), u.getBool("locked", false)});
    }
  }
  if (v.has("blacklist")) {
    const JsonReader list = v.array("blacklist");
    d.blacklist.clear();
    for (size_t i = 0; i < list.size(); ++i) d.blacklist.push_back(list.stringAt(i));
  }
  readStream(v.object("main"), d.main);
  readStream(v.object("sub"), d.sub);
}

std::string defaultSerial(size_t index) {
  char serialBuf[32];
  std::snprintf(serialBuf, sizeof(serialBuf), "SIM%08zu", index + 1);
  return serialBuf;
}

std::string defaultMac(size_t index) {
  char buf[32];
  std::snprintf(buf, sizeof(buf), "02:00:5e:00:%02zx:%02zx", (index >> 8) & 0xff, index & 0xff);
  return buf;
}

}  // namespace

bool parseStreamText(const std::string& text, StreamSetup& out) {
  int w = 0, h = 0, fps = out.fps;
  char rest[64] = {};
  int n = std::sscanf(text.c_str(), "%dx%d@%d%63s", &w, &h, &fps, rest);
  if (n < 3) {
    n = std::sscanf(text.c_str(), "%dx%d%63s", &w, &h, rest);
    if (n < 2) return false;
  }
  if (w <= 0 || h <= 0 || fps <= 0 || fps > 31) return false;
  out.width = w;
  out.height = h;
  out.fps = fps;
  std::string r = rest;
  if (r.find("h265") != std::string::npos) out.codec = framehead::VideoCodec::H265;
  if (r.find("h264") != std::string::npos) out.codec = framehead::VideoCodec::H264;
  if (r.find("noaudio") != std::string::npos) out.audio = false;
  if (r.find(":audio") != std::string::npos) out.audio = true;
  if (r.find(":camera") != std::string::npos) out.cameraScene = true;
  // ":fisheye" (a ceiling camera), ":fisheye-wall", ":fisheye-floor".
  if (const size_t at = r.find(":fisheye"); at != std::string::npos) {
    const size_t end = r.find(':', at + 1);
    const std::string token = r.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
    out.fisheyeMount = token == "fisheye" ? fisheyeMountNamed("ceiling") : fisheyeMountNamed(token.substr(8));
    if (out.fisheyeMount == StreamSetup::kNoFisheye) return false;
  }
  return true;
}

int fisheyeMountNamed(const std::string& name) {
  static const char* const kMounts[] = {"ceiling", "wall", "floor"};
  for (int m = 0; m < 3; ++m)
    if (name == kMounts[m]) return m;
  return StreamSetup::kNoFisheye;
}

std::string ownAddress(int index) { return "127.0.0." + std::to_string(2 + index); }

std::string usage() {
  return "usage: devicesim [--config FILE] [--devices N] [--base-port P] [--address A] [--own-addresses]\n"
         "                 [--control-port P] [--registry-port P] [--lan-port P] [--stdin]\n"
         "                 [--user NAME:PASSWORD]... [--device-type T] [--analog N] [--digital N]\n"
         "                 [--alarm-in N] [--alarm-out N] [--serial-prefix S] [--relay]\n"
         "                 [--main WxH[@fps][:h265][:noaudio][:camera][:fisheye[-wall|-floor]]]\n"
         "                 [--sub WxH[@fps][:h265][:audio][:camera][:fisheye[-wall|-floor]]]\n"
         "                 [--loop-frames N] [--lock-after N] [--parent-pid PID]\n"
         "                 [--onvif] [--onvif-discovery-port P] [--spread-pacing]\n";
}

bool parseOptions(int argc, char** argv, SimulatorOptions& out, std::string& error) {
  DeviceProfile base;
  int count = -1;
  int basePort = 0;
  bool ownAddresses = false;
  bool usersGiven = false;
  std::string serialPrefix;
  std::string configFile;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& v) {
      if (i + 1 >= argc) {
        error = "missing value after " + a;
        return false;
      }
      v = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--stdin") {
      out.stdinControl = true;
      continue;
    }
    if (a == "--relay") {
      base.relay = true;
      continue;
    }
    if (a == "--onvif") {
      base.onvif = true;
      continue;
    }
    if (a == "--spread-pacing") {
      out.spreadPacing = true;
      continue;
    }
    if (a == "--own-addresses") {
      ownAddresses = true;
      continue;
    }
    if (a == "--help" || a == "-h") {
      error = usage();
      return false;
    }
    if (!value(v)) return false;
    if (a == "--config")
      configFile = v;
    else if (a == "--devices")
      count = std::atoi(v.c_str());
    else if (a == "--base-port")
      basePort = std::atoi(v.c_str());
    else if (a == "--address")
      base.address = v;
    else if (a == "--control-port")
      out.controlPort = std::atoi(v.c_str());
    else if (a == "--registry-port")
      out.registryPort = std::atoi(v.c_str());
    else if (a == "--lan-port")
      out.lanPort = std::atoi(v.c_str());
    else if (a == "--onvif-discovery-port")
      out.onvifDiscoveryPort = std::atoi(v.c_str());
    else if (a == "--device-type")
      base.deviceType = std::atoi(v.c_str());
    else if (a == "--analog")
      base.analog = std::atoi(v.c_str());
    else if (a == "--digital")
      base.digital = std::atoi(v.c_str());
    else if (a == "--alarm-in")
      base.alarmIn = std::atoi(v.c_str());
    else if (a == "--alarm-out")
      base.alarmOut = std::atoi(v.c_str());
    else if (a == "--serial-prefix")
      serialPrefix = v;
    else if (a == "--loop-frames")
      out.loopFrames = std::atoi(v.c_str());
    else if (a == "--lock-after")
      out.wrongPasswordsBeforeLock = std::atoi(v.c_str());
    else if (a == "--parent-pid")
      out.parentPid = std::atoi(v.c_str());
    else if (a == "--user") {
      auto colon = v.find(':');
      if (!usersGiven) base.users.clear();
      usersGiven = true;
      base.users.push_back(
          {v.substr(0, colon), colon == std::string::npos ? "" : v.substr(colon + 1), false});
    } else if (a == "--main" || a == "--sub") {
      if (!parseStreamText(v, a == "--main" ? base.main : base.sub)) {
        error = "bad stream " + v;
        return false;
      }
    } else {
      error = "unknown option " + a + "\n" + usage();
      return false;
    }
  }
  if (!configFile.empty()) {
    std::ifstream in(configFile);
    std::stringstream text;
    text << in.rdbuf();
    Json::Value root;
    std::string why;
    if (!in || !kelmbase::parseJsonObject(text.str(), root, &why)) {
      error = "cannot read configuration " + configFile + (why.empty() ? "" : ": " + why);
      return false;
    }
    const JsonReader r(root);
    out.controlPort = r.getInt("controlPort", out.controlPort, 0, 65535);
    out.registryPort = r.getInt("registryPort", out.registryPort, 0, 65535);
    out.lanPort = r.getInt("lanPort", out.lanPort, -1, 65535);
    out.onvifDiscoveryPort = r.getInt("onvifDiscoveryPort", out.onvifDiscoveryPort, 0, 65535);
    out.loopFrames = r.getInt("loopFrames", out.loopFrames, 1, kMaxLoopFrames);
    readDevice(r.object("defaults"), base);
    const JsonReader devices = r.array("devices");
    for (size_t i = 0; i < devices.size(); ++i) {
      DeviceProfile profile = base;
      profile.serial.clear();
      profile.mac.clear();
      profile.port = 0;
      readDevice(devices.objectAt(i), profile);
      out.devices.push_back(profile);
    }
    if (!r.ok()) {
      error = "configuration " + configFile + ": " + r.error();
      return false;
    }
  }
  if (count < 0 && out.devices.empty()) count = 1;
  if (ownAddresses && count > kMaxOwnAddresses) {
    error = "--own-addresses gives at most " + std::to_string(kMaxOwnAddresses) + " devices an address";
    return false;
  }
  for (int i = 0; i < count; ++i) {
    DeviceProfile profile = base;
    profile.port = uint16_t(basePort > 0 ? basePort + i : 0);
    if (ownAddresses) profile.address = ownAddress(i);
    out.devices.push_back(profile);
  }
  for (size_t i = 0; i < out.devices.size(); ++i) {
    DeviceProfile& d = out.devices[i];
    if (d.serial.empty())
      d.serial = serialPrefix.empty() ? defaultSerial(i) : serialPrefix + std::to_string(i + 1);
    if (d.mac.empty()) d.mac = defaultMac(i);
  }
  if (out.loopFrames < 1) out.loopFrames = 1;
  return true;
}

}  // namespace devicesim
