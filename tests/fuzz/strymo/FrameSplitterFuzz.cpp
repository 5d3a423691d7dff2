// The stream reader fed arbitrary bytes in pieces of arbitrary sizes: every
// frame it hands out must lie inside its store and carry a sane length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "strymo/StrymoApi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // Byte 0 picks the piece size (1..256), byte 1 the buffer size step.
  const size_t piece = static_cast<size_t>(data[0]) + 1;
  const int buffer = STRYMO_MIN_BUFFER * (1 + data[1] % 4);
  data += 2;
  size -= 2;

  STRYMO_HANDLE reader = STRYMO_CreateWithBuffer(0, buffer);
  if (!reader) abort();
  size_t pos = 0;
  while (pos < size) {
    const size_t n = size - pos < piece ? size - pos : piece;
    const int taken = STRYMO_PutData(reader, data + pos, static_cast<int>(n));
    if (taken <= 0) {
      // Full: drain, then carry on with the rest.
      if (!STRYMO_NextFrame(reader)) break;
    } else {
      pos += static_cast<size_t>(taken);
    }
    while (const STRYMO_FRAME_INFO* f = STRYMO_NextFrame(reader)) {
      if (f->length > static_cast<uint32_t>(buffer)) abort();
      // Touch the whole frame so ASan checks its bounds.
      volatile uint8_t sum = 0;
      for (uint32_t i = 0; i < f->length; ++i) sum = sum ^ f->data[i];
      (void)sum;
    }
  }
  STRYMO_Destroy(reader);
  return 0;
}
