/*
 * Cuts access units and audio blocks into RTP packets and appends them to the caller's string.
 * packVideo sends a NAL unit whole when it fits and otherwise in fragments, while packAudio only
 * slices. Both go through packet, which advances the sequence number, so numbering runs on across
 * calls.
 */
#include "RtpPacketizer.h"

#include <algorithm>

#include "SimStreams.h"

namespace onvifsim {

namespace {
constexpr uint8_t kH264FuA = 28;
constexpr uint8_t kHevcFu = 49;
constexpr uint8_t kFuStart = 0x80;
constexpr uint8_t kFuEnd = 0x40;
}  // namespace

void RtpPacketizer::packet(const uint8_t* head, size_t headSize, const uint8_t* payload, size_t size,
                           uint32_t timestamp, bool marker, std::string& out) {
  // Counts the RTP header but not the four framing bytes. A 1400-byte fragment with a 2-byte head
  // gives 1414, sent as 05 86.
  const size_t length = 12 + headSize + size;
  out += '$';
  out += static_cast<char>(m_channel);
  out += static_cast<char>(length >> 8);
  out += static_cast<char>(length & 0xFF);
  const uint8_t header[12] = {0x80,
                              static_cast<uint8_t>((marker ? 0x80 : 0) | m_type),
                              static_cast<uint8_t>(m_sequence >> 8),
                              static_cast<uint8_t>(m_sequence),
                              static_cast<uint8_t>(timestamp >> 24),
                              static_cast<uint8_t>(timestamp >> 16),
                              static_cast<uint8_t>(timestamp >> 8),
                              static_cast<uint8_t>(timestamp),
                              static_cast<uint8_t>(m_ssrc >> 24),
                              static_cast<uint8_t>(m_ssrc >> 16),
                              static_cast<uint8_t>(m_ssrc >> 8),
                              static_cast<uint8_t>(m_ssrc)};
  // Wraps from 65535 to 0, as RTP expects.
  ++m_sequence;
  out.append(reinterpret_cast<const char*>(header), sizeof(header));
  out.append(reinterpret_cast<const char*>(head), headSize);
  out.append(reinterpret_cast<const char*>(payload), size);
}

void RtpPacketizer::packVideo(framehead::VideoCodec codec, const uint8_t* annexB, size_t size,
                              uint32_t timestamp, std::string& out) {
  const bool hevc = codec == framehead::VideoCodec::H265;
  const size_t nalHeader = hevc ? 2 : 1;
  const auto units = splitNalUnits(annexB, size);
  for (size_t u = 0; u < units.size(); ++u) {
    const auto [nal, nalSize] = units[u];
    if (nalSize <= nalHeader) continue;
    // The marker bit tells the receiver that the access unit is complete, so it goes on the last
    // packet of the last unit.
    const bool last = u + 1 == units.size();
    if (nalSize <= kMaxPayload) {
      packet(nullptr, 0, nal, nalSize, timestamp, last, out);
      continue;
    }
    uint8_t head[3];
    size_t headSize;
    const uint8_t type = hevc ? (nal[0] >> 1) & 0x3F : nal[0] & 0x1F;
    if (hevc) {
      // Keeps the outer bits and replaces the type between them: 0x26 (type 19) becomes 0x62, and
      // 19 moves to head[2].
      head[0] = static_cast<uint8_t>((nal[0] & 0x81) | (kHevcFu << 1));
      head[1] = nal[1];
      head[2] = type;
      headSize = 3;
    } else {
      // For a first byte of 0x65 (type 5) this gives 0x7C; the second byte is then 0x85 in the
      // first fragment, 0x05 in the middle and 0x45 at the end.
      head[0] = static_cast<uint8_t>((nal[0] & 0xE0) | kH264FuA);
      head[1] = type;
      headSize = 2;
    }
    uint8_t& fu = head[headSize - 1];
    // The original NAL header is left out, since the receiver rebuilds it from head.
    size_t pos = nalHeader;
    while (pos < nalSize) {
      const size_t n = std::min(kMaxPayload, nalSize - pos);
      fu = static_cast<uint8_t>(type | (pos == nalHeader ? kFuStart : 0) | (pos + n == nalSize ? kFuEnd : 0));
      packet(head, headSize, nal + pos, n, timestamp, last && pos + n == nalSize, out);
      pos += n;
    }
  }
}

void RtpPacketizer::packAudio(const uint8_t* data, size_t size, uint32_t timestamp, std::string& out) {
  for (size_t pos = 0; pos < size; pos += kMaxPayload) {
    const size_t n = std::min(kMaxPayload, size - pos);
    // A-law has one byte per sample, so the byte offset is also the clock offset: 3000 bytes give
    // packets at +0, +1400 and +2800.
    packet(nullptr, 0, data + pos, n, timestamp + static_cast<uint32_t>(pos), false, out);
  }
}

}  // namespace onvifsim
