// What a simulated ONVIF camera is: identity, credentials, video sources and
// their media profiles, and the behaviours tests switch on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framehead/PrivateFrameHeader.h"

namespace onvifsim {

struct SimProfile {
  std::string token;
  std::string name;
  framehead::VideoCodec codec = framehead::VideoCodec::H264;
  int width = 640, height = 360;
  int fps = 25;
  int bitrateKbps = 768;
};

struct SimVideoSource {
  std::string token;
  std::vector<SimProfile> profiles;  // the first one carries the PTZ configuration
};

struct SimConfig {
  std::string address = "127.0.0.1";  // loopback only
  uint16_t httpPort = 0;              // 0: any free port
  uint16_t rtspPort = 0;
  bool discovery = true;       // answer WS-Discovery probes
  uint16_t discoveryPort = 0;  // UDP; 0: any free port

  std::string user = "admin";
  std::string password = "admin";
  std::string rtspPassword;  // "" : the same password guards the RTSP streams

  std::string manufacturer = "Norvsim";
  std::string model = "NV-ONVIF-1";
  std::string firmwareVersion = "1.0.0";
  std::string serialNumber = "NVS00000001";
  std::string hardwareId = "NVS-HW-1";
  std::string name = "NorvsimCamera";
  std::string location = "Lab";
  std::string mac = "00:12:34:56:78:9a";
  std::string endpointUuid;  // "" : a fresh one

  std::vector<SimVideoSource> sources;  // empty: one source, H.264 main and H.265 sub stream
  bool ptz = true;
  int relayOutputs = 2;
  int digitalInputs = 1;
  bool audio = true;                  // a G.711 A-law track beside the video
  bool capabilitiesSupported = true;  // false: GetCapabilities is refused, GetServices answers
  long long clockOffsetSeconds = 0;   // device clock minus the real one
  int tokenWindowSeconds = 300;       // accepted age of a UsernameToken, either way
  std::string streamUriHost;          // host announced in stream URIs ("" : address)
  std::string streamUri;              // announced for every profile instead ("" : the camera's own
                                      // RTSP server), for streams another server serves
  int loopFrames = 50;                // length of the encoded picture loop
  int gop = 25;                       // key-frame interval
};

// The default sources: one video source with a 640x360 H.264 main stream and
// a 320x180 H.265 sub stream.
std::vector<SimVideoSource> defaultSources();

// The profile of a token, or null.
const SimProfile* findProfile(const SimConfig& config, const std::string& token);
// The scope URIs the camera announces and answers GetScopes with.
std::vector<std::string> scopesOf(const SimConfig& config);
// The camera's host name: its name reduced to letters, digits and '-'.
std::string hostnameOf(const SimConfig& config);

}  // namespace onvifsim
