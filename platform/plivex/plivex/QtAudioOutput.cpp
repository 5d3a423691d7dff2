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
  QtAudioOutputBackend(int sampleRate, std::shared_ptr<PcmRing> ring, QObject* parent)
      : QObject(parent), m_rate(sampleRate), m_ring(std::move(ring)) {}
  ~QtAudioOutputBackend() override {
    if (m_sink) m_sink->stop();
  }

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
    m_sink->start(m_ring.get());
  }
  void setVolume(float v) {  // audio thread
    m_volume = v;
    if (m_sink) m_sink->setVolume(v);
  }

 private:
  int m_rate;
  std::shared_ptr<PcmRing> m_ring;
  QAudioSink* m_sink = nullptr;  // child
  float m_volume = 1.0f;
};

// Touched only on the audio thread. The backend is a child of the audio
// thread's root, deleted by the output or by the thread's shutdown, which
// refuses all later work, so the pointer is never used once dangling.
struct QtAudioOutputLink {
  QtAudioOutputBackend* backend = nullptr;
};

QtAudioOutput::QtAudioOutput(int sampleRate)
    : m_ring(std::make_shared<PcmRing>(size_t(sampleRate) * kRingSeconds)),
      m_link(std::make_shared<QtAudioOutputLink>()) {
  AudioThread::call([link = m_link, sampleRate, ring = m_ring](QObject* root) {
    link->backend = new QtAudioOutputBackend(sampleRate, ring, root);
    link->backend->start();
  });
}

QtAudioOutput::~QtAudioOutput() {
  // Waits, so the sink is gone with this output.
  AudioThread::call([link = m_link](QObject*) {
    delete link->backend;
    link->backend = nullptr;
  });
}

void QtAudioOutput::write(const int16_t* samples, size_t count) { m_ring->append(samples, count); }

void QtAudioOutput::setVolume(float volume) {
  AudioThread::post([link = m_link, volume](QObject*) {
    if (link->backend) link->backend->setVolume(volume);
  });
}

}  // namespace plivex
