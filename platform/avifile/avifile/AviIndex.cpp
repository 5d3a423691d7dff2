/*
 * Keeps one 16-byte entry per chunk and moves full runs from memory to a side file, so file order
 * is side entries first, then memory. add() derives each offset from the sizes before it, so it
 * must be called once per chunk, in the order written. After a failed write, keepChunksEndingBy()
 * takes back entries from the end, and writeTo() then copies out what remains.
 */
#include "avifile/AviIndex.h"

#include <cstring>
#include <memory>

#include "avifile/RegularFile.h"
#include "framehead/PrivateFrameHeader.h"

namespace avifile {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

AviIndex::AviIndex(std::string sidePath) : m_sidePath(std::move(sidePath)) {
  removeRegularFile(m_sidePath);
  m_entries.reserve(kRunEntries * kEntrySize);
}

void AviIndex::add(const char id[4], uint32_t flags, uint32_t size) {
  uint8_t e[kEntrySize];
  std::memcpy(e, id, 4);
  framehead::putLe32(e + 4, flags);
  framehead::putLe32(e + 8, m_nextOffset);
  framehead::putLe32(e + 12, size);
  m_entries.insert(m_entries.end(), e, e + kEntrySize);
  // The 8 is the chunk's id and size field. A first chunk of 100 bytes sits at offset 4 and the
  // next at 112.
  m_nextOffset += size + 8;
  // A failed spill keeps the run in memory and is tried again with the next
  // entry: the index stays whole, only larger in memory.
  if (m_entries.size() >= kRunEntries * kEntrySize) spill();
}

bool AviIndex::spill() {
  FilePtr side(std::fopen(m_sidePath.c_str(), "ab"));
  if (!side) return false;
  if (std::fwrite(m_entries.data(), 1, m_entries.size(), side.get()) != m_entries.size()) return false;
  // Buffered bytes may fail only at closing, so the run is counted and cleared after that
  // succeeds. release() keeps the deleter from closing twice.
  if (std::fclose(side.release()) != 0) return false;
  m_sideEntries += m_entries.size() / kEntrySize;
  m_entries.clear();
  return true;
}

bool AviIndex::writeTo(std::FILE* out) const {
  if (m_sideEntries > 0) {
    FilePtr side(std::fopen(m_sidePath.c_str(), "rb"));
    if (!side) return false;
    std::vector<uint8_t> buf(kCopyBlock);
    uint64_t left = m_sideEntries * kEntrySize;
    while (left > 0) {
      size_t n = std::fread(buf.data(), 1, buf.size(), side.get());
      if (n == 0) return false;
      if (n > left) n = size_t(left);
      if (std::fwrite(buf.data(), 1, n, out) != n) return false;
      left -= n;
    }
  }
  return m_entries.empty() || std::fwrite(m_entries.data(), 1, m_entries.size(), out) == m_entries.size();
}

uint64_t AviIndex::keepChunksEndingBy(uint64_t fileEnd, uint64_t moviAt, uint32_t* droppedVideo,
                                      uint64_t* droppedAudioBytes) {
  *droppedVideo = 0;
  *droppedAudioBytes = 0;
  // With moviAt 2,044, offset 4 and size 100, the chunk ends at 2,156.
  auto endOf = [moviAt](const uint8_t* e) {
    return moviAt + framehead::getLe32(e + 8) + 8 + framehead::getLe32(e + 12);
  };
  // Chunk ends rise with each entry, so the first one from the back that fits ends the search. For
  // ends 2,156 and 2,264 and a fileEnd of 2,200, one entry goes and the next offset returns to
  // 112.
  while (!m_entries.empty()) {
    const uint8_t* last = m_entries.data() + m_entries.size() - kEntrySize;
    const uint64_t end = endOf(last);
    if (end <= fileEnd) {
      m_nextOffset = uint32_t(end - moviAt);
      return end;
    }
    if (std::memcmp(last, "00dc", 4) == 0) ++*droppedVideo;
    if (std::memcmp(last, "01wb", 4) == 0) *droppedAudioBytes += framehead::getLe32(last + 12);
    m_entries.resize(m_entries.size() - kEntrySize);
  }
  if (m_sideEntries == 0) {
    m_nextOffset = kFirstOffset;
    return moviAt + kFirstOffset;
  }
  // Every chunk in memory is gone; the side file's last one ends where the
  // previous run did.
  FilePtr side(std::fopen(m_sidePath.c_str(), "rb"));
  uint8_t e[kEntrySize];
  if (side && std::fseek(side.get(), -long(kEntrySize), SEEK_END) == 0 &&
      std::fread(e, 1, kEntrySize, side.get()) == kEntrySize && endOf(e) <= fileEnd) {
    m_nextOffset = uint32_t(endOf(e) - moviAt);
    return endOf(e);
  }
  return fileEnd;
}

void AviIndex::removeSideFile() { removeRegularFile(m_sidePath); }

}  // namespace avifile
