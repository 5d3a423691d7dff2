// Microphone capture through a QAudioSource on the audio thread, cut into
// blocks of the asked size. The source is made and deleted on the audio
// thread; start and stop wait for that.
#pragma once

#include <memory>
#include <mutex>

#include "plivex/IAudioCapture.h"

namespace plivex {

struct QtAudioCaptureLink;

class QtAudioCapture : public IAudioCapture {
 public:
  QtAudioCapture();
  ~QtAudioCapture() override;

  bool start(const CaptureFormat& format, BlockSink sink) override;
  void stop() override;

 private:
  std::mutex m_mutex;
  // The running capture's source on the audio thread (see QtAudioOutput).
  std::shared_ptr<QtAudioCaptureLink> m_link;
};

}  // namespace plivex
