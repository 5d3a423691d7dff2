// Our device protocol on the wire, shared by the SDK and devicesim.
//
// A connection carries messages; each is a 20-byte header (little-endian)
//   magic "KST1" | kind u16 | flags u16 | tag u32 | jsonLength u32 | binLength u32
// followed by jsonLength bytes of UTF-8 JSON (one object, may be empty) and
// binLength raw bytes (a configuration blob, a private-format frame, audio).
//   kind 1 request   tag = sequence number, JSON {"op": ...}
//   kind 2 reply     tag = the request's sequence number, JSON {"ret": code, ...}
//   kind 3 event     JSON {"event": ...} (alarm, notice, talk audio, position)
//   kind 4 media     tag = stream id, no JSON, binary = one private-format frame
// A connection starts with one request that says what it is: "login" (control
// session), "stream", "playback"/"download" or "talk" (media connections of a
// session, carrying its token), "resolve" (registry) or "restore".
// Messages larger than the limits below are refused: the reader reports a
// protocol error and the connection is closed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vornet {

constexpr uint32_t kWireMagic = 0x3154534B;  // "KST1"
constexpr size_t kWireHeaderSize = 20;
// JSON documents are small; binaries may be whole configuration records (the
// largest is about 4 MB) or 4K key frames.
constexpr uint32_t kMaxJsonLength = 4u << 20;
constexpr uint32_t kMaxBinaryLength = 16u << 20;

enum class WireKind : uint16_t { Request = 1, Reply = 2, Event = 3, Media = 4 };

struct WireMessage {
  WireKind kind = WireKind::Request;
  uint16_t flags = 0;
  uint32_t tag = 0;
  std::string json;
  std::vector<uint8_t> binary;
};

// Writes the 20-byte header for a message with the given part lengths.
void encodeWireHeader(uint8_t* out, WireKind kind, uint16_t flags, uint32_t tag, uint32_t jsonLength,
                      uint32_t binLength);

// Header, JSON and binary in one buffer.
std::vector<uint8_t> encodeWireMessage(const WireMessage& m);

// Incremental decoder: feed it whatever the socket delivered, take whole
// messages out. Partial headers and bodies wait for more bytes.
class WireDecoder {
 public:
  enum class Status { NeedMore, Message, Error };

  void feed(const uint8_t* data, size_t size);
  // Takes the next complete message out. After Error the decoder stays failed.
  Status next(WireMessage& out);
  const std::string& error() const { return m_error; }
  size_t buffered() const { return m_buffer.size() - m_start; }

 private:
  std::vector<uint8_t> m_buffer;
  size_t m_start = 0;
  std::string m_error;
};

}  // namespace vornet
