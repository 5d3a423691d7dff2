#include "plivex/QtAudioOutput.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QObject>
#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>

#include "plivex/AudioThread.h"
#include "plivex/PlayerLog.h"

namespace plivex {

namespace {
// At most one second of sound waits; older samples make way (the sink stopped
// pulling, e.g. no device).
constexpr size_t kRingSeconds = 1;
}  // namespace

// Pull-mode source for the sink: silence when the ring is empty, so the sink
// keeps running across gaps in the stream.
class PcmRing : public QIODevice {
 public:
  explicit PcmRing(size_t capacity) : m_capacity(capacity) { open(QIODevice::ReadOnly); }

  void append(const int16_t* samples, size_t count) {
    std::lock_guard lock(m_mutex);
    for (size_t i = 0; i < count; ++i) m_samples.push_back(samples[i]);
    while (m_samples.size() > m_capacity) m_samples.pop_front();
  }
  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override { return 4096 + QIODevice::bytesAvailable(); }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    std::lock_guard lock(m_mutex);
    const size_t want = size_t(maxSize) / 2;
    auto* out = reinterpret_cast<int16_t*>(data);
    const size_t have = std::min(want, m_samples.size());
    std::copy_n(m_samples.begin(), have, out);
    m_samples.erase(m_samples.begin(), m_samples.begin() + ptrdiff_t(have));
    std::fill(out + have, out + want, int16_t(0));
    return qint64(want * 2);
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  std::mutex m_mutex;
  std::deque<int16_t> m_samples;
  size_t m_capacity;
};

class QtAudioOutputBackend : public QObject {
 public:
  explicit QtAudioOutputBackend(int sampleRate)
      : m_rate(sampleRate), m_ring(size_t(sampleRate) * kRingSeconds) {}

  void start() {  // audio thread
    QAudioFormat format;
    format.setSampleRate(m_rate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || !device.isFormatSupported(format)) {
      qCWarning(lcPlayer) << "QtAudioOutput::start: no output device for" << m_rate << "Hz 16-bit mono";
      return;
    }
    m_sink = new QAudioSink(device, format, this);
    m_sink->setVolume(m_volume);
    m_sink->start(&m_ring);
  }
  void stop() {  // audio thread
    if (m_sink) m_sink->stop();
  }
  void setVolume(float v) {  // audio thread
    m_volume = v;
    if (m_sink) m_sink->setVolume(v);
  }
  PcmRing& ring() { return m_ring; }

 private:
  int m_rate;
  PcmRing m_ring;
  QAudioSink* m_sink = nullptr;
  float m_volume = 1.0f;
};

QtAudioOutput::QtAudioOutput(int sampleRate) : m_backend(new QtAudioOutputBackend(sampleRate)) {
  m_backend->moveToThread(AudioThread::instance());
  QMetaObject::invokeMethod(
      m_backend, [b = m_backend] { b->start(); }, Qt::QueuedConnection);
}

QtAudioOutput::~QtAudioOutput() {
  // Stopped and deleted on its own thread; the caller does not wait.
  QMetaObject::invokeMethod(
      m_backend,
      [b = m_backend] {
        b->stop();
        delete b;
      },
      Qt::QueuedConnection);
}

void QtAudioOutput::write(const int16_t* samples, size_t count) { m_backend->ring().append(samples, count); }

void QtAudioOutput::setVolume(float volume) {
  QMetaObject::invokeMethod(
      m_backend, [b = m_backend, volume] { b->setVolume(volume); }, Qt::QueuedConnection);
}

}  // namespace plivex
