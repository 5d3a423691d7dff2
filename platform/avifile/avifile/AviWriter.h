// Turns the frames of a device stream (each still starting with its private
// frame header) into an AVI file while they arrive.
//
// Layout of a file: a 2,048-byte head (zero until close() writes it, see
// AviHeader), then one chunk per frame from offset 2,048 on: "00dc" for video
// (a key frame's chunk starts with 00 00 00 FD and the frame's 4-byte time
// word), "01wb" for the A-law audio expanded to 16-bit PCM. Chunks are not
// padded. close() appends "idx1" with the chunk index and 16 zero bytes that
// neither the RIFF nor the index size counts. While the file is written its
// index grows in memory and, in runs of 30,000 entries, in the side file
// "<path>.idx", which close() removes.
//
// Frames before the first video key frame are refused. Extra-data packets
// (00 00 01 F9) are held (at most 128 bytes) and written in front of the next
// non-key video chunk.
//
// Not thread-safe: the owner serialises calls (the decode channel does so
// under its mutex).
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "avifile/AviIndex.h"
#include "strymo/StrymoApi.h"

namespace avifile {

class AviWriter {
 public:
  // What the writer reads of a frame record (STRYMO_FRAME_INFO).
  struct FrameInfo {
    int kind = 0;       // 1 video, 2 audio, other values other frames
    int keyFlag = 1;    // 0 for a video key frame
    int audioBits = 0;  // not needed: the chunks always hold 16-bit PCM
    int audioRate = 0;
  };
  static FrameInfo infoOf(const STRYMO_FRAME_INFO& frame);

  static constexpr size_t kPendingCapacity = 128;
  // A-law bytes expanded at a time: 2,048 bytes of 16-bit PCM.
  static constexpr size_t kPcmSamples = 1024;
  // Used when a key frame's header carries frame rate 0.
  static constexpr uint32_t kDefaultFrameRate = 25;
  static constexpr uint32_t kDefaultAudioRate = 8000;

  // Creates (truncates) the file and writes the zero head. Null when the file
  // cannot be created.
  static std::unique_ptr<AviWriter> open(const std::string& path);

  // An open writer is closed as close() would.
  ~AviWriter();
  AviWriter(const AviWriter&) = delete;
  AviWriter& operator=(const AviWriter&) = delete;

  // 0 when the frame was taken, -1 otherwise (no data, 16 bytes or less,
  // before the first key frame, closed, a write error, or a file that would
  // pass the 4 GiB an AVI can address).
  int writeFrame(const uint8_t* data, size_t length, const FrameInfo& info);
  int writeFrame(const uint8_t* data, size_t length, const STRYMO_FRAME_INFO& frame) {
    return writeFrame(data, length, infoOf(frame));
  }

  // Writes the head and the index: 0 for a complete file. -1 when no key
  // frame was ever taken (the file stays as written) or on a write error.
  // Later calls give -1.
  int close();

  // Hands what is buffered to the file, so a write error shows now rather
  // than at a later frame: false on an error (the writer has then failed).
  bool flush();

  bool isOpen() const { return m_file != nullptr; }
  // A write failed: frames are refused from then on; close() keeps the whole chunks.
  bool failed() const { return m_failed; }
  // A frame was refused because the file would pass the 4 GiB an AVI can address.
  bool full() const { return m_full; }
  uint32_t videoFramesWritten() const { return m_videoFrames; }
  uint64_t movieEnd() const { return m_movieEnd; }
  const AviIndex& index() const { return m_index; }

  // G.711 A-law to linear PCM: one 16-bit sample per byte.
  static int16_t alawToLinear(uint8_t alaw);
  // Expands count A-law bytes into 2 x count bytes of little-endian PCM.
  static void expandAlaw(const uint8_t* alaw, size_t count, uint8_t* pcm);

 private:
  AviWriter(std::FILE* file, const std::string& path);
  bool writeBytes(const void* p, size_t n);
  bool writeChunkHead(const char id[4], uint32_t size);
  bool fits(uint64_t chunkSize) const;
  bool writeAudio(const uint8_t* alaw, size_t count);
  int finish();
  void keepWholeChunks(std::FILE* f);

  std::FILE* m_file;
  std::string m_path;
  AviIndex m_index;
  uint64_t m_movieEnd;    // file offset past the last whole chunk
  bool m_failed = false;  // a write failed: frames are refused, close() keeps whole chunks
  bool m_full = false;    // a frame did not fit in what an AVI can address
  bool m_videoStarted = false;
  bool m_audioPresent = false;
  uint32_t m_frameRate = 0, m_width = 0, m_height = 0;
  uint32_t m_audioRate = 0;
  uint8_t m_codec = 0;  // low nibble of a key frame's byte 4
  uint32_t m_videoFrames = 0;
  uint64_t m_audioSamples = 0;  // 16-bit samples in the "01wb" chunks written
  std::array<uint8_t, kPendingCapacity> m_pending{};
  size_t m_pendingLength = 0;
  std::array<uint8_t, 2 * kPcmSamples> m_pcm{};
};

}  // namespace avifile
