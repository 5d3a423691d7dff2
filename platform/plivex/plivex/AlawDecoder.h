// Expands G.711 A-law audio to 16-bit PCM for a port's audio output.
//
// The samples go through a fixed buffer in pieces: an audio frame longer than
// the buffer is expanded piece by piece, never past its end.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace plivex {

class IAudioOutput;

class AlawDecoder {
 public:
  static constexpr size_t kPcmSamples = 1024;  // one buffer: 128 ms at 8000 Hz
  static constexpr int kSampleRate = 8000;

  // ITU-T G.711 A-law to linear PCM.
  static int16_t expand(uint8_t code);

  // Expands `length` A-law bytes into `out` in pieces of at most kPcmSamples.
  void play(const uint8_t* alaw, size_t length, IAudioOutput& out);

 private:
  std::array<int16_t, kPcmSamples> m_pcm{};
};

}  // namespace plivex
