#include "synthvideo/TestPattern.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "synthvideo/BitmapFont.h"

namespace synthvideo {

namespace {

struct Yuv {
  uint8_t y, u, v;
};

// BT.601 studio-range colour bars.
constexpr Yuv kBars[] = {
    {235, 128, 128}, {210, 16, 146}, {170, 166, 16}, {145, 54, 34},
    {106, 202, 222}, {81, 90, 240},  {41, 240, 110}, {16, 128, 128},
};
constexpr int kBarCount = int(sizeof(kBars) / sizeof(kBars[0]));

// Picture height per font pixel: 576 lines give 4, 1080 lines 7.
constexpr int kLinesPerFontPixel = 144;
// The bars move one picture width every four seconds.
constexpr int kScrollSecondsPerWidth = 4;

constexpr uint8_t kTextLuma = 235;
constexpr uint8_t kBoxLuma = 16;
constexpr uint8_t kNeutralChroma = 128;

}  // namespace

TestPattern::TestPattern(int width, int height, int fps, std::string label)
    : width_(width), height_(height), fps_(std::max(1, fps)), label_(std::move(label)) {
  scale_ = std::max(1, height_ / kLinesPerFontPixel);
}

std::string TestPattern::clockText(int frameIndex, int fps) {
  if (fps <= 0) fps = 1;
  long long seconds = frameIndex / fps;
  int fraction = frameIndex % fps;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld.%02d", (seconds / 3600) % 100, (seconds / 60) % 60,
                seconds % 60, fraction);
  return buf;
}

void TestPattern::draw(int frameIndex, PlaneView y, PlaneView u, PlaneView v) const {
  drawBars(frameIndex, y, u, v);
  drawMarkers(frameIndex, y, u, v);
}

void TestPattern::drawMarkers(int frameIndex, PlaneView y, PlaneView u, PlaneView v) const {
  drawSquare(frameIndex, y, u, v);
  drawTextBlock(frameIndex, y, u, v);
}

void TestPattern::drawBars(int frameIndex, PlaneView y, PlaneView u, PlaneView v) const {
  // Every row is the same, so build one luma and one chroma row and copy them.
  const int shift = int((long long)frameIndex * width_ / (fps_ * kScrollSecondsPerWidth) % width_);
  std::vector<uint8_t> lumaRow(static_cast<size_t>(width_));
  std::vector<uint8_t> cbRow(size_t(width_ / 2)), crRow(size_t(width_ / 2));
  for (int x = 0; x < width_; ++x) {
    int bar = ((x + shift) % width_) * kBarCount / width_;
    lumaRow[size_t(x)] = kBars[bar].y;
    if ((x & 1) == 0) {
      cbRow[size_t(x / 2)] = kBars[bar].u;
      crRow[size_t(x / 2)] = kBars[bar].v;
    }
  }
  for (int row = 0; row < height_; ++row)
    std::memcpy(y.data + row * y.stride, lumaRow.data(), lumaRow.size());
  for (int row = 0; row < height_ / 2; ++row) {
    std::memcpy(u.data + row * u.stride, cbRow.data(), cbRow.size());
    std::memcpy(v.data + row * v.stride, crRow.data(), crRow.size());
  }
}

void TestPattern::drawSquare(int frameIndex, PlaneView y, PlaneView u, PlaneView v) const {
  const int side = std::max(2, height_ / 6) & ~1;
  const int rangeX = std::max(1, width_ - side);
  const int rangeY = std::max(1, height_ - side);
  // Bounce: a triangle wave over twice the free range.
  auto bounce = [](int pos, int range) {
    int p = pos % (2 * range);
    return p < range ? p : 2 * range - p;
  };
  const int step = std::max(1, height_ / 60);
  int x = bounce(frameIndex * step * 2, rangeX) & ~1;
  int top = bounce(frameIndex * step, rangeY) & ~1;
  fillRect(x, top, side, side, 200, 90, 200, y, u, v);
}

void TestPattern::drawTextBlock(int frameIndex, PlaneView y, PlaneView u, PlaneView v) const {
  char frameText[32];
  std::snprintf(frameText, sizeof frameText, "F %06d", frameIndex);
  const std::string lines[] = {label_, frameText, clockText(frameIndex, fps_)};

  const int lineHeight = (BitmapFont::kGlyphHeight + 2) * scale_;
  const int margin = 2 * scale_;
  size_t longest = 0;
  for (const auto& l : lines) longest = std::max(longest, l.size());
  int boxW = std::min(width_, int(longest) * BitmapFont::kAdvance * scale_ + 2 * margin) & ~1;
  int boxH = std::min(height_, 3 * lineHeight + 2 * margin) & ~1;
  const int originX = (2 * scale_) & ~1;
  const int originY = (2 * scale_) & ~1;
  fillRect(originX, originY, boxW, boxH, kBoxLuma, kNeutralChroma, kNeutralChroma, y, u, v);
  for (int i = 0; i < 3; ++i) drawText(lines[i], originX + margin, originY + margin + i * lineHeight, y);
}

void TestPattern::fillRect(int x, int yTop, int w, int h, uint8_t luma, uint8_t cb, uint8_t cr, PlaneView y,
                           PlaneView u, PlaneView v) const {
  int x0 = std::clamp(x, 0, width_), x1 = std::clamp(x + w, 0, width_);
  int y0 = std::clamp(yTop, 0, height_), y1 = std::clamp(yTop + h, 0, height_);
  if (x0 >= x1 || y0 >= y1) return;
  for (int row = y0; row < y1; ++row) std::memset(y.data + row * y.stride + x0, luma, size_t(x1 - x0));
  for (int row = y0 / 2; row < (y1 + 1) / 2; ++row) {
    std::memset(u.data + row * u.stride + x0 / 2, cb, size_t((x1 + 1) / 2 - x0 / 2));
    std::memset(v.data + row * v.stride + x0 / 2, cr, size_t((x1 + 1) / 2 - x0 / 2));
  }
}

void TestPattern::drawText(const std::string& text, int x, int yTop, PlaneView y) const {
  int penX = x;
  for (char c : text) {
    const auto& g = BitmapFont::glyph(c);
    for (int gy = 0; gy < BitmapFont::kGlyphHeight; ++gy) {
      for (int gx = 0; gx < BitmapFont::kGlyphWidth; ++gx) {
        if (!(g[size_t(gy)] & (0x10 >> gx))) continue;
        for (int sy = 0; sy < scale_; ++sy) {
          int py = yTop + gy * scale_ + sy;
          if (py < 0 || py >= height_) continue;
          int px0 = std::clamp(penX + gx * scale_, 0, width_);
          int px1 = std::clamp(penX + (gx + 1) * scale_, 0, width_);
          if (px0 < px1) std::memset(y.data + py * y.stride + px0, kTextLuma, size_t(px1 - px0));
        }
      }
    }
    penX += BitmapFont::kAdvance * scale_;
    if (penX >= width_) break;
  }
}

}  // namespace synthvideo
