// Microphone capture through a QAudioSource on the audio thread, cut into
// blocks of the asked size.
#pragma once

#include <memory>
#include <mutex>

#include "plivex/IAudioCapture.h"

namespace plivex {

class QtAudioCaptureBackend;

class QtAudioCapture : public IAudioCapture {
 public:
  QtAudioCapture();
  ~QtAudioCapture() override;

  bool start(const CaptureFormat& format, BlockSink sink) override;
  void stop() override;

 private:
  std::mutex m_mutex;
  QtAudioCaptureBackend* m_backend = nullptr;  // lives on the audio thread
};

}  // namespace plivex
