// One decoded picture on its way from a port's decode thread to a surface.
#pragma once

#include <cstdint>
#include <memory>

extern "C" {
#include <libavutil/frame.h>
}

namespace plivex {

struct VideoFrame {
  std::shared_ptr<const AVFrame> picture;  // YUV planes, shared with the decoder's pool
  int64_t inputNs = 0;                     // monotonic time its data entered the port
  int64_t decodeStartNs = 0;               // when the decode thread took its data (0: not known)
  int64_t decodedNs = 0;                   // when the picture left the decoder (0: not known)
  int64_t index = -1;                      // video frame number within a file, -1 for streams

  explicit operator bool() const { return picture != nullptr; }
  int width() const { return picture ? picture->width : 0; }
  int height() const { return picture ? picture->height : 0; }
};

}  // namespace plivex
