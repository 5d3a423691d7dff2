#include "plivex/QtAudioCapture.h"

#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>
#include <QObject>
#include <vector>

#include "plivex/AudioThread.h"
#include "plivex/PlayerLog.h"

namespace plivex {

class QtAudioCaptureBackend : public QObject {
 public:
  QtAudioCaptureBackend(const CaptureFormat& format, IAudioCapture::BlockSink sink)
      : m_format(format), m_sink(std::move(sink)) {}

  bool start() {  // audio thread
    QAudioFormat f;
    f.setSampleRate(m_format.sampleRate);
    f.setChannelCount(1);
    f.setSampleFormat(m_format.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull() || !device.isFormatSupported(f)) {
      qCWarning(lcPlayer) << "QtAudioCapture::start: no input device for" << m_format.sampleRate << "Hz"
                          << m_format.bitsPerSample << "bit mono";
      return false;
    }
    m_source = new QAudioSource(device, f, this);
    m_device = m_source->start();
    if (!m_device) return false;
    connect(m_device, &QIODevice::readyRead, this, [this] { readAvailable(); });
    return true;
  }
  void stop() {  // audio thread
    if (m_source) m_source->stop();
    m_device = nullptr;
  }

 private:
  void readAvailable() {
    if (!m_device) return;
    const QByteArray bytes = m_device->readAll();
    m_pending.insert(m_pending.end(), bytes.begin(), bytes.end());
    const size_t block = size_t(std::max(1, m_format.blockBytes));
    size_t used = 0;
    while (m_pending.size() - used >= block) {
      m_sink(m_pending.data() + used, block);
      used += block;
    }
    m_pending.erase(m_pending.begin(), m_pending.begin() + ptrdiff_t(used));
  }

  CaptureFormat m_format;
  IAudioCapture::BlockSink m_sink;
  QAudioSource* m_source = nullptr;
  QIODevice* m_device = nullptr;
  std::vector<uint8_t> m_pending;
};

QtAudioCapture::QtAudioCapture() = default;

QtAudioCapture::~QtAudioCapture() { stop(); }

bool QtAudioCapture::start(const CaptureFormat& format, BlockSink sink) {
  std::lock_guard lock(m_mutex);
  if (m_backend) return false;
  auto* backend = new QtAudioCaptureBackend(format, std::move(sink));
  backend->moveToThread(AudioThread::instance());
  bool ok = false;
  QMetaObject::invokeMethod(
      backend, [backend, &ok] { ok = backend->start(); }, Qt::BlockingQueuedConnection);
  if (!ok) {
    QMetaObject::invokeMethod(
        backend, [backend] { delete backend; }, Qt::QueuedConnection);
    return false;
  }
  m_backend = backend;
  return true;
}

void QtAudioCapture::stop() {
  std::lock_guard lock(m_mutex);
  if (!m_backend) return;
  auto* backend = m_backend;
  m_backend = nullptr;
  // Blocking, so no block reaches the sink once stop() has returned.
  QMetaObject::invokeMethod(
      backend,
      [backend] {
        backend->stop();
        delete backend;
      },
      Qt::BlockingQueuedConnection);
}

}  // namespace plivex
