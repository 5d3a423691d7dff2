// The microphone capture object: the fixed capture format, one capture at a
// time, a null user that records silently, an input that cannot capture,
// the blocking signals from another thread, and the real default input.
#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "WaitFor.h"
#include "media/talk/CAudioCollection.h"

namespace {

using kelmtest::waitFor;
using media::CAudioCollection;

QCoreApplication& app() {
  static int argc = 1;
  static char name[] = "engine_media_talk_tests";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* application = new QCoreApplication(argc, argv);  // lives to process exit
  return *application;
}

// What the fake microphone was asked for and where it writes.
struct MicrophoneState {
  bool supports = true;
  bool startWorks = true;
  int starts = 0;
  int stops = 0;
  QAudioFormat format;
  QIODevice* sink = nullptr;
  // Test thread: writes bytes as a capture would.
  bool write(const std::vector<char>& bytes) {
    return sink && sink->write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
  }
};

class FakeMicrophone : public media::IMicrophone {
 public:
  explicit FakeMicrophone(MicrophoneState& state) : m_state(state) {}
  bool supports(const QAudioFormat& format) override {
    m_state.format = format;
    return m_state.supports;
  }
  bool start(const QAudioFormat&, QIODevice* sink) override {
    if (!m_state.startWorks) return false;
    ++m_state.starts;
    m_state.sink = sink;
    return true;
  }
  void stop() override {
    ++m_state.stops;
    m_state.sink = nullptr;
  }

 private:
  MicrophoneState& m_state;
};

// Records every call of the PCM callback.
struct Received {
  std::mutex mutex;
  std::vector<std::pair<std::vector<char>, void*>> calls;
  static void callback(const char* data, int32_t length, void* user) {
    auto* self = static_cast<Received*>(user);
    std::lock_guard lock(self->mutex);
    self->calls.emplace_back(std::vector<char>(data, data + length), user);
  }
  size_t count() {
    std::lock_guard lock(mutex);
    return calls.size();
  }
};

void* callbackWord() { return reinterpret_cast<void*>(&Received::callback); }

class CAudioCollectionTest : public ::testing::Test {
 protected:
  void SetUp() override { app(); }
  CAudioCollection::MicrophoneFactory fake() {
    return [this] { return std::make_unique<FakeMicrophone>(mic); };
  }
  MicrophoneState mic;
  Received received;
};

TEST_F(CAudioCollectionTest, CapturesEightKilohertzSixteenBitMonoWhateverIsAsked) {
  CAudioCollection capture(nullptr, fake());
  ASSERT_TRUE(capture.openAudioRecord(callbackWord(), 8, 44100, 999, 7, &received));
  EXPECT_TRUE(capture.isRecording());
  EXPECT_EQ(mic.format.sampleRate(), 8000);
  EXPECT_EQ(mic.format.channelCount(), 1);
  EXPECT_EQ(mic.format.sampleFormat(), QAudioFormat::Int16);

  const std::vector<char> block(640, 0x11);
  ASSERT_TRUE(mic.write(block));
  ASSERT_TRUE(mic.write(std::vector<char>(320, 0x22)));
  ASSERT_EQ(received.count(), 2u);
  EXPECT_EQ(received.calls[0].first, block);
  EXPECT_EQ(received.calls[0].second, &received);
  EXPECT_EQ(received.calls[1].first.size(), 320u);

  capture.closeAudioRecord();
  EXPECT_FALSE(capture.isRecording());
  EXPECT_EQ(mic.stops, 1);
  capture.closeAudioRecord();
  EXPECT_EQ(mic.stops, 1) << "a close when idle does nothing";
}

TEST_F(CAudioCollectionTest, ASecondOpenIsRefusedAndKeepsTheRunningCapture) {
  CAudioCollection capture(nullptr, fake());
  ASSERT_TRUE(capture.openAudioRecord(callbackWord(), 16, 8000, 640, 0, &received));
  Received other;
  EXPECT_FALSE(capture.openAudioRecord(callbackWord(), 16, 8000, 640, 0, &other));
  EXPECT_EQ(mic.starts, 1);
  ASSERT_TRUE(mic.write(std::vector<char>(640, 1)));
  EXPECT_EQ(received.count(), 1u);
  EXPECT_EQ(other.count(), 0u);
}

TEST_F(CAudioCollectionTest, ANullUserRecordsWithoutCalling) {
  CAudioCollection capture(nullptr, fake());
  ASSERT_TRUE(capture.openAudioRecord(callbackWord(), 16, 8000, 640, 0, nullptr));
  EXPECT_TRUE(capture.isRecording());
  EXPECT_TRUE(mic.write(std::vector<char>(640, 1))) << "the sink takes the bytes";
  EXPECT_EQ(received.count(), 0u);
}

TEST_F(CAudioCollectionTest, AnInputThatCannotCaptureRefusesTheOpen) {
  CAudioCollection capture(nullptr, fake());
  mic.supports = false;
  EXPECT_FALSE(capture.openAudioRecord(callbackWord(), 16, 8000, 640, 0, &received));
  EXPECT_FALSE(capture.isRecording());
  mic.supports = true;
  mic.startWorks = false;
  EXPECT_FALSE(capture.openAudioRecord(callbackWord(), 16, 8000, 640, 0, &received));
  EXPECT_FALSE(capture.isRecording());
  mic.startWorks = true;
  EXPECT_TRUE(capture.openAudioRecord(callbackWord(), 16, 8000, 640, 0, &received)) << "a later open works";
}

TEST_F(CAudioCollectionTest, OtherThreadsOpenAndCloseThroughTheBlockingSignals) {
  CAudioCollection capture(nullptr, fake());
  std::atomic<bool> opened{false}, done{false};
  bool closeRet = true;
  std::thread caller([&] {
    bool ret = false;
    emit capture.sig_OpenAudioRecord(callbackWord(), 16, 8000, 640, 0, &received, &ret);
    // The slot has run when the emit returns.
    opened = ret && capture.isRecording();
    emit capture.sig_CloseAudioRecord(&closeRet);
    done = true;
  });
  // This thread is the object's: its event loop runs the slots.
  ASSERT_TRUE(waitFor([&] { return done.load(); }));
  caller.join();
  EXPECT_TRUE(opened);
  EXPECT_FALSE(capture.isRecording());
  EXPECT_TRUE(closeRet) << "the close leaves the caller's flag as it was";
}

TEST_F(CAudioCollectionTest, TheDefaultInputCapturesWhereThereIsOne) {
  CAudioCollection capture;
  const bool hasInput = !QMediaDevices::defaultAudioInput().isNull();
  const bool opened = capture.openAudioRecord(callbackWord(), 16, 8000, 640, 0, &received);
  if (!hasInput) {
    EXPECT_FALSE(opened) << "no input device: no capture";
    GTEST_SKIP() << "no audio input here; with-null-audio.sh runs this against a null sink";
  }
  ASSERT_TRUE(opened);
  // Blocks arrive on this thread's event loop.
  ASSERT_TRUE(waitFor([&] { return received.count() >= 3; }));
  capture.closeAudioRecord();
  const size_t after = received.count();
  QCoreApplication::processEvents();
  EXPECT_EQ(received.count(), after) << "nothing after the close";
}

}  // namespace
