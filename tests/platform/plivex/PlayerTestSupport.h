// Shared fixtures of the player tests: synthetic streams (encoded once per
// process), a QApplication, fake audio devices and a surface that never paints.
#pragma once

#include <QApplication>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "WaitFor.h"
#include "plivex/FrameSlot.h"
#include "plivex/IAudioCapture.h"
#include "plivex/IAudioOutput.h"
#include "plivex/IVideoSurface.h"
#include "plivex/PlivexApi.h"
#include "synthvideo/SyntheticVideo.h"

namespace plivextest {

QApplication& app();

synthvideo::StreamFormat smallSpec(framehead::VideoCodec codec = framehead::VideoCodec::H264);
framehead::FrameTime startTime();

// A private-format stream of the shape (cached per codec and audio flag).
const std::vector<uint8_t>& privateStream(framehead::VideoCodec codec, bool withAudio);

// The stream written to a fresh file under the test's temporary folder.
std::string writeStreamFile(const std::string& name, framehead::VideoCodec codec, bool withAudio);

// Feeds `data` to the port in pieces of `piece` bytes; false when a call failed.
bool feed(int port, const std::vector<uint8_t>& data, size_t piece);

PLIVEX_FrameStats statsOf(int port);

// Stops and closes whatever the port has open.
void releasePort(int port);

struct RecordedAudio {
  std::mutex mutex;
  std::vector<int16_t> samples;
  std::vector<size_t> writes;  // size of each write
  std::atomic<int> outputs{0};
  size_t sampleCount() {
    std::lock_guard lock(mutex);
    return samples.size();
  }
};

class FakeAudioOutput : public plivex::IAudioOutput {
 public:
  explicit FakeAudioOutput(std::shared_ptr<RecordedAudio> sink) : m_sink(std::move(sink)) {}
  void write(const int16_t* samples, size_t count) override;
  void setVolume(float volume) override { lastVolume = volume; }
  float lastVolume = 1.0f;

 private:
  std::shared_ptr<RecordedAudio> m_sink;
};

class FakeAudioCapture : public plivex::IAudioCapture {
 public:
  bool start(const plivex::CaptureFormat& format, BlockSink sink) override;
  void stop() override;
  // Test thread: delivers bytes as the device would.
  static void push(const std::vector<uint8_t>& bytes);
  static plivex::CaptureFormat lastFormat();
};

// One paint of `slot` by a surface that draws nothing: what it was given
// (painted again while the slot is held by another thread and hands out nothing).
plivex::PaintState paintOnce(plivex::FrameSlot& slot);

// A surface that is told about frames but never takes them: the slowest surface.
class StalledSurface : public plivex::IVideoSurface {
 public:
  ~StalledSurface() override { disconnectFromPlayer(); }
  void attachSlot(std::shared_ptr<plivex::FrameSlot> slot) override { m_slot = std::move(slot); }
  void detachSlot(const plivex::FrameSlot* slot) override {
    if (m_slot.get() == slot) m_slot.reset();
  }
  void frameReady() override { ++notified; }
  std::shared_ptr<plivex::FrameSlot> slot() const { return m_slot; }
  std::atomic<int> notified{0};

 private:
  std::shared_ptr<plivex::FrameSlot> m_slot;
};

}  // namespace plivextest
