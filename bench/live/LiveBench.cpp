// Live view through the exports, device to surface, against the player fed
// directly with the same stream in the same run.
//
//   bench_live [seconds] [scale16|scale64|first]
//
// scale16: 16 previews of 1080p25 H.264, scale64: 64 previews of 704x576, both
// from one devicesim serving the camera-like scene, into software surfaces of
// their window's size (a 1920x1080 screen cut into 4x4 or 8x8 windows). Each
// prints the CPU per stream of the engine's road and of the player fed
// directly (ratio; target <= 1.10), the share of frames presented within one
// frame interval of their arrival, and the memory per open window (target
// < 6 MB for 704x576). first: the time from Kelm_Client_StartPreview to the
// window's first picture, and from the key frame's arrival to it (target
// < 300 ms). Ratios are what counts on a loaded machine: the load is printed.
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <thread>

#include "BenchStreams.h"
#include "DeviceSim.h"
#include "KelmClient.h"
#include "plivex/FrameSlot.h"
#include "plivex/PlivexApi.h"
#include "plivex/PortRegistry.h"
#include "plivex/SoftwareSurface.h"
#include "store/CDataCenter.h"

using namespace playerbench;

namespace {

constexpr double kFrameInterval = 0.040;  // 25 fps
constexpr int64_t kFrameIntervalNs = 40000000;
// The first second of every run opens decoders and paints first pictures.
constexpr double kWarmupSeconds = 1.0;
// Player ports of the direct baseline, away from the engine's windows.
constexpr int kBaselinePort = 300;
// A bound for logins and first pictures on a busy machine.
constexpr int kSlowMs = 30000;

struct Shape {
  const char* name;
  int previews, columns, width, height;
};
constexpr Shape kScale16{"scale16", 16, 4, 1920, 1080};
constexpr Shape kScale64{"scale64", 64, 8, 704, 576};
constexpr int kScreenWidth = 1920, kScreenHeight = 1080;

double residentMb() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Runs the event loop (surfaces paint) for a while.
void runFor(double seconds) {
  QEventLoop loop;
  QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
  loop.exec();
}

bool runUntil(const std::function<bool()>& done, int boundMs) {
  const double end = wallSeconds() + boundMs / 1000.0;
  while (!done()) {
    if (wallSeconds() > end) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// A grid of software surfaces of the windows' size.
struct Grid {
  QWidget widget;
  std::vector<plivex::SoftwareSurface*> surfaces;
  Grid(int count, int columns) {
    auto* layout = new QGridLayout(&widget);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    const QSize size(kScreenWidth / columns, kScreenHeight / columns);
    for (int i = 0; i < count; ++i) {
      auto* s = new plivex::SoftwareSurface(&widget);
      s->setFixedSize(size);
      layout->addWidget(s, i / columns, i % columns);
      surfaces.push_back(s);
    }
    widget.show();
    QCoreApplication::processEvents();
  }
};

struct Measured {
  double cpuPerStream = 0;  // share of one core
  // The same without the GUI thread, which converts and paints what it
  // manages to present (on a busy machine that share varies between runs).
  double cpuPerStreamBesidesPainting = 0;
  uint64_t expected = 0;  // frames sent meanwhile
  uint64_t presented = 0, skipped = 0, dropped = 0;
  double medianLatencyMs = 0;  // arrival to presentation
  uint64_t onTime = 0;         // presented within one frame interval of their arrival
  std::vector<plivex::PresentedTiming> timings;
  std::vector<PLIVEX_FrameStats> atStart;
};

// Starts counting on the ports [first, first + count).
void startCounting(int first, int count, Measured& m) {
  m.atStart.assign(size_t(count), PLIVEX_FrameStats{});
  for (int i = 0; i < count; ++i) {
    // The slot's counters start again (its latencies with them), then the base.
    if (auto port = plivex::PortRegistry::instance().port(first + i)) port->slot()->resetCounters();
    PLIVEX_GetFrameStats(first + i, &m.atStart[size_t(i)]);
  }
}

// What the ports presented, skipped and dropped since startCounting.
void collect(int first, int count, Measured& m) {
  std::vector<int64_t> latencies;
  for (int i = 0; i < count; ++i) {
    PLIVEX_FrameStats now{};
    PLIVEX_GetFrameStats(first + i, &now);
    const PLIVEX_FrameStats& then = m.atStart[size_t(i)];
    m.presented += now.presented - then.presented;
    m.skipped += now.skipped - then.skipped;
    m.dropped += now.dropped - then.dropped;
    if (auto port = plivex::PortRegistry::instance().port(first + i))
      for (const plivex::PresentedTiming& t : port->slot()->timings()) {
        latencies.push_back(t.latency());
        if (t.latency() < kFrameIntervalNs) ++m.onTime;
        m.timings.push_back(t);
      }
  }
  m.medianLatencyMs = medianMs(latencies);
}

// The player's ports fed directly with the stream the device serves, paced
// at 25 fps from one thread.
Measured baseline(const Shape& shape, const EncodedStream& stream, double seconds) {
  Grid grid(shape.previews, shape.columns);
  for (int i = 0; i < shape.previews; ++i) {
    PLIVEX_OpenStream(kBaselinePort + i, nullptr, 1, 16 * 1024 * 1024);
    PLIVEX_SetStreamOpenMode(kBaselinePort + i, PLIVEX_STREAM_LIVE);
    PLIVEX_Play(kBaselinePort + i, static_cast<plivex::IVideoSurface*>(grid.surfaces[size_t(i)]));
  }
  std::atomic<bool> stop{false};
  std::thread feeder([&] {
    const auto start = std::chrono::steady_clock::now();
    for (int n = 0; !stop; ++n) {
      const auto& frame = stream.wrapped[size_t(n) % stream.wrapped.size()];
      for (int i = 0; i < shape.previews; ++i)
        PLIVEX_InputData(kBaselinePort + i, frame.data(), uint32_t(frame.size()));
      std::this_thread::sleep_until(start +
                                    std::chrono::microseconds(int64_t((n + 1) * kFrameInterval * 1e6)));
    }
  });
  runFor(kWarmupSeconds);
  Measured m;
  startCounting(kBaselinePort, shape.previews, m);
  const double cpu0 = processCpuSeconds(), gui0 = threadCpuSeconds(), wall0 = wallSeconds();
  runFor(seconds);
  const double wall = wallSeconds() - wall0, cpu = processCpuSeconds() - cpu0;
  m.cpuPerStream = cpu / wall / shape.previews;
  m.cpuPerStreamBesidesPainting = (cpu - (threadCpuSeconds() - gui0)) / wall / shape.previews;
  m.expected = uint64_t(wall / kFrameInterval) * uint64_t(shape.previews);
  collect(kBaselinePort, shape.previews, m);
  stop = true;
  feeder.join();
  for (int i = 0; i < shape.previews; ++i) {
    PLIVEX_Stop(kBaselinePort + i);
    PLIVEX_CloseStream(kBaselinePort + i);
  }
  return m;
}

// The engine on a fresh data root with the simulator's device logged in.
struct Engine {
  QTemporaryDir home;
  int device = 0;
  explicit Engine(const kelmtest::DeviceSim& sim) {
    qputenv("NORVDESK_HOME", home.path().toUtf8());
    Kelm_Client_Init(0, nullptr, nullptr, 0);
    Kelm_Client_UserLogin("admin", "", 0, 0);
    CDataCenter::current()->waitForLoad(kSlowMs);
    device =
        Kelm_Client_AddDeviceByIP("127.0.0.1", sim.devicePort(1), "admin", "", 0, "bench", 0, 0, 2, false);
    runUntil([&] { return CDataCenter::current()->states().loginState(device) == 2; }, kSlowMs);
  }
  ~Engine() { Kelm_Client_UnInit(); }
};

bool startSim(kelmtest::DeviceSim& sim, const Shape& shape) {
  kelmtest::DeviceSim::Options options;
  options.main = std::to_string(shape.width) + "x" + std::to_string(shape.height) + "@25:noaudio:camera";
  options.extraArgs = {"--analog", std::to_string(shape.previews)};
  std::string error;
  if (!sim.start(options, &error)) std::fprintf(stderr, "devicesim: %s\n", error.c_str());
  return sim.running();
}

void scale(const Shape& shape, double seconds) {
  kelmtest::DeviceSim sim;
  if (!startSim(sim, shape)) return;
  // The stream devicesim serves: same encoder, scene, size and rate (its default bit rate).
  const EncodedStream stream = encodeStream(framehead::VideoCodec::H264, shape.width, shape.height, 50, 1024,
                                            synthvideo::Content::CameraScene);
  const Measured player = baseline(shape, stream, seconds);

  Grid grid(shape.previews, shape.columns);  // outlives the engine, whose ports paint into it
  Engine engine(sim);
  for (int i = 0; i < shape.previews; ++i)
    Kelm_Client_CreatePlayWindow(i, static_cast<plivex::IVideoSurface*>(grid.surfaces[size_t(i)]), 0);
  const double rss0 = residentMb();
  for (int i = 0; i < shape.previews; ++i) Kelm_Client_StartPreview(engine.device, i, i, 0, false);
  runUntil(
      [&] {
        return std::all_of(grid.surfaces.begin(), grid.surfaces.end(),
                           [](plivex::SoftwareSurface* s) { return s->convertedCount() > 0; });
      },
      kSlowMs);
  runFor(kWarmupSeconds);
  const double perWindowMb = (residentMb() - rss0) / shape.previews;
  Measured live;
  startCounting(0, shape.previews, live);
  const double cpu0 = processCpuSeconds(), gui0 = threadCpuSeconds(), wall0 = wallSeconds();
  runFor(seconds);
  const double wall = wallSeconds() - wall0, cpu = processCpuSeconds() - cpu0;
  live.cpuPerStream = cpu / wall / shape.previews;
  live.cpuPerStreamBesidesPainting = (cpu - (threadCpuSeconds() - gui0)) / wall / shape.previews;
  live.expected = uint64_t(wall / kFrameInterval) * uint64_t(shape.previews);
  collect(0, shape.previews, live);

  auto line = [](const char* what, const Measured& m) {
    std::printf(
        "  %s: %.1f%% of a core per stream (%.1f%% besides painting); %llu of %llu frames presented "
        "(%.1f%%), %.1f%% of them on time (< 40 ms after arrival), %llu skipped, %llu dropped, "
        "median %.0f ms from arrival to presentation\n",
        what, 100 * m.cpuPerStream, 100 * m.cpuPerStreamBesidesPainting, (unsigned long long)m.presented,
        (unsigned long long)m.expected,
        100.0 * double(m.presented) / double(std::max<uint64_t>(1, m.expected)),
        100.0 * double(m.onTime) / double(std::max<size_t>(1, m.timings.size())),
        (unsigned long long)m.skipped, (unsigned long long)m.dropped, m.medianLatencyMs);
  };
  std::printf("%s: %d x %dx%d H.264 camera scene into %dx%d windows, load %.1f, %u hardware threads\n",
              shape.name, shape.previews, shape.width, shape.height, kScreenWidth / shape.columns,
              kScreenHeight / shape.columns, loadAverage(), std::thread::hardware_concurrency());
  line("player fed directly", player);
  line("through the exports", live);
  printStages("  through the exports", live.timings, kFrameIntervalNs);
  std::printf("  ratio %.3f, besides painting %.3f (target <= 1.10); %.2f MB per open window\n",
              live.cpuPerStream / player.cpuPerStream,
              live.cpuPerStreamBesidesPainting / player.cpuPerStreamBesidesPainting, perWindowMb);
}

void firstPicture() {
  const Shape shape{"first", 1, 4, 1920, 1080};
  kelmtest::DeviceSim sim;
  if (!startSim(sim, shape)) return;
  Grid grid(1, 4);
  Engine engine(sim);
  Kelm_Client_CreatePlayWindow(0, static_cast<plivex::IVideoSurface*>(grid.surfaces[0]), 0);
  std::vector<double> fromStart, fromKeyFrame;
  constexpr int kRounds = 5;
  for (int round = 0; round < kRounds; ++round) {
    const uint64_t before = grid.surfaces[0]->convertedCount();
    const double t0 = wallSeconds();
    Kelm_Client_StartPreview(engine.device, 0, 0, 0, false);
    if (!runUntil([&] { return grid.surfaces[0]->convertedCount() > before; }, kSlowMs)) break;
    fromStart.push_back(1e3 * (wallSeconds() - t0));
    // The port's first latency: the key frame's arrival to its presentation.
    if (auto port = plivex::PortRegistry::instance().port(0)) {
      const auto l = port->slot()->latencies();
      if (!l.empty()) fromKeyFrame.push_back(double(l.front()) / 1e6);
    }
    Kelm_Client_StopPreviewByWnd(0, 0);
    runFor(0.3);
    if (auto port = plivex::PortRegistry::instance().port(0)) port->slot()->resetCounters();
  }
  std::sort(fromStart.begin(), fromStart.end());
  std::sort(fromKeyFrame.begin(), fromKeyFrame.end());
  auto median = [](const std::vector<double>& v) { return v.empty() ? -1.0 : v[v.size() / 2]; };
  std::printf(
      "first picture of a 1080p preview (median of %zu, load %.1f): %.0f ms after Kelm_Client_StartPreview, "
      "%.0f ms after its key frame arrived (target < 300 ms)\n",
      fromStart.size(), loadAverage(), median(fromStart), median(fromKeyFrame));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const double seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 6;
  const std::string part = argc > 2 ? argv[2] : "";
  if (part.empty() || part == "first") firstPicture();
  if (part.empty() || part == "scale16") scale(kScale16, seconds);
  if (part.empty() || part == "scale64") scale(kScale64, seconds);
  return 0;
}
