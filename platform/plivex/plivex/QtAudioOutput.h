// Plays a port's PCM through a QAudioSink on the audio thread. The decode
// thread only appends to a bounded ring; the sink pulls from it. The sink is
// made and deleted on the audio thread, and the constructor and destructor
// wait for that, so no sink outlives its output.
#pragma once

#include <memory>

#include "plivex/IAudioOutput.h"

namespace plivex {

class PcmRing;
struct QtAudioOutputLink;

class QtAudioOutput : public IAudioOutput {
 public:
  explicit QtAudioOutput(int sampleRate);
  ~QtAudioOutput() override;

  void write(const int16_t* samples, size_t count) override;
  void setVolume(float volume) override;

 private:
  std::shared_ptr<PcmRing> m_ring;  // shared with the sink, which reads it
  // The sink's side on the audio thread, shared with the work queued there
  // (which may outlive this output when the audio thread hangs).
  std::shared_ptr<QtAudioOutputLink> m_link;
};

}  // namespace plivex
