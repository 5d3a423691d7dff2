/*
 * Turns raw pictures into compressed frames through one reused picture buffer. After a successful
 * open, each picture takes beginPicture, drawing through plane, then encodeNext; finish comes once
 * at the end. The last two share send, which feeds the encoder and collects whatever packets are
 * ready. Errors are returned as false with an optional message.
 */
#include "synthvideo/PictureEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/opt.h>
}

namespace synthvideo {

namespace {
// Beyond this the private header cannot describe the picture.
constexpr int kMaxSide = int(framehead::kMaxPictureSide);

void setError(std::string* error, const std::string& text) {
  if (error) *error = text;
}
}  // namespace

PictureEncoder::PictureEncoder() = default;
PictureEncoder::~PictureEncoder() = default;

bool PictureEncoder::open(const StreamFormat& profile, std::string* error) {
  // All settings are checked before any encoder object is created, so a refused profile leaves the
  // current objects as they were.
  if (profile.width <= 0 || profile.height <= 0 || profile.width % 2 || profile.height % 2 ||
      profile.width > kMaxSide || profile.height > kMaxSide) {
    setError(error, "picture size must be even and between 2 and 8184");
    return false;
  }
  if (profile.fps <= 0 || profile.fps > int(framehead::kMaxFrameRate)) {
    setError(error, "frame rate must be between 1 and 31");
    return false;
  }
  if (profile.frames <= 0 || profile.gop <= 0 || profile.bitrateKbps <= 0) {
    setError(error, "frame count, key-frame interval and bit rate must be positive");
    return false;
  }
  const bool hevc = profile.codec == framehead::VideoCodec::H265;
  if (!hevc && profile.codec != framehead::VideoCodec::H264) {
    setError(error, "codec must be H.264 or H.265");
    return false;
  }
  const char* name = hevc ? "libx265" : "libx264";
  const AVCodec* codec = avcodec_find_encoder_by_name(name);
  if (!codec) {
    setError(error, std::string("encoder ") + name + " is not available");
    return false;
  }
  m_context.reset(avcodec_alloc_context3(codec));
  m_picture.reset(av_frame_alloc());
  m_packet.reset(av_packet_alloc());
  if (!m_context || !m_picture || !m_packet) {
    setError(error, "out of memory");
    return false;
  }
  AVCodecContext* c = m_context.get();
  c->width = profile.width;
  c->height = profile.height;
  c->pix_fmt = AV_PIX_FMT_YUV420P;
  // One tick is one picture, so timestamps are plain picture numbers.
  c->time_base = AVRational{1, profile.fps};
  c->framerate = AVRational{profile.fps, 1};
  // The longest and shortest key-frame intervals are set alike, and scenecut=0 below stops a
  // change of content from adding key frames. A gop of 25 puts them at pictures 0, 25, 50.
  c->gop_size = profile.gop;
  c->keyint_min = profile.gop;
  c->max_b_frames = 0;
  // Widened before multiplying, since a rate above 2147483 kbit/s would overflow an int; 1024
  // gives 1024000 bits per second.
  c->bit_rate = int64_t(profile.bitrateKbps) * 1000;
  // Cameras encode with CABAC and the deblocking filter; the flat pattern
  // keeps the quickest settings (it is encoded at every simulator start).
  av_opt_set(c->priv_data, "preset", profile.content == Content::CameraScene ? "veryfast" : "ultrafast", 0);
  av_opt_set(c->priv_data, "tune", "zerolatency", 0);
  if (hevc) {
    // Closed groups keep pictures from referring across a key frame, and repeated headers put the
    // parameter sets there, so decoding can start at any key frame.
    const std::string params =
        "keyint=" + std::to_string(profile.gop) + ":min-keyint=" + std::to_string(profile.gop) +
        ":scenecut=0:open-gop=0:bframes=0:repeat-headers=1:info=0:log-level=error:frame-threads=1";
    av_opt_set(c->priv_data, "x265-params", params.c_str(), 0);
  } else {
    av_opt_set(c->priv_data, "x264-params", "scenecut=0:repeat-headers=1:bframes=0:log=-1", 0);
  }
  int rc = avcodec_open2(c, codec, nullptr);
  if (rc < 0) {
    setError(error, std::string("cannot open ") + name + ": " + ffmpegutil::ffmpegError(rc));
    return false;
  }
  // av_frame_get_buffer sizes the planes from these three fields, so they come first.
  m_picture->format = c->pix_fmt;
  m_picture->width = c->width;
  m_picture->height = c->height;
  rc = av_frame_get_buffer(m_picture.get(), 0);
  if (rc < 0) {
    setError(error, "cannot allocate the picture: " + ffmpegutil::ffmpegError(rc));
    return false;
  }
  m_nextPts = 0;
  return true;
}

bool PictureEncoder::beginPicture(std::string* error) {
  // If the encoder still holds a reference, the picture moves to a new buffer. Plane pointers
  // taken for an earlier picture may then be stale, so fetch them again after this call.
  int rc = av_frame_make_writable(m_picture.get());
  if (rc < 0) {
    setError(error, "cannot reuse the picture buffer: " + ffmpegutil::ffmpegError(rc));
    return false;
  }
  return true;
}

PlaneView PictureEncoder::plane(int index) const {
  return PlaneView{m_picture->data[index], m_picture->linesize[index]};
}

bool PictureEncoder::encodeNext(std::vector<Frame>& out, std::string* error) {
  // Timestamps must rise with each picture; the count restarts at 0 in open.
  m_picture->pts = m_nextPts++;
  return send(m_picture.get(), out, error);
}

// A null frame tells the encoder that the input has ended. It accepts no further pictures
// afterwards, until open creates a new context.
bool PictureEncoder::finish(std::vector<Frame>& out, std::string* error) { return send(nullptr, out, error); }

bool PictureEncoder::send(const AVFrame* frame, std::vector<Frame>& out, std::string* error) {
  int rc = avcodec_send_frame(m_context.get(), frame);
  if (rc < 0) {
    setError(error, "encoding failed: " + ffmpegutil::ffmpegError(rc));
    return false;
  }
  // One input may yield no packet or several, so the loop empties the encoder each time. That also
  // leaves it ready to take the next picture.
  for (;;) {
    rc = avcodec_receive_packet(m_context.get(), m_packet.get());
    // Both codes are normal ends: EAGAIN means more input is needed, EOF that draining is
    // complete.
    if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
    if (rc < 0) {
      setError(error, "encoding failed: " + ffmpegutil::ffmpegError(rc));
      return false;
    }
    Frame f;
    f.key = (m_packet->flags & AV_PKT_FLAG_KEY) != 0;
    // The bytes are copied because the packet is released below and reused for the next one.
    f.payload.assign(m_packet->data, m_packet->data + m_packet->size);
    out.push_back(std::move(f));
    av_packet_unref(m_packet.get());
  }
}

}  // namespace synthvideo
