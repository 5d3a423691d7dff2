#include "SimConfig.h"

namespace onvifsim {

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

}  // namespace onvifsim
