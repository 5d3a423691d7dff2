// Writes a record's default values in place, into the blob that will be
// stored and answered: large records (several megabytes) are never copied
// on the stack or as a whole. Every write is checked against the record's
// size; one that does not fit writes nothing and marks the builder, so a
// default that outgrows its record is caught by the model's tests instead of
// corrupting memory.
//
// Integers are little-endian, texts zero-terminated inside their field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace devicesim::config {

class RecordBuilder {
 public:
  explicit RecordBuilder(std::vector<uint8_t>& record) : m_record(record) {}
  // Blocks share their record's mark: handed on by reference, never copied.
  RecordBuilder(const RecordBuilder&) = delete;
  RecordBuilder& operator=(const RecordBuilder&) = delete;

  size_t size() const { return m_record.size(); }
  // A builder whose offsets count from base (a block or an entry of the
  // record); it marks the same record.
  RecordBuilder at(size_t base) const;

  void u8(size_t offset, uint8_t value);
  void i32(size_t offset, int32_t value);
  // count bytes of value from offset.
  void fill(size_t offset, size_t count, uint8_t value);
  // text in a field of width bytes, cut to leave its terminator, the rest zero.
  void text(size_t offset, size_t width, std::string_view text);

  // False once a write did not fit in the record.
  bool fitted() const { return *m_fitted; }

 private:
  RecordBuilder(std::vector<uint8_t>& record, size_t base, bool* fitted)
      : m_record(record), m_base(base), m_fitted(fitted) {}
  // The record's offset of offset, or false (and the mark) when count bytes
  // from there do not fit.
  bool place(size_t offset, size_t count, size_t& at);

  std::vector<uint8_t>& m_record;
  size_t m_base = 0;
  bool m_ownFitted = true;
  bool* m_fitted = &m_ownFitted;
};

}  // namespace devicesim::config
