// The sound side of one port: on/off, volume and the output the decoded
// A-law goes to. Switched from API threads, fed on the decode thread.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "plivex/AlawDecoder.h"
#include "plivex/IAudioOutput.h"

namespace plivex {

class PortAudio {
 public:
  static constexpr uint16_t kDefaultVolume = 0xFFFF;

  bool soundOn() const;
  // Makes the output (through the installed factory). False when none can be made.
  bool setSoundOn(bool on);
  void setVolume(uint16_t volume);
  uint16_t volume() const;

  // Decode thread: plays one audio frame's payload (G.711 A-law).
  void play(uint8_t audioCodec, const uint8_t* data, size_t length);

 private:
  mutable std::mutex m_mutex;
  std::unique_ptr<IAudioOutput> m_output;
  AlawDecoder m_alaw;
  uint16_t m_volume = kDefaultVolume;
};

}  // namespace plivex
