// The live page at scale against the engine's own road in the same run.
//
//   bench_liveview [seconds] [page|all] [round trips]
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
// back every shown window has a new picture (target <= 100 ms); the GUI time
// of a split change 64 -> 16 -> 64 on the playing page (target <= 16 ms each).
// Ratios are what counts on a loaded machine: the load is printed, and the
// GUI thread's CPU time stands beside the wall times. "page" runs the live
// page alone (no baseline, no ratios), for a profiler; more round trips
// (2 unless given) give a profiler enough switches and the report a median.
#include <QApplication>
#include <QElapsedTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "BenchStats.h"
#include "CDisplayWidget.h"
#include "CRealPlayWidget.h"
#include "CVideoFrame.h"
#include "Heartbeat.h"
#include "LivePreviewRules.h"
#include "LiveScale.h"
#include "core/facade/CGlobalLogic.h"
#include "core/facade/CoreRunTimeData.h"
#include "core/services/CGlobalData.h"
#include "core/settings/CMainIni.h"
#include "devicetree/CModelManager.h"
#include "plivex/PortRegistry.h"
#include "widgets/EventLoopChoice.h"
#include "widgets/Skin.h"
#include "widgets/WidgetEnvironment.h"
#include "widgets/layouts/CPageStack.h"

using namespace livebench;
using namespace playerbench;

