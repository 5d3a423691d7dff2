// The wire decoder fed arbitrary bytes in pieces of arbitrary sizes: every
// message it hands out keeps the protocol's size limits and lies inside what
// was fed, and after an error it hands out nothing more.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "vornet/WireProtocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // Byte 0 picks the piece size (1..256).
  const size_t piece = size_t(data[0]) + 1;
  ++data;
  --size;
  vornet::WireDecoder decoder;
  size_t fed = 0, taken = 0;
  bool failed = false;
  for (size_t pos = 0; pos < size; pos += piece) {
    const size_t n = size - pos < piece ? size - pos : piece;
    decoder.feed(data + pos, n);
    fed += n;
    vornet::WireMessage m;
    vornet::WireDecoder::Status s;
    while ((s = decoder.next(m)) == vornet::WireDecoder::Status::Message) {
      if (failed || m.json.size() > vornet::kMaxJsonLength || m.binary.size() > vornet::kMaxBinaryLength)
        abort();
      taken += vornet::kWireHeaderSize + m.json.size() + m.binary.size();
      if (taken + decoder.buffered() != fed) abort();
      volatile uint8_t sum = 0;
      for (char c : m.json) sum = sum ^ uint8_t(c);
      for (uint8_t b : m.binary) sum = sum ^ b;
      (void)sum;
    }
    if (s == vornet::WireDecoder::Status::Error) failed = true;
  }
  return 0;
}
