// The real Qt Multimedia output and capture, end to end: a tone written to
// the output comes back through the capture. Runs against a sound server
// whose default sink is a null sink and whose default source is that sink's
// monitor (with-null-audio.sh starts one); skips where no audio device exists.
#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QMediaDevices>
#include <QtGlobal>
#include <cmath>
#include <mutex>
#include <vector>

#include "PlayerTestSupport.h"
#include "WaitFor.h"
#include "plivex/AudioThread.h"
#include "plivex/QtAudioCapture.h"
#include "plivex/QtAudioOutput.h"

using kelmtest::waitFor;

namespace {

constexpr int kRate = 8000;
constexpr double kToneHz = 1000.0;
constexpr double kAmplitude = 8000.0;
constexpr size_t kWindow = kRate / 10;  // 100 ms

std::vector<int16_t> tone(size_t samples) {
  std::vector<int16_t> out(samples);
  for (size_t i = 0; i < samples; ++i)
    out[i] = int16_t(std::lround(kAmplitude * std::sin(2.0 * M_PI * kToneHz * double(i) / kRate)));
  return out;
}

// Amplitude of the tone's frequency in the samples (Goertzel).
double toneAmplitude(const int16_t* samples, size_t count) {
  const double w = 2.0 * M_PI * kToneHz / kRate, c = 2.0 * std::cos(w);
  double s1 = 0, s2 = 0;
  for (size_t i = 0; i < count; ++i) {
    const double s0 = samples[i] + c * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
  return 2.0 * std::sqrt(std::max(0.0, power)) / double(count);
}

class Captured {
 public:
  void append(const uint8_t* data, size_t length) {
    std::lock_guard lock(m_mutex);
    if (length != 640) m_badBlocks = true;
    const auto* s = reinterpret_cast<const int16_t*>(data);
    m_samples.insert(m_samples.end(), s, s + length / 2);
  }
  // The strongest tone amplitude over the windows captured since `from`.
  double loudestSince(size_t from) const {
    std::lock_guard lock(m_mutex);
    double best = 0;
    for (size_t at = from; at + kWindow <= m_samples.size(); at += kWindow)
      best = std::max(best, toneAmplitude(m_samples.data() + at, kWindow));
    return best;
  }
  // The tone amplitude of the last whole window captured.
  double lastWindow() const {
    std::lock_guard lock(m_mutex);
    if (m_samples.size() < kWindow) return 0;
    return toneAmplitude(m_samples.data() + m_samples.size() - kWindow, kWindow);
  }
  size_t size() const {
    std::lock_guard lock(m_mutex);
    return m_samples.size();
  }
  bool badBlocks() const {
    std::lock_guard lock(m_mutex);
    return m_badBlocks;
  }

 private:
  mutable std::mutex m_mutex;
  std::vector<int16_t> m_samples;
  bool m_badBlocks = false;
};

class AudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plivextest::app();
    // Only against the private server: never a tone out of a real speaker,
    // and never a sound server started on the side.
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
      GTEST_SKIP() << "runs under with-null-audio.sh, against a null sink";
    // The device list fills in once the server has answered.
    const bool found = waitFor(
        [] {
          return !QMediaDevices::defaultAudioOutput().isNull() &&
                 !QMediaDevices::defaultAudioInput().isNull();
        },
        std::chrono::seconds(10));
    if (!found) GTEST_SKIP() << "no audio device here; with-null-audio.sh runs this test against a null sink";
  }
};

TEST_F(AudioDeviceTest, AToneWrittenToTheOutputComesBackThroughTheCaptureAtItsVolume) {
  auto captured = std::make_shared<Captured>();
  plivex::QtAudioCapture capture;
  ASSERT_TRUE(
      capture.start({16, kRate, 640}, [captured](const uint8_t* d, size_t n) { captured->append(d, n); }));
  ASSERT_TRUE(waitFor([&] { return captured->size() >= kWindow; })) << "the capture delivers nothing";

  plivex::QtAudioOutput output(kRate);
  const std::vector<int16_t> samples = tone(kWindow);
  // Feeds the output at the pace of the capture (both run on the sound
  // server's clock), two windows ahead, so that a change of volume is heard
  // soon after it is made.
  size_t fedUpTo = captured->size() + 2 * kWindow;
  output.write(samples.data(), samples.size());
  output.write(samples.data(), samples.size());
  auto feed = [&] {
    for (; captured->size() >= fedUpTo; fedUpTo += kWindow) output.write(samples.data(), samples.size());
  };
  const size_t from = captured->size();
  EXPECT_TRUE(waitFor([&] {
    feed();
    return captured->loudestSince(from) > 0.7 * kAmplitude;
  })) << "loudest: "
      << captured->loudestSince(from);

  // A tenth of the volume: the tone comes back at about a tenth.
  output.setVolume(0.1f);
  EXPECT_TRUE(waitFor([&] {
    feed();
    const double level = captured->lastWindow();
    return level > 0.03 * kAmplitude && level < 0.2 * kAmplitude;
  })) << "last window: "
      << captured->lastWindow();

  capture.stop();
  EXPECT_FALSE(captured->badBlocks()) << "blocks must be exactly the size asked for";
}

TEST_F(AudioDeviceTest, CaptureRefusesASecondStartAndStopsCleanly) {
  plivex::QtAudioCapture capture;
  ASSERT_TRUE(capture.start({16, kRate, 320}, [](const uint8_t*, size_t) {}));
  EXPECT_FALSE(capture.start({16, kRate, 320}, [](const uint8_t*, size_t) {}));
  capture.stop();
  capture.stop();
  EXPECT_TRUE(capture.start({16, kRate, 320}, [](const uint8_t*, size_t) {}));
}

// Kept last: it shuts the audio thread down for the rest of the process, as
// the application's exit does. Sinks and sources still open are torn down
// with it, and their owners may go away and be used afterwards.
TEST_F(AudioDeviceTest, ShutdownTearsDownOpenSinksAndSourcesAndRefusesLaterWork) {
  auto output = std::make_unique<plivex::QtAudioOutput>(kRate);
  plivex::QtAudioCapture capture;
  ASSERT_TRUE(capture.start({16, kRate, 320}, [](const uint8_t*, size_t) {}));
  const std::vector<int16_t> samples = tone(kWindow);
  output->write(samples.data(), samples.size());

  plivex::AudioThread::shutdown();
  EXPECT_FALSE(plivex::AudioThread::call([](QObject*) { ADD_FAILURE() << "ran after the shutdown"; }));
  output->write(samples.data(), samples.size());
  output->setVolume(0.5f);
  output.reset();
  capture.stop();
  EXPECT_FALSE(capture.start({16, kRate, 320}, [](const uint8_t*, size_t) {}));
  plivex::AudioThread::shutdown();
}

}  // namespace
