// The newest decoded picture on its way from a port's decode thread to its
// fisheye render thread: the decode thread copies the planes (they are valid
// only during the player's callback), the render thread takes the newest and
// hands it to the renderer. Three buffers, so neither side waits for the
// other's copy; a picture not taken before the next one is replaced.
//
// Threads: put() from one thread at a time (the decode thread), take() from
// one other (the render thread), clear() from any.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

namespace media {

class LatestPicture {
 public:
  // Picture sides the renderer takes.
  static constexpr int kMinSide = 16;
  static constexpr int kMaxSide = 8192;

  struct Picture {
    std::vector<uint8_t> y, u, v;  // tightly packed
    int width = 0, height = 0;
    intptr_t sizeWord() const { return intptr_t(width) << 16 | intptr_t(height); }
  };

  // size: (width << 16 | height). False (nothing kept) for missing planes,
  // sizes out of range or strides shorter than a line.
  bool put(const uint8_t* y, const uint8_t* u, const uint8_t* v, intptr_t size, int32_t yStride,
           int32_t uvStride);
  // Swaps the newest picture into `out`; false when none came since the last take.
  bool take(Picture& out);
  void clear();

 private:
  Picture m_filling;  // the decode thread's
  std::mutex m_mutex;
  Picture m_ready;  // under m_mutex
  bool m_fresh = false;
};

}  // namespace media
