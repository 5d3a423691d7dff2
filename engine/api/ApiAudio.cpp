// Audio exports served by the decode-channel pool: microphone capture for
// talk, the talk playback port and its input.
//
// The program's PCM callback is kept in a slot of its own and reached through
// a trampoline, so Kelm_CLient_CloseAudioRecord can promise the program that
// its callback and user pointer are never used again once it returns,
// whatever the player answers to the stop.
#include <cstring>
#include <vector>

#include "KelmClient.h"
#include "api/ApiGuard.h"
#include "kelmbase/CallbackSlot.h"
#include "media/CDecodeChannelPool.h"

namespace {
// The talk channel's port plays with the device SDK's player settings.
constexpr int32_t kTalkVendor = 0;

kelmbase::CallbackSlot<PcmDataCallback>& pcmSlot() {
  static kelmbase::CallbackSlot<PcmDataCallback> slot;
  return slot;
}

// Captured blocks arrive as bytes on the player's capture thread; the program
// takes 16-bit samples, so they are handed over from an aligned copy.
void onCapturedBlock(const uint8_t* data, int32_t length, void*) {
  if (!data || length <= 0) return;
  thread_local std::vector<short> samples;
  samples.assign((size_t(length) + 1) / 2, 0);
  std::memcpy(samples.data(), data, size_t(length));
  pcmSlot().invoke(samples.data(), int(length));
}
}  // namespace

KELM_API bool Kelm_CLient_OpenAudioRecord(PcmDataCallback callback, int bitsPerSample, int sampleRate,
                                          int blockLength, const AudioCaptureFormat*, void* user,
                                          int vendor) {
  KELM_REQUIRE_ENGINE(false);
  if (!callback) return false;
  pcmSlot().set(callback, user);
  const bool started = media::CDecodeChannelPool::Instance()->startAudioCapture(
      &onCapturedBlock, bitsPerSample, sampleRate, blockLength, 0, nullptr, vendor);
  if (!started) pcmSlot().clear();
  return started;
}

KELM_API bool Kelm_CLient_CloseAudioRecord(int vendor) {
  KELM_REQUIRE_ENGINE(false);
  const bool stopped = media::CDecodeChannelPool::Instance()->stopAudioCapture(vendor);
  // Even when the player refuses the stop, the program's callback is done.
  pcmSlot().clear();
  return stopped;
}

KELM_API int Kelm_CLient_InputAudioData(int port, const char* data, int length) {
  KELM_REQUIRE_ENGINE(0);
  if (!data || length <= 0) return 0;
  return media::CDecodeChannelPool::Instance()->inputTalkData(port, reinterpret_cast<const uint8_t*>(data),
                                                              uint32_t(length))
             ? 1
             : 0;
}

KELM_API bool Kelm_Client_OpenTalk(intptr_t port, bool open) {
  KELM_REQUIRE_ENGINE(false);
  // The value names a player port; anything outside an int is no port.
  if (port < 0 || port > INT32_MAX) return false;
  media::CDecodeChannelPool* pool = media::CDecodeChannelPool::Instance();
  return open ? pool->openTalkPlayback(int(port), kTalkVendor)
              : pool->closeTalkPlayback(int(port), kTalkVendor);
}
