#include "BenchStreams.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>

#include "AnnexBDecoder.h"
#include "plivex/YuvConverter.h"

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
  // As the player decodes live pictures up to 1080p: one thread, low delay.
  kelmtest::AnnexBDecoder decoder(stream.shape.codec, {1, true});
  const double start = threadCpuSeconds();
  const auto begin = std::chrono::steady_clock::now();
  for (int n = 0; n < frames; ++n) {
    decoder.feed(stream.frames[size_t(n) % stream.frames.size()].payload);
    if (intervalMs > 0)
      std::this_thread::sleep_until(begin + std::chrono::milliseconds(int64_t(n + 1) * intervalMs));
  }
  return threadCpuSeconds() - start;
}

double conversionCpuMs(const EncodedStream& stream, int width, int height, int rounds) {
  kelmtest::AnnexBDecoder decoder(stream.shape.codec);
  for (size_t i = 0; i < stream.frames.size() && !decoder.lastPicture(); ++i)
    decoder.feed(stream.frames[i].payload);
  const AVFrame* picture = decoder.lastPicture();
  if (!picture) return -1;
  plivex::YuvConverter converter;
  QImage image;
  const double start = threadCpuSeconds();
  for (int i = 0; i < rounds; ++i) converter.convert(*picture, QSize(width, height), {}, image);
  return 1e3 * (threadCpuSeconds() - start) / rounds;
}

}  // namespace playerbench
