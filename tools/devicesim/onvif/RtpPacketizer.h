// RTP packets of the simulator's streams, framed for RTSP interleaving
// ('$', channel, 16-bit length, RTP packet): H.264 (RFC 6184, single NAL
// units and FU-A), H.265 (RFC 7798, single NAL units and FUs) and G.711
// A-law. One instance per track of a session; not thread-safe.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framehead/PrivateFrameHeader.h"

namespace onvifsim {

class RtpPacketizer {
 public:
  // Payload bytes per packet: well inside a TCP segment and an RTSP frame.
  static constexpr size_t kMaxPayload = 1400;
  static constexpr int kVideoPayloadType = 96;
  static constexpr int kAlawPayloadType = 8;

  RtpPacketizer(int payloadType, uint8_t channel, uint32_t ssrc)
      : m_type(payloadType), m_channel(channel), m_ssrc(ssrc) {}

  // Appends the interleaved packets of one access unit (Annex-B) to out.
  void packVideo(framehead::VideoCodec codec, const uint8_t* annexB, size_t size, uint32_t timestamp,
                 std::string& out);
  // Appends audio packets (at most kMaxPayload bytes each) to out.
  void packAudio(const uint8_t* data, size_t size, uint32_t timestamp, std::string& out);

  uint16_t nextSequence() const { return m_sequence; }

 private:
  void packet(const uint8_t* head, size_t headSize, const uint8_t* payload, size_t size, uint32_t timestamp,
              bool marker, std::string& out);

  int m_type;
  uint8_t m_channel;
  uint32_t m_ssrc;
  uint16_t m_sequence = 1;
};

}  // namespace onvifsim
