/*
 * Computes a fixed textured background once at construction, then composes each picture from it:
 * luma background plus noise, copied chroma, and the markers of a TestPattern on top. The noise
 * generator is seeded from the frame index and kept local to the draw call, so a given index gives
 * the same noise whatever was drawn before. Drawing writes into planes the caller owns and leaves
 * the backgrounds untouched.
 */
#include "synthvideo/CameraScene.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace synthvideo {

namespace {

constexpr uint32_t kSceneSalt = 0x5EEDF00Du;
// Texture layers, coarse to fine: cell size in pixels and weight.
struct Layer {
  int cell;
  int weight;
};
constexpr Layer kLayers[] = {{256, 48}, {64, 40}, {16, 28}, {4, 16}};
constexpr int kLumaMid = 128;
constexpr int kChromaSpread = 24;  // Cb/Cr swing around neutral: muted colours
constexpr uint8_t kNeutralChroma = 128;

// Each step can be undone (xor with a shifted copy, multiplication by an odd number), so different
// inputs give different outputs; 0 maps to 0.
uint32_t hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return x;
}

// Value noise: a random value per lattice point, bilinearly interpolated.
// Returns -128..127.
int latticeNoise(int x, int y, int cell, uint32_t salt) {
  // x and y must not be negative. With cell 4, x = 5 lies in cell 1 at offset 1, so the left point
  // weighs 3 and the right one 1. Both interpolations scale by cell, hence the final division by
  // cell * cell.
  const int cx = x / cell, cy = y / cell;
  const int fx = x % cell, fy = y % cell;
  auto at = [&](int i, int j) {
    return int(hash(salt ^ hash(uint32_t(i) * 0x9E3779B1u ^ uint32_t(j) * 0x85EBCA77u)) & 0xFF) - 128;
  };
  const int top = at(cx, cy) * (cell - fx) + at(cx + 1, cy) * fx;
  const int bottom = at(cx, cy + 1) * (cell - fx) + at(cx + 1, cy + 1) * fx;
  return (top * (cell - fy) + bottom * fy) / (cell * cell);
}

uint8_t clampSample(int v) { return uint8_t(std::clamp(v, 16, 235)); }

}  // namespace

CameraScene::CameraScene(int width, int height, int fps, std::string label)
    : m_width(width), m_height(height), m_markers(width, height, fps, std::move(label)) {
  buildBackground();
}

void CameraScene::buildBackground() {
  m_lumaBackground.resize(size_t(m_width) * size_t(m_height));
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x) {
      int v = kLumaMid;
      for (const Layer& l : kLayers)
        v += latticeNoise(x, y, l.cell, kSceneSalt + uint32_t(l.cell)) * l.weight / 128;
      // The four layers together can move the middle value 128 to between -4 and 256, so the clamp
      // is needed before the narrowing to a byte.
      m_lumaBackground[size_t(y) * size_t(m_width) + size_t(x)] = clampSample(v);
    }
  const int cw = m_width / 2, ch = m_height / 2;
  m_chromaBackground.resize(2 * size_t(cw) * size_t(ch));
  for (int plane = 0; plane < 2; ++plane)
    for (int y = 0; y < ch; ++y)
      for (int x = 0; x < cw; ++x) {
        // Chroma planes have half the luma size, so half the cell keeps a colour patch as large on
        // screen as the coarsest luma patch. The plane number in the salt makes Cb and Cr differ;
        // samples stay within 104..151.
        const int n = latticeNoise(x, y, kLayers[0].cell / 2, kSceneSalt * 3u + uint32_t(plane));
        m_chromaBackground[size_t(plane) * size_t(cw) * size_t(ch) + size_t(y) * size_t(cw) + size_t(x)] =
            uint8_t(kNeutralChroma + n * kChromaSpread / 128);
      }
}

void CameraScene::draw(int frameIndex, PlaneView y, PlaneView u, PlaneView v) const {
  // Sensor noise differs in every picture, so no block is ever a plain copy
  // of the previous picture: like footage, unlike a flat pattern.
  uint32_t state = hash(kSceneSalt ^ uint32_t(frameIndex) * 0x2545F491u) | 1u;
  for (int row = 0; row < m_height; ++row) {
    const uint8_t* src = m_lumaBackground.data() + size_t(row) * size_t(m_width);
    uint8_t* dst = y.data + std::ptrdiff_t(row) * y.stride;
    for (int x = 0; x < m_width; ++x) {
      // Xorshift would stay at 0 forever once there; the seed's low bit is forced to 1 to rule
      // that out.
      state ^= state << 13;
      state ^= state >> 17;
      state ^= state << 5;
      // The remainder 0..12 becomes -6..6.
      const int noise = int(state % (2 * kLumaNoise + 1)) - kLumaNoise;
      dst[x] = clampSample(src[x] + noise);
    }
  }
  const int cw = m_width / 2, ch = m_height / 2;
  for (int row = 0; row < ch; ++row) {
    std::memcpy(u.data + std::ptrdiff_t(row) * u.stride, m_chromaBackground.data() + size_t(row) * size_t(cw),
                size_t(cw));
    std::memcpy(v.data + std::ptrdiff_t(row) * v.stride,
                m_chromaBackground.data() + size_t(cw) * size_t(ch) + size_t(row) * size_t(cw), size_t(cw));
  }
  // Drawn last, so neither noise nor chroma overwrites the markers.
  m_markers.drawMarkers(frameIndex, y, u, v);
}

}  // namespace synthvideo
