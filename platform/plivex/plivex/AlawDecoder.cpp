#include "plivex/AlawDecoder.h"

#include <algorithm>

#include "plivex/IAudioOutput.h"

namespace plivex {

int16_t AlawDecoder::expand(uint8_t code) {
  int a = code ^ 0x55;
  int t = (a & 0x0F) << 4;
  const int segment = (a & 0x70) >> 4;
  switch (segment) {
    case 0: t += 8; break;
    case 1: t += 0x108; break;
    default:
      t += 0x108;
      t <<= segment - 1;
      break;
  }
  return int16_t((a & 0x80) ? t : -t);
}

void AlawDecoder::play(const uint8_t* alaw, size_t length, IAudioOutput& out) {
  while (length > 0) {
    const size_t n = std::min(length, kPcmSamples);
    for (size_t i = 0; i < n; ++i) m_pcm[i] = expand(alaw[i]);
    out.write(m_pcm.data(), n);
    alaw += n;
    length -= n;
  }
}

}  // namespace plivex
