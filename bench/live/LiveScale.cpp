/*
 * Drives the same kind of H.264 stream through two roads and compares their CPU, latency and
 * memory: player ports filled by one feeder thread, and engine previews fed by a simulated device.
 * runScale holds both together; each road opens its ports on a Grid, lets the warm-up pass and
 * hands the port range to measure. There startCounting takes the base, the event loop runs, and
 * collect adds the differences to a Measured. The two roads run one after the other, so neither
 * one's CPU time enters the other's figures.
 */
#include "LiveScale.h"

#include <malloc.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "KelmClient.h"
#include "plivex/FrameSlot.h"
#include "plivex/PortRegistry.h"
#include "plivex/SoftwareSurface.h"
#include "store/CDataCenter.h"

using namespace playerbench;

namespace livebench {

namespace {
// Player ports of the direct baseline, away from the engine's windows.
constexpr int kBaselinePort = 300;
}  // namespace

double residentMb() { return residentMb(getpid()); }

// statm counts in pages, total size first and resident second, hence the factor of the page size.
// For a process that has gone the stream fails to open, both numbers stay 0 and the result is 0.
double residentMb(pid_t pid) {
  long pages = 0, resident = 0;
  std::ifstream("/proc/" + std::to_string(pid) + "/statm") >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double settledResidentMb() {
  malloc_trim(0);
  return residentMb();
}

void runFor(double seconds) {
  QEventLoop loop;
  QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
  loop.exec();
}

// The condition is tested before the clock, so one that already holds returns true even with a
// bound of 0. The 1 ms sleep keeps the wait from taking a whole core, and the bound can be overrun
// by one round of event handling.
bool runUntil(const std::function<bool()>& done, int boundMs) {
  const double end = wallSeconds() + boundMs / 1000.0;
  while (!done()) {
    if (wallSeconds() > end) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

Grid::Grid(int count, int columns, QSize window) {
  auto* layout = new QGridLayout(&widget);
  layout->setSpacing(0);
  layout->setContentsMargins(0, 0, 0, 0);
  // A default QSize is invalid and selects the screen cut: with 4 columns 1920 / 4 x 1080 / 4 =
  // 480x270. The height is divided by columns too, whatever the number of rows.
  const QSize size = window.isValid() ? window : QSize(kScreenWidth / columns, kScreenHeight / columns);
  for (int i = 0; i < count; ++i) {
    // The widget owns the surfaces, so the pointers kept in the vector are good only as long as
    // the Grid lives.
    auto* s = new plivex::SoftwareSurface(&widget);
    s->setFixedSize(size);
    layout->addWidget(s, i / columns, i % columns);
    surfaces.push_back(s);
  }
  widget.show();
  QCoreApplication::processEvents();
}

// With 95 timings, 90 of them on time, 3 skipped and 2 dropped, the share is 90 / 100 = 0.9. The
// floor of 1 turns a run without pictures into 0 instead of a division by zero.
double Measured::onTimeShare() const {
  return double(onTime) / double(std::max<uint64_t>(1, timings.size() + skipped + dropped));
}

double Measured::guiCpuMsPerPicture() const { return guiCpuMs / double(std::max<uint64_t>(1, presented)); }

void startCounting(int first, int count, Measured& m) {
  m.atStart.assign(size_t(count), PLIVEX_FrameStats{});
  for (int i = 0; i < count; ++i) {
    // The slot's counters start again (its latencies with them), then the base.
    if (auto port = plivex::PortRegistry::instance().port(first + i)) port->slot()->resetCounters();
    PLIVEX_GetFrameStats(first + i, &m.atStart[size_t(i)]);
  }
}

// Needs the first and count given to startCounting, since atStart is indexed by the offset from
// first. The counts are added to what m holds, so each measurement needs a fresh Measured.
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
        // The bound is strict: a latency of exactly 40000000 ns is late.
        if (t.latency() < kFrameIntervalNs) ++m.onTime;
        m.timings.push_back(t);
      }
  }
  m.medianLatencyMs = medianMs(latencies);
}

void measure(Measured& m, int first, int count, double seconds,
             const std::function<void(double seconds)>& runLoop) {
  startCounting(first, count, m);
  // The thread clock is that of the calling thread, so measure has to be called on the GUI thread
  // for gui to mean painting.
  const double cpu0 = processCpuSeconds(), gui0 = threadCpuSeconds(), wall0 = wallSeconds();
  if (runLoop)
    runLoop(seconds);
  else
    runFor(seconds);
  // The clocks are read before collect, which keeps the cost of copying the timings out of the
  // result.
  const double wall = wallSeconds() - wall0, cpu = processCpuSeconds() - cpu0,
               gui = threadCpuSeconds() - gui0;
  // 3.2 s of CPU in 4 s of wall time with 16 streams give 0.05, 5% of a core each.
  m.cpuPerStream = cpu / wall / count;
  m.cpuPerStreamBesidesPainting = (cpu - gui) / wall / count;
  m.guiCpuMs = gui * 1e3;
  // Whole frames per stream, rounded down before multiplying: 6.03 s / 0.04 = 150.75 becomes 150,
  // times 64 is 9600. The presented count can therefore pass it slightly.
  m.expected = uint64_t(wall / kFrameInterval) * uint64_t(count);
  collect(first, count, m);
}

void printMeasured(const char* what, const Measured& m) {
  std::printf(
      "  %s: %.1f%% of a core per stream (%.1f%% besides painting); %llu of %llu frames presented "
      "(%.1f%%), %llu skipped, %llu dropped; %.1f%% of the pictures on time (presented < 40 ms after "
      "arrival), median %.0f ms from arrival to presentation; GUI thread %.3f ms of CPU per picture\n",
      what, 100 * m.cpuPerStream, 100 * m.cpuPerStreamBesidesPainting, (unsigned long long)m.presented,
      (unsigned long long)m.expected, 100.0 * double(m.presented) / double(std::max<uint64_t>(1, m.expected)),
      (unsigned long long)m.skipped, (unsigned long long)m.dropped, 100.0 * m.onTimeShare(),
      m.medianLatencyMs, m.guiCpuMsPerPicture());
}

Measured baseline(const Shape& shape, const EncodedStream& stream, double seconds) {
  Grid grid(shape.previews, shape.columns, QSize(shape.shownWidth(), shape.shownHeight()));
  for (int i = 0; i < shape.previews; ++i) {
    PLIVEX_OpenStream(kBaselinePort + i, nullptr, 1, 16 * 1024 * 1024);
    PLIVEX_SetStreamOpenMode(kBaselinePort + i, PLIVEX_STREAM_LIVE);
    PLIVEX_Play(kBaselinePort + i, static_cast<plivex::IVideoSurface*>(grid.surfaces[size_t(i)]));
  }
  std::atomic<bool> stop{false};
  std::thread feeder([&] {
    const auto start = std::chrono::steady_clock::now();
    for (int n = 0; !stop; ++n) {
      // The stream repeats from its first frame once n reaches its length; wrapped must not be
      // empty.
      const auto& frame = stream.wrapped[size_t(n) % stream.wrapped.size()];
      for (int i = 0; i < shape.previews; ++i)
        PLIVEX_InputData(kBaselinePort + i, frame.data(), uint32_t(frame.size()));
      // Deadlines count from start, not from the last wake-up, so time spent feeding does not add
      // up: the frame with n = 24 is followed by a wait until 1000 ms.
      std::this_thread::sleep_until(start +
                                    std::chrono::microseconds(int64_t((n + 1) * kFrameInterval * 1e6)));
    }
  });
  runFor(kWarmupSeconds);
  Measured m;
  measure(m, kBaselinePort, shape.previews, seconds);
  // The feeder must be joined before the ports close, because it still calls PLIVEX_InputData on
  // them until it sees stop.
  stop = true;
  feeder.join();
  for (int i = 0; i < shape.previews; ++i) {
    PLIVEX_Stop(kBaselinePort + i);
    PLIVEX_CloseStream(kBaselinePort + i);
  }
  return m;
}

Engine::Engine(const kelmtest::DeviceSim& sim) {
  qputenv("NORVDESK_HOME", home.path().toUtf8());
  Kelm_Client_Init(0, nullptr, nullptr, 0);
  Kelm_Client_UserLogin("admin", "", 0, 0);
  CDataCenter::current()->waitForLoad(kSlowMs);
  device = Kelm_Client_AddDeviceByIP("127.0.0.1", sim.devicePort(1), "admin", "", 0, "bench", 0, 0, 2, false);
  runUntil([&] { return CDataCenter::current()->states().loginState(device) == 2; }, kSlowMs);
}

// The body runs before the members are destroyed, so the engine shuts down while its temporary
// data root still exists.
Engine::~Engine() { Kelm_Client_UnInit(); }

bool startSim(kelmtest::DeviceSim& sim, const Shape& shape) {
  kelmtest::DeviceSim::Options options;
  // For kScale64 this gives 704x576@25:noaudio:camera, with 64 analog channels.
  options.main = std::to_string(shape.width) + "x" + std::to_string(shape.height) + "@25:noaudio:camera";
  options.extraArgs = {"--analog", std::to_string(shape.previews)};
  std::string error;
  if (!sim.start(options, &error)) std::fprintf(stderr, "devicesim: %s\n", error.c_str());
  return sim.running();
}

ScaleRun runScale(const Shape& shape, double seconds, WindowMemory memory) {
  ScaleRun run;
  kelmtest::DeviceSim sim;
  if (!startSim(sim, shape)) return run;
  // The stream devicesim serves: same encoder, scene, size and rate (its default bit rate).
  const EncodedStream stream = encodeStream(framehead::VideoCodec::H264, shape.width, shape.height, 50, 1024,
                                            synthvideo::Content::CameraScene);
  const bool firstPlay = memory == WindowMemory::FirstPlay;
  if (!firstPlay) run.player = baseline(shape, stream, seconds);
  {
    Grid grid(
        shape.previews, shape.columns,
        QSize(shape.shownWidth(), shape.shownHeight()));  // outlives the engine, whose ports paint into it
    Engine engine(sim);
    for (int i = 0; i < shape.previews; ++i)
      Kelm_Client_CreatePlayWindow(i, static_cast<plivex::IVideoSurface*>(grid.surfaces[size_t(i)]), 0);
    const auto resident = [&] { return firstPlay ? residentMb() : settledResidentMb(); };
    // Taken after the login and the creation of the windows, so the difference below holds what
    // starting the previews adds: from 180 to 500 MB with 64 previews is 5 MB each.
    const double rss0 = resident();
    for (int i = 0; i < shape.previews; ++i) Kelm_Client_StartPreview(engine.device, i, i, 0, false);
    runUntil(
        [&] {
          return std::all_of(grid.surfaces.begin(), grid.surfaces.end(),
                             [](plivex::SoftwareSurface* s) { return s->convertedCount() > 0; });
        },
        kSlowMs);
    runFor(kWarmupSeconds);
    // Read before measure, whose collected timings would otherwise count as window memory.
    run.perWindowMb = (resident() - rss0) / shape.previews;
    measure(run.live, 0, shape.previews, seconds);
  }
  // By now the block above has destroyed the engine and its grid, so the baseline runs without
  // them.
  if (firstPlay) run.player = baseline(shape, stream, seconds);

  std::printf("%s: %d x %dx%d H.264 camera scene into %dx%d windows, load %.1f, %u hardware threads\n",
              shape.name, shape.previews, shape.width, shape.height, shape.shownWidth(), shape.shownHeight(),
              loadAverage(), std::thread::hardware_concurrency());
  printMeasured("player fed directly", run.player);
  printMeasured("through the exports", run.live);
  printStages("  through the exports", run.live.timings, kFrameIntervalNs);
  std::printf("  ratio %.3f, besides painting %.3f (target <= 1.10); %.2f MB per open window\n",
              run.live.cpuPerStream / run.player.cpuPerStream,
              run.live.cpuPerStreamBesidesPainting / run.player.cpuPerStreamBesidesPainting, run.perWindowMb);
  return run;
}

}  // namespace livebench
