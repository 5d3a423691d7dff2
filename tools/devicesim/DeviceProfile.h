// What devicesim simulates: the devices with their identities, users, channel
// counts and streams, and the simulator's own ports. Built from a JSON
// configuration file and/or the command line (README.md lists both).
#pragma once

#include <json/json.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framehead/PrivateFrameHeader.h"

namespace devicesim {

struct StreamSetup {
  framehead::VideoCodec codec = framehead::VideoCodec::H264;
  int width = 704;
  int height = 576;
  int fps = 25;
  int bitrateKbps = 1024;
  bool audio = true;  // one A-law frame after every picture
  // A fisheye camera's stream (FisheyeStream.h): the mount of its lens, 0
  // ceiling, 1 wall, 2 floor; kNoFisheye for an ordinary picture.
  static constexpr int kNoFisheye = -1;
  int fisheyeMount = kNoFisheye;
  // The camera-like scene (synthvideo::Content::CameraScene) instead of the
  // cheap test pattern: what benchmarks feed a decoder.
  bool cameraScene = false;

  bool sameVideo(const StreamSetup& o) const {
    return codec == o.codec && width == o.width && height == o.height && fps == o.fps &&
           bitrateKbps == o.bitrateKbps && fisheyeMount == o.fisheyeMount && cameraScene == o.cameraScene;
  }
};

// A device's IPv4 network as its LAN answers tell it.
struct NetAddress {
  std::string address;
  std::string mask;
  std::string gateway;
};

struct UserSpec {
  std::string name;
  std::string password;
  bool locked = false;
};

struct DeviceProfile {
  std::string serial;
  std::string mac;
  std::string address = "127.0.0.1";
  uint16_t port = 0;
  int deviceType = 0;
  int analog = 4;
  int digital = 0;
  int alarmIn = 4;
  int alarmOut = 1;
  std::vector<UserSpec> users{{"admin", "", false}};
  std::vector<std::string> blacklist;  // client addresses refused at login
  std::string version = "V5.00.R02.SIM";
  std::string deviceText = "devicesim";
  StreamSetup main;
  StreamSetup sub{framehead::VideoCodec::H264, 352, 288, 25, 256, false};
  bool relay = false;  // registry logins report the relay path
  bool onvif = false;  // also answers as an ONVIF camera (OnvifPersonality.h)
  // A named set of capability bytes (config/CapabilityProfiles.h); empty: none.
  std::string capabilityProfile;
  // Fresh from the factory: one random account in place of `users`, announced
  // in the LAN answers until "ChangeRandomUser" replaces it (DeviceAccounts.h).
  bool factoryAccount = false;
};

struct SimulatorOptions {
  std::vector<DeviceProfile> devices;
  int controlPort = 0;         // 0: a free port
  int registryPort = 0;        // 0: a free port
  int lanPort = -1;            // UDP LAN search port; -1: none
  int onvifDiscoveryPort = 0;  // UDP WS-Discovery port of the ONVIF personalities; 0: a free port
  bool stdinControl = false;
  int parentPid = 0;  // end when this process ends (tests)
  int wrongPasswordsBeforeLock = 3;
  // Encoded loop length in frames; longer loops cost start-up time only.
  int loopFrames = 50;
  // Live streams keep phases of their own within the frame interval instead
  // of all sending at the same frame times (LivePacer.h).
  bool spreadPacing = false;
};

// Parses argv (and the configuration file it names). False with a message on error.
bool parseOptions(int argc, char** argv, SimulatorOptions& out, std::string& error);
bool parseStreamText(const std::string& text, StreamSetup& out);  // "WxH[@fps][:h265][:noaudio]"
std::string usage();
// With --own-addresses the device made n-th (from 0) by --devices listens on
// 127.0.0.(2 + n), as on a small LAN: 127.0.0.2 up to 127.0.0.254.
constexpr int kMaxOwnAddresses = 253;
std::string ownAddress(int index);
// The fisheye mount named "ceiling", "wall" or "floor"; kNoFisheye for any other text.
int fisheyeMountNamed(const std::string& name);

}  // namespace devicesim
