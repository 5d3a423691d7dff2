// The PC's default microphone as CAudioCollection uses it: the real one is a
// Qt Multimedia audio source in push mode (QtMicrophone), tests give a fake
// that writes into the sink itself.
//
// Threads: every method runs on the thread of the CAudioCollection that owns
// the microphone; captured bytes reach the sink on the thread the
// implementation writes from.
#pragma once

class QAudioFormat;
class QIODevice;

namespace media {

class IMicrophone {
 public:
  virtual ~IMicrophone() = default;
  // Whether the default input can capture the format.
  virtual bool supports(const QAudioFormat& format) = 0;
  // Starts writing captured bytes into sink (open for writing); false when
  // it cannot.
  virtual bool start(const QAudioFormat& format, QIODevice* sink) = 0;
  // No byte reaches the sink once this returns.
  virtual void stop() = 0;
};

}  // namespace media
