// The engine's single owner of decode channels: one slot per player port,
// filled on the first request for its index, plus the channel of index 490
// kept apart for captures of channels that no window shows. Beside the
// channels: the talk playback port, the microphone capture and the
// conversion of a recorded stream file to AVI.
//
// Threads: channel() and releaseChannel() run on many threads and share one
// mutex. Instance() is first called on the engine's start-up thread.
#pragma once

#include <array>
#include <atomic>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>

#include "KelmClient.h"
#include "media/CDecodeChannel.h"
#include "plivex/PlivexApi.h"

namespace media {

class CDecodeChannelPool {
 public:
  static constexpr int kMaxChannels = 512;
  // The capture channel; its decode port is also 490.
  static constexpr int kExtraIndex = KELM_WND_CAPTURE;
  // Repeats of a channel state within this many seconds are not reported again.
  static constexpr std::time_t kStateRepeatSeconds = 10;
  static constexpr uint32_t kTalkBufferSize = 1024000;
  static constexpr int32_t kConvertMode = 2;

  // Reports a changed channel state (index, value) to the engine's events.
  using StateSink = std::function<void(int index, int value)>;
  using Clock = std::function<std::time_t()>;

  static CDecodeChannelPool* Instance();
  // Deletes the singleton (nothing in the running engine does).
  static void UnInstance();

  CDecodeChannelPool();
  ~CDecodeChannelPool();
  CDecodeChannelPool(const CDecodeChannelPool&) = delete;
  CDecodeChannelPool& operator=(const CDecodeChannelPool&) = delete;

  // False for counts above 512. Creates the extra channel once.
  bool setChannelCount(int count);
  int channelCount() const;
  // 490: the extra channel; 0 <= index < count: the slot's channel, created
  // on first use; otherwise null. The pointer stays valid until
  // releaseChannel(index) or the pool's end.
  CDecodeChannel* channel(int index);
  // Deletes the slot's channel; the next channel(index) creates a new one.
  void releaseChannel(int index);

  bool openTalkPlayback(int port, int32_t vendor);
  bool closeTalkPlayback(int port, int32_t vendor);
  bool inputDeviceAudio(int port, int32_t vendor, const uint8_t* data, uint32_t length);
  bool inputTalkData(int port, const uint8_t* data, uint32_t length);
  // error, when given, receives the player's reason for a refusal
  // (PLIVEX_ERR_AUDIO: no microphone), 0 on success.
  bool startAudioCapture(PLIVEX_AudioCaptureCallBack function, int bits, int rate, int blockLength,
                         int ignored, void* user, int32_t vendor, int* error = nullptr);
  bool stopAudioCapture(int32_t vendor);
  bool convertToAvi(const char* source, const char* target, int ignored, PLIVEX_ConvertCallBack function,
                    void* user);

  static void channelStateCallBack(int index, int value, void* pool);
  void setStateSink(StateSink sink);
  void setClock(Clock clock);

  // Stops two slots' channels, swaps them and starts both again.
  void swapChannels(int first, int second);
  int firstFlaggedPort(int* port);
  int setPortFlag(int index, uint8_t value);
  void setSpareValue(int value) { m_spare = value; }

 private:
  struct ChannelStateEntry {
    int value = 0;
    std::time_t time = 0;
  };
  static constexpr int kPortFlags = 64;

  void onState(int index, int value);
  void destroyAllChannels();

  mutable std::mutex m_channelMutex;
  std::array<std::unique_ptr<CDecodeChannel>, kMaxChannels> m_slots;
  std::unique_ptr<CDecodeChannel> m_extra;
  int m_count = 0;

  std::mutex m_stateMutex;
  std::array<ChannelStateEntry, kMaxChannels> m_states{};
  StateSink m_stateSink;
  Clock m_clock;

  std::mutex m_flagMutex;
  std::array<uint8_t, kPortFlags> m_portFlags;
  std::atomic<int> m_spare{0};
};

}  // namespace media
