#include "config/RecordBuilder.h"

#include <algorithm>
#include <cstring>

namespace devicesim::config {

RecordBuilder RecordBuilder::at(size_t base) const {
  return RecordBuilder(m_record, m_base + base, m_fitted);
}

bool RecordBuilder::place(size_t offset, size_t count, size_t& at) {
  at = m_base + offset;
  if (at < m_base || at > m_record.size() || count > m_record.size() - at) {
    *m_fitted = false;
    return false;
  }
  return true;
}

void RecordBuilder::u8(size_t offset, uint8_t value) {
  size_t at = 0;
  if (place(offset, 1, at)) m_record[at] = value;
}

void RecordBuilder::i32(size_t offset, int32_t value) {
  size_t at = 0;
  if (!place(offset, 4, at)) return;
  for (size_t i = 0; i < 4; ++i) m_record[at + i] = uint8_t(uint32_t(value) >> (8 * i));
}

void RecordBuilder::fill(size_t offset, size_t count, uint8_t value) {
  size_t at = 0;
  if (place(offset, count, at)) std::memset(m_record.data() + at, value, count);
}

void RecordBuilder::text(size_t offset, size_t width, std::string_view text) {
  size_t at = 0;
  if (width == 0 || !place(offset, width, at)) return;
  std::memset(m_record.data() + at, 0, width);
  std::memcpy(m_record.data() + at, text.data(), std::min(text.size(), width - 1));
}

}  // namespace devicesim::config
