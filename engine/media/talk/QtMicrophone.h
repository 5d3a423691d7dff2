// The default audio input through a QAudioSource in push mode: the source
// writes what it captures into the sink on the owner's thread, which must run
// an event loop.
#pragma once

#include <memory>

#include "media/talk/IMicrophone.h"

class QAudioSource;

namespace media {

class QtMicrophone : public IMicrophone {
 public:
  QtMicrophone();
  ~QtMicrophone() override;

  bool supports(const QAudioFormat& format) override;
  bool start(const QAudioFormat& format, QIODevice* sink) override;
  void stop() override;

 private:
  std::unique_ptr<QAudioSource> m_source;
};

}  // namespace media
