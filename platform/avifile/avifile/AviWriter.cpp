#include "avifile/AviWriter.h"

#include <stdio_ext.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "avifile/AviHeader.h"
#include "avifile/RegularFile.h"
#include "framehead/PrivateFrameHeader.h"

namespace avifile {

namespace {

// Frames reach the disk in large writes.
constexpr size_t kFileBuffer = 256 * 1024;
// Largest value the RIFF size field can hold.
constexpr uint64_t kMaxRiffSize = 0xFFFFFFFFull;
constexpr uint32_t kKeyFrameFlag = 16;
constexpr size_t kTrailerZeros = 16;
constexpr size_t kKeyChunkPrefix = 8;
// File offset of the "movi" code that index offsets count from.
constexpr uint64_t kMoviAt = AviHeader::kSize - 4;  // 00 00 00 FD and the time word
constexpr char kVideoChunk[4] = {'0', '0', 'd', 'c'};
constexpr char kAudioChunk[4] = {'0', '1', 'w', 'b'};

constexpr int kKindVideo = 1;
constexpr int kKindAudio = 2;

// ITU-T G.711 A-law expansion: even bits inverted, 3-bit segment, 4-bit step.
constexpr int16_t expandOne(uint8_t a) {
  a ^= 0x55;
  int t = (a & 0x0F) << 4;
  int seg = (a & 0x70) >> 4;
  if (seg == 0) {
    t += 8;
  } else {
    t += 0x108;
    t <<= seg - 1;
  }
  return int16_t((a & 0x80) ? t : -t);
}

constexpr std::array<int16_t, 256> makeAlawTable() {
  std::array<int16_t, 256> table{};
  for (int i = 0; i < 256; ++i) table[size_t(i)] = expandOne(uint8_t(i));
  return table;
}

constexpr std::array<int16_t, 256> kAlawTable = makeAlawTable();

bool isExtraData(const uint8_t* d) { return d[0] == 0 && d[1] == 0 && d[2] == 1 && d[3] == 0xF9; }

}  // namespace

int16_t AviWriter::alawToLinear(uint8_t alaw) { return kAlawTable[alaw]; }

void AviWriter::expandAlaw(const uint8_t* alaw, size_t count, uint8_t* pcm) {
  for (size_t i = 0; i < count; ++i) {
    uint16_t s = uint16_t(kAlawTable[alaw[i]]);
    pcm[2 * i] = uint8_t(s);
    pcm[2 * i + 1] = uint8_t(s >> 8);
  }
}

AviWriter::FrameInfo AviWriter::infoOf(const STRYMO_FRAME_INFO& frame) {
  return FrameInfo{frame.kind, frame.keyFlag, frame.audioBits, frame.audioRate};
}

std::unique_ptr<AviWriter> AviWriter::open(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return nullptr;
  std::setvbuf(f, nullptr, _IOFBF, kFileBuffer);
  std::unique_ptr<AviWriter> w(new AviWriter(f, path));
  const AviHeader::Block placeholder{};
  if (!w->writeBytes(placeholder.data(), placeholder.size()) || std::fflush(f) != 0) {
    w->finish();
    removeRegularFile(path);
    return nullptr;
  }
  return w;
}

AviWriter::AviWriter(std::FILE* file, const std::string& path)
    : m_file(file), m_path(path), m_index(path + ".idx"), m_movieEnd(AviHeader::kSize) {}

AviWriter::~AviWriter() {
  if (m_file) close();
}

bool AviWriter::writeBytes(const void* p, size_t n) {
  if (n == 0) return true;
  if (std::fwrite(p, 1, n, m_file) != n) {
    m_failed = true;
    return false;
  }
  return true;
}

bool AviWriter::writeChunkHead(const char id[4], uint32_t size) {
  uint8_t head[8];
  std::memcpy(head, id, 4);
  framehead::putLe32(head + 4, size);
  return writeBytes(head, sizeof head);
}

bool AviWriter::fits(uint64_t chunkSize) const {
  // The chunk, a possible pad byte, its index entry and the "idx1" head must
  // all stay within what the 32-bit RIFF size can describe.
  uint64_t riff = m_movieEnd + 8 + chunkSize + 1 + (m_index.entryCount() + 1) * AviIndex::kEntrySize + 8;
  return riff <= kMaxRiffSize;
}

bool AviWriter::writeAudio(const uint8_t* alaw, size_t count) {
  // Expanded a buffer at a time, so frames of any length fit.
  while (count > 0) {
    size_t n = std::min(count, kPcmSamples);
    expandAlaw(alaw, n, m_pcm.data());
    if (!writeBytes(m_pcm.data(), 2 * n)) return false;
    alaw += n;
    count -= n;
  }
  return true;
}

int AviWriter::writeFrame(const uint8_t* data, size_t length, const FrameInfo& info) {
  if (!m_file || m_failed || !data || length <= framehead::kKeyHeaderSize) return -1;

  if (isExtraData(data)) {
    if (m_pendingLength + length < kPendingCapacity) {
      std::memcpy(m_pending.data() + m_pendingLength, data, length);
      m_pendingLength += length;
    } else {
      m_pendingLength = 0;
    }
    return 0;
  }

  const bool video = info.kind == kKindVideo;
  const bool key = video && info.keyFlag == 0;
  const uint8_t* payload = data;
  size_t payloadLength = length;
  if (key) {
    m_videoStarted = true;
    m_codec = data[4] & 0x0F;
    m_frameRate = data[5] & 0x1F;
    m_width = ((((data[4] >> 4) & 3u) << 8) | data[6]) * 8;
    m_height = (((unsigned(data[4]) >> 6) << 8) | data[7]) * 8;
    payload = data + framehead::kKeyHeaderSize;
    payloadLength = length - framehead::kKeyHeaderSize;
  } else if (video) {
    payload = data + framehead::kShortHeaderSize;
    payloadLength = length - framehead::kShortHeaderSize;
  } else if (info.kind == kKindAudio) {
    payload = data + framehead::kShortHeaderSize;
    payloadLength = length - framehead::kShortHeaderSize;
    m_audioPresent = true;
    m_audioRate = uint32_t(info.audioRate);
  }
  if (!m_videoStarted) return -1;

  const char* id = kVideoChunk;
  uint64_t size = 0;
  if (key) {
    size = payloadLength + kKeyChunkPrefix;
  } else if (info.kind == kKindAudio) {
    id = kAudioChunk;
    size = 2 * uint64_t(payloadLength);
  } else {
    size = m_pendingLength + payloadLength;
  }
  if (!fits(size)) {
    m_full = true;
    return -1;
  }

  bool ok = writeChunkHead(id, uint32_t(size));
  if (key) {
    static constexpr uint8_t kKeyMark[4] = {0x00, 0x00, 0x00, 0xFD};
    ok = ok && writeBytes(kKeyMark, 4) && writeBytes(data + 8, 4) && writeBytes(payload, payloadLength);
  } else if (info.kind == kKindAudio) {
    ok = ok && writeAudio(payload, payloadLength);
  } else {
    ok = ok && writeBytes(m_pending.data(), m_pendingLength) && writeBytes(payload, payloadLength);
    m_pendingLength = 0;
  }
  if (!ok) return -1;

  if (video) ++m_videoFrames;
  if (info.kind == kKindAudio) m_audioSamples += payloadLength;
  m_index.add(id, key ? kKeyFrameFlag : 0, uint32_t(size));
  m_movieEnd += 8 + size;
  return 0;
}

void AviWriter::keepWholeChunks(std::FILE* f) {
  // After a failed write the stream buffer holds bytes of unknown fate: drop
  // them, then end the movie after the last chunk that reached the file whole
  // and forget the chunks after it.
  __fpurge(f);
  struct stat st {};
  if (::fstat(fileno(f), &st) != 0) return;
  uint32_t droppedVideo = 0;
  uint64_t droppedAudioBytes = 0;
  const uint64_t end =
      m_index.keepChunksEndingBy(uint64_t(st.st_size), kMoviAt, &droppedVideo, &droppedAudioBytes);
  m_videoFrames -= std::min(m_videoFrames, droppedVideo);
  m_audioSamples -= std::min(m_audioSamples, droppedAudioBytes / 2);
  m_movieEnd = std::max<uint64_t>(end, AviHeader::kSize);
  if (::ftruncate(fileno(f), off_t(m_movieEnd)) != 0) m_movieEnd = uint64_t(st.st_size);
}

bool AviWriter::flush() {
  if (!m_file || m_failed) return false;
  if (std::fflush(m_file) != 0) m_failed = true;
  return !m_failed;
}

int AviWriter::close() {
  if (!m_file) return -1;
  return finish();
}

int AviWriter::finish() {
  std::FILE* f = m_file;
  m_file = nullptr;
  if (!m_videoStarted) {
    std::fclose(f);
    return -1;
  }
  if (std::fflush(f) != 0) m_failed = true;
  if (m_failed) {
    keepWholeChunks(f);
    std::clearerr(f);
  }
  // After a failure the file is still finished as far as room allows. The
  // index goes after the chunks when it fits; when it does not, what of it
  // reached the file is cut off again and the file ends with its chunks. The
  // head needs no new room and is written in either case, once nothing of the
  // index is left in the stream buffer: a flush of the index that fails must
  // not take the head with it.
  const uint64_t chunksEnd = m_movieEnd;
  bool indexed = std::fseek(f, 0, SEEK_END) == 0;
  if (indexed && (m_movieEnd & 1)) {
    indexed = std::fputc('0', f) != EOF;
    ++m_movieEnd;
  }
  const uint32_t indexSize = uint32_t(m_index.byteSize());
  uint8_t idxHead[8] = {'i', 'd', 'x', '1'};
  framehead::putLe32(idxHead + 4, indexSize);
  static constexpr uint8_t kZeros[kTrailerZeros] = {};
  indexed = indexed && std::fwrite(idxHead, 1, 8, f) == 8 && m_index.writeTo(f) &&
            std::fwrite(kZeros, 1, kTrailerZeros, f) == kTrailerZeros && std::fflush(f) == 0;
  if (!indexed) {
    __fpurge(f);
    std::clearerr(f);
    m_movieEnd = chunksEnd;
    if (::ftruncate(fileno(f), off_t(chunksEnd)) != 0) m_failed = true;
  }

  AviHeader h;
  h.frameRate = m_frameRate == 0 ? kDefaultFrameRate : m_frameRate;
  h.h265 = m_codec == uint8_t(framehead::VideoCodec::H265);
  h.width = m_width;
  h.height = m_height;
  h.videoFrames = m_videoFrames;
  h.audio = m_audioPresent;
  h.audioRate = m_audioRate == 0 ? kDefaultAudioRate : m_audioRate;
  // A file cannot hold more samples than a 32-bit length counts (its RIFF
  // size is 32-bit too).
  h.audioSamples = uint32_t(std::min<uint64_t>(m_audioSamples, UINT32_MAX));
  h.movieEnd = uint32_t(m_movieEnd);
  h.indexed = indexed;
  h.indexSize = indexed ? indexSize : 0;
  const AviHeader::Block block = h.build();
  const bool head = std::fseek(f, 0, SEEK_SET) == 0 &&
                    std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0;
  const bool ok = (std::fclose(f) == 0) && indexed && head;
  m_index.removeSideFile();
  return ok && !m_failed ? 0 : -1;
}

}  // namespace avifile
