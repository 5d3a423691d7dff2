/*
 * Indexes a recording once, then reads its frames by position. open() tells an AVI file from a
 * private stream by its first 12 bytes and builds the index; read() seeks to an entry, loads it
 * into m_buffer and makes a Packet of it. Both kinds of file fill the index through addEntry(),
 * which ties a video frame to its key frame and that key's time, so seeks and time lookups need no
 * scan.
 */
#include "plivex/StreamFile.h"

#include <QDateTime>
#include <cmath>
#include <cstring>

#include "strymo/StrymoApi.h"

namespace plivex {

namespace {
constexpr size_t kIndexChunk = 256 * 1024;      // bytes read per step while indexing
constexpr int kReaderBuffer = 8 * 1024 * 1024;  // largest frame a file may hold
constexpr unsigned kDefaultFrameRate = 25;

// Our AVI files: a fixed 2,048-byte head, then one chunk per frame.
constexpr size_t kAviHeadSize = 2048;
constexpr size_t kAviMicrosPerFrame = 32;  // main header fields
constexpr size_t kAviWidth = 64;
constexpr size_t kAviHeight = 68;
constexpr uint8_t kAviKeyMark[4] = {0x00, 0x00, 0x00, 0xFD};
constexpr size_t kAviKeyPrefix = 8;  // key mark and time word
constexpr uint32_t kMaxChunk = 64 * 1024 * 1024;

struct ReaderCloser {
  void operator()(StrymoReader* r) const { STRYMO_Destroy(r); }
};

// The codec of a key frame's Annex-B payload, from its first NAL unit: an
// H.265 parameter set (VPS 32, SPS 33, PPS 34) or else H.264.
framehead::VideoCodec codecOfPayload(const uint8_t* p, size_t n) {
  // Only the first start code decides. The H.265 type sits in bits 1 to 6 of the byte after it:
  // 0x40 gives 32, a VPS, while the H.264 SPS byte 0x67 gives 51 and so H.264.
  for (size_t i = 0; i + 3 < n; ++i) {
    if (p[i] == 0 && p[i + 1] == 0 && p[i + 2] == 1) {
      const int h265Type = (p[i + 3] >> 1) & 0x3F;
      return h265Type >= 32 && h265Type <= 34 ? framehead::VideoCodec::H265 : framehead::VideoCodec::H264;
    }
  }
  return framehead::VideoCodec::H264;
}
}  // namespace

// Reads the packed fields as local wall time, so the result depends on this machine's time zone;
// an impossible date or time gives 0.
int64_t epochSecondsOf(uint32_t packedTime) {
  const framehead::FrameTime t = framehead::unpackFrameTime(packedTime);
  const QDateTime local(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
  return local.isValid() ? local.toSecsSinceEpoch() : 0;
}

// Headers carry whole seconds only, so the time counted in frames is kept while it agrees with the
// header. With the previous key at 10,000 ms and 50 frames at 25 per second, the count is 12,000;
// a header of 12 s accepts 11,960 up to but not including 13,040, so 12,000 stands. A header of 20
// s would win with 20,000. A negative previous time means there is no earlier key.
int64_t keyFrameEpochMs(uint32_t packedTime, int64_t previousKeyMs, int64_t framesSince, unsigned frameRate) {
  const int64_t headerMs = epochSecondsOf(packedTime) * 1000;
  if (previousKeyMs < 0 || frameRate == 0) return headerMs;
  const int64_t counted = previousKeyMs + framesSince * 1000 / int64_t(frameRate);
  // The header's whole second must contain the counted time (with a frame of slack).
  const int64_t slack = 1000 / int64_t(frameRate);
  if (counted >= headerMs - slack && counted < headerMs + 1000 + slack) return counted;
  return headerMs;
}

StreamFile::~StreamFile() = default;

std::unique_ptr<StreamFile> StreamFile::open(const std::string& path, std::string* error) {
  std::unique_ptr<StreamFile> file(new StreamFile);
  file->m_file.reset(std::fopen(path.c_str(), "rb"));
  if (!file->m_file) {
    if (error) *error = "cannot open the file";
    return nullptr;
  }
  uint8_t magic[12] = {};
  const size_t got = std::fread(magic, 1, sizeof magic, file->m_file.get());
  std::rewind(file->m_file.get());
  // All 12 bytes are needed, so a shorter file is tried as a private stream.
  file->m_avi =
      got == sizeof magic && std::memcmp(magic, "RIFF", 4) == 0 && std::memcmp(magic + 8, "AVI ", 4) == 0;
  const bool indexed = file->m_avi ? file->indexAvi(error) : file->indexPrivateStream(error);
  if (!indexed) return nullptr;
  // Indexing can succeed and still find no video, for example with audio only or without a key
  // frame.
  if (file->m_videoEntries.empty()) {
    if (error) *error = "no video in the file";
    return nullptr;
  }
  return file;
}

// The three video lists grow together, so one video number indexes them all. Key, delta, audio,
// delta gives m_videoEntries 0, 1, 3 and m_keyVideoIndex 0, 0, 0. m_frameRate must be set before
// the first key comes here, since key times are counted with it.
void StreamFile::addEntry(const Entry& entry, bool key, uint32_t packedTime) {
  Entry e = entry;
  if (e.kind == framehead::FrameKind::KeyFrame || e.kind == framehead::FrameKind::DeltaFrame) {
    e.videoIndex = int64_t(m_videoEntries.size());
    if (key) {
      // Has to come before m_keyVideo moves on: the difference is the number of frames since the
      // previous key.
      m_keyMs = keyFrameEpochMs(packedTime, m_keyMs, e.videoIndex - m_keyVideo, m_frameRate);
      m_keyVideo = e.videoIndex;
    }
    if (m_keyVideo < 0) return;  // nothing decodable before the first key frame
    // The position this entry is about to take in m_entries, so the push below must follow.
    m_videoEntries.push_back(m_entries.size());
    m_keyVideoIndex.push_back(m_keyVideo);
    m_keyEpochMs.push_back(m_keyMs);
  }
  m_entries.push_back(e);
}

void StreamFile::clearIndex() {
  m_entries.clear();
  m_videoEntries.clear();
  m_keyVideoIndex.clear();
  m_keyEpochMs.clear();
  m_keyVideo = -1;
  m_keyMs = -1;
}

// Leaves the file position at the start, which indexAvi() relies on when it reads the head next.
bool StreamFile::sizeOfFile(uint64_t* size) {
  if (std::fseek(m_file.get(), 0, SEEK_END) != 0) return false;
  const long end = std::ftell(m_file.get());
  if (end < 0 || std::fseek(m_file.get(), 0, SEEK_SET) != 0) return false;
  *size = uint64_t(end);
  return true;
}

// Hops from header to header without reading payloads. On false, entries added so far stay behind,
// and the caller has to clear them.
bool StreamFile::indexByHeaders() {
  uint64_t fileSize = 0;
  if (!sizeOfFile(&fileSize)) return false;
  uint64_t offset = 0;
  bool firstKey = true;
  uint8_t head[framehead::kMaxHeaderSize];
  while (offset < fileSize) {
    if (std::fseek(m_file.get(), long(offset), SEEK_SET) != 0) return false;
    const size_t n = std::fread(head, 1, sizeof head, m_file.get());
    framehead::FrameHeader h;
    if (!framehead::parseHeader(head, n, h) || h.payloadLength > uint32_t(kReaderBuffer)) return false;
    const uint64_t total = h.headerSize + uint64_t(h.payloadLength);
    if (offset + total > fileSize) break;  // a last frame cut short: ignored
    const bool key = h.kind == framehead::FrameKind::KeyFrame;
    // The first key frame's rate and size stand for the whole file; they are set before addEntry()
    // uses the rate.
    if (key && firstKey) {
      firstKey = false;
      m_frameRate = h.frameRate ? h.frameRate : kDefaultFrameRate;
      m_width = h.width;
      m_height = h.height;
    }
    Entry e;
    e.offset = offset;
    e.length = uint32_t(total);
    e.kind = h.kind;
    addEntry(e, key, h.packedTime);
    offset += total;
  }
  return true;
}

bool StreamFile::indexPrivateStream(std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return false;
  };
  // Whole files written by a recorder need only their headers read; a
  // damaged one is scanned byte by byte by the stream reader, which resyncs.
  if (indexByHeaders()) return true;
  // Without this, frames indexed before the header pass failed would be listed twice.
  clearIndex();
  std::rewind(m_file.get());
  std::unique_ptr<StrymoReader, ReaderCloser> reader(STRYMO_CreateWithBuffer(0, kReaderBuffer));
  if (!reader) return fail("no stream reader");
  std::vector<uint8_t> chunk(kIndexChunk);
  uint64_t nextOffset = 0;  // where the next frame starts, before skipped bytes
  bool firstKey = true;

  auto take = [&](const STRYMO_FRAME_INFO* f) {
    Entry e;
    // From offset 0, a frame of 100 bytes after 10 skipped ones is entered at 10, and the next is
    // counted from 110.
    e.offset = nextOffset + f->skippedBytes;
    e.length = f->length;
    nextOffset = e.offset + f->length;
    // nextOffset has already moved past an incomplete frame, so leaving it out does not shift the
    // offsets after it.
    if (!f->complete) return;
    e.kind = framehead::FrameKind(f->data[3]);
    // Here a keyFlag of 0 is what marks a key frame.
    const bool key = f->kind == STRYMO_KIND_VIDEO && f->keyFlag == 0;
    if (key && firstKey) {
      firstKey = false;
      m_frameRate = f->frameRate ? f->frameRate : kDefaultFrameRate;
      m_width = f->width;
      m_height = f->height;
    }
    addEntry(e, key, f->packedTime);
  };

  for (;;) {
    const size_t n = std::fread(chunk.data(), 1, chunk.size(), m_file.get());
    if (n == 0) break;
    size_t used = 0;
    while (used < n) {
      // The reader may take fewer bytes than offered, so finished frames are drained before the
      // rest is offered. A step that takes nothing with bytes left ends in an error instead of
      // looping for ever.
      const int taken = STRYMO_PutData(reader.get(), chunk.data() + used, int(n - used));
      if (taken < 0) return fail("stream reader refused data");
      used += size_t(taken);
      while (const STRYMO_FRAME_INFO* f = STRYMO_NextFrame(reader.get())) take(f);
      if (taken == 0 && used < n) return fail("stream reader stalled");
    }
  }
  // fread gives 0 both at the end of the file and on failure; only ferror tells them apart.
  if (std::ferror(m_file.get())) return fail("read error");
  return true;
}

bool StreamFile::indexAvi(std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return false;
  };
  uint64_t fileSize = 0;
  if (!sizeOfFile(&fileSize)) return fail("read error");
  std::vector<uint8_t> head(kAviHeadSize);
  if (std::fread(head.data(), 1, head.size(), m_file.get()) != head.size()) return fail("short AVI file");
  const uint32_t micros = framehead::getLe32(head.data() + kAviMicrosPerFrame);
  // The field holds microseconds per frame: 40,000 gives 25, and 33,367 gives 29.97, rounded to
  // 30.
  m_frameRate = micros ? unsigned(std::lround(1e6 / micros)) : kDefaultFrameRate;
  // A frame time above two seconds rounds to 0, and the rate is a divisor in the time methods.
  if (m_frameRate == 0) m_frameRate = kDefaultFrameRate;
  m_width = framehead::getLe32(head.data() + kAviWidth);
  m_height = framehead::getLe32(head.data() + kAviHeight);

