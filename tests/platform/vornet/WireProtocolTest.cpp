// Framing of our device protocol: round trips, partial reads, oversize and
// corrupt headers.
#include <gtest/gtest.h>

#include "vornet/WireProtocol.h"

using namespace vornet;

namespace {

// The binary bytes run 0, 7, 14 and so on modulo 256, repeating only after 256 bytes, so a chunk
// that is lost, doubled or swapped while the message is put together shows up as a difference in
// expectSame.
WireMessage sample(uint32_t tag, size_t binSize) {
  WireMessage m;
  m.kind = WireKind::Reply;
  m.tag = tag;
  m.json = R"({"ret":0,"name":"caf\u00e9"})";
  m.binary.resize(binSize);
  for (size_t i = 0; i < binSize; ++i) m.binary[i] = uint8_t(i * 7);
  return m;
}

void expectSame(const WireMessage& a, const WireMessage& b) {
  EXPECT_EQ(a.kind, b.kind);
  EXPECT_EQ(a.tag, b.tag);
  EXPECT_EQ(a.json, b.json);
  EXPECT_EQ(a.binary, b.binary);
}

}  // namespace

TEST(WireProtocol, MessagesSurviveAnySplitOfTheByteStream) {
  std::vector<WireMessage> sent = {sample(1, 0), sample(2, 5), sample(3, 100000)};
  // With no JSON and no binary, the first message is a bare header, so the decoder has to deliver
  // it without waiting for a payload.
  sent[0].json.clear();
  std::vector<uint8_t> stream;
  for (const auto& m : sent) {
    auto bytes = encodeWireMessage(m);
    stream.insert(stream.end(), bytes.begin(), bytes.end());
  }
  // Chunks of one byte split each field of the header; the last size feeds the whole stream at
  // once, so the inner loop must get three messages out of a single feed.
  for (size_t chunk : {size_t(1), size_t(3), size_t(19), size_t(20), size_t(4096), stream.size()}) {
    SCOPED_TRACE(chunk);
    WireDecoder d;
    std::vector<WireMessage> got;
    for (size_t off = 0; off < stream.size(); off += chunk) {
      d.feed(stream.data() + off, std::min(chunk, stream.size() - off));
      WireMessage m;
      while (d.next(m) == WireDecoder::Status::Message) got.push_back(m);
    }
    ASSERT_EQ(got.size(), sent.size());
    for (size_t i = 0; i < sent.size(); ++i) expectSame(got[i], sent[i]);
    EXPECT_EQ(d.buffered(), 0u);
  }
}

TEST(WireProtocol, IncompleteMessageWaitsForMoreBytes) {
  auto bytes = encodeWireMessage(sample(9, 64));
  WireDecoder d;
  // Holding back only the last byte shows that a nearly complete message is neither delivered nor
  // treated as an error.
  d.feed(bytes.data(), bytes.size() - 1);
  WireMessage m;
  EXPECT_EQ(d.next(m), WireDecoder::Status::NeedMore);
  d.feed(bytes.data() + bytes.size() - 1, 1);
  EXPECT_EQ(d.next(m), WireDecoder::Status::Message);
  EXPECT_EQ(m.tag, 9u);
}

TEST(WireProtocol, OversizeAndCorruptHeadersAreRefused) {
  struct Case {
    const char* name;
    uint32_t magic;
    uint16_t kind;
    uint32_t jsonLength;
    uint32_t binLength;
  } cases[] = {
      {"binary over the limit", kWireMagic, 2, 0, kMaxBinaryLength + 1},
      {"json over the limit", kWireMagic, 1, kMaxJsonLength + 1, 0},
      {"both at 4 GiB", kWireMagic, 4, 0xFFFFFFFF, 0xFFFFFFFF},
      {"bad magic", 0x12345678, 1, 2, 0},
      {"unknown kind", kWireMagic, 9, 2, 0},
      {"kind zero", kWireMagic, 0, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    uint8_t header[kWireHeaderSize];
    // The casts let kinds such as 0 and 9 into the header. The magic is then overwritten, low byte
    // first, since the encoder takes no magic of its own.
    encodeWireHeader(header, WireKind(c.kind), 0, 1, c.jsonLength, c.binLength);
    header[0] = uint8_t(c.magic);
    header[1] = uint8_t(c.magic >> 8);
    header[2] = uint8_t(c.magic >> 16);
    header[3] = uint8_t(c.magic >> 24);
    WireDecoder d;
    // Only the header is fed, so the refusal has to come from its fields alone, before any payload
    // arrives.
    d.feed(header, sizeof(header));
    WireMessage m;
    EXPECT_EQ(d.next(m), WireDecoder::Status::Error);
    EXPECT_FALSE(d.error().empty());
    // A failed decoder stays failed, even when good bytes follow.
    auto good = encodeWireMessage(sample(1, 1));
    d.feed(good.data(), good.size());
    EXPECT_EQ(d.next(m), WireDecoder::Status::Error);
  }
}

TEST(WireProtocol, LimitsThemselvesAreAccepted) {
  uint8_t header[kWireHeaderSize];
  // Exactly kMaxBinaryLength must pass where one more is refused above; NeedMore is enough to show
  // that, without building the payload.
  encodeWireHeader(header, WireKind::Media, 0, 7, 0, kMaxBinaryLength);
  WireDecoder d;
  d.feed(header, sizeof(header));
  WireMessage m;
  EXPECT_EQ(d.next(m), WireDecoder::Status::NeedMore);
}
