// Player benchmarks, printed as measurements and ratios from one run:
//  1. decode path efficiency: 1080p25 H.264 and H.265 through a port into a
//     640x360 software surface, frames per CPU-second against plain
//     libavcodec decoding of the same frames (one thread, no conversion),
//     for a camera-like scene and for the flat test pattern, in rounds that
//     alternate baseline and player (median ratio);
//  2. scale: 16 ports of 1080p and 64 ports of 704x576 fed at real time: CPU
//     use and the share of frames presented on time once running (the first
//     second, while 16 or 64 decoders open at once, is reported apart);
//  3. latency from the input of a frame to its image reaching the surface;
//  4. surfaces: 16 ports of 1080p into software surfaces and into OpenGL
//     surfaces, CPU per presented picture (run under Xvfb for OpenGL; with
//     Mesa's llvmpipe the GL surfaces rasterise on the CPU too);
//  5. channel: 64 ports of 704x576 fed through the engine's decode channels
//     against the same ports fed directly, CPU per stream;
//  6. convert (only when asked): the conversion a decode thread does ahead
//     of the paint (the box filter on the rows the decoder finishes, the
//     rest right after each picture's decoding), against that decoding, for
//     the scale runs' windows and the program's live page cells on two
//     screens (every box filter factor).
// Every scale run feeds the camera-like scene.
// Run it from an optimised build: QT_QPA_PLATFORM=offscreen ./bench_player
// (surfaces: xvfb-run -a env QT_QPA_PLATFORM=xcb ./bench_player 4 surfaces)
#include <QApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>

#include "BenchStreams.h"
#include "media/CDecodeSoftChannel.h"
#include "plivex/BoxShrinker.h"
#include "plivex/FrameSlot.h"
#include "plivex/GlVideoSurface.h"
#include "plivex/PlivexApi.h"
#include "plivex/PortRegistry.h"
#include "plivex/SoftwareSurface.h"
#include "plivex/SurfaceFactory.h"
#include "plivex/VideoDecoder.h"

using namespace playerbench;

