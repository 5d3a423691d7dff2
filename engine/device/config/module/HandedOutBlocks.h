// Blocks that the configuration module makes and hands to the application
// side with a notification (the bit-rate block of a bit-rate request, the
// names record of a vendor-7 decoder status): each is registered in the
// handle table, so the notification's word carries its handle, and is kept
// until kKept newer blocks have been handed out; then it goes, handle and
// all. The delivery thread reads a block only while it reports that
// notification, which it does in order, so the engine keeps no block beyond
// that bound and none goes while it is read.
//
// Threads: make() on the module thread; the handle table is thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

class HandedOutBlocks {
 public:
  static constexpr size_t kKept = 64;

  HandedOutBlocks() = default;
  ~HandedOutBlocks();
  HandedOutBlocks(const HandedOutBlocks&) = delete;
  HandedOutBlocks& operator=(const HandedOutBlocks&) = delete;

  // A new zeroed block of size bytes; its handle goes to *handle.
  uint8_t* make(size_t size, int32_t* handle);
  size_t count() const;

 private:
  struct Block {
    int32_t handle = 0;
    std::unique_ptr<uint8_t[]> bytes;
  };
  mutable std::mutex m_mutex;
  std::deque<Block> m_blocks;
};
