// The records a playback or download is prepared in. The playback facade
// builds them from the exports' arguments and keeps them in the session
// registry (CPlaybackSessionRegistry); the playback module reads them back by
// key when it opens, seeks or stops a session. They are plain values: every
// reader gets its own copy, so no thread ever holds a pointer into the
// registry.
#pragma once

#include <cstdint>
#include <vector>

#include "KelmClient.h"
#include "KelmRecords.h"

// A playback of record files in a play window, or a download of one record
// file.
struct PlaybackFileRequest {
  // The registry key: the play window's id for a playback, a handle from
  // CPlaybackSessionRegistry::newHandle for a download.
  int32_t key = 0;
  int32_t deviceId = 0;
  int32_t channel = 0;
  // The play window, -1 for none (downloads).
  int32_t windowId = -1;
  // The window's video surface; null for downloads. Owned by the program.
  void* surface = nullptr;
  // Requested start inside the first file (seconds since 1970), 0 for none.
  int64_t startTime = 0;
  // Requested end (seconds since 1970) as the program gave it; kept only.
  int64_t endTime = 0;
  // The file that plays or downloads now: an index into files.
  int32_t currentIndex = 0;
  // Vendor that recorded the files; a local file is opened with it.
  int32_t provider = 0;
  // The files, in playing order.
  std::vector<LocalRecordFileEntry> files;
  // The program's progress callback (called on engine threads) and its value.
  PlaybackProgressCallback callback = nullptr;
  void* user = nullptr;

  // The file at the current index, or null when the index is past the list.
  const LocalRecordFileEntry* currentFile() const {
    return currentIndex >= 0 && size_t(currentIndex) < files.size() ? &files[size_t(currentIndex)] : nullptr;
  }
};

// A playback or download of a device channel's time range.
struct TimeRangeRequest {
  // The registry key: a handle from CPlaybackSessionRegistry::newHandle.
  int32_t handle = 0;
  int64_t begin = 0;  // seconds since 1970
  int64_t end = 0;    //
  int32_t deviceId = 0;
  int32_t channel = 0;
  // The play window of a playback; 0 or less for a download.
  int32_t windowId = -1;
  void* surface = nullptr;
  PlaybackProgressCallback callback = nullptr;
  void* user = nullptr;
};

// One answer of a device's record search: the files as the device connection
// delivered them (RecordFileItem records of kRecordItemSize bytes each, copied
// whole), with their count and the searched device.
struct SearchResultPage {
  static constexpr size_t kRecordItemSize = 196;

  int32_t fileCount = 0;
  int32_t deviceId = 0;
  std::vector<uint8_t> items;  // fileCount * kRecordItemSize bytes
};
