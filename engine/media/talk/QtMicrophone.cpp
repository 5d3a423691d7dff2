/*
 * Captures from the system's default audio input, which is looked up anew on each check and start.
 * m_source exists only while a capture is running, so it doubles as the running flag.
 */
#include "media/talk/QtMicrophone.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>

#include "media/MediaLog.h"

namespace media {

QtMicrophone::QtMicrophone() = default;

QtMicrophone::~QtMicrophone() { stop(); }

bool QtMicrophone::supports(const QAudioFormat& format) {
  const QAudioDevice device = QMediaDevices::defaultAudioInput();
  return !device.isNull() && device.isFormatSupported(format);
}

bool QtMicrophone::start(const QAudioFormat& format, QIODevice* sink) {
  // A second start is refused until stop() has released the source.
  if (m_source || !sink) return false;
  m_source = std::make_unique<QAudioSource>(QMediaDevices::defaultAudioInput(), format);
  m_source->start(sink);
  // QAudioSource::start() returns nothing in push mode, so a failure shows only in error().
  if (m_source->error() != QAudio::NoError) {
    qCWarning(lcMedia) << "QtMicrophone::start: the audio input refused to start:" << m_source->error();
    m_source.reset();
    return false;
  }
  return true;
}

void QtMicrophone::stop() {
  if (!m_source) return;
  m_source->stop();
  m_source.reset();
}

}  // namespace media
