#include "vornet/WireProtocol.h"

#include <cstring>

#include "framehead/PrivateFrameHeader.h"

namespace vornet {

using framehead::getLe32;
using framehead::putLe32;

void encodeWireHeader(uint8_t* out, WireKind kind, uint16_t flags, uint32_t tag, uint32_t jsonLength,
                      uint32_t binLength) {
  putLe32(out, kWireMagic);
  out[4] = uint8_t(uint16_t(kind));
  out[5] = uint8_t(uint16_t(kind) >> 8);
  out[6] = uint8_t(flags);
  out[7] = uint8_t(flags >> 8);
  putLe32(out + 8, tag);
  putLe32(out + 12, jsonLength);
  putLe32(out + 16, binLength);
}

std::vector<uint8_t> encodeWireMessage(const WireMessage& m) {
  std::vector<uint8_t> out(kWireHeaderSize + m.json.size() + m.binary.size());
  encodeWireHeader(out.data(), m.kind, m.flags, m.tag, uint32_t(m.json.size()), uint32_t(m.binary.size()));
  if (!m.json.empty()) std::memcpy(out.data() + kWireHeaderSize, m.json.data(), m.json.size());
  if (!m.binary.empty())
    std::memcpy(out.data() + kWireHeaderSize + m.json.size(), m.binary.data(), m.binary.size());
  return out;
}

void WireDecoder::feed(const uint8_t* data, size_t size) {
  if (!m_error.empty() || size == 0) return;
  // Drop consumed bytes before growing, so the buffer stays about one message.
  if (m_start > 0 && (m_start == m_buffer.size() || m_start > (1u << 20))) {
    m_buffer.erase(m_buffer.begin(), m_buffer.begin() + ptrdiff_t(m_start));
    m_start = 0;
  }
  m_buffer.insert(m_buffer.end(), data, data + size);
}

WireDecoder::Status WireDecoder::next(WireMessage& out) {
  if (!m_error.empty()) return Status::Error;
  size_t avail = m_buffer.size() - m_start;
  if (avail < kWireHeaderSize) return Status::NeedMore;
  const uint8_t* p = m_buffer.data() + m_start;
  if (getLe32(p) != kWireMagic) {
    m_error = "bad magic";
    return Status::Error;
  }
  uint16_t kind = uint16_t(p[4] | p[5] << 8);
  if (kind < uint16_t(WireKind::Request) || kind > uint16_t(WireKind::Media)) {
    m_error = "unknown message kind " + std::to_string(kind);
    return Status::Error;
  }
  uint32_t jsonLength = getLe32(p + 12);
  uint32_t binLength = getLe32(p + 16);
  if (jsonLength > kMaxJsonLength || binLength > kMaxBinaryLength) {
    m_error = "oversize message (json " + std::to_string(jsonLength) + ", binary " +
              std::to_string(binLength) + ")";
    return Status::Error;
  }
  size_t total = kWireHeaderSize + size_t(jsonLength) + size_t(binLength);
  if (avail < total) return Status::NeedMore;
  out.kind = WireKind(kind);
  out.flags = uint16_t(p[6] | p[7] << 8);
  out.tag = getLe32(p + 8);
  out.json.assign(reinterpret_cast<const char*>(p + kWireHeaderSize), jsonLength);
  out.binary.assign(p + kWireHeaderSize + jsonLength, p + total);
  m_start += total;
  return Status::Message;
}

}  // namespace vornet