namespace {

constexpr int kWindows = 64;
constexpr int kSplitSmall = 16;
constexpr int kMinSplitTrips = 20;

uint64_t presented(int port) {
  PLIVEX_FrameStats stats{};
  PLIVEX_GetFrameStats(port, &stats);
  return stats.presented;
}

// A page switch, its events handled (the pictures of the page shown painted
// with them): the wall time, and the GUI thread's CPU time, which a loaded
// machine does not stretch, and the part of it spent showing the new page's
// widgets and hiding the old one's (the rest is layout and painting).
struct Switch {
  double wallMs = 0, cpuMs = 0, showCpuMs = 0;
};
Switch switchTo(CPageStack& stack, QWidget* to) {
  QElapsedTimer timer;
  const double cpu0 = benchsupport::threadCpuMs();
  timer.start();
  stack.setCurrentPage(to);
  const double shown = benchsupport::threadCpuMs();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  return {benchsupport::ms(timer), benchsupport::threadCpuMs() - cpu0, shown - cpu0};
}

// Each direction under a name of its own, so a profile of the GUI thread
// tells them apart.
[[gnu::noipa]] Switch switchAway(CPageStack& stack, QWidget* to) { return switchTo(stack, to); }
[[gnu::noipa]] Switch switchBack(CPageStack& stack, QWidget* to) { return switchTo(stack, to); }

// Page 1 -> 2 -> 1: each switch, then how long after leaving for page 1
// every one of its windows has a picture newer than the last it showed.
struct RoundTrip {
  Switch away, back;
  double newPicturesMs = -1;
};
RoundTrip roundTrip(CPageStack& stack, QWidget* first, QWidget* second) {
  RoundTrip trip;
  trip.away = switchAway(stack, second);
  runFor(0.5);
  std::vector<uint64_t> before(kWindows);
  for (int port = 0; port < kWindows; ++port) before[size_t(port)] = presented(port);
  QElapsedTimer back;
  back.start();
  trip.back = switchBack(stack, first);
  if (runUntil(
          [&] {
            for (int port = 0; port < kWindows; ++port)
              if (presented(port) <= before[size_t(port)]) return false;
            return true;
          },
          kSlowMs))
    trip.newPicturesMs = benchsupport::ms(back);
  runFor(0.5);
  return trip;
}

// A split change on the page shown, its events handled: the GUI thread's CPU
// in the call (showing and hiding windows, the grid's new layout), in laying
// the cells out (their new geometry), and in the rest (painting).
struct SplitStep {
  double wallMs = 0, cpuMs = 0, callCpuMs = 0, layoutCpuMs = 0;
};
[[gnu::noipa]] SplitStep splitTo(CRealPlayWidget& page, int windows) {
  QElapsedTimer timer;
  const double cpu0 = benchsupport::threadCpuMs();
  timer.start();
  page.setWindowMode(windows);
  const double called = benchsupport::threadCpuMs();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  const double laid = benchsupport::threadCpuMs();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  const double end = benchsupport::threadCpuMs();
  return {benchsupport::ms(timer), end - cpu0, called - cpu0, laid - called};
}

struct SplitTrip {
  SplitStep down, up;
};

// Pictures the page's surfaces converted on the GUI thread so far: a window
// whose size changed keeps its last picture scaled until one of its new size
// comes from a decode or pool thread.
uint64_t convertedOnGui(const QWidget& page) {
  uint64_t converted = 0;
  for (const auto* frame : page.findChildren<CVideoFrame*>())
    if (const auto* picture = frame->softwarePicture()) converted += picture->convertedHere();
  return converted;
}

// The page's windows that paint their pictures in software.
int softwareSurfaces(const QWidget& page) {
  const auto frames = page.findChildren<CVideoFrame*>();
  return int(std::count_if(frames.begin(), frames.end(),
                           [](const CVideoFrame* frame) { return frame->softwarePicture() != nullptr; }));
}

// The program's skin folder instead of one beside this program.
class ProgramFolder : public WidgetEnvironment {
 public:
  QString applicationFolder() const override { return QStringLiteral(NORV_BENCH_APP_DIR); }
};

// The looks the program gives itself at start: without its style sheet the
// page paints in the plain style, whose tall scroll bars and buttons cost
// what the program never pays.
void dressAsTheProgram() {
  static const ProgramFolder folder;
  WidgetEnvironment::install(&folder);
  loadSkin();
  const QString sheet = skinStyleSheet();
  if (sheet.isEmpty())
    std::printf("  the program's style sheet was not found under %s\n", NORV_BENCH_APP_DIR);
  qApp->setStyleSheet(sheet);
}

// The windows whose newest picture has the size of the scene asked for: the
// page picks the stream, and a smaller one would measure something else.
int windowsShowing(int width, int height) {
  int windows = 0;
  for (int port = 0; port < kWindows; ++port)
    if (auto p = plivex::PortRegistry::instance().port(port)) {
      const plivex::VideoFrame frame = p->slot()->latest();
      if (frame.picture && frame.picture->width == width && frame.picture->height == height) ++windows;
    }
  return windows;
}

struct PageRun {
  Measured live;
  double stallP99Ms = 0;
  double perPlayingMb = 0;
  double perIdleMb = 0;
  int registered = 0;
  RoundTrip firstTrip;            // page 2 shown for the first time
  std::vector<RoundTrip> again;   // then again, as often as asked
  std::vector<SplitTrip> splits;  // 64 -> 16 -> 64, as often as the round trips
  uint64_t splitsConvertedOnGui = 0;
  int surfaces = 0;  // the software surfaces counted
};

PageRun runPage(double seconds, int trips) {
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
    // The pages in the main window's page stack inside a plain window, as the
    // shell keeps them: a switch shows one page and hides the other.
    QWidget window;
    window.resize(kScreenWidth, kScreenHeight);
    auto* windowLayout = new QVBoxLayout(&window);
    windowLayout->setContentsMargins(0, 0, 0, 0);
    auto& stack = *new CPageStack(&window);
    windowLayout->addWidget(&stack);
    auto* first = new CRealPlayWidget(nullptr, 0);
    auto* second = new CRealPlayWidget(nullptr, kWindows);
    stack.addPage(first);
    stack.addPage(second);
    stack.setCurrentPage(first);
    window.show();
    runFor(0.5);

    // Windows registered as the split grows, with nothing playing in them.
    const double idle0 = settledResidentMb();
    const int registered0 = first->displayWidget()->registeredCount();
    first->setWindowMode(kWindows);
    runFor(0.5);
    run.registered = first->displayWidget()->registeredCount();
    run.perIdleMb = (settledResidentMb() - idle0) / std::max(1, run.registered - registered0);

    const double rss0 = settledResidentMb();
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
    run.perPlayingMb = (settledResidentMb() - rss0) / kWindows;
    const int scene = windowsShowing(kScale64.width, kScale64.height);
    if (scene != kWindows)
      std::printf("  only %d of %d windows show the %dx%d scene\n", scene, kWindows, kScale64.width,
                  kScale64.height);

    benchsupport::Heartbeat beats;
    measure(run.live, 0, kWindows, seconds,
            [&beats](double span) { beats = benchsupport::heartbeat(int(span * 1000)); });
    run.stallP99Ms = benchsupport::percentile(beats.late, 0.99);

    run.firstTrip = roundTrip(stack, first, second);
    for (int trip = 1; trip < trips; ++trip) run.again.push_back(roundTrip(stack, first, second));
    const uint64_t converted0 = convertedOnGui(*first);
    for (int trip = 0; trip < std::max(kMinSplitTrips, trips); ++trip) {
      SplitTrip split;
      split.down = splitTo(*first, kSplitSmall);
      runFor(0.2);
      split.up = splitTo(*first, kWindows);
      runFor(0.2);
      run.splits.push_back(split);
    }
    run.splitsConvertedOnGui = convertedOnGui(*first) - converted0;
    run.surfaces = softwareSurfaces(*first);
    first->closeAllVideo(0);
    runFor(0.5);
  }
  CModelManager::UnInstance();
  CGlobalLogic::UnInstance();
  CGlobalData::UnInstance();
  return run;
}

