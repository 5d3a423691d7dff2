// A YUV 4:2:0 picture in three tightly packed planes (BT.601). Plain value
// type: whoever holds it owns it.
#pragma once

#include <cstdint>
#include <vector>

namespace domelo {

struct YuvPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> y, u, v;

  int chromaWidth() const { return (width + 1) / 2; }
  int chromaHeight() const { return (height + 1) / 2; }
  // Sizes the planes for width x height (their bytes are not set).
  void resize(int w, int h) {
    width = w;
    height = h;
    y.resize(size_t(w) * size_t(h));
    u.resize(size_t(chromaWidth()) * size_t(chromaHeight()));
    v.resize(u.size());
  }
  // (width << 16 | height), the size word of Domelo_SetYUV420PTexture.
  intptr_t sizeWord() const { return intptr_t(width) << 16 | intptr_t(height); }
};

}  // namespace domelo
