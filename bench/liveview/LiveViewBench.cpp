// The live page at scale against the engine's own road in the same run.
//
//   bench_liveview [seconds]
//
// First bench_live's scale64 run (64 previews of devicesim's 704x576 camera
// scene through the exports into plain software surfaces) as the baseline,
// then a live page of the program (facade, page, grid, cells, surfaces) on a
// 1920x1080 screen showing the same 64 channels, opened by drag. It prints:
// CPU per stream against the baseline (target <= 1.10); the share of
// pictures presented within 40 ms of their arrival (target >= 99.5 %); the
// 99th percentile of the GUI thread's stalls (target <= 16 ms); memory per
// playing window against the baseline (target <= baseline + 1 MB) and per
// idle registered window (target < 0.2 MB); the GUI time of switching to a
// second live page and back (target <= 16 ms each) and how long after coming
// back every shown window has a new picture (target <= 100 ms).
// Ratios are what counts on a loaded machine: the load is printed.
#include <QApplication>
#include <QElapsedTimer>
#include <QStackedWidget>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <thread>

#include "CDisplayWidget.h"
#include "CRealPlayWidget.h"
#include "LivePreviewRules.h"
#include "LiveScale.h"
#include "core/facade/CGlobalLogic.h"
#include "core/facade/CoreRunTimeData.h"
#include "core/services/CGlobalData.h"
#include "core/settings/CMainIni.h"
#include "devicetree/CModelManager.h"

using namespace livebench;
using namespace playerbench;

namespace {

constexpr int kWindows = 64;
constexpr double kStallTickMs = 2.0;

// The GUI thread's stalls: how late each tick of a short timer came.
class StallWatch : public QObject {
 public:
  StallWatch() {
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(int(kStallTickMs));
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
      const int64_t now = m_clock.nsecsElapsed();
      m_lateNs.push_back(std::max<int64_t>(0, now - m_lastNs - int64_t(kStallTickMs * 1e6)));
      m_lastNs = now;
    });
  }
  void start() {
    m_lateNs.clear();
    m_clock.start();
    m_lastNs = 0;
    m_timer.start();
  }
  void stop() { m_timer.stop(); }
  double percentileMs(double p) const { return playerbench::percentileMs(m_lateNs, p); }

 private:
  QTimer m_timer;
  QElapsedTimer m_clock;
  int64_t m_lastNs = 0;
  std::vector<int64_t> m_lateNs;
};

uint64_t presented(int port) {
  PLIVEX_FrameStats stats{};
  PLIVEX_GetFrameStats(port, &stats);
  return stats.presented;
}

// Milliseconds of GUI time a page switch takes, its events handled.
double switchMs(QStackedWidget& stack, QWidget* to) {
  QElapsedTimer timer;
  timer.start();
  stack.setCurrentWidget(to);
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  return double(timer.nsecsElapsed()) / 1e6;
}

struct PageRun {
  Measured live;
  double stallP99Ms = 0;
  double perPlayingMb = 0;
  double perIdleMb = 0;
  double awayMs = 0, backMs = 0, newPicturesMs = -1;
};

