// G.711 A-law companding (ITU-T G.711, with the usual even-bit inversion).
#pragma once

#include <cstdint>

namespace synthvideo {

class AlawCodec {
 public:
  static uint8_t encode(int16_t linear);
  static int16_t decode(uint8_t alaw);
};

}  // namespace synthvideo
