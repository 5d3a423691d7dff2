// Where a port's decoded sound goes: the real output plays it through Qt
// Multimedia, tests install a fake that records the samples.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plivex {

class IAudioOutput {
 public:
  virtual ~IAudioOutput() = default;
  // The port's decode thread. 16-bit signed mono samples at the rate given
  // when the output was made. Must not block for long: drop when full.
  virtual void write(const int16_t* samples, size_t count) = 0;
  // Any thread. 0.0 (silent) .. 1.0.
  virtual void setVolume(float volume) = 0;
};

}  // namespace plivex