PageRun runPage(double seconds) {
  PageRun run;
  kelmtest::DeviceSim sim;
  if (!startSim(sim, kScale64)) return run;

  QTemporaryDir home;
  qputenv("NORVDESK_HOME", home.path().toUtf8());
  CMainIni::setAppDir(home.path());
  CMainIni::setAutoRealPlay(false);  // the bench opens what plays
  CoreRunTimeData runTime;
  FacadeServices services;
  services.runTime = &runTime;
  services.dataRoot = home.path();
  CGlobalLogic::installServices(services);
  CGlobalLogic* logic = CGlobalLogic::Instance();
  CModelManager::Instance();
  logic->userLogin(QStringLiteral("admin"), QString(), 0);
  bool online = false;
  QObject::connect(logic, &CGlobalLogic::deviceConnected, logic, [&online](int) { online = true; });
  const int group = logic->addGroup(QStringLiteral("Bench"));
  runUntil([&] { return group > 0; }, kSlowMs);
  const int device =
      logic->addDevice(group, 0, QStringLiteral("127.0.0.1"), sim.devicePort(1), QString(),
                       QStringLiteral("admin"), QString(), QStringLiteral("bench"), 0, 0, 0, false);
  if (device <= 0 || !runUntil([&] { return online; }, kSlowMs)) {
    std::fprintf(stderr, "the simulated device did not log in\n");
    return run;
  }

  {
    QStackedWidget stack;
    stack.resize(kScreenWidth, kScreenHeight);
    auto* first = new CRealPlayWidget(nullptr, 0);
    auto* second = new CRealPlayWidget(nullptr, kWindows);
    stack.addWidget(first);
    stack.addWidget(second);
    stack.setCurrentWidget(first);
    stack.show();
    runFor(0.5);

    // Windows registered as the split grows, with nothing playing in them.
    const double idle0 = residentMb();
    const int registered0 = first->displayWidget()->registeredCount();
    first->setWindowMode(kWindows);
    runFor(0.5);
    run.perIdleMb = (residentMb() - idle0) / std::max(1, kWindows - registered0);

    const double rss0 = residentMb();
    for (int channel = 0; channel < kWindows; ++channel) first->onOpenVideoByDrag(device, channel, channel);
    const auto playing = [] {
      int windows = 0;
      for (int port = 0; port < kWindows; ++port) windows += presented(port) > 0 ? 1 : 0;
      return windows;
    };
    if (!runUntil([&] { return playing() == kWindows; }, kSlowMs))
      std::printf("  only %d of %d windows play (%.0f MB resident; the page refuses opens above %d MB)\n",
                  playing(), kWindows, residentMb(), LivePreview::kRefuseAboveMb);
    runFor(kWarmupSeconds);
    run.perPlayingMb = (residentMb() - rss0) / kWindows;

    StallWatch stalls;
    stalls.start();
    measure(run.live, 0, kWindows, seconds);
    stalls.stop();
    run.stallP99Ms = stalls.percentileMs(0.99);

    // Page 1 -> 2 -> 1: the GUI time of each switch, then how long until every
    // shown window of page 1 has a picture newer than its last.
    run.awayMs = switchMs(stack, second);
    runFor(0.5);
    std::vector<uint64_t> before(kWindows);
    for (int port = 0; port < kWindows; ++port) before[size_t(port)] = presented(port);
    QElapsedTimer back;
    back.start();
    run.backMs = switchMs(stack, first);
    if (runUntil(
            [&] {
              for (int port = 0; port < kWindows; ++port)
                if (presented(port) <= before[size_t(port)]) return false;
              return true;
            },
            kSlowMs))
      run.newPicturesMs = double(back.nsecsElapsed()) / 1e6;
    first->closeAllVideo(0);
    runFor(0.5);
  }
  CModelManager::UnInstance();
  CGlobalLogic::UnInstance();
  CGlobalData::UnInstance();
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each result as soon as it is measured
  const double seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 6;
  const ScaleRun base = runScale(kScale64, seconds);
  const PageRun page = runPage(seconds);

  std::printf(
      "live page: 64 x 704x576 H.264 camera scene in a page at split 64 on a %dx%d screen, load %.1f\n",
      kScreenWidth, kScreenHeight, loadAverage());
  printMeasured("through the live page", page.live);
  printStages("  through the live page", page.live.timings, kFrameIntervalNs);
  std::printf("  CPU per stream %.3f x bench_live scale64 (target <= 1.10)\n",
              page.live.cpuPerStream / std::max(1e-9, base.live.cpuPerStream));
  std::printf("  %.2f%% of pictures within 40 ms of arrival (target >= 99.5%%)\n",
              100.0 * page.live.onTimeShare());
  std::printf("  GUI stalls: 99th percentile %.1f ms (target <= 16 ms)\n", page.stallP99Ms);
  std::printf(
      "  %.2f MB per playing window against %.2f MB through the exports (target <= +1 MB); "
      "%.3f MB per idle registered window (target < 0.2 MB)\n",
      page.perPlayingMb, base.perWindowMb, page.perIdleMb);
  std::printf(
      "  page 1 -> 2: %.1f ms, 2 -> 1: %.1f ms of GUI time (target <= 16 ms each); "
      "a new picture in every shown window %.0f ms after coming back (target <= 100 ms)\n",
      page.awayMs, page.backMs, page.newPicturesMs);
  return 0;
}
