// One RTSP stream read with libavformat: RTP interleaved in the RTSP TCP
// connection, every blocking step (connect, DESCRIBE/SETUP/PLAY, each read)
// bounded by a deadline on the monotonic clock and cut short by the owner's
// stop flag through FFmpeg's interrupt callback.
//
// Threads: used by one thread at a time (the play's); the stop flag is set
// from any thread.
#pragma once

#include <atomic>
#include <string>

#include "Deadline.h"
#include "ffmpegutil/FfmpegObjects.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace camlex {

class RtspSource {
 public:
  explicit RtspSource(const std::atomic<bool>& stop) : m_stop(stop) {}
  RtspSource(const RtspSource&) = delete;
  RtspSource& operator=(const RtspSource&) = delete;

  // 0, or CAMLEX_ERR_STREAM / CAMLEX_ERR_TIMEOUT / CAMLEX_ERR_PASSWORD. The
  // masked URL is what the logs show.
  int open(const std::string& url, const std::string& maskedUrl, int timeoutMs);
  void close() { m_context.reset(); }

  enum class Read { Packet, End, Stalled, Stopped, Failed };
  // The next packet of any stream; Stalled when none came before the time-out.
  Read read(AVPacket* packet, int stallTimeoutMs);

  // Streams the repackaging uses (-1 when absent) and the format context.
  int videoIndex() const { return m_video; }
  int audioIndex() const { return m_audio; }
  const AVFormatContext* context() const { return m_context.get(); }

 private:
  static int interrupted(void* self);

  const std::atomic<bool>& m_stop;
  Deadline m_deadline{};
  ffmpegutil::FormatContextPtr m_context;
  int m_video = -1;
  int m_audio = -1;
};

}  // namespace camlex