  uint64_t offset = kAviHeadSize;
  bool codecKnown = false;
  uint8_t chunkHead[8];
  uint8_t peek[64];
  while (std::fseek(m_file.get(), long(offset), SEEK_SET) == 0 &&
         std::fread(chunkHead, 1, sizeof chunkHead, m_file.get()) == sizeof chunkHead) {
    // A chunk head is a four-byte id followed by the data length, little-endian.
    const uint32_t size = framehead::getLe32(chunkHead + 4);
    const bool video = std::memcmp(chunkHead, "00dc", 4) == 0;
    const bool audio = std::memcmp(chunkHead, "01wb", 4) == 0;
    if (!video && !audio) break;  // "idx1", or the end of what was written
    if (size > kMaxChunk) return fail("damaged AVI chunk");
    Entry e;
    e.offset = offset + sizeof chunkHead;
    // Whole chunks only: a recording cut short ends with a chunk whose data
    // is not all there, and reading it would end playback early.
    if (e.offset + size > fileSize) break;
    e.length = size;
    bool key = false;
    uint32_t packedTime = 0;
    if (video) {
      // 64 bytes are enough for the key mark, the time word and the start of the payload, where
      // the codec is looked for.
      const size_t n = std::fread(peek, 1, std::min<size_t>(sizeof peek, size), m_file.get());
      key = n >= kAviKeyPrefix && std::memcmp(peek, kAviKeyMark, 4) == 0;
      if (key) {
        packedTime = framehead::getLe32(peek + 4);
        // The first key frame settles the codec for the whole file.
        if (!codecKnown) {
          m_codec = codecOfPayload(peek + kAviKeyPrefix, n - kAviKeyPrefix);
          codecKnown = true;
        }
      }
      e.kind = key ? framehead::FrameKind::KeyFrame : framehead::FrameKind::DeltaFrame;
    } else {
      e.kind = framehead::FrameKind::Audio;
    }
    addEntry(e, key, packedTime);
    // Counted from the entry, not from where the peek left the file: a chunk at 2,048 with 1,001
    // bytes has its data at 2,056 and the next chunk at 3,057.
    offset = e.offset + size;  // our writer does not pad chunks
  }
  if (std::ferror(m_file.get())) return fail("read error");
  return true;
}

