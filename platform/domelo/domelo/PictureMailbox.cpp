/*
 * Moves the newest picture between threads by handing over buffer ownership, so the planes are
 * copied without the mutex held. put() fills the spare buffer, or a new one, and swaps it into the
 * newest slot. take() empties that slot, and giveBack() refills the spare slot for a later put().
 */
#include "domelo/PictureMailbox.h"

#include <cstring>

namespace domelo {

void PictureMailbox::put(const uint8_t* y, const uint8_t* u, const uint8_t* v, int width, int height,
                         int yStride, int uvStride) {
  std::unique_ptr<UploadPicture> picture;
  {
    std::lock_guard lock(m_mutex);
    picture = std::move(m_spare);
  }
  if (!picture) picture = std::make_unique<UploadPicture>();
  picture->width = width;
  picture->height = height;
  const size_t w = size_t(width), cw = size_t(picture->chromaWidth()), ch = size_t(picture->chromaHeight());
  picture->y.resize(w * size_t(height));
  picture->uv.resize(cw * ch * 2);
  if (yStride == width) {
    std::memcpy(picture->y.data(), y, w * size_t(height));
  } else {
    for (size_t row = 0; row < size_t(height); ++row)
      std::memcpy(picture->y.data() + row * w, y + row * size_t(yStride), w);
  }
  // Chroma sizes round up: a picture 5 pixels wide has 3 U and 3 V bytes per row, written here as
  // the 6 bytes U V U V U V.
  for (size_t row = 0; row < ch; ++row) {
    const uint8_t* from[2] = {u + row * size_t(uvStride), v + row * size_t(uvStride)};
    uint8_t* to = picture->uv.data() + row * cw * 2;
    for (size_t x = 0; x < cw; ++x) {
      to[2 * x] = from[0][x];
      to[2 * x + 1] = from[1][x];
    }
  }
  std::lock_guard lock(m_mutex);
  std::swap(picture, m_newest);
  // A picture nobody took is replaced; its buffer is kept for the next one.
  if (picture && !m_spare) m_spare = std::move(picture);
}

std::unique_ptr<UploadPicture> PictureMailbox::take() {
  std::lock_guard lock(m_mutex);
  return std::move(m_newest);
}

void PictureMailbox::giveBack(std::unique_ptr<UploadPicture> picture) {
  std::lock_guard lock(m_mutex);
  // When a spare is already kept, the returned buffer is simply freed.
  if (!m_spare) m_spare = std::move(picture);
}

}  // namespace domelo
