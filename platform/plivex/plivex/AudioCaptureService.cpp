#include "plivex/AudioCaptureService.h"

#include "plivex/AudioDevices.h"

namespace plivex {

namespace {
constexpr int kMaxBlock = 64 * 1024;
constexpr int kMaxRate = 192000;
}  // namespace

AudioCaptureService& AudioCaptureService::instance() {
  static AudioCaptureService service;
  return service;
}

bool AudioCaptureService::start(Function function, int bits, int rate, int blockLength, void* user) {
  if (!function || (bits != 8 && bits != 16) || rate <= 0 || rate > kMaxRate || blockLength <= 0 ||
      blockLength > kMaxBlock)
    return false;
  std::lock_guard lock(m_mutex);
  if (m_capture) return false;
  auto capture = makeAudioCapture();
  if (!capture) return false;
  auto slot = std::make_shared<kelmbase::CallbackSlot<Function>>();
  slot->set(function, user);
  CaptureFormat format{bits, rate, blockLength};
  if (!capture->start(format,
                      [slot](const uint8_t* data, size_t length) { slot->invoke(data, int32_t(length)); }))
    return false;
  m_capture = std::move(capture);
  m_function = std::move(slot);
  return true;
}

bool AudioCaptureService::stop() {
  std::unique_ptr<IAudioCapture> capture;
  std::shared_ptr<kelmbase::CallbackSlot<Function>> function;
  {
    std::lock_guard lock(m_mutex);
    capture = std::move(m_capture);
    function = std::move(m_function);
  }
  if (!capture) return false;
  function->clear();
  capture->stop();
  return true;
}

}  // namespace plivex
