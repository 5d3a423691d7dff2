// The box filter of a large reduction, run while the decoder writes the
// picture: each band of rows it finishes is shrunk at once, while those rows
// are still in this core's cache, instead of reading the whole picture back
// from memory once it is done (a 1080p picture is three times this core's
// cache). The result is the same as BoxShrinker::shrink420 of the finished
// picture; the converter takes it in place of its own first stage when every
// row of that very picture came in order.
//
// Decode thread only.
#pragma once

#include <cstdint>

#include "plivex/BoxShrinker.h"

extern "C" {
#include <libavutil/frame.h>
}

namespace plivex {

class BandShrinker {
 public:
  // Before each packet: the size its picture will be shown at (nothing is
  // shrunk for an empty one), and what earlier bands made is forgotten.
  void begin(int targetWidth, int targetHeight);
  // Rows [y, y + height) of `picture`, a `width` x `height` picture (its
  // shown size; the buffer may be larger), are final.
  void addBand(const AVFrame& picture, int pictureWidth, int pictureHeight, int y, int height);
  // The shrunk picture when `picture` is the one whose rows all came since
  // begin(), in order, and it shrinks by kx, ky; else nullptr.
  const AVFrame* result(const AVFrame& picture, int kx, int ky) const;

 private:
  // The picture's first band: its geometry, or no shrinking when it has none.
  void start(const AVFrame& picture, int width, int height);

  BoxShrinker m_box;
  AVFrame* m_out = nullptr;  // owned by m_box; null: nothing to shrink into
  int m_targetWidth = 0, m_targetHeight = 0;
  bool m_started = false;
  bool m_broken = false;  // a band out of order, or a picture not fit for it
  const uint8_t* m_planes[3] = {};
  int m_strides[3] = {};
  int m_width = 0, m_height = 0, m_kx = 1, m_ky = 1;
  int m_rows = 0;   // rows final so far, from the top
  int m_units = 0;  // chroma lines of m_out filled so far
};

}  // namespace plivex
