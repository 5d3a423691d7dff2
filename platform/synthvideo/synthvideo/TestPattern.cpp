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
    : m_width(width), m_height(height), m_fps(std::max(1, fps)), m_label(std::move(label)) {
  m_scale = std::max(1, m_height / kLinesPerFontPixel);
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
  const int shift = int((long long)frameIndex * m_width / (m_fps * kScrollSecondsPerWidth) % m_width);
  std::vector<uint8_t> lumaRow(static_cast<size_t>(m_width));
  std::vector<uint8_t> cbRow(size_t(m_width / 2)), crRow(size_t(m_width / 2));
  for (int x = 0; x < m_width; ++x) {
    int bar = ((x + shift) % m_width) * kBarCount / m_width;
    lumaRow[size_t(x)] = kBars[bar].y;
    if ((x & 1) == 0) {
      cbRow[size_t(x / 2)] = kBars[bar].u;
      crRow[size_t(x / 2)] = kBars[bar].v;
    }
  }
  for (int row = 0; row < m_height; ++row)
    std::memcpy(y.data + row * y.stride, lumaRow.data(), lumaRow.size());
  for (int row = 0; row < m_height / 2; ++row) {
    std::memcpy(u.data + row * u.stride, cbRow.data(), cbRow.size());
    std::memcpy(v.data + row * v.stride, crRow.data(), crRow.size());
  }
}

void TestPattern::drawSquare(int frameIndex, PlaneView y, PlaneView u, PlaneView v) const {
  const int side = std::max(2, m_height / 6) & ~1;
  const int rangeX = std::max(1, m_width - side);
  const int rangeY = std::max(1, m_height - side);
  // Bounce: a triangle wave over twice the free range.
  auto bounce = [](int pos, int range) {
    int p = pos % (2 * range);
    return p < range ? p : 2 * range - p;
  };
  const int step = std::max(1, m_height / 60);
  int x = bounce(frameIndex * step * 2, rangeX) & ~1;
  int top = bounce(frameIndex * step, rangeY) & ~1;
  fillRect(x, top, side, side, 200, 90, 200, y, u, v);
}

void TestPattern::drawTextBlock(int frameIndex, PlaneView y, PlaneView u, PlaneView v) const {
  char frameText[32];
  std::snprintf(frameText, sizeof frameText, "F %06d", frameIndex);
  const std::string lines[] = {m_label, frameText, clockText(frameIndex, m_fps)};

  const int lineHeight = (BitmapFont::kGlyphHeight + 2) * m_scale;
  const int margin = 2 * m_scale;
  size_t longest = 0;
  for (const auto& l : lines) longest = std::max(longest, l.size());
  int boxW = std::min(m_width, int(longest) * BitmapFont::kAdvance * m_scale + 2 * margin) & ~1;
  int boxH = std::min(m_height, 3 * lineHeight + 2 * margin) & ~1;
  const int originX = (2 * m_scale) & ~1;
  const int originY = (2 * m_scale) & ~1;
  fillRect(originX, originY, boxW, boxH, kBoxLuma, kNeutralChroma, kNeutralChroma, y, u, v);
  for (int i = 0; i < 3; ++i) drawText(lines[i], originX + margin, originY + margin + i * lineHeight, y);
}

void TestPattern::fillRect(int x, int yTop, int w, int h, uint8_t luma, uint8_t cb, uint8_t cr, PlaneView y,
                           PlaneView u, PlaneView v) const {
  int x0 = std::clamp(x, 0, m_width), x1 = std::clamp(x + w, 0, m_width);
  int y0 = std::clamp(yTop, 0, m_height), y1 = std::clamp(yTop + h, 0, m_height);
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
        for (int sy = 0; sy < m_scale; ++sy) {
          int py = yTop + gy * m_scale + sy;
          if (py < 0 || py >= m_height) continue;
          int px0 = std::clamp(penX + gx * m_scale, 0, m_width);
          int px1 = std::clamp(penX + (gx + 1) * m_scale, 0, m_width);
          if (px0 < px1) std::memset(y.data + py * y.stride + px0, kTextLuma, size_t(px1 - px0));
        }
      }
    }
    penX += BitmapFont::kAdvance * m_scale;
    if (penX >= m_width) break;
  }
}

}  // namespace synthvideo
