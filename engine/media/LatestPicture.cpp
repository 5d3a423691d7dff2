/*
 * Passes decoded pictures between two threads by swapping buffers. put() copies into m_filling
 * outside the lock, so the mutex is held only for the swap with m_ready. take() swaps again with
 * the caller's picture, so the vectors' memory goes round and is reused.
 */
#include "media/LatestPicture.h"

#include <cstring>
#include <utility>

namespace media {

namespace {
void copyPlane(std::vector<uint8_t>& to, const uint8_t* from, int width, int height, int32_t stride) {
  to.resize(size_t(width) * size_t(height));
  for (int row = 0; row < height; ++row)
    std::memcpy(to.data() + size_t(row) * size_t(width), from + size_t(row) * size_t(stride), size_t(width));
}
}  // namespace

bool LatestPicture::put(const uint8_t* y, const uint8_t* u, const uint8_t* v, intptr_t size, int32_t yStride,
                        int32_t uvStride) {
  // A size of 0x07800438 gives 1920 by 1080.
  const int width = int((size >> 16) & 0xffff), height = int(size & 0xffff);
  if (!y || !u || !v || width < kMinSide || height < kMinSide || width > kMaxSide || height > kMaxSide)
    return false;
  // Odd sides round up: 17 luma columns need 9 chroma columns.
  const int chromaWidth = (width + 1) / 2, chromaHeight = (height + 1) / 2;
  if (yStride < width || uvStride < chromaWidth) return false;
  copyPlane(m_filling.y, y, width, height, yStride);
  copyPlane(m_filling.u, u, chromaWidth, chromaHeight, uvStride);
  copyPlane(m_filling.v, v, chromaWidth, chromaHeight, uvStride);
  m_filling.width = width;
  m_filling.height = height;
  std::lock_guard lock(m_mutex);
  // m_filling may now hold an older picture; the next put() overwrites it.
  std::swap(m_filling, m_ready);
  m_fresh = true;
  return true;
}

bool LatestPicture::take(Picture& out) {
  std::lock_guard lock(m_mutex);
  if (!m_fresh) return false;
  std::swap(out, m_ready);
  m_fresh = false;
  return true;
}

void LatestPicture::clear() {
  std::lock_guard lock(m_mutex);
  m_fresh = false;
}

}  // namespace media
