#include "plivex/PortAudio.h"

#include <algorithm>
#include <array>

#include "framehead/PrivateFrameHeader.h"
#include "plivex/AudioDevices.h"
#include "plivex/Packet.h"

namespace plivex {

bool PortAudio::soundOn() const {
  std::lock_guard lock(m_mutex);
  return m_output != nullptr;
}

bool PortAudio::setSoundOn(bool on) {
  // Outputs are made and deleted outside the lock: both wait for the audio
  // thread, whose capture callbacks may come back into this port.
  std::unique_ptr<IAudioOutput> old;
  if (!on) {
    std::lock_guard lock(m_mutex);
    old = std::move(m_output);
    return true;
  }
  if (soundOn()) return true;
  std::unique_ptr<IAudioOutput> made = makeAudioOutput(AlawDecoder::kSampleRate);
  if (!made) return false;
  std::lock_guard lock(m_mutex);
  if (m_output) {
    old = std::move(made);  // another call turned the sound on meanwhile
    return true;
  }
  m_output = std::move(made);
  m_output->setVolume(float(m_volume) / float(kDefaultVolume));
  return true;
}

void PortAudio::setVolume(uint16_t volume) {
  std::lock_guard lock(m_mutex);
  m_volume = volume;
  if (m_output) m_output->setVolume(float(volume) / float(kDefaultVolume));
}

uint16_t PortAudio::volume() const {
  std::lock_guard lock(m_mutex);
  return m_volume;
}

void PortAudio::play(uint8_t audioCodec, const uint8_t* data, size_t length) {
  std::lock_guard lock(m_mutex);
  if (!m_output) return;
  if (audioCodec == framehead::kAudioCodecAlaw) {  // the only codec devices send
    m_alaw.play(data, length, *m_output);
  } else if (audioCodec == kAudioCodecPcm16) {  // AVI files
    std::array<int16_t, AlawDecoder::kPcmSamples> pcm;
    for (size_t at = 0; at + 1 < length;) {
      const size_t n = std::min(pcm.size(), (length - at) / 2);
      for (size_t i = 0; i < n; ++i) pcm[i] = int16_t(data[at + 2 * i] | data[at + 2 * i + 1] << 8);
      m_output->write(pcm.data(), n);
      at += 2 * n;
    }
  }
}

}  // namespace plivex
