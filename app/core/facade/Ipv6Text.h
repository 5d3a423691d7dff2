// IPv6 address texts of the network pages: parsing into 16 bytes, the hex
// form the IPv6 page compares, and the number of equal leading bits of two hex
// texts (checked against the prefix length). Reentrant; any thread may call.
//
// The text comes from the user or a device, so every length is bounded: an
// address whose expanded form does not fit 39 characters, or that has more
// than eight groups, is refused rather than read past a buffer.
#pragma once

#include <QByteArray>
#include <array>
#include <cstddef>
#include <cstdint>

class Ipv6Text {
 public:
  using Bytes = std::array<uint8_t, 16>;

  // Parses text into out (groups high byte first). On a refusal returns false,
  // leaves out unchanged and logs the reason with the text.
  static bool parse(const QByteArray& text, Bytes& out);

  // Writes 32 lower-case hex digits and a terminator into buffer (at least
  // kHexBufferSize bytes); 1 on success, 0 (buffer untouched) on a refusal or
  // a buffer that is too small.
  static int toHex(char* buffer, size_t bufferSize, const QByteArray& text);
  static constexpr size_t kHexBufferSize = 33;

  // Number of equal leading bits of two texts of lower-case hex digits.
  static int commonPrefixBits(const QByteArray& a, const QByteArray& b);
};
