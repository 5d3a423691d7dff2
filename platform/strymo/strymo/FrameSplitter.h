// The work behind a stream reader handle: a bounded byte store that bytes are
// appended to and whole private-format frames are cut from.
//
// Frames are found by their headers' lengths. After bytes that do not start a
// frame (corruption, a cut stream) the splitter searches for the next start
// code and accepts only a header whose fields are plausible, so one stray
// 00 00 01 cannot swallow the frames after it. A header announcing a frame
// larger than the buffer is reported as an incomplete frame and searching goes
// on after its header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "strymo/StrymoApi.h"

namespace strymo {

class FrameSplitter {
 public:
  explicit FrameSplitter(size_t maxFrameSize);

  // Appends up to size bytes; returns the number taken.
  size_t put(const uint8_t* data, size_t size);

  // The next frame or null; valid until the next call.
  const STRYMO_FRAME_INFO* next();

  // Drops the unread bytes and what was learned of the stream.
  void reset();

  size_t maxFrameSize() const { return m_maxFrame; }
  size_t unreadBytes() const { return m_end - m_begin; }

 private:
  enum class HeaderCheck { NeedMore, Bad, Good };

  HeaderCheck checkHeader(const uint8_t* p, size_t avail, bool strict, size_t* total) const;
  // Skips bytes up to the next possible start code; returns false when the
  // unread bytes hold none yet.
  void skipToNextStartCode();
  void skip(size_t n);
  const STRYMO_FRAME_INFO* emit(const uint8_t* p, size_t size, size_t headerSize, bool complete);

  size_t m_maxFrame;
  size_t m_limit;  // most unread bytes held at once
  std::vector<uint8_t> m_store;
  size_t m_begin = 0;        // first unread byte
  size_t m_end = 0;          // one past the last byte put
  bool m_searching = false;  // bytes were skipped since the last good frame
  uint32_t m_skipped = 0;    // bytes skipped since the last frame handed out
  uint32_t m_sequence = 0;
  STRYMO_FRAME_INFO m_record{};
  // What the last key frame told about the stream.
  int32_t m_codec = STRYMO_CODEC_UNKNOWN;
  uint32_t m_width = 0, m_height = 0, m_frameRate = 0, m_packedTime = 0;
};

}  // namespace strymo