namespace {

constexpr int kFirstPort = 100;
constexpr double kFrameInterval = 0.040;  // 25 fps
constexpr int64_t kFrameIntervalNs = 40000000;

struct RunResult {
  uint64_t input = 0, decoded = 0, presented = 0, skipped = 0, dropped = 0;
  double cpu = 0, wall = 0;
  double pathCpu = 0;  // the threads of the decode path: input, decode threads, GUI (conversion, painting)
  double inputCpu = 0, guiCpu = 0, decodeCpu = 0;
  std::vector<int64_t> latencies;
  std::vector<plivex::PresentedTiming> timings;  // of the same frames
  // Steady state: the frames input after the warm-up (decoders opening,
  // first paints), with the pictures presented and skipped meanwhile.
  uint64_t steadyInput = 0, steadyOnTime = 0, steadySkipped = 0, warmupSkipped = 0;
  // The ports' decode threads (with any helper threads of their decoders)
  // in the steady state, and the frames they decoded meanwhile.
  double steadyDecodeCpu = 0;
  uint64_t steadyDecoded = 0;
};

// Frames per port before the steady state is measured: one second.
constexpr int kWarmupFrames = 25;
// Frames of the single plain decoder at the scale runs' pace (six seconds).
constexpr int kAloneFrames = 150;
// Rounds of back-to-back decoding before and after each scale run.
constexpr int kBackToBackRounds = 3;
// Rounds of plain decoders at the same pace against the player in each scale
// run (the median ratio counts).
constexpr int kScaleRounds = 3;

// What the pictures go into, and what feeds the ports.
enum class Surface { Software, OpenGl, None };
enum class Feed { Player, Channel };
// Key frames of all ports at the same frame time (one stream fed to every
// port at once: the worst case), or spread over the group of pictures as
// cameras that were started independently send them.
enum class KeyFrames { InStep, Spread };

// How many frame times port `i` of `ports` starts late.
int startDelay(int i, int ports, const EncodedStream& stream, KeyFrames keys) {
  return keys == KeyFrames::Spread ? i * stream.shape.gop / ports : 0;
}

RunResult runPorts(const EncodedStream& stream, int ports, int columns, QSize surfaceSize, int framesPerPort,
                   Surface kind = Surface::Software, Feed feed = Feed::Player,
                   KeyFrames keys = KeyFrames::InStep) {
  QWidget grid;
  auto* layout = new QGridLayout(&grid);
  layout->setSpacing(0);
  layout->setContentsMargins(0, 0, 0, 0);
  std::vector<plivex::IVideoSurface*> surfaces;
  for (int i = 0; i < ports; ++i) {
    QWidget* widget;
    if (kind == Surface::OpenGl) {
      auto* s = new plivex::GlVideoSurface(&grid);
      surfaces.push_back(s);
      widget = s;
    } else {
      auto* s = new plivex::SoftwareSurface(&grid);
      surfaces.push_back(s);
      widget = s;
    }
    widget->setFixedSize(surfaceSize);
    layout->addWidget(widget, i / columns, i % columns);
  }
  grid.show();
  QCoreApplication::processEvents();
  // The engine's decode channels, as live view opens them.
  std::vector<std::unique_ptr<media::CDecodeSoftChannel>> channels;
  for (int i = 0; i < ports; ++i) {
    plivex::IVideoSurface* surface = kind == Surface::None ? nullptr : surfaces[size_t(i)];
    if (feed == Feed::Channel) {
      auto channel = std::make_unique<media::CDecodeSoftChannel>(kFirstPort + i);
      if (surface) channel->SetPlayWnd(surface);
      channel->open(0, 0, 1);
      channel->StartPreview(0);
      channels.push_back(std::move(channel));
      continue;
    }
    PLIVEX_OpenStream(kFirstPort + i, nullptr, 1, 16 * 1024 * 1024);
    PLIVEX_SetStreamOpenMode(kFirstPort + i, PLIVEX_STREAM_LIVE);
    PLIVEX_Play(kFirstPort + i, surface);
  }

  RunResult r;
  std::atomic<bool> fed{false};
  std::atomic<double> feederCpu{0};
  const double gui0 = threadCpuSeconds();
  const double cpu0 = processCpuSeconds();
  const double wall0 = wallSeconds();
  const int warmup = framesPerPort > 2 * kWarmupFrames ? kWarmupFrames : 0;
  std::vector<int> delays;
  for (int i = 0; i < ports; ++i) delays.push_back(startDelay(i, ports, stream, keys));
  const int lastDelay = *std::max_element(delays.begin(), delays.end());
  // The steady state starts at one frame time for all ports.
  const int steadyTick = warmup > 0 ? warmup + lastDelay : 0;
  const int ticks = framesPerPort + lastDelay;
  std::vector<PLIVEX_FrameStats> atWarmup(size_t(ports), PLIVEX_FrameStats{});
  double decodeCpuAtWarmup = 0;
  std::thread feeder([&] {
    const auto start = std::chrono::steady_clock::now();
    for (int n = 0; n < ticks; ++n) {
      if (n == steadyTick && warmup > 0) {
        decodeCpuAtWarmup = numberedThreadsCpuSeconds("plivex-");
        for (int i = 0; i < ports; ++i) {
          // From here on, latencies count afresh.
          auto slot = plivex::PortRegistry::instance().port(kFirstPort + i)->slot();
          PLIVEX_GetFrameStats(kFirstPort + i, &atWarmup[size_t(i)]);
          slot->resetCounters();
        }
      }
      for (int i = 0; i < ports; ++i) {
        const int k = n - delays[size_t(i)];  // the frame this port gets now
        if (k < 0 || k >= framesPerPort) continue;
        const auto& frame = stream.wrapped[size_t(k) % stream.wrapped.size()];
        if (feed == Feed::Channel)
          channels[size_t(i)]->InputData(0, frame.data(), uint32_t(frame.size()), 0, 0, 0, 0);
        else
          PLIVEX_InputData(kFirstPort + i, frame.data(), uint32_t(frame.size()));
      }
      std::this_thread::sleep_until(start +
                                    std::chrono::microseconds(int64_t((n + 1) * kFrameInterval * 1e6)));
    }
    feederCpu = threadCpuSeconds();
    fed = true;
  });
  auto allDecoded = [&] {
    for (int i = 0; i < ports; ++i) {
      PLIVEX_FrameStats s{};
      PLIVEX_GetFrameStats(kFirstPort + i, &s);
      if (s.decoded + s.dropped < uint64_t(framesPerPort)) return false;
    }
    return true;
  };
  // The GUI thread sleeps in its event loop like the program's; a slow timer
  // looks for the end.
  const double deadline = wall0 + ticks * kFrameInterval + 10.0;
  QEventLoop loop;
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, [&] {
    if ((fed && allDecoded()) || wallSeconds() > deadline) loop.quit();
  });
  check.start(100);
  loop.exec();
  QTimer::singleShot(200, &loop, &QEventLoop::quit);  // the last pictures get painted
  loop.exec();
  feeder.join();
  // Before the ports stop: their decoders' helper threads end with them.
  r.steadyDecodeCpu = numberedThreadsCpuSeconds("plivex-") - decodeCpuAtWarmup;
  r.cpu = processCpuSeconds() - cpu0;
  r.inputCpu = feederCpu;
  r.guiCpu = threadCpuSeconds() - gui0;
  r.pathCpu = r.inputCpu + r.guiCpu;
  r.wall = wallSeconds() - wall0;

