// What one device-control session shares with the callbacks of its talk:
// the capture callback (the player's capture thread) encodes each PCM block
// into an uplink frame and sends it on the voice session; the receive
// callback (the device SDK's thread) plays the device's audio on the talk
// port.
//
// The callbacks never get a pointer to the session or the link: they get a
// token of TalkLinks, and a call made after the session is gone (the SDK may
// call once more after the voice session has stopped) finds nothing. A link
// stays alive while a callback holds it.
//
// Threads: the atomics are written by the device-control thread and read by
// both callbacks; the send buffer belongs to the capture thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "media/talk/TalkUplinkFrame.h"

class ISocketInterFace;

struct TalkLink {
  // The player port that plays the device's audio.
  static constexpr int kTalkPort = 499;

  // The device's voice session; 0 = no talk (nothing is sent or played).
  std::atomic<int32_t> voice{0};
  std::atomic<int> format{media::TalkFormat::Alaw};
  std::atomic<int32_t> vendor{0};
  // The connection that carries the voice session.
  std::atomic<ISocketInterFace*> connection{nullptr};
  // Capture thread only: made at the first block, reused for every block.
  std::vector<uint8_t> sendBuffer;

  // The capture callback (data, length, token).
  static void onCapturedBlock(const uint8_t* data, int32_t length, void* token);
  // The receive callback (voice handle, data, length, flag byte, token).
  static void onDeviceAudio(int32_t voice, const uint8_t* data, uint32_t length, uint8_t flag, void* token);

  // Capture thread: encodes one block into frames and sends them.
  void sendBlock(const uint8_t* data, size_t length);
};
