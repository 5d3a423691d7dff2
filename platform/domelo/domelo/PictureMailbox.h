// The newest picture on its way from the decode thread to the GL thread.
// put() copies the caller's planes (valid only during its call) into a
// buffer of the mailbox, outside the lock, laying the two chroma planes side
// by side as the GL side samples them; take() hands the newest one to the GL
// thread, which gives it back after the upload. At most three buffers exist:
// one being filled, one waiting, one being uploaded.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace domelo {

// A YUV 4:2:0 picture as the GL side uploads it: the luma plane and one plane
// of U and V bytes in turn, both tightly packed.
struct UploadPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> y, uv;
  int chromaWidth() const { return (width + 1) / 2; }
  int chromaHeight() const { return (height + 1) / 2; }
};

class PictureMailbox {
 public:
  // Any thread. Planes of width x height with the given line sizes (already
  // checked by the caller). Throws std::bad_alloc when memory runs out.
  void put(const uint8_t* y, const uint8_t* u, const uint8_t* v, int width, int height, int yStride,
           int uvStride);

  // GL thread. The newest picture since the last take, or null.
  std::unique_ptr<UploadPicture> take();
  // GL thread. Returns a picture from take() for reuse.
  void giveBack(std::unique_ptr<UploadPicture> picture);

 private:
  std::mutex m_mutex;
  std::unique_ptr<UploadPicture> m_newest;  // guarded by m_mutex
  std::unique_ptr<UploadPicture> m_spare;   // guarded by m_mutex
};

}  // namespace domelo