  for (int i = 0; i < ports; ++i) {
    PLIVEX_FrameStats s{};
    PLIVEX_GetFrameStats(kFirstPort + i, &s);
    r.input += uint64_t(framesPerPort);
    r.decoded += s.decoded;
    // The slot's counters started again after the warm-up.
    r.presented += s.presented + atWarmup[size_t(i)].presented;
    r.skipped += s.skipped + atWarmup[size_t(i)].skipped;
    r.warmupSkipped += atWarmup[size_t(i)].skipped;
    r.steadySkipped += s.skipped;
    r.steadyInput += uint64_t(framesPerPort - std::max(0, steadyTick - delays[size_t(i)]));
    r.steadyDecoded += s.decoded - atWarmup[size_t(i)].decoded;
    r.dropped += s.dropped;
    const double decodeCpu = plivex::PortRegistry::instance().port(kFirstPort + i)->stats().decodeCpuSeconds;
    r.decodeCpu += decodeCpu;
    r.pathCpu += decodeCpu;
    const auto slot = plivex::PortRegistry::instance().port(kFirstPort + i)->slot();
    for (const plivex::PresentedTiming& t : slot->timings()) {
      if (t.latency() < kFrameIntervalNs) ++r.steadyOnTime;
      r.latencies.push_back(t.latency());
      r.timings.push_back(t);
    }
    if (feed == Feed::Channel) {
      channels[size_t(i)]->Stop(0, 0);
      channels[size_t(i)]->close(0);
    } else {
      PLIVEX_Stop(kFirstPort + i);
      PLIVEX_CloseStream(kFirstPort + i);
    }
  }
  return r;
}

// Rounds of the efficiency measure. Baseline and player alternate, so that a
// busy spell of the machine weighs on both sides; the median ratio counts.
// A first round warms both up (first allocations, library set-up) and is
// only printed.
constexpr int kEfficiencyRounds = 5;

