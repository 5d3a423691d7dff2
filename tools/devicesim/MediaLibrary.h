// The pictures devicesim serves: every distinct stream set-up is encoded once
// at start-up (in parallel) and shared, read-only, by every channel that uses
// it. Serving then only copies bytes with a fresh time in each key header.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "DeviceProfile.h"
#include "synthvideo/SyntheticVideo.h"

namespace devicesim {

struct EncodedStream {
  StreamSetup setup;
  std::vector<synthvideo::Frame> frames;
  std::vector<uint8_t> audioFrame;  // one frame interval of A-law tone with its private header
  std::vector<uint8_t> infoFrame;   // a fisheye camera's lens information, sent before each key frame
};

class MediaLibrary {
 public:
  // Encodes each distinct set-up; false with a message when an encoder fails.
  bool prepare(const std::vector<StreamSetup>& setups, int loopFrames, std::string& error);
  // The encoded stream for a set-up given to prepare(), or null.
  std::shared_ptr<const EncodedStream> find(const StreamSetup& setup) const;

 private:
  std::vector<std::shared_ptr<const EncodedStream>> m_streams;
};

}  // namespace devicesim
