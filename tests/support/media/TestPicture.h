// A small synthetic YUV picture and pixel statistics, shared by the player's
// render tests and the program's video window tests.
#pragma once

#include <QImage>
#include <QRect>

#include "ffmpegutil/FfmpegObjects.h"

extern "C" {
#include <libavutil/frame.h>
}

namespace plivextest {

// A 64x48 picture: left half dark grey, right half a saturated colour.
inline ffmpegutil::FramePtr testPicture() {
  ffmpegutil::FramePtr f(av_frame_alloc());
  f->format = AV_PIX_FMT_YUV420P;
  f->width = 64;
  f->height = 48;
  if (av_frame_get_buffer(f.get(), 0) < 0) return nullptr;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) f->data[0][y * f->linesize[0] + x] = x < 32 ? 60 : 150;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 32; ++x) {
      f->data[1][y * f->linesize[1] + x] = x < 16 ? 128 : 60;
      f->data[2][y * f->linesize[2] + x] = x < 16 ? 128 : 200;
    }
  return f;
}

struct Mean {
  double r = 0, g = 0, b = 0;
  double luma() const { return (r + g + b) / 3; }
};

inline Mean meanOf(const QImage& image, QRect area = {}) {
  if (area.isNull()) area = image.rect();
  Mean m;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb p = image.pixel(x, y);
      m.r += qRed(p);
      m.g += qGreen(p);
      m.b += qBlue(p);
    }
  const double n = double(area.width()) * area.height();
  m.r /= n;
  m.g /= n;
  m.b /= n;
  return m;
}

}  // namespace plivextest
