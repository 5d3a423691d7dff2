#include "plivex/YuvConverter.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>

extern "C" {
#include <libavutil/common.h>
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace plivex {

namespace {

// swscale takes brightness, contrast and saturation as 16.16 fixed point:
// brightness 0 and contrast/saturation 1.0 leave the picture unchanged. Its
// brightness is an offset of 300 RGB steps per 1.0 that the contrast scales,
// and its contrast pivots on black.
constexpr int kFixedOne = 1 << 16;
constexpr double kRgbStepsPerBrightness = 300.0;
constexpr double kMidGrey = 128.0;
constexpr double kBrightnessRange = 64.0;  // RGB steps at the ends of the brightness scale
// swscale's SIMD converters write whole blocks of pixels, a little past the
// end of a line: target lines are padded to this, and so is the buffer's end.
constexpr int kLineAlign = 64;
// A picture at least this many times wider than its target is shrunk with
// the bilinear filter rather than area averaging.
constexpr int kFastShrinkFactor = 2;
// The lines a conversion reads are fetched ahead in one pass when they fit in
// this much cache: a freshly decoded picture sits in another core's cache,
// and swscale's gathers stall on every line that is not already here (about
// half the cost of a conversion). Larger pictures are left to the hardware.
constexpr size_t kPrefetchBudget = 1024 * 1024;
constexpr int kCacheLine = 64;

// Asks for every cache line of `rows` lines of `bytes` bytes, `stride` apart.
void prefetchLines(const uint8_t* first, ptrdiff_t stride, int rows, int bytes) {
  for (int r = 0; r < rows; ++r) {
    const uint8_t* line = first + ptrdiff_t(r) * stride;
    for (int x = 0; x < bytes; x += kCacheLine) __builtin_prefetch(line + x);
    __builtin_prefetch(line + bytes - 1);
  }
}

// Fetches the lines of a `width` x `height` picture that a conversion is
// about to read, when they fit the budget. Only a hint: nothing is read.
void prefetchPicture(const AVPixFmtDescriptor& desc, const uint8_t* const planes[4], const int strides[4],
                     int width, int height) {
  if (desc.flags & AV_PIX_FMT_FLAG_HWACCEL) return;
  int rows[4] = {}, bytes[4] = {};
  size_t total = 0;
  for (int i = 0; i < 4 && planes[i]; ++i) {
    const bool chroma = i == 1 || i == 2;
    rows[i] = chroma ? AV_CEIL_RSHIFT(height, desc.log2_chroma_h) : height;
    bytes[i] =
        chroma ? AV_CEIL_RSHIFT(width, desc.log2_chroma_w) : width * std::max(1, int(desc.comp[0].step));
    total += size_t(rows[i]) * size_t(bytes[i]);
  }
  if (total > kPrefetchBudget) return;
  for (int i = 0; i < 4 && planes[i]; ++i) prefetchLines(planes[i], strides[i], rows[i], bytes[i]);
}

int gainFixed(int value) {
  // 0..128 -> 0 .. 2.0 (at least one step, so contrast 0 still divides)
  return std::max(1, value) * kFixedOne / ColorAdjust::kNeutral;
}

// The offset that makes contrast pivot on mid grey and adds the brightness.
int brightnessFixed(const ColorAdjust& color) {
  const double gain = double(gainFixed(color.contrast)) / kFixedOne;
  const double shift =
      double(color.brightness - ColorAdjust::kNeutral) / ColorAdjust::kNeutral * kBrightnessRange;
  const double offset = (kMidGrey * (1.0 - gain) + shift) / gain;
  return int(std::lround(offset / kRgbStepsPerBrightness * kFixedOne));
}

AVPixelFormat plainFormat(AVPixelFormat f, bool* fullRange) {
  *fullRange = false;
  switch (f) {
    case AV_PIX_FMT_YUVJ420P: *fullRange = true; return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P: *fullRange = true; return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ444P: *fullRange = true; return AV_PIX_FMT_YUV444P;
    default: return f;
  }
}

}  // namespace

void YuvConverter::sourceRect(const AVFrame& picture, const DisplayRegion& region, int& x, int& y, int& w,
                              int& h) {
  x = 0;
  y = 0;
  w = picture.width;
  h = picture.height;
  if (!region.enabled) return;
  int l = std::clamp(region.left, 0, picture.width);
  int t = std::clamp(region.top, 0, picture.height);
  int r = std::clamp(region.right, 0, picture.width);
  int b = std::clamp(region.bottom, 0, picture.height);
  // Chroma planes are subsampled: keep the origin on even pixels.
  l &= ~1;
  t &= ~1;
  if (r - l < 2 || b - t < 2) return;  // empty region: whole picture
  x = l;
  y = t;
  w = r - l;
  h = b - t;
}

SwsContext* YuvConverter::contextFor(ffmpegutil::SwsPtr& owner, Shape& made, const Shape& shape,
                                     bool* isNew) {
  if (isNew) *isNew = false;
  if (owner && made == shape) return owner.get();
  if (isNew) *isNew = true;
  owner.reset(sws_getContext(shape.srcWidth, shape.srcHeight, AVPixelFormat(shape.srcFormat), shape.dstWidth,
                             shape.dstHeight, AVPixelFormat(shape.dstFormat), shape.flags, nullptr, nullptr,
                             nullptr));
  made = owner ? shape : Shape{};
  if (owner) ++m_contextsMade;
  return owner.get();
}

SwsContext* YuvConverter::rgbContext(int width, int height, AVPixelFormat format, QSize size, int flags,
                                     bool fullRange, const ColorAdjust& color) {
  bool isNew = false;
  SwsContext* sws =
      contextFor(m_sws, m_swsShape,
                 {width, height, format, size.width(), size.height(), AV_PIX_FMT_RGB32, flags}, &isNew);
  if (!sws) return nullptr;
  if (isNew) m_colorApplied = false;
  if (!m_colorApplied || !(m_appliedColor == color) || m_appliedFullRange != fullRange) {
    const int* coefficients = sws_getCoefficients(SWS_CS_ITU601);
    sws_setColorspaceDetails(sws, coefficients, fullRange ? 1 : 0, coefficients, 1, brightnessFixed(color),
                             gainFixed(color.contrast), color.saturation * kFixedOne / ColorAdjust::kNeutral);
    m_appliedColor = color;
    m_appliedFullRange = fullRange;
    m_colorApplied = true;
  }
  return sws;
}

bool YuvConverter::scalePlanar(const uint8_t* const planes[4], const int strides[4], int width, int height,
                               QSize size, int flags) {
  SwsContext* sws =
      contextFor(m_planarSws, m_planarShape,
                 {width, height, AV_PIX_FMT_YUV420P, size.width(), size.height(), AV_PIX_FMT_YUV420P, flags});
  if (!sws) return false;
  // Even sizes: the conversion to RGB reads one column and one line more
  // of an odd-sized picture (see convertInto).
  const QSize even((size.width() + 1) & ~1, (size.height() + 1) & ~1);
  AVFrame* scaled = m_scaled.get();
  if (!scaled || scaled->width != even.width() || scaled->height != even.height()) {
    m_scaled.reset(av_frame_alloc());
    scaled = m_scaled.get();
    if (!scaled) return false;
    scaled->format = AV_PIX_FMT_YUV420P;
    scaled->width = even.width();
    scaled->height = even.height();
    if (av_frame_get_buffer(scaled, 0) < 0) {
      m_scaled.reset();
      return false;
    }
  }
  if (sws_scale(sws, planes, strides, 0, height, scaled->data, scaled->linesize) <= 0) return false;
  // The extra column and line repeat the last ones. The chroma of an odd
  // size already covers them.
  uint8_t* luma = scaled->data[0];
  const int stride = scaled->linesize[0], w = size.width(), h = size.height();
  if (w != even.width())
    for (int row = 0; row < h; ++row)
      luma[ptrdiff_t(row) * stride + w] = luma[ptrdiff_t(row) * stride + w - 1];
  if (h != even.height())
    std::memcpy(luma + ptrdiff_t(h) * stride, luma + ptrdiff_t(h - 1) * stride, size_t(even.width()));
  return true;
}

bool YuvConverter::prepareTarget(QImage& target, QSize size, bool own) {
  const qsizetype stride =
      (qsizetype(size.width()) * 4 + kLineAlign - 1) / kLineAlign * kLineAlign + kLineAlign;
  if (target.size() == size && target.format() == QImage::Format_RGB32 && target.bytesPerLine() == stride &&
      (own || target.constBits() == m_targetBits) && target.isDetached())
    return true;
  // A fresh buffer (no copy of the old pixels: all of them are written).
  // One line more than the picture: an odd height is converted with an
  // extra line (see convertInto), which lands here and is never shown.
  const size_t bytes = size_t(stride) * size_t(size.height() + 1) + kLineAlign;
  auto* buffer =
      static_cast<uchar*>(std::aligned_alloc(kLineAlign, (bytes + kLineAlign - 1) / kLineAlign * kLineAlign));
  if (!buffer) return false;
  target = QImage(
      buffer, size.width(), size.height(), stride, QImage::Format_RGB32, [](void* data) { std::free(data); },
      buffer);
  m_targetBits = buffer;
  return true;
}

bool YuvConverter::convert(const AVFrame& picture, QSize size, const RenderParams& params, QImage& target) {
  return convertInto(picture, size, params, target, false);
}

std::shared_ptr<const QImage> YuvConverter::convertShared(const AVFrame& picture, QSize size,
                                                          const RenderParams& params,
                                                          const BandShrinker* bands) {
  // A free image of that size first, then any free one, then a new one.
  std::shared_ptr<QImage> free;
  for (const auto& image : m_shared)
    if (image.use_count() == 1 && (!free || image->size() == size)) free = image;
  if (free) {
    // Its last holder let go on another thread: what it read comes first.
    std::atomic_thread_fence(std::memory_order_acquire);
  } else {
    free = std::make_shared<QImage>();
    if (m_shared.size() < kSharedImages) m_shared.push_back(free);
  }
  if (!convertInto(picture, size, params, *free, true, bands)) return nullptr;
  return free;
}

bool YuvConverter::convertInto(const AVFrame& picture, QSize size, const RenderParams& params, QImage& target,
                               bool ownTarget, const BandShrinker* bands) {
  if (picture.width <= 0 || picture.height <= 0 || size.isEmpty()) return false;
  const auto* desc = av_pix_fmt_desc_get(AVPixelFormat(picture.format));
  if (!desc) return false;
  if (!prepareTarget(target, size, ownTarget)) return false;

  int x, y, w, h;
  sourceRect(picture, params.region, x, y, w, h);
  bool fullRange = false;
  const AVPixelFormat format = plainFormat(AVPixelFormat(picture.format), &fullRange);

  const uint8_t* planes[4] = {};
  int strides[4] = {};
  for (int i = 0; i < 4 && picture.data[i]; ++i) {
    const bool chroma = i == 1 || i == 2;
    const int px = chroma ? (x >> desc->log2_chroma_w) : x;
    const int py = chroma ? (y >> desc->log2_chroma_h) : y;
    planes[i] = picture.data[i] + ptrdiff_t(py) * picture.linesize[i] + px;
    strides[i] = picture.linesize[i];
  }

  // Shrinking to half the size or less: whole factors go through the box
  // filter first (every source sample counts, nothing aliases), and swscale
  // scales the rest, less than twice, on a picture a fraction of the size.
  const AVFrame* small = nullptr;
  if (format == AV_PIX_FMT_YUV420P) {
    const int kx = BoxShrinker::factorFor(w, size.width()), ky = BoxShrinker::factorFor(h, size.height());
    if (kx > 1 || ky > 1) {
      // The bands hold the whole picture only, never a region of it.
      const bool whole = x == 0 && y == 0 && w == picture.width && h == picture.height;
      if (bands && whole) small = bands->result(picture, kx, ky);
      if (!small) small = m_shrinker.shrink420(planes, strides, w, h, kx, ky);
    }
  }
  if (small) {  // just written here: already in this core's cache
    for (int i = 0; i < 3; ++i) {
      planes[i] = small->data[i];
      strides[i] = small->linesize[i];
    }
    w = small->width;
    h = small->height;
  } else {
    prefetchPicture(*desc, planes, strides, w, h);
  }

  uint8_t* out[4] = {target.bits(), nullptr, nullptr, nullptr};
  int outStrides[4] = {int(target.bytesPerLine()), 0, 0, 0};

  // Shrinking a little (what the box filter left): area averaging. Shrinking
  // more than the box filter takes, or enlarging: bilinear.
  const bool shrinking = size.width() < w && size.height() < h;
  const int flags = shrinking && w < size.width() * kFastShrinkFactor ? SWS_AREA : SWS_FAST_BILINEAR;
  if (format == AV_PIX_FMT_YUV420P && (w != size.width() || h != size.height())) {
    // Scale the YUV planes first (swscale's fast planar paths), then convert
    // the picture at its final size to RGB without scaling (the fast
    // table-driven path, the same one snapshots take, so colour adjustments
    // look the same in both). Far cheaper than scaling straight into RGB.
    if (!scalePlanar(planes, strides, w, h, size, flags)) return false;
    const AVFrame& scaled = *m_scaled;
    // An odd size is converted one pixel wider and one line taller, from a
    // repeat of the last column and line: swscale's converter of 4:2:0 to RGB
    // at the same size takes a far slower path for an odd width or height
    // (two to three times the cost of the even size next to it). The extra
    // pixels land in the target's line padding and spare line.
    const QSize rgbSize(scaled.width, scaled.height);
    SwsContext* sws = rgbContext(rgbSize.width(), rgbSize.height(), AV_PIX_FMT_YUV420P, rgbSize, SWS_POINT,
                                 fullRange, params.color);
    if (!sws || sws_scale(sws, scaled.data, scaled.linesize, 0, rgbSize.height(), out, outStrides) <= 0)
      return false;
  } else {
    SwsContext* sws = rgbContext(w, h, format, size, flags, fullRange, params.color);
    if (!sws || sws_scale(sws, planes, strides, 0, h, out, outStrides) <= 0) return false;
  }
  if (params.color.hue != ColorAdjust::kNeutral) applyHue(target, params.color.hue);
  return true;
}

void YuvConverter::release() {
  m_sws.reset();
  m_swsShape = {};
  m_planarSws.reset();
  m_planarShape = {};
  m_shrinker = BoxShrinker();
  m_scaled.reset();
  m_targetBits = nullptr;
  m_shared.clear();
  m_colorApplied = false;
}

QImage YuvConverter::toImage(const AVFrame& picture, const ColorAdjust& color) {
  QImage image;
  RenderParams params;
  params.color = color;
  if (!convert(picture, QSize(picture.width, picture.height), params, image)) return {};
  return image;
}

// swscale has no hue control: rotate the chroma of the (already small) output
// image instead. Only runs when hue is not neutral.
void YuvConverter::applyHue(QImage& image, int hue) const {
  const double angle = double(hue - ColorAdjust::kNeutral) / ColorAdjust::kNeutral * M_PI;
  const double c = std::cos(angle), s = std::sin(angle);
  // Rotation about the grey axis in RGB space.
  const double k = 1.0 / 3.0, q = std::sqrt(k);
  double m[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m[i][j] = (i == j ? c : 0.0) + k * (1.0 - c);
  m[0][1] -= q * s;
  m[0][2] += q * s;
  m[1][0] += q * s;
  m[1][2] -= q * s;
  m[2][0] -= q * s;
  m[2][1] += q * s;
  int mi[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) mi[i][j] = int(std::lround(m[i][j] * 1024));
  for (int row = 0; row < image.height(); ++row) {
    auto* p = reinterpret_cast<QRgb*>(image.scanLine(row));
    for (int col = 0; col < image.width(); ++col) {
      const int r = qRed(p[col]), g = qGreen(p[col]), b = qBlue(p[col]);
      const int nr = std::clamp((mi[0][0] * r + mi[0][1] * g + mi[0][2] * b) >> 10, 0, 255);
      const int ng = std::clamp((mi[1][0] * r + mi[1][1] * g + mi[1][2] * b) >> 10, 0, 255);
      const int nb = std::clamp((mi[2][0] * r + mi[2][1] * g + mi[2][2] * b) >> 10, 0, 255);
      p[col] = qRgb(nr, ng, nb);
    }
  }
}

}  // namespace plivex
