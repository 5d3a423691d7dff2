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
#include <unistd.h>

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

double loadAverage() {
  double load = 0;
  std::ifstream("/proc/loadavg") >> load;
  return load;
}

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
  double onTime = 0;        // share of input frames presented within a frame interval
  uint64_t presented = 0, expected = 0;
};

// What the ports [first, first + count) presented since their counters were reset.
void collect(int first, int count, Measured& m) {
  uint64_t onTime = 0;
  for (int i = 0; i < count; ++i) {
    auto port = plivex::PortRegistry::instance().port(first + i);
    if (!port) continue;
    for (int64_t l : port->slot()->latencies())
      if (l < kFrameIntervalNs) ++onTime;
    m.presented += port->slot()->latencies().size();
  }
  m.onTime = m.expected ? double(onTime) / double(m.expected) : 0;
}

void resetCounters(int first, int count) {
  for (int i = 0; i < count; ++i)
    if (auto port = plivex::PortRegistry::instance().port(first + i)) port->slot()->resetCounters();
}

// The player's ports fed directly with the stream the device serves, paced
// at 25 fps from one thread.
Measured baseline(const Shape& shape, const EncodedStream& stream, double seconds) {
  Grid grid(shape.previews, shape.columns);
  for (int i = 0; i < shape.previews; ++i) {
    PLIVEX_OpenStream(kBaselinePort + i, nullptr, 1, 16 * 1024 * 1024);
    PLIVEX_SetStreamOpenMode(kBaselinePort + i, PLIVEX_STREAM_LIVE);
    PLIVEX_Play(kBaselinePort + i, grid.surfaces[size_t(i)]);
  }
  std::atomic<bool> stop{false};
  std::thread feeder([&] {
    const auto start = std::chrono::steady_clock::now();
    for (int n = 0; !stop; ++n) {
      const auto& frame = stream.wrapped[size_t(n) % stream.wrapped.size()];
      for (int i = 0; i < shape.previews; ++i)
        PLIVEX_InputData(kBaselinePort + i, frame.data(), uint32_t(frame.size()));
      std::this_thread::sleep_until(start + std::chrono::microseconds(int64_t((n + 1) * kFrameInterval * 1e6)));
    }
  });
  runFor(kWarmupSeconds);
  resetCounters(kBaselinePort, shape.previews);
  const double cpu0 = processCpuSeconds(), wall0 = wallSeconds();
  runFor(seconds);
  Measured m;
  const double wall = wallSeconds() - wall0;
  m.cpuPerStream = (processCpuSeconds() - cpu0) / wall / shape.previews;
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
    device = Kelm_Client_AddDeviceByIP("127.0.0.1", sim.devicePort(1), "admin", "", 0, "bench", 0, 0, 2, false);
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

  Engine engine(sim);
  Grid grid(shape.previews, shape.columns);
  for (int i = 0; i < shape.previews; ++i) Kelm_Client_CreatePlayWindow(i, static_cast<plivex::IVideoSurface*>(grid.surfaces[size_t(i)]), 0);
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
  resetCounters(0, shape.previews);
  const double cpu0 = processCpuSeconds(), wall0 = wallSeconds();
  runFor(seconds);
  Measured live;
  const double wall = wallSeconds() - wall0;
  live.cpuPerStream = (processCpuSeconds() - cpu0) / wall / shape.previews;
  live.expected = uint64_t(wall / kFrameInterval) * uint64_t(shape.previews);
  collect(0, shape.previews, live);

  std::printf(
      "%s: %d x %dx%d H.264 camera scene, load %.1f, %u hardware threads\n"
      "  player fed directly: %.1f%% of a core per stream, %.1f%% of frames presented on time\n"
      "  through the exports: %.1f%% of a core per stream, %.1f%% of frames presented on time\n"
      "  ratio %.3f (target <= 1.10); %.2f MB per open window\n",
      shape.name, shape.previews, shape.width, shape.height, loadAverage(), std::thread::hardware_concurrency(),
      100 * player.cpuPerStream, 100 * player.onTime, 100 * live.cpuPerStream, 100 * live.onTime,
      live.cpuPerStream / player.cpuPerStream, perWindowMb);
}

void firstPicture() {
  const Shape shape{"first", 1, 4, 1920, 1080};
  kelmtest::DeviceSim sim;
  if (!startSim(sim, shape)) return;
  Engine engine(sim);
  Grid grid(1, 4);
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
