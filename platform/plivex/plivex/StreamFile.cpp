#include "plivex/StreamFile.h"

#include <QDateTime>

#include "strymo/StrymoApi.h"

namespace plivex {

namespace {
constexpr size_t kIndexChunk = 256 * 1024;       // bytes read per step while indexing
constexpr int kReaderBuffer = 8 * 1024 * 1024;   // largest frame a file may hold
constexpr unsigned kDefaultFrameRate = 25;

struct ReaderCloser {
  void operator()(StrymoReader* r) const { STRYMO_Destroy(r); }
};
}  // namespace

int64_t epochSecondsOf(uint32_t packedTime) {
  const framehead::FrameTime t = framehead::unpackFrameTime(packedTime);
  const QDateTime local(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
  return local.isValid() ? local.toSecsSinceEpoch() : 0;
}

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
  auto fail = [&](const char* why) -> std::unique_ptr<StreamFile> {
    if (error) *error = why;
    return nullptr;
  };
  std::unique_ptr<StreamFile> file(new StreamFile);
  file->m_file.reset(std::fopen(path.c_str(), "rb"));
  if (!file->m_file) return fail("cannot open the file");

  std::unique_ptr<StrymoReader, ReaderCloser> reader(STRYMO_CreateWithBuffer(0, kReaderBuffer));
  if (!reader) return fail("no stream reader");
  std::vector<uint8_t> chunk(kIndexChunk);
  uint64_t nextOffset = 0;  // where the next frame starts, before skipped bytes
  int64_t keyVideo = -1;
  int64_t keyMs = -1;
  bool firstKey = true;

  auto take = [&](const STRYMO_FRAME_INFO* f) {
    Entry e;
    e.offset = nextOffset + f->skippedBytes;
    e.length = f->length;
    nextOffset = e.offset + f->length;
    if (!f->complete) return;
    e.kind = framehead::FrameKind(f->data[3]);
    if (f->kind == STRYMO_KIND_VIDEO) {
      e.videoIndex = int64_t(file->m_videoEntries.size());
      if (f->keyFlag == 0) {
        if (firstKey) {
          firstKey = false;
          file->m_frameRate = f->frameRate ? f->frameRate : kDefaultFrameRate;
          file->m_width = f->width;
          file->m_height = f->height;
        }
        keyMs = keyFrameEpochMs(f->packedTime, keyMs, e.videoIndex - keyVideo, file->m_frameRate);
        keyVideo = e.videoIndex;
      }
      if (keyVideo < 0) return;  // nothing decodable before the first key frame
      file->m_videoEntries.push_back(file->m_entries.size());
      file->m_keyVideoIndex.push_back(keyVideo);
      file->m_keyEpochMs.push_back(keyMs);
    }
    file->m_entries.push_back(e);
  };

  for (;;) {
    const size_t n = std::fread(chunk.data(), 1, chunk.size(), file->m_file.get());
    if (n == 0) break;
    size_t used = 0;
    while (used < n) {
      const int taken = STRYMO_PutData(reader.get(), chunk.data() + used, int(n - used));
      if (taken < 0) return fail("stream reader refused data");
      used += size_t(taken);
      while (const STRYMO_FRAME_INFO* f = STRYMO_NextFrame(reader.get())) take(f);
      if (taken == 0 && used < n) return fail("stream reader stalled");
    }
  }
  if (std::ferror(file->m_file.get())) return fail("read error");
  if (file->m_videoEntries.empty()) return fail("no video in the file");
  return file;
}

size_t StreamFile::keyEntryAtOrBefore(int64_t n) const {
  return m_videoEntries[size_t(m_keyVideoIndex[size_t(n)])];
}

bool StreamFile::read(size_t i, Packet& out) {
  const Entry& e = m_entries[i];
  m_buffer.resize(e.length);
  if (std::fseek(m_file.get(), long(e.offset), SEEK_SET) != 0) return false;
  if (std::fread(m_buffer.data(), 1, e.length, m_file.get()) != e.length) return false;
  if (!packetFromFrame(m_buffer.data(), m_buffer.size(), out)) return false;
  out.index = e.videoIndex;
  return true;
}

int64_t StreamFile::epochSecondsOfVideo(int64_t n) const {
  const size_t i = size_t(n);
  const int64_t sinceKey = n - m_keyVideoIndex[i];
  return (m_keyEpochMs[i] + sinceKey * 1000 / int64_t(m_frameRate)) / 1000;
}

int64_t StreamFile::millisOfVideo(int64_t n) const { return n * 1000 / int64_t(m_frameRate); }

}  // namespace plivex