void efficiency(const std::string& label, framehead::VideoCodec codec, synthvideo::Content content,
                int frames) {
  const char* name = label.c_str();
  const EncodedStream s = encodeStream(codec, 1920, 1080, 50, 4000, content);
  if (s.frames.empty()) return;
  // Plain decoding back to back (warm caches), and at the stream's own pace
  // like the player (a frame every 40 ms): the like-for-like baseline.
  const double warmCpu = decodeBackToBack(s, 4 * int(s.frames.size())).msPerFrame / 1e3;
  std::printf("%s plain decoding back to back (warm): %.1f frames/CPU-s\n", name, 1.0 / warmCpu);
  std::printf("%s conversion 1080p -> 640x360: %.2f CPU ms per picture\n", name,
              conversionCpuMs(s, 640, 360, 200));
  std::vector<double> ratios;
  RunResult r;
  double oursSum = 0;
  for (int round = 0; round <= kEfficiencyRounds; ++round) {
    const double baseCpu = baselineDecodeCpuSeconds(s, frames, 40) / double(frames);
    r = runPorts(s, 1, 1, QSize(640, 360), frames);
    const double oursCpu = r.pathCpu / double(r.decoded);
    if (round > 0) {
      ratios.push_back(baseCpu / oursCpu);
      oursSum += oursCpu;
    }
    std::printf(
        "%s %s %d: baseline (25 fps) %.1f frames/CPU-s, player %.1f frames/CPU-s, ratio %.2f; CPU ms per "
        "frame: input %.2f, decode thread %.2f, GUI %.2f; %llu decoded, %llu presented, %llu skipped, %llu "
        "dropped\n",
        name, round ? "round" : "warm-up", round, 1.0 / baseCpu, 1.0 / oursCpu, baseCpu / oursCpu,
        1e3 * r.inputCpu / double(r.decoded), 1e3 * r.decodeCpu / double(r.decoded),
        1e3 * r.guiCpu / double(r.decoded), (unsigned long long)r.decoded, (unsigned long long)r.presented,
        (unsigned long long)r.skipped, (unsigned long long)r.dropped);
  }
  const RunResult bare = runPorts(s, 1, 1, QSize(640, 360), frames, Surface::None);
  std::printf(
      "%s without a surface: %.1f frames/CPU-s (decode path threads); CPU ms per frame: input %.2f, decode "
      "thread %.2f, GUI %.2f\n",
      name, double(bare.decoded) / bare.pathCpu, 1e3 * bare.inputCpu / double(bare.decoded),
      1e3 * bare.decodeCpu / double(bare.decoded), 1e3 * bare.guiCpu / double(bare.decoded));
  std::sort(ratios.begin(), ratios.end());
  std::printf(
      "%s 1080p25 -> 640x360 surface: ratio %.2f (median of %d rounds, %.2f-%.2f; target >= 0.80); "
      "%.2f against back-to-back decoding\n",
      name, ratios[ratios.size() / 2], kEfficiencyRounds, ratios.front(), ratios.back(),
      warmCpu / (oursSum / kEfficiencyRounds));
  std::printf("%s latency input -> surface: median %.1f ms, 95%% %.1f ms (one frame interval: 40 ms)\n", name,
              medianMs(r.latencies), percentileMs(r.latencies, 0.95));
}

