/*
 * Builds one talk frame: a fixed header chosen by format, a two-byte payload length, then the
 * audio. The payload is encoded straight into its final place, and the header is filled in once
 * its length is known.
 */
#include "media/talk/TalkUplinkFrame.h"

#include <algorithm>
#include <array>

#include "kelmbase/G711Encoder.h"

namespace media {

namespace {

using HeaderBytes = std::array<uint8_t, 6>;
constexpr HeaderBytes kPcmHeader{0x00, 0x00, 0x01, 0xF0, 0x07, 0x02};
constexpr HeaderBytes kAlawHeader{0x00, 0x00, 0x01, 0xFA, 0x0E, 0x02};
constexpr HeaderBytes kUlawHeader{0x00, 0x00, 0x01, 0xF0, 0x0A, 0x02};
// Where the payload length sits in the header.
constexpr size_t kLengthOffset = 6;
// The length field's largest value.
constexpr size_t kMaxPayload = 0xFFFF;
// Unsigned PCM from signed: each byte shifted by half its range.
constexpr uint8_t kPcmByteOffset = 0x80;

const HeaderBytes* headerOf(int format) {
  switch (format) {
    case TalkFormat::Pcm:
    case TalkFormat::PcmAlt: return &kPcmHeader;
    case TalkFormat::Alaw: return &kAlawHeader;
    case TalkFormat::Ulaw: return &kUlawHeader;
    default: return nullptr;
  }
}

}  // namespace

bool talkFormatSends(int format) { return headerOf(format) != nullptr; }

size_t buildTalkFrame(int format, const uint8_t* pcm, size_t length, uint8_t* out, size_t capacity,
                      size_t* consumed) {
  if (consumed) *consumed = 0;
  const HeaderBytes* header = headerOf(format);
  if (!header || !pcm || !out || capacity <= kTalkFrameHeaderSize) return 0;
  // Capped so that the length fits its two bytes.
  const size_t room = std::min(capacity - kTalkFrameHeaderSize, kMaxPayload);
  uint8_t* payload = out + kTalkFrameHeaderSize;
  size_t taken = 0;
  size_t payloadLength = 0;
  if (format == TalkFormat::Alaw || format == TalkFormat::Ulaw) {
    // G.711 makes one byte from each 16-bit sample: 321 input bytes with enough room give 160
    // codes and 320 consumed, leaving the odd byte to the caller.
    taken = std::min(length / 2, room) * 2;
    if (format == TalkFormat::Alaw)
      kelmbase::encodeAlawBlock(pcm, payload, taken, &payloadLength);
    else
      kelmbase::encodeUlawBlock(pcm, payload, taken, &payloadLength);
  } else {
    taken = std::min(length, room);
    // The sum wraps to eight bits: 0x00 becomes 0x80 and 0x90 becomes 0x10.
    for (size_t i = 0; i < taken; ++i) payload[i] = uint8_t(pcm[i] + kPcmByteOffset);
    payloadLength = taken;
  }
  // Reached with empty input or a lone byte for G.711; consumed stays 0.
  if (payloadLength == 0) return 0;
  std::copy(header->begin(), header->end(), out);
  // Low byte first: a payload of 320 is stored as 0x40, 0x01.
  out[kLengthOffset] = uint8_t(payloadLength & 0xFF);
  out[kLengthOffset + 1] = uint8_t(payloadLength >> 8);
  if (consumed) *consumed = taken;
  return kTalkFrameHeaderSize + payloadLength;
}

}  // namespace media
