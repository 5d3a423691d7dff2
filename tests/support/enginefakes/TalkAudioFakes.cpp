/*
 * Puts in-memory fakes in place of the player's audio capture and output. The fake devices share
 * one State with the TalkAudioFakes that installed them: a started capture leaves its sink there,
 * pushBlock feeds that sink, and outputs append what they are told to play. The state's mutex
 * guards both the sink and the samples, so player threads and the test thread can meet there.
 */
#include "TalkAudioFakes.h"

#include <cmath>

#include "plivex/AudioDevices.h"

namespace kelmtest {

namespace {

class FakeCapture : public plivex::IAudioCapture {
 public:
  explicit FakeCapture(std::shared_ptr<TalkAudioFakes::State> state) : m_state(std::move(state)) {}
  bool start(const plivex::CaptureFormat&, BlockSink sink) override {
    if (m_state->refuse) return false;
    std::lock_guard lock(m_state->mutex);
    m_state->sink = std::move(sink);
    return true;
  }
  void stop() override {
    std::lock_guard lock(m_state->mutex);
    m_state->sink = nullptr;
  }

 private:
  std::shared_ptr<TalkAudioFakes::State> m_state;
};

class FakeOutput : public plivex::IAudioOutput {
 public:
  explicit FakeOutput(std::shared_ptr<TalkAudioFakes::State> state) : m_state(std::move(state)) {}
  void write(const int16_t* samples, size_t count) override {
    std::lock_guard lock(m_state->mutex);
    m_state->played.insert(m_state->played.end(), samples, samples + count);
  }
  void setVolume(float) override {}

 private:
  std::shared_ptr<TalkAudioFakes::State> m_state;
};

}  // namespace

TalkAudioFakes::TalkAudioFakes() {
  // Each factory holds its own reference to the state, so a device the player still keeps stays
  // usable after this object is gone.
  plivex::setAudioCaptureFactory([state = m_state] { return std::make_unique<FakeCapture>(state); });
  plivex::setAudioOutputFactory([state = m_state](int) { return std::make_unique<FakeOutput>(state); });
}

TalkAudioFakes::~TalkAudioFakes() {
  plivex::setAudioCaptureFactory({});
  plivex::setAudioOutputFactory({});
}

bool TalkAudioFakes::pushBlock(const std::vector<uint8_t>& block) {
  // The sink is called under the lock, as a real capture thread would call
  // it: a stop waits for a block in flight.
  std::lock_guard lock(m_state->mutex);
  if (!m_state->sink) return false;
  // The mutex is not recursive, so the sink must not stop the capture or write to a fake output on
  // this same thread.
  m_state->sink(block.data(), block.size());
  return true;
}

bool TalkAudioFakes::capturing() const {
  std::lock_guard lock(m_state->mutex);
  return static_cast<bool>(m_state->sink);
}

size_t TalkAudioFakes::playedSamples() const {
  std::lock_guard lock(m_state->mutex);
  return m_state->played.size();
}

std::vector<int16_t> TalkAudioFakes::played() const {
  std::lock_guard lock(m_state->mutex);
  return m_state->played;
}

std::vector<uint8_t> pcmBlock() {
  std::vector<uint8_t> block;
  for (int i = 0; i < 320; ++i) {
    // One period is 8 samples, so a block holds 40 whole periods. At i = 2 the sample is 8000
    // (0x1F40), stored low byte first as 0x40, 0x1F; at i = 6 it is -8000, stored as 0xC0, 0xE0.
    const auto s = int16_t(std::lround(8000.0 * std::sin(2.0 * M_PI * 1000.0 * i / 8000.0)));
    block.push_back(uint8_t(uint16_t(s) & 0xFF));
    block.push_back(uint8_t(uint16_t(s) >> 8));
  }
  return block;
}

}  // namespace kelmtest