// Many ports at real time, with the key frames in step and spread; the
// decode threads' CPU per frame in the steady state against plain decoding
// of the same frames with the same settings: back to back (warm), and as
// many plain decoders at the same pace and phase on threads of their own
// (what the machine itself costs at this load, without the player; in
// rounds alternating with the player's, the median ratio counts), and one
// plain decoder alone at that pace.
void scale(const char* name, const EncodedStream& s, int ports, int columns, QSize size, int frames) {
  if (s.frames.empty()) return;
  for (KeyFrames keys : {KeyFrames::InStep, KeyFrames::Spread}) {
    const char* how = keys == KeyFrames::InStep ? "key frames in step" : "key frames spread";
    std::vector<PlainDecoding> before;
    for (int round = 0; round < kBackToBackRounds; ++round)
      before.push_back(decodeBackToBack(s, 4 * int(s.frames.size())));
    // One plain decoder at the same pace: what the pace alone costs (a
    // sleeping core, caches that other work used meanwhile), apart from what
    // the many decoders cost each other.
    const PlainDecoding alone = decodeTogether(s, 1, std::min(frames, kAloneFrames), [](int) { return 0; });
    // Plain decoders at the same pace and the player in turn, which goes
    // first alternating too: the machine's cost per frame drifts by a tenth
    // and more from minute to minute under other load, so one measure of
    // each side set against the other is as much that drift as the player.
    std::vector<double> ratios;
    PlainDecoding together;
    RunResult r;
    for (int round = 0; round < kScaleRounds; ++round) {
      auto plain = [&] {
        together = decodeTogether(s, ports, frames, [&](int i) { return startDelay(i, ports, s, keys); });
      };
      auto player = [&] {
        r = runPorts(s, ports, columns, size, frames, Surface::Software, Feed::Player, keys);
      };
      if (round % 2) {
        player();
        plain();
      } else {
        plain();
        player();
      }
      const double ms = 1e3 * r.steadyDecodeCpu / double(std::max<uint64_t>(1, r.steadyDecoded));
      ratios.push_back(ms / together.msPerFrame);
      std::printf(
          "%s, %s: round %d: decode threads %.2f CPU ms per frame in the steady state, plain decoders at the "
          "same pace %.2f: ratio %.3f; load %.1f\n",
          name, how, round, ms, together.msPerFrame, ratios.back(), loadAverage());
    }
    std::sort(ratios.begin(), ratios.end());
    // Back to back around the runs it is compared with (this machine's clock
    // varies from minute to minute): the median of rounds before and after.
    std::vector<PlainDecoding> rounds = before;
    for (int round = 0; round < kBackToBackRounds; ++round)
      rounds.push_back(decodeBackToBack(s, 4 * int(s.frames.size())));
    std::sort(rounds.begin(), rounds.end(),
              [](const PlainDecoding& a, const PlainDecoding& b) { return a.msPerFrame < b.msPerFrame; });
    const PlainDecoding backToBack = rounds[rounds.size() / 2];
    std::printf(
        "%s, %s: plain decoding back to back (warm, %d decoding thread(s)): %.2f CPU ms per frame (key "
        "frames "
        "%.2f, others %.2f; rounds %.2f-%.2f); load %.1f\n",
        name, how, plivex::VideoDecoder::threadsFor(unsigned(s.shape.width), unsigned(s.shape.height)),
        backToBack.msPerFrame, backToBack.keyMsPerFrame, backToBack.otherMsPerFrame,
        rounds.front().msPerFrame, rounds.back().msPerFrame, loadAverage());
    std::printf(
        "%s, %s: %d ports, %.1f s: CPU %.2f cores, %llu/%llu frames decoded, %llu dropped; steady state "
        "(after the first second): %.1f%% presented on time (< 40 ms after input), %llu skipped, latency "
        "median %.1f ms; first second (decoders opening): %llu skipped; load %.1f\n",
        name, how, ports, r.wall, r.cpu / r.wall, (unsigned long long)r.decoded, (unsigned long long)r.input,
        (unsigned long long)r.dropped, 100.0 * double(r.steadyOnTime) / double(r.steadyInput),
        (unsigned long long)r.steadySkipped, medianMs(r.latencies), (unsigned long long)r.warmupSkipped,
        loadAverage());
    const double decodeMs = 1e3 * r.steadyDecodeCpu / double(std::max<uint64_t>(1, r.steadyDecoded));
    // The decode threads' whole life (decoder opening and the first touch of
    // every picture of its pool included) per frame, as an earlier version of
    // this benchmark counted them.
    const double wholeLifeMs = 1e3 * r.decodeCpu / double(std::max<uint64_t>(1, r.decoded));
    std::printf(
        "%s, %s: decode threads against plain decoders at the same pace: ratio %.3f (median of %d rounds, "
        "%.3f-%.3f; target <= 1.10); last round: decode threads %.2f CPU ms per frame in the steady state "
        "(%.2f over their whole life), plain decoders %.2f (key frames %.2f, others %.2f); against back to "
        "back: ratio %.3f; one plain decoder alone at this pace %.2f; input %.2f, GUI %.2f per presented "
        "picture\n",
        name, how, ratios[ratios.size() / 2], kScaleRounds, ratios.front(), ratios.back(), decodeMs,
        wholeLifeMs, together.msPerFrame, together.keyMsPerFrame, together.otherMsPerFrame,
        decodeMs / backToBack.msPerFrame, alone.msPerFrame, 1e3 * r.inputCpu / double(r.decoded),
        1e3 * r.guiCpu / double(std::max<uint64_t>(1, r.presented)));
    printStages(std::string(name) + ", " + how, r.timings, kFrameIntervalNs);
  }
}

