#include "device/config/module/HandedOutBlocks.h"

#include "core/HandleTable.h"

HandedOutBlocks::~HandedOutBlocks() {
  std::lock_guard lock(m_mutex);
  for (const Block& b : m_blocks) HandleTable::instance().remove(b.handle);
}

uint8_t* HandedOutBlocks::make(size_t size, int32_t* handle) {
  Block block;
  block.bytes = std::make_unique<uint8_t[]>(size > 0 ? size : 1);  // value-initialised: zero
  block.handle = HandleTable::instance().add(block.bytes.get());
  uint8_t* bytes = block.bytes.get();
  if (handle) *handle = block.handle;
  std::lock_guard lock(m_mutex);
  m_blocks.push_back(std::move(block));
  while (m_blocks.size() > kKept) {
    HandleTable::instance().remove(m_blocks.front().handle);
    m_blocks.pop_front();
  }
  return bytes;
}

size_t HandedOutBlocks::count() const {
  std::lock_guard lock(m_mutex);
  return m_blocks.size();
}
