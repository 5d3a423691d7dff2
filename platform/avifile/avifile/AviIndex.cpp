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

AviIndex::AviIndex(std::string sidePath) : sidePath_(std::move(sidePath)) {
  removeRegularFile(sidePath_);
  entries_.reserve(kRunEntries * kEntrySize);
}

void AviIndex::add(const char id[4], uint32_t flags, uint32_t size) {
  uint8_t e[kEntrySize];
  std::memcpy(e, id, 4);
  framehead::putLe32(e + 4, flags);
  framehead::putLe32(e + 8, nextOffset_);
  framehead::putLe32(e + 12, size);
  entries_.insert(entries_.end(), e, e + kEntrySize);
  nextOffset_ += size + 8;
  // A failed spill keeps the run in memory and is tried again with the next
  // entry: the index stays whole, only larger in memory.
  if (entries_.size() >= kRunEntries * kEntrySize) spill();
}

bool AviIndex::spill() {
  FilePtr side(std::fopen(sidePath_.c_str(), "ab"));
  if (!side) return false;
  if (std::fwrite(entries_.data(), 1, entries_.size(), side.get()) != entries_.size()) return false;
  if (std::fclose(side.release()) != 0) return false;
  sideEntries_ += entries_.size() / kEntrySize;
  entries_.clear();
  return true;
}

bool AviIndex::writeTo(std::FILE* out) const {
  if (sideEntries_ > 0) {
    FilePtr side(std::fopen(sidePath_.c_str(), "rb"));
    if (!side) return false;
    std::vector<uint8_t> buf(kCopyBlock);
    uint64_t left = sideEntries_ * kEntrySize;
    while (left > 0) {
      size_t n = std::fread(buf.data(), 1, buf.size(), side.get());
      if (n == 0) return false;
      if (n > left) n = size_t(left);
      if (std::fwrite(buf.data(), 1, n, out) != n) return false;
      left -= n;
    }
  }
  return entries_.empty() || std::fwrite(entries_.data(), 1, entries_.size(), out) == entries_.size();
}

uint64_t AviIndex::keepChunksEndingBy(uint64_t fileEnd, uint64_t moviAt, uint32_t* droppedVideo) {
  *droppedVideo = 0;
  auto endOf = [moviAt](const uint8_t* e) {
    return moviAt + framehead::getLe32(e + 8) + 8 + framehead::getLe32(e + 12);
  };
  while (!entries_.empty()) {
    const uint8_t* last = entries_.data() + entries_.size() - kEntrySize;
    const uint64_t end = endOf(last);
    if (end <= fileEnd) {
      nextOffset_ = uint32_t(end - moviAt);
      return end;
    }
    if (std::memcmp(last, "00dc", 4) == 0) ++*droppedVideo;
    entries_.resize(entries_.size() - kEntrySize);
  }
  if (sideEntries_ == 0) {
    nextOffset_ = kFirstOffset;
    return moviAt + kFirstOffset;
  }
  // Every chunk in memory is gone; the side file's last one ends where the
  // previous run did.
  FilePtr side(std::fopen(sidePath_.c_str(), "rb"));
  uint8_t e[kEntrySize];
  if (side && std::fseek(side.get(), -long(kEntrySize), SEEK_END) == 0 &&
      std::fread(e, 1, kEntrySize, side.get()) == kEntrySize && endOf(e) <= fileEnd) {
    nextOffset_ = uint32_t(endOf(e) - moviAt);
    return endOf(e);
  }
  return fileEnd;
}

void AviIndex::removeSideFile() { removeRegularFile(sidePath_); }

}  // namespace avifile
