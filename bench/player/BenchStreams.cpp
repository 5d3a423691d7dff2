#include "BenchStreams.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>

#include "plivex/FfmpegUtil.h"
#include "plivex/YuvConverter.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace playerbench {

EncodedStream encodeStream(framehead::VideoCodec codec, int width, int height, int frames, int kbps,
                           synthvideo::Content content) {
  EncodedStream s;
  s.shape.codec = codec;
  s.shape.width = width;
  s.shape.height = height;
  s.shape.fps = 25;
  s.shape.frames = frames;
  s.shape.gop = 25;
  s.shape.bitrateKbps = kbps;
  s.shape.label = "BENCH";
  s.shape.content = content;
  std::string error;
  s.frames = synthvideo::encode(s.shape, &error);
  if (s.frames.empty()) std::fprintf(stderr, "encoding failed: %s\n", error.c_str());
  framehead::FrameTime t;
  t.year = 2024;
  for (size_t i = 0; i < s.frames.size(); ++i)
    s.wrapped.push_back(synthvideo::wrapVideo(s.frames[i], s.shape, synthvideo::addSeconds(t, long(i) / 25)));
  return s;
}

double processCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double threadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

double wallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double baselineDecodeCpuSeconds(const EncodedStream& stream, int frames, int intervalMs) {
  const AVCodec* codec = avcodec_find_decoder(
      stream.shape.codec == framehead::VideoCodec::H265 ? AV_CODEC_ID_HEVC : AV_CODEC_ID_H264);
  plivex::CodecContextPtr context(avcodec_alloc_context3(codec));
  AVCodecContext* ctx = context.get();
  ctx->thread_type = FF_THREAD_SLICE;
  ctx->thread_count = 1;
  ctx->flags |= AV_CODEC_FLAG_LOW_DELAY;
  avcodec_open2(ctx, codec, nullptr);
  plivex::PacketPtr packet(av_packet_alloc());
  plivex::FramePtr picture(av_frame_alloc());
  AVPacket* pkt = packet.get();
  AVFrame* frame = picture.get();
  const double start = threadCpuSeconds();
  const auto begin = std::chrono::steady_clock::now();
  for (int n = 0; n < frames; ++n) {
    const auto& f = stream.frames[size_t(n) % stream.frames.size()];
    av_new_packet(pkt, int(f.payload.size()));
    std::memcpy(pkt->data, f.payload.data(), f.payload.size());
    avcodec_send_packet(ctx, pkt);
    av_packet_unref(pkt);
    while (avcodec_receive_frame(ctx, frame) == 0) av_frame_unref(frame);
    if (intervalMs > 0)
      std::this_thread::sleep_until(begin + std::chrono::milliseconds(int64_t(n + 1) * intervalMs));
  }
  return threadCpuSeconds() - start;
}

double conversionCpuMs(const EncodedStream& stream, int width, int height, int rounds) {
  const AVCodec* codec = avcodec_find_decoder(
      stream.shape.codec == framehead::VideoCodec::H265 ? AV_CODEC_ID_HEVC : AV_CODEC_ID_H264);
  plivex::CodecContextPtr context(avcodec_alloc_context3(codec));
  AVCodecContext* ctx = context.get();
  avcodec_open2(ctx, codec, nullptr);
  plivex::PacketPtr packet(av_packet_alloc());
  plivex::FramePtr picture(av_frame_alloc());
  AVPacket* pkt = packet.get();
  AVFrame* frame = picture.get();
  bool have = false;
  for (const auto& f : stream.frames) {
    av_new_packet(pkt, int(f.payload.size()));
    std::memcpy(pkt->data, f.payload.data(), f.payload.size());
    avcodec_send_packet(ctx, pkt);
    av_packet_unref(pkt);
    if (avcodec_receive_frame(ctx, frame) == 0) {
      have = true;
      break;
    }
  }
  double ms = -1;
  if (have) {
    plivex::YuvConverter converter;
    QImage image;
    const double start = threadCpuSeconds();
    for (int i = 0; i < rounds; ++i) converter.convert(*frame, QSize(width, height), {}, image);
    ms = 1e3 * (threadCpuSeconds() - start) / rounds;
  }
  return ms;
}

}  // namespace playerbench
