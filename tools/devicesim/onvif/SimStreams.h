// The encoded picture loops of a simulated camera's profiles: each profile's
// stream is encoded once per process with synthvideo (cached by its settings,
// so many cameras and tests share the work) and looped by the RTSP sessions.
// Any thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "SimConfig.h"
#include "synthvideo/SyntheticVideo.h"

namespace onvifsim {

struct EncodedLoop {
  SimProfile profile;
  std::vector<synthvideo::Frame> frames;
  std::vector<std::vector<uint8_t>> parameterSets;  // NAL units (no start code): VPS?, SPS, PPS
};

// The text drawn into a profile's pictures.
std::string streamLabel(const SimProfile& profile);

// The loop of a profile; null (with a message) when encoding fails.
std::shared_ptr<const EncodedLoop> encodedLoop(const SimProfile& profile, int frames, int gop,
                                               std::string* error);

// The NAL units of an Annex-B buffer, without start codes.
std::vector<std::pair<const uint8_t*, size_t>> splitNalUnits(const uint8_t* data, size_t size);

// One second of A-law audio (a tone), looped by the sessions.
const std::vector<uint8_t>& audioLoop();

}  // namespace onvifsim
