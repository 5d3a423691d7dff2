/*
 * Opens an RTSP stream, picks one video and one audio stream, and hands out packets one at a time.
 * open() must succeed before read() can deliver anything, and each call sets m_deadline before it
 * enters FFmpeg. While FFmpeg blocks, it polls interrupted(), which looks at that deadline and the
 * owner's stop flag. Both end a call in a similar way, so the error paths test the stop flag first
 * and the clock afterwards.
 */
#include "RtspSource.h"

#include "CamlexLog.h"
#include "camlex/CamlexSdk.h"

namespace camlex {

// A non-zero result makes FFmpeg abandon the blocking call. The condition groups as (stopped or
// past the deadline) ? 1 : 0.
int RtspSource::interrupted(void* self) {
  const auto* source = static_cast<const RtspSource*>(self);
  return source->m_stop.load() || Clock::now() >= source->m_deadline ? 1 : 0;
}

int RtspSource::open(const std::string& url, const std::string& maskedUrl, int timeoutMs) {
  close();
  m_video = m_audio = -1;
  // The context is allocated by hand so that the callback is in place before the connection
  // starts; otherwise connecting could not be interrupted.
  AVFormatContext* raw = avformat_alloc_context();
  if (!raw) return CAMLEX_ERR_STREAM;
  ffmpegutil::FormatContextPtr context(raw);
  context->interrupt_callback.callback = &RtspSource::interrupted;
  context->interrupt_callback.opaque = this;

  AVDictionary* rawOptions = nullptr;
  av_dict_set(&rawOptions, "rtsp_transport", "tcp", 0);
  av_dict_set(&rawOptions, "user_agent", "camlex", 0);
  ffmpegutil::DictionaryPtr options;

  m_deadline = deadlineIn(timeoutMs);
  // avformat_open_input frees the context itself when it fails.
  raw = context.release();
  const int rc = avformat_open_input(&raw, url.c_str(), nullptr, &rawOptions);
  // FFmpeg replaces the dictionary with the entries it did not use, so ownership is taken only
  // after the call, on success and failure alike.
  options.reset(rawOptions);
  if (rc < 0) {
    qCInfo(lcCamlex) << "RtspSource::open" << maskedUrl.c_str()
                     << "failed:" << ffmpegutil::ffmpegError(rc).c_str();
    if (m_stop.load()) return CAMLEX_ERR_STREAM;
    if (Clock::now() >= m_deadline) return CAMLEX_ERR_TIMEOUT;
    // The RTSP demuxer reports a refused login as "Server returned 401 Unauthorized".
    if (rc == AVERROR_HTTP_UNAUTHORIZED || rc == AVERROR_HTTP_FORBIDDEN) return CAMLEX_ERR_PASSWORD;
    return CAMLEX_ERR_STREAM;
  }
  m_context.reset(raw);

  for (unsigned i = 0; i < m_context->nb_streams; ++i) {
    const AVCodecParameters* par = m_context->streams[i]->codecpar;
    // The first match wins for each kind. A second H.264 stream, or video in another codec,
    // matches neither branch and is discarded below.
    if (m_video < 0 && (par->codec_id == AV_CODEC_ID_H264 || par->codec_id == AV_CODEC_ID_HEVC))
      m_video = static_cast<int>(i);
    else if (m_audio < 0 && par->codec_type == AVMEDIA_TYPE_AUDIO)
      m_audio = static_cast<int>(i);
  }
  if (m_video < 0) {
    qCInfo(lcCamlex) << "RtspSource::open" << maskedUrl.c_str() << ": no H.264 or H.265 video";
    close();
    return CAMLEX_ERR_STREAM;
  }
  // Packets of other streams are not even parsed.
  for (unsigned i = 0; i < m_context->nb_streams; ++i)
    if (static_cast<int>(i) != m_video && static_cast<int>(i) != m_audio)
      m_context->streams[i]->discard = AVDISCARD_ALL;
  return 0;
}

RtspSource::Read RtspSource::read(AVPacket* packet, int stallTimeoutMs) {
  if (!m_context) return Read::Failed;
  // The deadline is renewed for each packet, so it limits the gap between packets and not the
  // length of the play.
  m_deadline = deadlineIn(stallTimeoutMs);
  const int rc = av_read_frame(m_context.get(), packet);
  if (rc >= 0) return Read::Packet;
  if (m_stop.load()) return Read::Stopped;
  if (rc == AVERROR_EOF) return Read::End;
  // With the stop flag ruled out above, an interrupted call can only mean that the deadline
  // passed.
  if (rc == AVERROR_EXIT || Clock::now() >= m_deadline) return Read::Stalled;
  return Read::Failed;
}

}  // namespace camlex
