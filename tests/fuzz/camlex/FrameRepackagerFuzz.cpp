// The frame repackager on packets a camera sends: any bytes, sizes and times
// on a video (H.264 or H.265, parameter sets from the session description or
// none) and an A-law audio stream. A frame it gives out carries a header that
// describes it exactly, and FFmpeg's parser reads only padded input.
//
// Input: byte 0 flags (bit 0: H.265, bit 1: an audio stream), bytes 1-2 the
// length of the session description's parameter sets (little-endian), those
// bytes, then packets: kind (bit 0: the audio stream, bit 1: marked key,
// bit 2: stream 2, which is neither), length (2 bytes), time (8 bytes, signed),
// the bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "FrameRepackager.h"
#include "RepackagerSource.h"
#include "framehead/PrivateFrameHeader.h"

namespace {

void check(bool condition) {
  if (!condition) abort();
}

struct Reader {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  bool take(size_t n, const uint8_t*& out) {
    if (size - at < n) return false;
    out = data + at;
    at += n;
    return true;
  }
};

void checkFrame(const std::vector<uint8_t>& out, const CamlexFrameInfo& info,
                const camlex::FrameRepackager& repackager) {
  framehead::FrameHeader header;
  check(framehead::parseHeader(out.data(), out.size(), header));
  check(header.headerSize + header.payloadLength == out.size());
  check(header.payloadLength > 0);
  if (header.kind == framehead::FrameKind::Audio) {
    check(info.frameKind == int32_t(framehead::FrameKind::Audio));
    return;
  }
  check(info.frameRate >= 1 && info.frameRate <= int32_t(framehead::kMaxFrameRate));
  check(info.width >= 0 && info.height >= 0);
  if (header.kind != framehead::FrameKind::KeyFrame) return;
  check(header.frameRate == unsigned(info.frameRate));
  check(header.width <= framehead::kMaxPictureSide && header.height <= framehead::kMaxPictureSide);
  const ffmpegutil::PaddedBuffer& parsed = repackager.parserInput();
  for (size_t i = 0; i < ffmpegutil::PaddedBuffer::kPadding; ++i) check(parsed.padding()[i] == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in{data, size};
  const uint8_t* p = nullptr;
  if (!in.take(3, p)) return 0;
  const bool hevc = p[0] & 1, audio = p[0] & 2;
  const size_t extraLength = size_t(p[1]) | size_t(p[2]) << 8;
  std::vector<uint8_t> extradata;
  if (!in.take(extraLength, p)) return 0;
  extradata.assign(p, p + extraLength);

  ffmpegutil::FormatContextPtr source =
      camlextest::repackagerSource(hevc ? AV_CODEC_ID_HEVC : AV_CODEC_ID_H264, extradata, audio);
  if (!source) return 0;
  camlex::FrameRepackager repackager;
  repackager.reset(source.get(), 0, audio ? 1 : -1, camlex::StreamHints{});

  std::vector<uint8_t> out;
  while (in.take(11, p)) {
    const uint8_t kind = p[0];
    const size_t length = size_t(p[1]) | size_t(p[2]) << 8;
    int64_t pts = 0;
    std::memcpy(&pts, p + 3, sizeof pts);
    const uint8_t* bytes = nullptr;
    if (!in.take(length, bytes)) break;
    const int stream = kind & 4 ? 2 : kind & 1 ? 1 : 0;
    ffmpegutil::PacketPtr packet = camlextest::repackagerPacket(stream, bytes, length, pts, kind & 2);
    if (!packet) return 0;
    CamlexFrameInfo info{};
    if (repackager.repackage(*packet, out, info)) checkFrame(out, info, repackager);
  }
  return 0;
}
