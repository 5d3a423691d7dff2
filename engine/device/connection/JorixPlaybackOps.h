// Playback and download of device recordings over the device SDK, by file or
// by time, and playback control. Thin adaptations; the SDK calls the
// position and data callbacks on its own threads, and a stop returns after
// the last of them. Stateless; any thread.
#pragma once

#include <cstdint>

#include "device/DeviceConnectionTypes.h"
#include "vornet/KestoRecords.h"

class JorixPlaybackOps {
 public:
  // Name of a download by time that the SDK chose: at most this many bytes with the zero.
  static constexpr int kDownloadNameBytes = 32;

  static SdkFileRecord fileRecord(const LocalRecordFileEntry& entry);
  static SdkFindCondition timeCondition(int channel, int32_t begin, int32_t end);

  static int32_t playFile(int32_t login, const LocalRecordFileEntry* entry, PlaybackPosCallback position,
                          RealPlayDataCallback data, void* user);
  static int32_t downloadFile(int32_t login, const LocalRecordFileEntry* entry, const char* path,
                              PlaybackPosCallback position, void* user);
  static int32_t playTime(int32_t login, int channel, int32_t begin, int32_t end,
                          PlaybackPosCallback position, RealPlayDataCallback data, void* user);
  static int32_t downloadTime(int32_t login, int channel, int32_t begin, int32_t end, char* nameBuffer,
                              const char* folder, PlaybackPosCallback position, void* user);
  // The SDK's control call (0 pause, 1 resume, 2 seek seconds, 3 faster, 4 slower).
  static int control(int32_t play, int code, int value);
  static bool stopPlayback(int32_t play);
  static bool stopDownload(int32_t download);
};
