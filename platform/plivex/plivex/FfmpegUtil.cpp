#include "plivex/FfmpegUtil.h"

namespace plivex {

std::string ffmpegError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

std::shared_ptr<AVFrame> shareFrame(AVFrame* source) {
  AVFrame* f = av_frame_alloc();
  if (!f) return nullptr;
  // Moves the buffer references out of the decoder's frame: no pixel copy.
  av_frame_move_ref(f, source);
  return std::shared_ptr<AVFrame>(f, FrameDeleter{});
}

}  // namespace plivex
