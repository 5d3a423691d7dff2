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
  CaptureFormat format{bits, rate, blockLength};
  if (!capture->start(format, [function, user](const uint8_t* data, size_t length) {
        function(data, int32_t(length), user);
      }))
    return false;
  m_capture = std::move(capture);
  return true;
}

bool AudioCaptureService::stop() {
  std::unique_ptr<IAudioCapture> capture;
  {
    std::lock_guard lock(m_mutex);
    capture = std::move(m_capture);
  }
  if (!capture) return false;
  capture->stop();
  return true;
}

}  // namespace plivex
