#include "ffmpegutil/PaddedBuffer.h"

#include <algorithm>

extern "C" {
#include <libavcodec/defs.h>
}

namespace ffmpegutil {

static_assert(PaddedBuffer::kPadding == AV_INPUT_BUFFER_PADDING_SIZE, "FFmpeg's padding changed");

void PaddedBuffer::assign(const uint8_t* data, size_t size) {
  m_bytes.resize(size + kPadding);
  if (size > 0) std::copy(data, data + size, m_bytes.begin());
  // A shorter content after a longer one leaves old bytes where the padding now is.
  std::fill(m_bytes.begin() + static_cast<std::ptrdiff_t>(size), m_bytes.end(), uint8_t(0));
  m_size = size;
}

}  // namespace ffmpegutil
