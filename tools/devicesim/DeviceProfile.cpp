#include "DeviceProfile.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "vornet/JsonText.h"

namespace devicesim {

namespace {

framehead::VideoCodec codecFrom(const std::string& s) {
  return (s == "h265" || s == "H265" || s == "hevc") ? framehead::VideoCodec::H265
                                                     : framehead::VideoCodec::H264;
}

void readStream(const Json::Value& v, StreamSetup& s) {
  if (!v.isObject()) return;
  if (v.isMember("codec")) s.codec = codecFrom(v["codec"].asString());
  s.width = v.get("width", s.width).asInt();
  s.height = v.get("height", s.height).asInt();
  s.fps = v.get("fps", s.fps).asInt();
  s.bitrateKbps = v.get("bitrateKbps", s.bitrateKbps).asInt();
  s.audio = v.get("audio", s.audio).asBool();
}

void readDevice(const Json::Value& v, DeviceProfile& d) {
  d.serial = v.get("serial", d.serial).asString();
  d.mac = v.get("mac", d.mac).asString();
  d.address = v.get("address", d.address).asString();
  d.port = uint16_t(v.get("port", d.port).asUInt());
  d.deviceType = v.get("deviceType", d.deviceType).asInt();
  d.analog = v.get("analog", d.analog).asInt();
  d.digital = v.get("digital", d.digital).asInt();
  d.alarmIn = v.get("alarmIn", d.alarmIn).asInt();
  d.alarmOut = v.get("alarmOut", d.alarmOut).asInt();
  d.version = v.get("version", d.version).asString();
  d.deviceText = v.get("deviceText", d.deviceText).asString();
  d.relay = v.get("relay", d.relay).asBool();
  if (v["users"].isArray()) {
    d.users.clear();
    for (const auto& u : v["users"])
      d.users.push_back(
          {u.get("name", "").asString(), u.get("password", "").asString(), u.get("locked", false).asBool()});
  }
  if (v["blacklist"].isArray()) {
    d.blacklist.clear();
    for (const auto& a : v["blacklist"]) d.blacklist.push_back(a.asString());
  }
  readStream(v["main"], d.main);
  readStream(v["sub"], d.sub);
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
  return true;
}

std::string usage() {
  return "usage: devicesim [--config FILE] [--devices N] [--base-port P] [--address A]\n"
         "                 [--control-port P] [--registry-port P] [--lan-port P] [--stdin]\n"
         "                 [--user NAME:PASSWORD]... [--device-type T] [--analog N] [--digital N]\n"
         "                 [--alarm-in N] [--alarm-out N] [--serial-prefix S] [--relay]\n"
         "                 [--main WxH[@fps][:h265][:noaudio]] [--sub WxH[@fps][:h265][:audio]]\n"
         "                 [--loop-frames N] [--lock-after N] [--parent-pid PID]\n";
}

bool parseOptions(int argc, char** argv, SimulatorOptions& out, std::string& error) {
  DeviceProfile base;
  int count = -1;
  int basePort = 0;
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
    if (!in || !vornet::parseJson(text.str(), root) || !root.isObject()) {
      error = "cannot read configuration " + configFile;
      return false;
    }
    out.controlPort = root.get("controlPort", out.controlPort).asInt();
    out.registryPort = root.get("registryPort", out.registryPort).asInt();
    out.lanPort = root.get("lanPort", out.lanPort).asInt();
    out.loopFrames = root.get("loopFrames", out.loopFrames).asInt();
    readDevice(root["defaults"], base);
    for (const auto& d : root["devices"]) {
      DeviceProfile profile = base;
      profile.serial.clear();
      profile.mac.clear();
      profile.port = 0;
      readDevice(d, profile);
      out.devices.push_back(profile);
    }
  }
  if (count < 0 && out.devices.empty()) count = 1;
  for (int i = 0; i < count; ++i) {
    DeviceProfile profile = base;
    profile.port = uint16_t(basePort > 0 ? basePort + i : 0);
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