void printTrip(const char* what, const RoundTrip& trip) {
  std::printf(
      "  %s: page 1 -> 2 %.1f ms (%.1f ms of GUI CPU), 2 -> 1 %.1f ms (%.1f ms of GUI CPU) (target <= 16 ms "
      "each); a new picture in every shown window %.0f ms after coming back (target <= 100 ms)\n",
      what, trip.away.wallMs, trip.away.cpuMs, trip.back.wallMs, trip.back.cpuMs, trip.newPicturesMs);
}

// The repeated round trips: each switch's median and worst, wall and CPU.
void printTrips(const std::vector<RoundTrip>& trips) {
  if (trips.empty()) return;
  if (trips.size() == 1) return printTrip("page 2 shown again", trips.front());
  std::vector<double> awayWall, awayCpu, awayShow, awayRest, backWall, backCpu, backShow, backRest, pictures;
  for (const RoundTrip& trip : trips) {
    awayWall.push_back(trip.away.wallMs);
    awayCpu.push_back(trip.away.cpuMs);
    awayShow.push_back(trip.away.showCpuMs);
    awayRest.push_back(trip.away.cpuMs - trip.away.showCpuMs);
    backWall.push_back(trip.back.wallMs);
    backCpu.push_back(trip.back.cpuMs);
    backShow.push_back(trip.back.showCpuMs);
    backRest.push_back(trip.back.cpuMs - trip.back.showCpuMs);
    pictures.push_back(trip.newPicturesMs);
  }
  using benchsupport::percentile;
  std::printf(
      "  page 2 shown again %zu times, median (worst): page 1 -> 2 %.1f (%.1f) ms, %.1f (%.1f) ms of GUI "
      "CPU; "
      "2 -> 1 %.1f (%.1f) ms, %.1f (%.1f) ms of GUI CPU (target <= 16 ms each); a new picture in every shown "
      "window %.0f (%.0f) ms after coming back (target <= 100 ms)\n",
      trips.size(), percentile(awayWall, 0.5), percentile(awayWall, 1.0), percentile(awayCpu, 0.5),
      percentile(awayCpu, 1.0), percentile(backWall, 0.5), percentile(backWall, 1.0),
      percentile(backCpu, 0.5), percentile(backCpu, 1.0), percentile(pictures, 0.5),
      percentile(pictures, 1.0));
  std::printf(
      "  of the GUI CPU, showing and hiding the pages' widgets at the median: 1 -> 2 %.1f ms, 2 -> 1 %.1f "
      "ms; "
      "the rest (layout and painting) 1 -> 2 %.1f ms, 2 -> 1 %.1f ms\n",
      percentile(awayShow, 0.5), percentile(backShow, 0.5), percentile(awayRest, 0.5),
      percentile(backRest, 0.5));
}

