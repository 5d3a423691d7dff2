// The chunk index of an AVI file being written: 16-byte entries (chunk id,
// flags, offset from "movi", data size), at most kRunEntries in memory; every
// full run is appended to a side file, so long recordings keep a bounded
// index in memory. At the end the side file's entries and the ones in memory
// together form the file's "idx1" chunk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace avifile {

class AviIndex {
 public:
  static constexpr size_t kEntrySize = 16;
  static constexpr size_t kRunEntries = 30000;
  // Offset of the first chunk, counted from the "movi" code.
  static constexpr uint32_t kFirstOffset = 4;
  // Side file copy size at the end.
  static constexpr size_t kCopyBlock = 51200;

  // A side file left at sidePath by an earlier, interrupted recording is
  // removed: its entries belong to another file.
  explicit AviIndex(std::string sidePath);

  // Adds the entry of a chunk of `size` data bytes written at nextOffset().
  void add(const char id[4], uint32_t flags, uint32_t size);
  uint32_t nextOffset() const { return m_nextOffset; }
  // Size of the finished index in bytes.
  uint64_t byteSize() const { return (m_sideEntries + m_entries.size() / kEntrySize) * kEntrySize; }
  // Entries so far.
  uint64_t entryCount() const { return m_sideEntries + m_entries.size() / kEntrySize; }
  size_t entriesInMemory() const { return m_entries.size() / kEntrySize; }
  const std::string& sidePath() const { return m_sidePath; }

  // Drops the entries in memory whose chunk does not end by fileEnd (a file
  // offset; the "movi" code sits at moviAt). Returns the file offset where the
  // last whole chunk kept ends, in *droppedVideo the "00dc" entries dropped
  // and in *droppedAudioBytes the bytes of the "01wb" chunks dropped.
  uint64_t keepChunksEndingBy(uint64_t fileEnd, uint64_t moviAt, uint32_t* droppedVideo,
                              uint64_t* droppedAudioBytes);

  // Writes the side file's entries, then those in memory; false on an error.
  bool writeTo(std::FILE* out) const;
  void removeSideFile();

 private:
  bool spill();

  std::string m_sidePath;
  std::vector<uint8_t> m_entries;
  uint64_t m_sideEntries = 0;
  uint32_t m_nextOffset = kFirstOffset;
};

}  // namespace avifile
