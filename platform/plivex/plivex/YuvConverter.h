// Converts a decoded YUV picture to RGB at the size it is shown, applying the
// port's colour adjustment and display region (digital zoom) on the way.
//
// Large reductions of 4:2:0 pictures start with a box filter by whole
// factors; swscale scales the rest in YUV and converts to RGB at the target
// size: there is no intermediate full-size RGB picture. One converter per surface;
// not thread-safe (each surface converts on its own GUI thread).
#pragma once

#include <QImage>
#include <QSize>
#include <memory>
#include <vector>

#include "ffmpegutil/FfmpegObjects.h"
#include "plivex/BandShrinker.h"
#include "plivex/BoxShrinker.h"
#include "plivex/RenderParams.h"

extern "C" {
#include <libavutil/pixfmt.h>
}

namespace plivex {

class YuvConverter {
 public:
  YuvConverter() = default;
  YuvConverter(const YuvConverter&) = delete;
  YuvConverter& operator=(const YuvConverter&) = delete;

  // Converts `picture` into `target` (Format_RGB32 with padded lines,
  // reallocated only when its size changes or it is shared). Returns false when the picture cannot be
  // converted.
  bool convert(const AVFrame& picture, QSize size, const RenderParams& params, QImage& target);

  // The same into one of a few images of the converter's own, shared with
  // the caller: an image is written again only once nobody holds it (nor a
  // copy of it). Null when the picture cannot be converted. `bands`, when
  // given, may hold the picture already box-filtered as it was decoded,
  // which is then taken instead of filtering it again.
  std::shared_ptr<const QImage> convertShared(const AVFrame& picture, QSize size, const RenderParams& params,
                                              const BandShrinker* bands = nullptr);

  // Frees what conversions keep between calls (scalers, buffers, the shared
  // images): a port whose stream ended holds nothing for the next one.
  void release();

  // The whole picture at its own size (snapshots).
  QImage toImage(const AVFrame& picture, const ColorAdjust& color = {});

  // The source rectangle that a region selects, clamped to the picture and
  // aligned to the chroma grid; the whole picture when the region is off or empty.
  static void sourceRect(const AVFrame& picture, const DisplayRegion& region, int& x, int& y, int& w, int& h);

  // swscale contexts made so far: one per shape, not one per picture.
  int contextsMade() const { return m_contextsMade; }

 private:
  // What a swscale context was made for. swscale changes the flags it keeps
  // (an odd target width gets full chroma interpolation), so its own cache
  // check never matches such a context again: the shape asked for is kept here.
  struct Shape {
    int srcWidth = 0, srcHeight = 0, srcFormat = -1, dstWidth = 0, dstHeight = 0, dstFormat = -1, flags = 0;
    bool operator==(const Shape&) const = default;
  };
  // The context of `owner` when it was made for `shape`, else a new one
  // (isNew tells which).
  SwsContext* contextFor(ffmpegutil::SwsPtr& owner, Shape& made, const Shape& shape, bool* isNew = nullptr);

  // Images convertShared keeps: one being shown, one waiting to be, one
  // being written (more are made when all are held, and not kept).
  static constexpr size_t kSharedImages = 3;

  bool convertInto(const AVFrame& picture, QSize size, const RenderParams& params, QImage& target,
                   bool ownTarget, const BandShrinker* bands = nullptr);
  // Makes `target` an RGB32 image of `size` with padded lines of this
  // converter's own, reusing it when it already is one (`own`: made here)
  // and not shared.
  bool prepareTarget(QImage& target, QSize size, bool own);
  // The YUV -> RGB32 context for that shape, with `color` applied.
  SwsContext* rgbContext(int width, int height, AVPixelFormat format, QSize size, int flags, bool fullRange,
                         const ColorAdjust& color);
  // Scales 4:2:0 planes into m_scaled at `size`.
  bool scalePlanar(const uint8_t* const planes[4], const int strides[4], int width, int height, QSize size,
                   int flags);
  void applyHue(QImage& image, int hue) const;

  ffmpegutil::SwsPtr m_sws;  // YUV -> RGB32
  Shape m_swsShape;
  ffmpegutil::SwsPtr m_planarSws;  // YUV -> YUV at the target size
  Shape m_planarShape;
  int m_contextsMade = 0;
  BoxShrinker m_shrinker;               // first stage of large reductions
  ffmpegutil::FramePtr m_scaled;        // the scaled picture, reused while the size stays
  const uchar* m_targetBits = nullptr;  // the buffer of the last target made, for reuse
  std::vector<std::shared_ptr<QImage>> m_shared;
  ColorAdjust m_appliedColor;
  bool m_appliedFullRange = false;
  bool m_colorApplied = false;
};

}  // namespace plivex
