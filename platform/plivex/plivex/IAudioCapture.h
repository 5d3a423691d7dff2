// Microphone capture: the real one reads through Qt Multimedia's QAudioSource,
// tests install a fake that pushes PCM blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace plivex {

struct CaptureFormat {
  int bitsPerSample = 16;
  int sampleRate = 8000;
  int blockBytes = 640;  // the sink is called with blocks of exactly this many bytes
};

class IAudioCapture {
 public:
  // Called on the capture's own thread with one block of PCM.
  using BlockSink = std::function<void(const uint8_t* data, size_t length)>;

  virtual ~IAudioCapture() = default;
  // Any thread. False when the device cannot capture the format.
  virtual bool start(const CaptureFormat& format, BlockSink sink) = 0;
  // Any thread. No block reaches the sink after stop() returns.
  virtual void stop() = 0;
};

}  // namespace plivex