void printSplitStep(const char* what, const std::vector<SplitStep>& steps) {
  std::vector<double> wall, cpu, call, layout, rest;
  for (const SplitStep& step : steps) {
    wall.push_back(step.wallMs);
    cpu.push_back(step.cpuMs);
    call.push_back(step.callCpuMs);
    layout.push_back(step.layoutCpuMs);
    rest.push_back(step.cpuMs - step.callCpuMs - step.layoutCpuMs);
  }
  using benchsupport::percentile;
  std::printf(
      "  split %s, median (worst): %.1f (%.1f) ms, %.1f (%.1f) ms of GUI CPU (target <= 16 ms); of it the "
      "call (show, hide, new grid) %.1f ms, laying the cells out %.1f ms, the rest (painting) %.1f ms\n",
      what, percentile(wall, 0.5), percentile(wall, 1.0), percentile(cpu, 0.5), percentile(cpu, 1.0),
      percentile(call, 0.5), percentile(layout, 0.5), percentile(rest, 0.5));
}

// The split changes of the playing page, each direction apart.
void printSplits(const std::vector<SplitTrip>& trips, uint64_t convertedOnGui, int surfaces) {
  if (trips.empty()) return;
  std::vector<SplitStep> down, up;
  for (const SplitTrip& trip : trips) {
    down.push_back(trip.down);
    up.push_back(trip.up);
  }
  std::printf("  split changes 64 -> %d -> 64, %zu each:\n", kSplitSmall, trips.size());
  printSplitStep("64 -> 16", down);
  printSplitStep("16 -> 64", up);
  std::printf(
      "  pictures converted on the GUI thread during the split changes: %llu in %d surfaces (target 0)\n",
      static_cast<unsigned long long>(convertedOnGui), surfaces);
}

}  // namespace

int main(int argc, char** argv) {
  EventLoopChoice::beforeApplication();  // the program's event loop
  QApplication app(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each result as soon as it is measured
  const double seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 6;
  const bool pageOnly = argc > 2 && std::strcmp(argv[2], "page") == 0;
  const int trips = argc > 3 ? std::max(2, std::atoi(argv[3])) : 2;
  const ScaleRun base = pageOnly ? ScaleRun{} : runScale(kScale64, seconds);
  dressAsTheProgram();
  const PageRun page = runPage(seconds, trips);

  std::printf(
      "live page: 64 x 704x576 H.264 camera scene in a page at split 64 on a %dx%d screen, load %.1f\n",
      kScreenWidth, kScreenHeight, loadAverage());
  printMeasured("through the live page", page.live);
  printStages("  through the live page", page.live.timings, kFrameIntervalNs);
  // Without the baseline there is nothing to divide by.
  if (!pageOnly)
    std::printf(
        "  CPU per stream %.3f x bench_live scale64 (target <= 1.10); GUI thread CPU per picture %.3f x "
        "bench_live scale64\n",
        page.live.cpuPerStream / std::max(1e-9, base.live.cpuPerStream),
        page.live.guiCpuMsPerPicture() / std::max(1e-9, base.live.guiCpuMsPerPicture()));
  std::printf("  %.2f%% of pictures within 40 ms of arrival (target >= 99.5%%)\n",
              100.0 * page.live.onTimeShare());
  std::printf("  GUI stalls: 99th percentile %.1f ms (target <= 16 ms)\n", page.stallP99Ms);
  std::printf("  %.2f MB per playing window", page.perPlayingMb);
  if (!pageOnly) std::printf(" against %.2f MB through the exports (target <= +1 MB)", base.perWindowMb);
  std::printf("; %.3f MB per idle registered window, %d registered (target < 0.2 MB)\n", page.perIdleMb,
              page.registered);
  printTrip("page 2 shown the first time", page.firstTrip);
  printTrips(page.again);
  printSplits(page.splits, page.splitsConvertedOnGui, page.surfaces);
  return 0;
}
