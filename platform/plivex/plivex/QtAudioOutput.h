// Plays a port's PCM through a QAudioSink on the audio thread. The decode
// thread only appends to a bounded ring; the sink pulls from it.
#pragma once

#include <memory>

#include "plivex/IAudioOutput.h"

namespace plivex {

class QtAudioOutputBackend;

class QtAudioOutput : public IAudioOutput {
 public:
  explicit QtAudioOutput(int sampleRate);
  ~QtAudioOutput() override;

  void write(const int16_t* samples, size_t count) override;
  void setVolume(float volume) override;

 private:
  QtAudioOutputBackend* m_backend;  // lives on the audio thread, deleted there
};

}  // namespace plivex
