/*
 * Runs a mono microphone source on the audio thread and hands its bytes to the sink in equal
 * blocks. start() builds the backend there and keeps it in a shared link; readyRead then drives
 * readAvailable() until stop() deletes the backend. m_mutex keeps start() and stop() apart, and a
 * set m_link means a capture is running.
 */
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
  QtAudioCaptureBackend(const CaptureFormat& format, IAudioCapture::BlockSink sink, QObject* parent)
      : QObject(parent), m_format(format), m_sink(std::move(sink)) {}
  ~QtAudioCaptureBackend() override { stop(); }

  bool start() {  // audio thread
    QAudioFormat f;
    f.setSampleRate(m_format.sampleRate);
    f.setChannelCount(1);
    // 8 bits means unsigned samples; any other depth is captured as signed 16-bit.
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
    // With this as the context object, the connection ends when the backend is deleted.
    connect(m_device, &QIODevice::readyRead, this, [this] { readAvailable(); });
    return true;
  }
  void stop() {  // audio thread
    if (m_source) m_source->stop();
    // The device belongs to the source, so the pointer is only cleared; readAvailable() then does
    // nothing.
    m_device = nullptr;
  }

 private:
  void readAvailable() {
    if (!m_device) return;
    const QByteArray bytes = m_device->readAll();
    m_pending.insert(m_pending.end(), bytes.begin(), bytes.end());
    // At least 1, because a block of 0 bytes would keep the loop below from advancing.
    const size_t block = size_t(std::max(1, m_format.blockBytes));
    size_t used = 0;
    // With 320-byte blocks, 100 bytes pending and 600 arriving, two blocks go out and 60 bytes
    // wait for the next call.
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

// Touched only on the audio thread; see QtAudioOutputLink.
struct QtAudioCaptureLink {
  QtAudioCaptureBackend* backend = nullptr;
};

QtAudioCapture::QtAudioCapture() = default;

QtAudioCapture::~QtAudioCapture() { stop(); }

bool QtAudioCapture::start(const CaptureFormat& format, BlockSink sink) {
  std::lock_guard lock(m_mutex);
  // A second start is refused and leaves the running capture as it is.
  if (m_link) return false;
  auto link = std::make_shared<QtAudioCaptureLink>();
  // Shared rather than a local captured by reference, since the work may still run after this
  // function has given up waiting.
  auto started = std::make_shared<bool>(false);
  const bool answered =
      AudioThread::call([link, started, format, sink = std::move(sink)](QObject* root) mutable {
        auto* backend = new QtAudioCaptureBackend(format, std::move(sink), root);
        if (backend->start()) {
          // Set only on success, so a link never points to the failed backend deleted below.
          link->backend = backend;
          *started = true;
        } else {
          delete backend;
        }
      });
  if (!answered || !*started) {
    // A start that answers after its deadline is stopped again.
    if (!answered) AudioThread::post([link](QObject*) { delete link->backend; });
    return false;
  }
  m_link = std::move(link);
  return true;
}

void QtAudioCapture::stop() {
  std::lock_guard lock(m_mutex);
  if (!m_link) return;
  // Waits, so no block reaches the sink once stop() has returned.
  AudioThread::call([link = std::move(m_link)](QObject*) {
    delete link->backend;
    link->backend = nullptr;
  });
}

}  // namespace plivex