// 16 windows of 1080p into each kind of surface, in alternating rounds: CPU
// per presented picture (the whole process: with a software GL renderer its
// threads rasterise on the CPU as well).
void surfaces(int frames) {
  const EncodedStream s =
      encodeStream(framehead::VideoCodec::H264, 1920, 1080, 50, 4000, synthvideo::Content::CameraScene);
  if (s.frames.empty()) return;
  const bool gl = plivex::openGlAvailable();
  std::printf("OpenGL: %s\n", gl ? plivex::openGlRendererName().c_str() : "no context (software only)");
  constexpr int kRounds = 3;
  for (int round = 0; round < kRounds; ++round)
    for (Surface kind : {Surface::Software, Surface::OpenGl}) {
      if (kind == Surface::OpenGl && !gl) continue;
      const RunResult r = runPorts(s, 16, 4, QSize(480, 270), frames, kind);
      std::printf(
          "surfaces round %d, 16 x 1080p into %s surfaces: CPU %.2f cores, %.2f CPU ms per presented picture "
          "(GUI thread %.2f), %.1f%% presented on time\n",
          round, kind == Surface::OpenGl ? "OpenGL" : "software", r.cpu / r.wall,
          1e3 * r.cpu / double(std::max<uint64_t>(1, r.presented)),
          1e3 * r.guiCpu / double(std::max<uint64_t>(1, r.presented)),
          100.0 * double(r.steadyOnTime) / double(std::max<uint64_t>(1, r.steadyInput)));
    }
}

// 64 streams through the engine's decode channels against the same ports fed
// directly, in alternating rounds: CPU per stream.
void channels(int frames) {
  const EncodedStream s =
      encodeStream(framehead::VideoCodec::H264, 704, 576, 50, 1024, synthvideo::Content::CameraScene);
  if (s.frames.empty()) return;
  constexpr int kRounds = 3;
  for (int round = 0; round < kRounds; ++round) {
    const RunResult player = runPorts(s, 64, 8, QSize(240, 192), frames, Surface::Software, Feed::Player);
    const RunResult channel = runPorts(s, 64, 8, QSize(240, 192), frames, Surface::Software, Feed::Channel);
    const double perPlayer = 100.0 * player.cpu / player.wall / 64,
                 perChannel = 100.0 * channel.cpu / channel.wall / 64;
    std::printf(
        "channel round %d, 64 x 704x576: player fed directly %.2f%% of a core per stream (input %.3f ms per "
        "frame), through the decode channel %.2f%% (input %.3f ms per frame): ratio %.3f (target <= 1.10)\n",
        round, perPlayer, 1e3 * player.inputCpu / double(player.input), perChannel,
        1e3 * channel.inputCpu / double(channel.input), perChannel / perPlayer);
  }
}

