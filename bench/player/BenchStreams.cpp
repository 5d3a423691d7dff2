#include "BenchStreams.h"

#include <dirent.h>
#include <pthread.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <latch>
#include <thread>

#include "AnnexBDecoder.h"
#include "plivex/BackgroundPriority.h"
#include "plivex/BandShrinker.h"
#include "plivex/Packet.h"
#include "plivex/VideoDecoder.h"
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

double medianMs(std::vector<int64_t> v) {
  if (v.empty()) return -1;
  std::nth_element(v.begin(), v.begin() + ptrdiff_t(v.size() / 2), v.end());
  return double(v[v.size() / 2]) / 1e6;
}

double percentileMs(std::vector<int64_t> v, double p) {
  if (v.empty()) return -1;
  const size_t k = std::min(v.size() - 1, size_t(double(v.size()) * p));
  std::nth_element(v.begin(), v.begin() + ptrdiff_t(k), v.end());
  return double(v[k]) / 1e6;
}

void printStages(const std::string& name, const std::vector<plivex::PresentedTiming>& timings,
                 int64_t lateNs) {
  struct Stages {
    std::vector<int64_t> wait, decode, show;
    uint64_t count = 0, keys = 0;
    void add(const plivex::PresentedTiming& t) {
      ++count;
      if (t.key) ++keys;
      if (t.decodeStartNs <= 0 || t.decodedNs <= 0) return;
      wait.push_back(t.decodeStartNs - t.inputNs);
      decode.push_back(t.decodedNs - t.decodeStartNs);
      show.push_back(t.presentedNs - t.decodedNs);
    }
  } all, late;
  for (const auto& t : timings) {
    all.add(t);
    if (t.latency() >= lateNs) late.add(t);
  }
  for (const auto& [what, s] : {std::pair{"all", &all}, std::pair{"late", &late}}) {
    if (!s->count) continue;
    std::printf(
        "%s: %s frames %llu (%llu key frames): waiting for the decode thread median %.1f ms (95%% %.1f), "
        "decoding %.1f ms (95%% %.1f), decoder to surface (pacing, painting) %.1f ms (95%% %.1f)\n",
        name.c_str(), what, (unsigned long long)s->count, (unsigned long long)s->keys, medianMs(s->wait),
        percentileMs(s->wait, 0.95), medianMs(s->decode), percentileMs(s->decode, 0.95), medianMs(s->show),
        percentileMs(s->show, 0.95));
  }
}

double loadAverage() {
  double load = 0;
  std::ifstream("/proc/loadavg") >> load;
  return load;
}

namespace {

double cpuSecondsOfThreads(const std::function<bool(const std::string&)>& counts) {
  double total = 0;
  DIR* tasks = opendir("/proc/self/task");
  if (!tasks) return 0;
  while (const dirent* entry = readdir(tasks)) {
    if (entry->d_name[0] == '.') continue;
    const std::string task = std::string("/proc/self/task/") + entry->d_name;
    std::string name;
    std::getline(std::ifstream(task + "/comm"), name);
    if (!counts(name)) continue;
    uint64_t runNs = 0;
    std::ifstream(task + "/schedstat") >> runNs;
    total += double(runNs) / 1e9;
  }
  closedir(tasks);
  return total;
}

}  // namespace

