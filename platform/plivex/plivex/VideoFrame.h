// One decoded picture on its way from a port's decode thread to a surface.
#pragma once

#include <QImage>
#include <cstdint>
#include <memory>

#include "plivex/RenderParams.h"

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
  // The picture as a software surface shows it, converted ahead of the paint
  // off the GUI thread (its size and `shownWith` say for which paint); null
  // when none was.
  std::shared_ptr<const QImage> shown;
  RenderParams shownWith;

  explicit operator bool() const { return picture != nullptr; }
  // Whether `shown` is this picture as a paint of `size` with `params` shows it.
  bool shownAs(QSize size, const RenderParams& params) const {
    return shown && shown->size() == size && shownWith.color == params.color &&
           shownWith.region == params.region;
  }
  int width() const { return picture ? picture->width : 0; }
  int height() const { return picture ? picture->height : 0; }
};

}  // namespace plivex