// Goes from video number to its key's video number, then to that key's place in m_entries. n must
// be from 0 to one less than the number of video frames.
size_t StreamFile::keyEntryAtOrBefore(int64_t n) const {
  return m_videoEntries[size_t(m_keyVideoIndex[size_t(n)])];
}

// i is a place in m_entries, not a video number, and must be in range. The seek makes any reading
// order work; m_buffer is overwritten by each call.
bool StreamFile::read(size_t i, Packet& out) {
  const Entry& e = m_entries[i];
  m_buffer.resize(e.length);
  if (std::fseek(m_file.get(), long(e.offset), SEEK_SET) != 0) return false;
  if (std::fread(m_buffer.data(), 1, e.length, m_file.get()) != e.length) return false;
  if (m_avi) {
    if (!readAviChunk(e, out)) return false;
  } else if (!packetFromFrame(m_buffer.data(), m_buffer.size(), out)) {
    return false;
  }
  // Set last, because readAviChunk() starts by resetting the packet.
  out.index = e.videoIndex;
  return true;
}

// Expects the chunk's bytes in m_buffer. Key chunks carry only a mark and a time word, so codec,
// rate and size come from what indexing found.
bool StreamFile::readAviChunk(const Entry& e, Packet& out) {
  out = Packet{};
  out.kind = e.kind;
  const uint8_t* p = m_buffer.data();
  size_t n = m_buffer.size();
  switch (e.kind) {
    case framehead::FrameKind::KeyFrame:
      if (n < kAviKeyPrefix) return false;
      out.codec = m_codec;
      out.frameRate = m_frameRate;
      out.width = m_width;
      out.height = m_height;
      out.packedTime = framehead::getLe32(p + 4);
      p += kAviKeyPrefix;
      n -= kAviKeyPrefix;
      break;
    case framehead::FrameKind::DeltaFrame: {
      // Extra-data frames the writer put in front of the picture are skipped.
      framehead::FrameHeader h;
      // Steps over whole extra frames only; the first thing that is not one, or that runs past the
      // chunk, is where the payload starts.
      while (framehead::parseHeader(p, n, h) && h.kind == framehead::FrameKind::Extra &&
             h.headerSize + h.payloadLength <= n) {
        p += h.headerSize + h.payloadLength;
        n -= h.headerSize + h.payloadLength;
      }
      break;
    }
    case framehead::FrameKind::Audio: out.audioCodec = kAudioCodecPcm16; break;
    default: return false;
  }
  out.payload.assign(p, p + n);
  return true;
}

// Adds in milliseconds and cuts to seconds last: 5 frames at 25 per second after a key at 12,900
// ms make 13,100, so 13; adding whole seconds would give 12.
int64_t StreamFile::epochSecondsOfVideo(int64_t n) const {
  const size_t i = size_t(n);
  const int64_t sinceKey = n - m_keyVideoIndex[i];
  return (m_keyEpochMs[i] + sinceKey * 1000 / int64_t(m_frameRate)) / 1000;
}

// Playing time from the first video frame at a constant rate, whatever the key frames' clock says:
// frame 30 at 25 per second is at 1,200 ms.
int64_t StreamFile::millisOfVideo(int64_t n) const { return n * 1000 / int64_t(m_frameRate); }

}  // namespace plivex
