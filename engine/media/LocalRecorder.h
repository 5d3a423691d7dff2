// The three local record kinds of a decode channel: 0 the plan recording,
// 1 the motion recording, 2 the alarm-input recording. Each kind writes a raw
// stream file, or an AVI file when its name ends in "avi"; an H.264 stream
// goes into the AVI writer frame by frame, anything else is written raw.
//
// Kind 0 holds back the last block and writes it when the next one arrives;
// a block larger than the held buffer is written straight through, and the
// held block goes into the file when the recording stops, so nothing is lost
// and nothing reaches the next file.
//
// Threads: start, stop and the queries run on module threads, the writes on
// the stream's data thread; one mutex guards every file, name and writer.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "avifile/AviWriter.h"
#include "strymo/StrymoApi.h"

namespace media {

class LocalRecorder {
 public:
  static constexpr int kKinds = 3;
  static constexpr int kPlanKind = 0;
  // Held block of kind 0.
  static constexpr size_t kHeldCapacity = 1048576;
  // Names are kept in 256-byte fields elsewhere: at most 255 characters.
  static constexpr size_t kMaxName = 255;

  LocalRecorder() = default;
  ~LocalRecorder();
  LocalRecorder(const LocalRecorder&) = delete;
  LocalRecorder& operator=(const LocalRecorder&) = delete;

  // Opens the kind's file (its folder is made, one level). A kind that is
  // already recording is closed and the result is false; the next start
  // opens a new file.
  bool start(int kind, const std::string& path);
  // Closes the kind's file (an AVI file gets its header and index); true
  // when something was open. *isH265 (may be null) tells whether the stream
  // was H.265.
  bool stop(int kind, bool streamIsH265, int* isH265);
  bool isRecording(int kind) const;
  // Kind 0's name when it records to an AVI name or switched to raw; else empty.
  std::string name(int kind) const;

  // One whole frame of an H.264 stream: to every kind's AVI writer. True
  // when some writer exists.
  bool writeFrame(const STRYMO_FRAME_INFO& frame);
  // A block to a kind that writes raw (never into a file an AVI writer holds).
  void writeRaw(int kind, const uint8_t* data, size_t length);
  // The stream turned out to be H.265, which AVI does not carry here: a
  // kind writing an AVI name drops that file and writes "<name>.h265" raw.
  void switchToRaw(int kind);
  // Whether the kind has a raw file (and no AVI writer).
  bool writesRaw(int kind) const;

  static bool isAviName(const std::string& path);
  // "x.avi" -> "x.h265": the last three characters replaced.
  static std::string h265Name(const std::string& aviName);

 private:
  struct Kind {
    std::FILE* file = nullptr;
    std::unique_ptr<avifile::AviWriter> avi;
    std::string name;
    bool open() const { return file || avi; }
  };
  bool validKind(int kind) const { return kind >= 0 && kind < kKinds; }
  void closeLocked(Kind& k);
  bool openLocked(int kind, const std::string& path, bool allowAvi);
  void flushHeldLocked(Kind& k);

  mutable std::mutex m_mutex;
  std::array<Kind, kKinds> m_kinds;
  std::vector<uint8_t> m_held;  // capacity kHeldCapacity while kind 0 records raw
};

}  // namespace media
