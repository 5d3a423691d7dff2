// A recorded device stream file opened for playback: an index of its frames
// (built once at open) and random access to them. Two kinds of file: the
// device's private stream (split with the stream reader) and our AVI files
// (walked chunk by chunk: key chunks start 00 00 00 FD and the key frame's
// time word, audio is 16-bit PCM). Only whole frames are indexed: a last
// frame or chunk cut short (a recording that was interrupted) is left out.
//
// The index keeps, per frame, where it lies and what it is; video frames are
// numbered, and each knows its key frame and its time, so seeking and
// stepping back are a jump to a key frame and a decode forward.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "plivex/Packet.h"

namespace plivex {

class StreamFile {
 public:
  struct Entry {
    uint64_t offset = 0;
    uint32_t length = 0;  // header included
    framehead::FrameKind kind = framehead::FrameKind::None;
    int64_t videoIndex = -1;  // video frames: their number
  };

  // Opens and indexes the file. Null when it cannot be read or holds no video.
  static std::unique_ptr<StreamFile> open(const std::string& path, std::string* error = nullptr);
  ~StreamFile();

  bool isAvi() const { return m_avi; }

  size_t entryCount() const { return m_entries.size(); }
  int64_t videoCount() const { return int64_t(m_videoEntries.size()); }
  unsigned frameRate() const { return m_frameRate; }
  unsigned width() const { return m_width; }
  unsigned height() const { return m_height; }

  // Entry position of video frame n, and of the key frame at or before it.
  size_t entryOfVideo(int64_t n) const { return m_videoEntries[size_t(n)]; }
  size_t keyEntryAtOrBefore(int64_t n) const;

  // Reads entry i into a packet (payload without the header). False on a read error.
  bool read(size_t i, Packet& out);

  // Seconds since 1970 at video frame n: its key frame's time plus the frames
  // since that key frame at the stream's frame rate. Key frame headers carry
  // whole seconds only, so a key frame whose header agrees (within a second)
  // with the count from the one before keeps the counted time; a gap in the
  // recording restarts the count at the header's time.
  int64_t epochSecondsOfVideo(int64_t n) const;
  // Milliseconds from the first frame, by frame count and rate.
  int64_t millisOfVideo(int64_t n) const;

 private:
  StreamFile() = default;
  bool indexPrivateStream(std::string* error);
  // Jumps from header to header (reads only the headers). False as soon as
  // something is not a plausible frame: the reader then scans every byte.
  bool indexByHeaders();
  void clearIndex();
  bool indexAvi(std::string* error);
  // The file's length; leaves the position at the start.
  bool sizeOfFile(uint64_t* size);
  bool readAviChunk(const Entry& e, Packet& out);
  // Adds a frame to the index; key frames carry their packed time.
  void addEntry(const Entry& e, bool key, uint32_t packedTime);

  struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, FileCloser> m_file;
  std::vector<Entry> m_entries;
  std::vector<size_t> m_videoEntries;
  std::vector<int64_t> m_keyVideoIndex;  // video number of each frame's key frame
  std::vector<int64_t> m_keyEpochMs;     // time of each frame's key frame (ms since 1970)
  unsigned m_frameRate = 25;
  unsigned m_width = 0, m_height = 0;
  bool m_avi = false;
  framehead::VideoCodec m_codec = framehead::VideoCodec::H264;  // AVI: from the first key frame
  int64_t m_keyVideo = -1;                                      // while indexing: the last key frame
  int64_t m_keyMs = -1;
  std::vector<uint8_t> m_buffer;
};

// Local date and time of a frame header as seconds since 1970.
int64_t epochSecondsOf(uint32_t packedTime);

// Time of a key frame (ms since 1970) given the previous key frame's time and
// the frames between them: the count when the header agrees with it within a
// second, else the header's time.
int64_t keyFrameEpochMs(uint32_t packedTime, int64_t previousKeyMs, int64_t framesSince, unsigned frameRate);

}  // namespace plivex
