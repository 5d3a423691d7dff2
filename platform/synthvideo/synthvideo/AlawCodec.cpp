#include "synthvideo/AlawCodec.h"

namespace synthvideo {

namespace {
// Upper ends of the eight 13-bit segments.
constexpr int kSegmentEnd[8] = {0x1F, 0x3F, 0x7F, 0xFF, 0x1FF, 0x3FF, 0x7FF, 0xFFF};
}  // namespace

uint8_t AlawCodec::encode(int16_t linear) {
  int pcm = linear >> 3;  // A-law works on 13 bits
  uint8_t mask;
  if (pcm >= 0) {
    mask = 0xD5;  // sign bit set, even bits inverted
  } else {
    mask = 0x55;
    pcm = -pcm - 1;
  }
  int segment = 0;
  while (segment < 8 && pcm > kSegmentEnd[segment]) ++segment;
  if (segment >= 8) return uint8_t(0x7F ^ mask);
  int value = segment << 4;
  value |= (segment < 2 ? (pcm >> 1) : (pcm >> segment)) & 0x0F;
  return uint8_t(value ^ mask);
}

int16_t AlawCodec::decode(uint8_t alaw) {
  int v = alaw ^ 0x55;
  int t = (v & 0x0F) << 4;
  int segment = (v & 0x70) >> 4;
  if (segment == 0) {
    t += 8;
  } else {
    t += 0x108;
    t <<= segment - 1;
  }
  return int16_t((v & 0x80) ? t : -t);
}

}  // namespace synthvideo
