// Encodes YUV 4:2:0 pictures with libavcodec's libx264 or libx265 into Annex-B
// frames, one output frame per picture (no B-frames, no look-ahead), with the
// parameter sets repeated on every key frame and key frames exactly every
// `gop` pictures. Owns its FFmpeg objects; one instance per thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ffmpegutil/FfmpegObjects.h"
#include "synthvideo/SyntheticVideo.h"
#include "synthvideo/TestPattern.h"

namespace synthvideo {

class PictureEncoder {
 public:
  PictureEncoder();
  ~PictureEncoder();
  PictureEncoder(const PictureEncoder&) = delete;
  PictureEncoder& operator=(const PictureEncoder&) = delete;

  // Checks the stream settings and opens the encoder. On failure returns false with a message.
  bool open(const StreamFormat& profile, std::string* error);

  // Makes the picture buffer writable (the encoder may still hold the last
  // one); call before drawing each picture.
  bool beginPicture(std::string* error);

  // The picture buffer to draw the next picture into (valid after beginPicture).
  PlaneView plane(int index) const;

  // Encodes the picture in the buffer; finished frames are appended to out.
  bool encodeNext(std::vector<Frame>& out, std::string* error);

  // Drains the encoder; remaining frames are appended to out.
  bool finish(std::vector<Frame>& out, std::string* error);

 private:
  bool send(const AVFrame* frame, std::vector<Frame>& out, std::string* error);

  ffmpegutil::CodecContextPtr m_context;
  ffmpegutil::FramePtr m_picture;
  ffmpegutil::PacketPtr m_packet;
  long long m_nextPts = 0;
};

}  // namespace synthvideo
