// The player's microphone and sound output for tests of talk and of the
// engine's audio exports: a capture the
// test feeds block by block (or one that refuses to start) and an output
// that keeps what it was given to play.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "plivex/IAudioCapture.h"
#include "plivex/IAudioOutput.h"

namespace kelmtest {

class TalkAudioFakes {
 public:
  // Installs the fakes in the player; the destructor restores its defaults.
  TalkAudioFakes();
  ~TalkAudioFakes();

  // Test thread: one block to the running capture's sink; false when no
  // capture runs.
  bool pushBlock(const std::vector<uint8_t>& block);
  bool capturing() const;
  // Makes the next captures refuse to start.
  void refuseCapture(bool refuse) { m_state->refuse = refuse; }

  // Samples played by every output so far.
  size_t playedSamples() const;
  std::vector<int16_t> played() const;

  struct State {
    mutable std::mutex mutex;
    plivex::IAudioCapture::BlockSink sink;
    std::atomic<bool> refuse{false};
    std::vector<int16_t> played;
  };

 private:
  std::shared_ptr<State> m_state = std::make_shared<State>();
};

// 320 samples of a tone: one 640-byte block of 16-bit PCM.
std::vector<uint8_t> pcmBlock();

}  // namespace kelmtest
