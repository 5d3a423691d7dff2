// The one microphone capture of the player (PLIVEX_StartAudioCapture).
#pragma once

#include <memory>
#include <mutex>

#include "kelmbase/CallbackSlot.h"
#include "plivex/IAudioCapture.h"

namespace plivex {

class AudioCaptureService {
 public:
  using Function = void (*)(const uint8_t* data, int32_t length, void* user);

  static AudioCaptureService& instance();

  // False when a capture runs already, the format is not 8/16 bits with a
  // positive rate and block length, or the device refuses it.
  bool start(Function function, int bits, int rate, int blockLength, void* user);
  // No block reaches the function once this returns (unless it is called from
  // the function itself).
  bool stop();

 private:
  std::mutex m_mutex;
  std::unique_ptr<IAudioCapture> m_capture;
  // The running capture's function; each capture has its own, so a stop
  // never removes the function of a capture started after it.
  std::shared_ptr<kelmbase::CallbackSlot<Function>> m_function;
};

}  // namespace plivex
