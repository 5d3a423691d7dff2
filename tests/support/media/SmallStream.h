// The small stream the media tests decode: 320x240 at 25 fps, 30 pictures, a
// key frame every 10. Encoding it is quick; tests cache what they encode.
#pragma once

#include "synthvideo/SyntheticVideo.h"

namespace kelmtest {

inline synthvideo::StreamFormat smallStreamProfile(framehead::VideoCodec codec, const char* label,
                                                   int bitrateKbps = 512) {
  synthvideo::StreamFormat profile;
  profile.codec = codec;
  profile.width = 320;
  profile.height = 240;
  profile.fps = 25;
  profile.frames = 30;
  profile.gop = 10;
  profile.bitrateKbps = bitrateKbps;
  profile.label = label;
  return profile;
}

}  // namespace kelmtest