double numberedThreadsCpuSeconds(const std::string& name) {
  return cpuSecondsOfThreads([&](const std::string& thread) {
    return thread.size() > name.size() && thread.compare(0, name.size(), name) == 0 &&
           std::all_of(thread.begin() + ptrdiff_t(name.size()), thread.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
  });
}

double threadsCpuSeconds(const std::string& name) {
  return cpuSecondsOfThreads([&](const std::string& thread) { return thread == name; });
}

namespace {

// Plain decoding as the player's port would decode this stream.
kelmtest::AnnexBDecoder::Options playerLikeOptions(const EncodedStream& stream) {
  return {plivex::VideoDecoder::threadsFor(unsigned(stream.shape.width), unsigned(stream.shape.height)),
          true};
}

// Frames that open a decoder, allocate its pictures and touch them once.
constexpr int kWarmupFrames = 25;
constexpr auto kFrameInterval = std::chrono::milliseconds(40);

// Key frames and the others apart, on the decoding thread's clock.
struct FrameCosts {
  double key = 0, other = 0;
  int keys = 0, others = 0;
  void add(bool isKey, double seconds) {
    (isKey ? key : other) += seconds;
    ++(isKey ? keys : others);
  }
  void add(const FrameCosts& o) {
    key += o.key;
    other += o.other;
    keys += o.keys;
    others += o.others;
  }
};

void fillSplit(const FrameCosts& costs, PlainDecoding& out) {
  out.keyMsPerFrame = costs.keys ? 1e3 * costs.key / costs.keys : 0;
  out.otherMsPerFrame = costs.others ? 1e3 * costs.other / costs.others : 0;
}

}  // namespace

PlainDecoding decodeBackToBack(const EncodedStream& stream, int frames) {
  PlainDecoding result;
  if (stream.frames.empty() || frames <= 0) return result;
  std::thread worker([&] {
    const char* name = "plain-b2b";
    pthread_setname_np(pthread_self(), name);
    kelmtest::AnnexBDecoder decoder(stream.shape.codec, playerLikeOptions(stream));
    for (const auto& f : stream.frames) decoder.feed(f.payload);  // warm-up pass
    FrameCosts costs;
    const double cpu0 = threadsCpuSeconds(name);
    for (int n = 0; n < frames; ++n) {
      const auto& f = stream.frames[size_t(n) % stream.frames.size()];
      const double t0 = threadCpuSeconds();
      decoder.feed(f.payload);
      costs.add(f.key, threadCpuSeconds() - t0);
    }
    // Before the decoder and its helper threads go.
    result.msPerFrame = 1e3 * (threadsCpuSeconds(name) - cpu0) / frames;
    fillSplit(costs, result);
  });
  worker.join();
  return result;
}

PlainDecoding decodeTogether(const EncodedStream& stream, int streams, int frames,
                             const std::function<int(int)>& offset) {
  PlainDecoding result;
  if (stream.frames.empty() || streams <= 0 || frames <= 2 * kWarmupFrames) return result;
  // Counting starts at one frame time for all streams, as it does for the
  // player's ports: just before the frames of tick `first` are due.
  int lastStart = 0;
  for (int i = 0; i < streams; ++i) lastStart = std::max(lastStart, offset(i));
  const int first = kWarmupFrames + lastStart;
  std::latch done(streams), release(1);
  std::vector<FrameCosts> costs(static_cast<size_t>(streams));
  const auto start = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
  std::vector<std::thread> threads;
  for (int i = 0; i < streams; ++i)
    threads.emplace_back([&, i] {
      pthread_setname_np(pthread_self(), ("plain-" + std::to_string(i)).c_str());
      // Where and how the player runs its own decode threads (their nice and
      // cores), before the decoder makes its helper threads: the same
      // machine for both sides.
      plivex::BackgroundPriority::lowerThisThread();
      kelmtest::AnnexBDecoder decoder(stream.shape.codec, playerLikeOptions(stream));
      const int delay = offset(i);
      for (int n = 0; n < frames; ++n) {
        std::this_thread::sleep_until(start + (n + delay) * kFrameInterval);
        const auto& f = stream.frames[size_t(n) % stream.frames.size()];
        const double t0 = threadCpuSeconds();
        decoder.feed(f.payload);
        if (n + delay >= first) costs[size_t(i)].add(f.key, threadCpuSeconds() - t0);
      }
      done.count_down();
      release.wait();  // the decoder's threads still exist while they are counted
    });
  std::this_thread::sleep_until(start + first * kFrameInterval - std::chrono::milliseconds(1));
  const double cpu0 = numberedThreadsCpuSeconds("plain-");
  done.wait();
  const double cpu1 = numberedThreadsCpuSeconds("plain-");
  release.count_down();
  for (auto& t : threads) t.join();
  FrameCosts all;
  for (const auto& c : costs) all.add(c);
  result.msPerFrame = 1e3 * (cpu1 - cpu0) / std::max(1, all.keys + all.others);
  fillSplit(all, result);
  return result;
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

namespace {
// Reads every sample of a 4:2:0 picture once: the least any conversion that
// lets every sample count must spend on it. Built for AVX2 too.
__attribute__((target_clones("avx2", "default"))) uint32_t sumLine(const uint8_t* line, int count) {
  uint32_t sum = 0;
  for (int x = 0; x < count; ++x) sum += line[x];
  return sum;
}
uint32_t readPicture(const AVFrame& picture) {
  uint32_t sum = 0;
  for (int plane = 0; plane < 3; ++plane) {
    const int w = plane ? (picture.width + 1) / 2 : picture.width;
    const int h = plane ? (picture.height + 1) / 2 : picture.height;
    for (int y = 0; y < h; ++y)
      sum += sumLine(picture.data[plane] + ptrdiff_t(y) * picture.linesize[plane], w);
  }
  return sum;
}
}  // namespace

FreshConversion freshConversionCpuMs(const EncodedStream& stream, int width, int height, int frames) {
  // The decode thread's own decoder: rows of the pictures to convert are
  // box-filtered as they are decoded, which counts as conversion. A band
  // takes a few microseconds: it is timed by the monotonic clock, whose
  // reading costs far less than the thread's CPU clock (a system call here,
  // dearer than the band); a band seldom loses its core meanwhile.
  plivex::VideoDecoder decoder;
  plivex::BandShrinker bands;
  double bandSeconds = 0;
  decoder.setBandSink([&](const AVFrame& picture, int w, int h, int y, int rows) {
    const double start = wallSeconds();
    bands.addBand(picture, w, h, y, rows);
    bandSeconds += wallSeconds() - start;
  });
  plivex::YuvConverter converter;
  double convertCpu = 0, readCpu = 0;
  int converted = 0, read = 0, pictures = 0;
  volatile uint32_t sink = 0;
  // Every other picture is converted, the others only read: each measure
  // finds its picture as fresh from the decoder as a decode thread does.
  auto onPicture = [&](AVFrame* picture, int64_t) {
    const double start = threadCpuSeconds();
    if (pictures++ % 2) {
      sink = sink + readPicture(*picture);
      readCpu += threadCpuSeconds() - start;
      ++read;
      return;
    }
    if (converter.convertShared(*picture, QSize(width, height), {}, &bands)) ++converted;
    convertCpu += threadCpuSeconds() - start;
  };
  const double start = threadCpuSeconds();
  for (int i = 0; i < frames; ++i) {
    const synthvideo::Frame& frame = stream.frames[size_t(i) % stream.frames.size()];
    plivex::Packet packet;
    packet.kind = frame.key ? framehead::FrameKind::KeyFrame : framehead::FrameKind::DeltaFrame;
    packet.codec = stream.shape.codec;
    packet.width = unsigned(stream.shape.width);
    packet.height = unsigned(stream.shape.height);
    packet.payload = frame.payload;
    // With low delay each packet gives its own picture: the next one is
    // converted when `pictures` is even.
    const bool converting = pictures % 2 == 0;
    bands.begin(converting ? width : 0, converting ? height : 0);
    decoder.decode(packet, i, onPicture);
  }
  const double total = threadCpuSeconds() - start;
  FreshConversion out;
  if (converted == 0 || read == 0) return out;
  out.bandMs = 1e3 * bandSeconds / converted;
  out.convertMs = 1e3 * convertCpu / converted + out.bandMs;
  out.readMs = 1e3 * readCpu / read;
  out.decodeMs = 1e3 * (total - convertCpu - readCpu - bandSeconds) / frames;
  return out;
}

}  // namespace playerbench