// The decode threads' conversion for the scale runs' windows, on the rows
// the decoder finishes and right after each picture is decoded, against the
// decoding itself: what converting ahead adds to a decode thread's CPU per
// frame.
void convertFresh(int frames) {
  struct Case {
    const char* name;
    int width, height, kbps;
    QSize target;
  };
  // The scale runs' windows and the efficiency run's, then the video of the
  // program's live page cells (beside the device tree, under title bars) of
  // the 64-, 36- and 16-window splits on a 1920x1080 and a 1600x1000 screen,
  // each from both sources: every box filter factor from 1 to 8.
  const Case cases[] = {{"1080p -> 480x270", 1920, 1080, 4000, QSize(480, 270)},
                        {"704x576 -> 240x192", 704, 576, 1024, QSize(240, 192)},
                        {"1080p -> 640x360", 1920, 1080, 4000, QSize(640, 360)},
                        {"704x576 -> 204x94 (64 of 1920x1080)", 704, 576, 1024, QSize(204, 94)},
                        {"704x576 -> 273x133 (36 of 1920x1080)", 704, 576, 1024, QSize(273, 133)},
                        {"704x576 -> 410x210 (16 of 1920x1080)", 704, 576, 1024, QSize(410, 210)},
                        {"704x576 -> 164x84 (64 of 1600x1000)", 704, 576, 1024, QSize(164, 84)},
                        {"704x576 -> 219x119 (36 of 1600x1000)", 704, 576, 1024, QSize(219, 119)},
                        {"704x576 -> 330x190 (16 of 1600x1000)", 704, 576, 1024, QSize(330, 190)},
                        {"1080p -> 204x94 (64 of 1920x1080)", 1920, 1080, 4000, QSize(204, 94)},
                        {"1080p -> 273x133 (36 of 1920x1080)", 1920, 1080, 4000, QSize(273, 133)},
                        {"1080p -> 410x210 (16 of 1920x1080)", 1920, 1080, 4000, QSize(410, 210)},
                        {"1080p -> 164x84 (64 of 1600x1000)", 1920, 1080, 4000, QSize(164, 84)},
                        {"1080p -> 219x119 (36 of 1600x1000)", 1920, 1080, 4000, QSize(219, 119)},
                        {"1080p -> 330x190 (16 of 1600x1000)", 1920, 1080, 4000, QSize(330, 190)}};
  for (const Case& c : cases) {
    const EncodedStream s = encodeStream(framehead::VideoCodec::H264, c.width, c.height, 50, c.kbps,
                                         synthvideo::Content::CameraScene);
    if (s.frames.empty()) continue;
    for (int round = 0; round < 3; ++round) {
      const FreshConversion f = freshConversionCpuMs(s, c.target.width(), c.target.height(), frames);
      std::printf(
          "convert %s, box %dx%d, round %d: %.3f CPU ms per picture (%.3f on the decoder's rows) beside its "
          "decoding (%.2f ms): %.1f%% of it; reading the picture once alone %.3f ms (ratio %.2f); load "
          "%.1f\n",
          c.name, plivex::BoxShrinker::factorFor(c.width, c.target.width()),
          plivex::BoxShrinker::factorFor(c.height, c.target.height()), round, f.convertMs, f.bandMs,
          f.decodeMs, 100.0 * f.convertMs / f.decodeMs, f.readMs, f.convertMs / f.readMs, loadAverage());
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 4;
  const int frames = int(seconds / kFrameInterval);
  std::printf("machine: %u hardware threads\n", std::thread::hardware_concurrency());
  // An optional second argument runs one part only: efficiency, scale16 or scale64.
  const std::string only = argc > 2 ? argv[2] : "";
  if (only.empty() || only == "efficiency") {
    // The camera scene decodes like real footage: the measure that counts.
    // The flat test pattern decodes several times faster, so the same
    // conversion and painting weigh far more against it.
    for (const auto& [label, content] : {std::pair{"camera scene", synthvideo::Content::CameraScene},
                                         std::pair{"test pattern", synthvideo::Content::TestPattern}}) {
      efficiency(std::string("H.264 ") + label, framehead::VideoCodec::H264, content, frames);
      efficiency(std::string("H.265 ") + label, framehead::VideoCodec::H265, content, frames);
    }
  }
  // "path": only the H.264 port into a 640x360 surface, for a profiler.
  if (only == "path") {
    const EncodedStream s =
        encodeStream(framehead::VideoCodec::H264, 1920, 1080, 50, 4000, synthvideo::Content::CameraScene);
    const RunResult r = runPorts(s, 1, 1, QSize(640, 360), frames);
    std::printf("path: %.2f CPU ms per frame (input %.2f, decode thread %.2f, GUI %.2f)\n",
                1e3 * r.pathCpu / double(r.decoded), 1e3 * r.inputCpu / double(r.decoded),
                1e3 * r.decodeCpu / double(r.decoded), 1e3 * r.guiCpu / double(r.decoded));
  }
  // The camera scene: the flat pattern decodes several times faster than
  // footage and would hide the real cost.
  if (only.empty() || only == "scale16")
    scale("16 x 1080p25 H.264 (camera scene) into 480x270",
          encodeStream(framehead::VideoCodec::H264, 1920, 1080, 50, 4000, synthvideo::Content::CameraScene),
          16, 4, QSize(480, 270), frames);
  if (only.empty() || only == "scale64")
    scale("64 x 704x576 H.264 (camera scene) into 240x192",
          encodeStream(framehead::VideoCodec::H264, 704, 576, 50, 1024, synthvideo::Content::CameraScene), 64,
          8, QSize(240, 192), frames);
  if (only == "surfaces") surfaces(frames);
  if (only == "convert") convertFresh(frames);
  if (only.empty() || only == "channel") channels(frames);
  return 0;
}
