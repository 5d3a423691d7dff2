// Live video through the real program: devicesim and Norvdesk on a data root
// of their own under a virtual X server of the benchmark's own, the live
// page's windows reopened at login, against bench_live's run of the same
// streams through the engine's exports in the same process.
//
//   bench_program_live [seconds] [rounds] [scale64|scale32]
//   bench_program_live short
//
// `short` is 64 x 704x576 only, 5 s per measure and 20 rounds per step: every
// figure of that shape, in step and spread, in a fraction of the full run's
// time (it prints how long it took).
//
// For each shape (64 x 704x576 into the 64-window split, 32 x 1080p25 into
// the 36-window split), with devicesim's channels sending in step (all at the
// same frame times, the worst case) and then with spread phases, it prints:
// the program's CPU per stream against bench_live's (ratio; goal <= 1.05;
// measured with the framebuffer watch paused, which keeps a core busy, and
// again while it reads),
// its resident memory per playing window against the engine's (goal: the
// engine's + 1 MB), the pictures reaching the screen per window per second
// and the share of the gaps between a window's pictures over 60 ms (read
// from the framebuffer; goal <= 0.1 %), the program's own count of the
// pictures its windows showed (the share shown within 60 ms of their arrival,
// goal >= 99.9 %, those replaced before a paint showed them, arrival to
// paint p50/p99, and where the late ones spent their time: the framebuffer
// cannot tell a late picture from one whose sampled points did not change,
// nor a late picture from a watch thread that waited for a core), the GUI
// thread's latency to window
// manager pings (p50/p99/max; goal p99 <= 16 ms), and the time from the
// request to the screen of a page switch away and back, a split change
// 64 -> 16 -> 64 and a device-tree filter keystroke (p50/p95/max of
// `rounds` each; goal p95 <= 16 ms); the latency, gaps and steps again with
// 4 busy processes at nice 0 on the same cores. Run it pinned to the cores
// the program is to have (children inherit them):
//
//   taskset -c 0-7 build/release/bench/program/bench_program_live 10 20
//
// The machine's load average is printed beside every figure. NORV_BENCH_PROGRAM
// names another build of the program to run in place of this build's.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSize>
#include <QThread>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "BenchStats.h"
#include "DeviceSim.h"
#include "LiveScale.h"
#include "ProgramHome.h"
#include "ScreenWatch.h"
#include "VirtualScreen.h"
#include "WmPing.h"
#include "plivex/PresentedTally.h"

using namespace programbench;
using benchsupport::percentile;

namespace {

constexpr int kScreenWidth = 1920, kScreenHeight = 1080;
constexpr int kStartBoundMs = 240000;  // the program's start and its windows' first pictures, loaded
constexpr int kStepBoundMs = 3000;
constexpr double kGapLimitMs = 60;
constexpr int kPingIntervalMs = 10;
constexpr int kBusyProcesses = 4;
// The short run: the fewest rounds the step goals are judged on.
constexpr int kShortSeconds = 5, kShortRounds = 20;
// Function pages: the first live page and the device manager.
constexpr int kLivePage = 2, kOtherPage = 6;
// A step reached the screen when this share of its region changed at once.
constexpr double kPageShare = 0.5, kTreeShare = 0.003;
// Width to height of a live window with its title bar.
constexpr double kLeastAspect = 1.0, kMostAspect = 2.6;

struct Shape {
  const char* name;
  // bench_live's run of the same streams into windows of the program's
  // cells, so both sides convert the same way
  livebench::Shape engine;
  int windows;  // the live page's split
  int columns;
};
const Shape kShapes[] = {
    {"scale64", livebench::kCells64, 64, 8},
    {"scale32", livebench::kCells32, 36, 6},
};

QString load() { return benchsupport::loadAverage(); }

double processCpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(text.substr(close + 2));
  std::string field;
  long long utime = 0, stime = 0;
  // Fields after the name: state is the 3rd of the line; utime and stime the 14th and 15th.
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stoll(field);
    if (i == 15) stime = std::stoll(field);
  }
  return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

void sleepMs(int ms) { QThread::msleep(ulong(ms)); }

// A thread's time on a core and waiting for one (ms), from the scheduler's
// own count (the main thread of a process has the process's id).
struct CoreTime {
  double ranMs = 0, waitedMs = 0;
};
CoreTime coreTimeOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/schedstat");
  long long ran = 0, waited = 0;
  in >> ran >> waited;
  return {double(ran) / 1e6, double(waited) / 1e6};
}

// What the program's GUI thread and the X server ran and waited for a core
// over a stretch of the benchmark.
class CoreWatch {
 public:
  CoreWatch(pid_t gui, pid_t server) : m_gui(gui), m_server(server) { restart(); }
  void restart() {
    m_gui0 = coreTimeOf(m_gui);
    m_server0 = coreTimeOf(m_server);
  }
  void print(const char* what) const {
    const CoreTime gui = coreTimeOf(m_gui), server = coreTimeOf(m_server);
    std::printf(
        "  %s: the GUI thread ran %.0f ms and waited %.0f ms for a core, the X server ran %.0f ms and waited "
        "%.0f ms  [load %s]\n",
        what, gui.ranMs - m_gui0.ranMs, gui.waitedMs - m_gui0.waitedMs, server.ranMs - m_server0.ranMs,
        server.waitedMs - m_server0.waitedMs, qPrintable(benchsupport::loadAverage()));
  }

 private:
  pid_t m_gui, m_server;
  CoreTime m_gui0, m_server0;
};

// Processes that only spin, at nice 0 on the cores this process may use.
class BusyLoad {
 public:
  void start(int count) {
    for (int i = 0; i < count; ++i) {
      const pid_t pid = fork();
      if (pid == 0) {
        volatile unsigned long spin = 0;
        for (;;) spin = spin + 1;
      }
      if (pid > 0) m_pids.push_back(pid);
    }
  }
  void stop() {
    for (pid_t pid : m_pids) kill(pid, SIGKILL);
    for (pid_t pid : m_pids) waitpid(pid, nullptr, 0);
    m_pids.clear();
  }
  ~BusyLoad() { stop(); }

 private:
  std::vector<pid_t> m_pids;
};

// The real program on its data root, with the steps' pipe.
class Program {
 public:
  Program(const ProgramHome& home, const VirtualScreen& screen) : m_home(home), m_screen(screen) {}
  ~Program() { stop(); }

  bool start() {
    m_events = m_home.path() + QStringLiteral("/events.txt");
    m_pictures = m_home.path() + QStringLiteral("/pictures.txt");
    m_pipe = m_home.path() + QStringLiteral("/steps");
    QFile::remove(m_events);
    QFile::remove(m_pipe);
    if (mkfifo(QFile::encodeName(m_pipe).constData(), 0600) != 0) return false;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("NORVDESK_HOME"), m_home.path());
    env.insert(QStringLiteral("DISPLAY"), m_screen.display());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("NORVDESK_TEST_EVENTS"), m_events);
    env.insert(QStringLiteral("NORVDESK_TEST_STEPS"), m_pipe);
    env.insert(QStringLiteral("NORVDESK_TEST_PICTURES"), m_pictures);
    env.insert(QStringLiteral("NORVDESK_TEST_CONFIRM_MESSAGES"), QStringLiteral("1"));
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setStandardOutputFile(m_home.path() + QStringLiteral("/program.out"));
    // Another build of the program to set against this one, when asked.
    const QString program = qEnvironmentVariable("NORV_BENCH_PROGRAM", QStringLiteral(NORV_BENCH_PROGRAM));
    m_process.start(program, {});
    if (!m_process.waitForStarted(10000)) return false;
    // The program opens its end without waiting; ours waits for it.
    const double until = ScreenWatch::nowMs() + kStartBoundMs;
    while (ScreenWatch::nowMs() < until && !running()) {
      if (m_process.state() == QProcess::NotRunning) return false;
      sleepMs(50);
    }
    if (!running()) return false;
    // The program reads the pipe from before it says it runs; a build
    // without the test switches has no reader, and this fails at once.
    const int fd = ::open(QFile::encodeName(m_pipe).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      std::fprintf(stderr, "the program reads no steps (a build without tests?)\n");
      return false;
    }
    m_steps = fdopen(fd, "w");
    return m_steps != nullptr;
  }
  pid_t pid() const { return pid_t(m_process.processId()); }
  // The size most of the program's video windows had at the last count.
  QSize videoSize() const { return m_videoSize; }
  void step(const QString& line) {
    std::fprintf(m_steps, "%s\n", qPrintable(line));
    std::fflush(m_steps);
  }
  // The program's own count of the pictures its windows showed since the
  // step "pictures start"; false when it did not write it within the bound.
  bool pictures(plivex::PresentedCounts& c) {
    QFile::remove(m_pictures);
    step(QStringLiteral("pictures stop"));
    const double until = ScreenWatch::nowMs() + kStepBoundMs;
    QFile file(m_pictures);
    while (!file.open(QIODevice::ReadOnly)) {
      if (ScreenWatch::nowMs() > until) return false;
      sleepMs(20);
    }
    std::map<std::string, double> values;
    for (const QByteArray& line : file.readAll().split('\n')) {
      const QList<QByteArray> parts = line.split(' ');
      if (parts.size() == 2) values[parts[0].toStdString()] = parts[1].toDouble();
    }
    c.seconds = values["seconds"];
    c.windows = int(values["windows"]);
    c.shown = uint64_t(values["shown"]);
    c.onTime = uint64_t(values["on_time"]);
    c.skipped = uint64_t(values["skipped"]);
    c.skippedTogether = uint64_t(values["skipped_together"]);
    c.skippedCaughtUp = uint64_t(values["skipped_caught_up"]);
    c.p50Ms = values["p50_ms"];
    c.p99Ms = values["p99_ms"];
    c.maxMs = values["max_ms"];
    c.gaps = uint64_t(values["gaps"]);
    c.gapsOver = uint64_t(values["gaps_over"]);
    c.longestGapMs = values["longest_gap_ms"];
    c.arrivalGapsOver = uint64_t(values["arrival_gaps_over"]);
    c.longestArrivalGapMs = values["longest_arrival_gap_ms"];
    c.late = uint64_t(values["late"]);
    c.lateWaitMs = values["late_wait_ms"];
    c.lateDecodeMs = values["late_decode_ms"];
    c.lateToPaintMs = values["late_to_paint_ms"];
    m_videoSize = QSize(int(values["video_width"]), int(values["video_height"]));
    return values.count("late_ms") && values["late_ms"] == kGapLimitMs;
  }
  void stop() {
    if (m_steps) std::fclose(m_steps);
    m_steps = nullptr;
    if (m_process.state() == QProcess::NotRunning) return;
    // An ordered shut-down, as a session's end asks for it.
    m_process.terminate();
    if (!m_process.waitForFinished(30000)) m_process.kill();
    m_process.waitForFinished(5000);
  }

 private:
  bool running() const {
    QFile file(m_events);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains(" running");
  }

  const ProgramHome& m_home;
  const VirtualScreen& m_screen;
  QProcess m_process;
  QString m_events, m_pipe, m_pictures;
  FILE* m_steps = nullptr;
  QSize m_videoSize;
};

struct Steps {
  std::vector<double> away, back, split16, split64, key;
};

// One step: the request, then the first sample where its region changed.
double timeStep(Program& program, ScreenWatch& watch, const QString& line, double share, bool tree) {
  const double sent = ScreenWatch::nowMs();
  program.step(line);
  const double shown = watch.waitForChange(sent, share, tree, kStepBoundMs);
  // What the step set off settles before the next one.
  sleepMs(250);
  return shown < 0 ? -1 : shown - sent;
}

Steps runSteps(Program& program, ScreenWatch& watch, const Shape& shape, int rounds) {
  Steps s;
  auto keep = [](std::vector<double>& into, double ms) {
    if (ms >= 0) into.push_back(ms);
  };
  for (int r = 0; r < rounds; ++r) {
    keep(s.away, timeStep(program, watch, QStringLiteral("page %1").arg(kOtherPage), kPageShare, false));
    keep(s.back, timeStep(program, watch, QStringLiteral("page %1").arg(kLivePage), kPageShare, false));
    keep(s.split16, timeStep(program, watch, QStringLiteral("split 16"), kPageShare, false));
    keep(s.split64,
         timeStep(program, watch, QStringLiteral("split %1").arg(shape.windows), kPageShare, false));
    // A letter no device name has empties the tree; the backspace fills it again.
    keep(s.key, timeStep(program, watch, QStringLiteral("key q"), kTreeShare, true));
    keep(s.key, timeStep(program, watch, QStringLiteral("key backspace"), kTreeShare, true));
  }
  return s;
}

void printSteps(const char* when, const Steps& s, int rounds) {
  auto line = [&](const char* what, const std::vector<double>& v, int asked) {
    std::printf(
        "  %-26s %s: p50 %6.1f  p95 %6.1f  max %6.1f ms  (%zu of %d reached the screen; goal p95 <= 16) %s\n",
        what, when, percentile(v, 0.5), percentile(v, 0.95), percentile(v, 1.0), v.size(), asked,
        !v.empty() && percentile(v, 0.95) <= 16 && int(v.size()) == asked ? "met" : "MISSED");
  };
  line("page switch away", s.away, rounds);
  line("page switch back", s.back, rounds);
  line("split to 16", s.split16, rounds);
  line("split back", s.split64, rounds);
  line("filter keystroke", s.key, 2 * rounds);
}

void printPing(const char* when, std::vector<double> v, int unanswered) {
  std::printf(
      "  GUI latency (WM pings) %s: p50 %.2f  p99 %.2f  max %.1f ms over %zu pings, %d unanswered "
      "(goal p99 <= 16) %s  [load %s]\n",
      when, percentile(v, 0.5), percentile(v, 0.99), percentile(v, 1.0), v.size(), unanswered,
      percentile(v, 0.99) <= 16 ? "met" : "MISSED", qPrintable(load()));
}

void printPictures(const char* when, const ScreenWatch::Pictures& p, int playing) {
  std::printf(
      "  on screen %s: %d of %d windows moving, %.1f pictures per window per second, %.3f %% of gaps over "
      "%.0f ms (goal <= 0.1 %%) %s, longest %.0f ms\n",
      when, p.cells, playing, p.perCellPerSecond, 100 * p.gapsOverLimitShare, kGapLimitMs,
      p.gapsOverLimitShare <= 0.001 ? "met" : "MISSED", p.longestGapMs);
}

double share(uint64_t part, uint64_t whole) { return whole ? 100.0 * double(part) / double(whole) : 0.0; }

// The program's own count beside the framebuffer's.
void printShown(const char* when, Program& program) {
  plivex::PresentedCounts c;
  if (!program.pictures(c)) {
    std::printf("  shown in the program %s: no count came\n", when);
    return;
  }
  std::printf(
      "  shown in the program %s: %d windows, %.1f new pictures per window per second, "
      "%.3f %% within %.0f ms of their arrival (goal >= 99.9 %%) %s, "
      "%llu replaced before a paint showed them (%llu by one sent with them, %llu by one decoded right "
      "after them), "
      "arrival to paint p50 %.1f p99 %.1f max %.1f ms; "
      "%.3f %% of the gaps between a window's new pictures over %.0f ms, longest %.0f ms "
      "(between their arrivals %.3f %%, longest %.0f ms)\n",
      when, c.windows, c.perWindowPerSecond(), 100 * c.onTimeShare(), kGapLimitMs,
      c.onTimeShare() >= 0.999 ? "met" : "MISSED", (unsigned long long)c.skipped,
      (unsigned long long)c.skippedTogether, (unsigned long long)c.skippedCaughtUp, c.p50Ms, c.p99Ms, c.maxMs,
      share(c.gapsOver, c.gaps), kGapLimitMs, c.longestGapMs, share(c.arrivalGapsOver, c.gaps),
      c.longestArrivalGapMs);
  if (c.late)
    std::printf(
        "    %llu late pictures (medians): %.1f ms waiting for the decode thread, %.1f ms decoding, %.1f ms "
        "from the decoder to the paint\n",
        (unsigned long long)c.late, c.lateWaitMs, c.lateDecodeMs, c.lateToPaintMs);
}

// The program with the shape's windows playing, devicesim in step or spread.
void runProgram(const Shape& shape, bool spread, double seconds, int rounds,
                const livebench::ScaleRun& engine, double idleMb) {
  kelmtest::DeviceSim sim;
  kelmtest::DeviceSim::Options options;
  options.main =
      std::to_string(shape.engine.width) + "x" + std::to_string(shape.engine.height) + "@25:noaudio:camera";
  // The live page asks for the sub stream in small windows: here it is the
  // same stream, so both sides decode what bench_live decodes.
  options.sub = options.main;
  options.extraArgs = {"--analog", std::to_string(shape.engine.previews)};
  if (spread) options.extraArgs.push_back("--spread-pacing");
  std::string error;
  if (!sim.start(options, &error)) {
    std::fprintf(stderr, "devicesim: %s\n", error.c_str());
    return;
  }
  VirtualScreen screen;
  if (!screen.start(kScreenWidth, kScreenHeight)) return;
  ProgramHome home(sim.devicePort(1), shape.engine.previews, shape.windows);
  Program program(home, screen);
  if (!home.valid() || !program.start()) {
    std::fprintf(stderr, "the program did not start (see %s)\n", qPrintable(home.path()));
    return;
  }
  ScreenWatch watch(screen);
  const int rows = (shape.windows + shape.columns - 1) / shape.columns;
  int moving = 0;
  const double until = ScreenWatch::nowMs() + kStartBoundMs;
  // Every window plays, the box of moving pictures no longer grows, and its
  // cells have a window's shape (rows still starting make them too flat);
  // or the program's own count says every window showed pictures over the
  // last look, which the framebuffer cannot always tell (cells whose sampled
  // points seldom change look still).
  QRect last;
  int showing = 0;
  program.step(QStringLiteral("pictures start"));
  while (ScreenWatch::nowMs() < until) {
    moving = watch.findGrid(shape.columns, rows, 2.0);
    plivex::PresentedCounts shown;
    showing = program.pictures(shown) ? shown.windows : 0;
    program.step(QStringLiteral("pictures start"));
    const QRect box = watch.gridBox();
    const double aspect =
        box.height() > 0 ? double(box.width()) * rows / (double(box.height()) * shape.columns) : 0;
    const bool grid = moving >= shape.engine.previews && aspect > kLeastAspect && aspect < kMostAspect;
    if ((grid || showing >= shape.engine.previews) && box == last) break;
    last = box;
  }
  if (ScreenWatch::nowMs() >= until)
    std::printf(
        "  (not every window played within %d s: the grid below is a guess, the figures cover what "
        "played)\n",
        kStartBoundMs / 1000);
  std::printf(
      "%s through the program, devicesim %s: %d of %d windows playing (%d moving on screen), grid at %d,%d "
      "%dx%d  [load %s]\n",
      shape.name, spread ? "spread" : "in step", showing, shape.engine.previews, moving, watch.gridBox().x(),
      watch.gridBox().y(), watch.gridBox().width(), watch.gridBox().height(), qPrintable(load()));
  const QString picture = QStringLiteral("bench_program_live-%1-%2.png")
                              .arg(QString::fromLatin1(shape.name),
                                   spread ? QStringLiteral("spread") : QStringLiteral("in-step"));
  if (screen.save(picture)) std::printf("  the screen: %s\n", qPrintable(picture));
  const QSize baselineVideo(shape.engine.shownWidth(), shape.engine.shownHeight());
  std::printf("  video windows: %dx%d in the program, %dx%d in bench_live's baseline%s\n",
              program.videoSize().width(), program.videoSize().height(), baselineVideo.width(),
              baselineVideo.height(),
              program.videoSize() == baselineVideo ? "" : " (not the same: the ratio compares other work)");
  if (moving == 0 && showing == 0) return;
  sleepMs(2000);

  // The program's CPU first with nothing of this benchmark on its cores but
  // the simulator, as bench_live measures the engine: the framebuffer watch,
  // which keeps a core busy sampling, paused; the pictures from the
  // program's own count.
  watch.setPaused(true);
  program.step(QStringLiteral("pictures start"));
  const double quietCpu0 = processCpuSeconds(program.pid());
  const double quietWall0 = ScreenWatch::nowMs();
  sleepMs(int(seconds * 1000));
  const double quietCpuPerStream = (processCpuSeconds(program.pid()) - quietCpu0) /
                                   ((ScreenWatch::nowMs() - quietWall0) / 1000) / shape.engine.previews;
  std::printf(
      "  CPU per stream, the framebuffer watch paused: program %.4f, bench_live %.4f of a core: ratio %.3f "
      "(goal <= 1.05) %s  [load %s]\n",
      quietCpuPerStream, engine.live.cpuPerStream, quietCpuPerStream / engine.live.cpuPerStream,
      quietCpuPerStream <= 1.05 * engine.live.cpuPerStream ? "met" : "MISSED", qPrintable(load()));
  printShown("meanwhile", program);
  watch.setPaused(false);

  WmPing ping;
  const bool pinging = ping.connect(screen.display(), program.pid(), 10000);
  const double cpu0 = processCpuSeconds(program.pid());
  const double wall0 = ScreenWatch::nowMs();
  watch.startCounting();
  program.step(QStringLiteral("pictures start"));
  if (pinging) ping.start(kPingIntervalMs);
  sleepMs(int(seconds * 1000));
  const std::vector<double> latencies = pinging ? ping.stop() : std::vector<double>{};
  const ScreenWatch::Pictures pictures = watch.stopCounting(kGapLimitMs);
  const double cpuPerStream = (processCpuSeconds(program.pid()) - cpu0) /
                              ((ScreenWatch::nowMs() - wall0) / 1000) / shape.engine.previews;
  const double perWindowMb = (livebench::residentMb(program.pid()) - idleMb) / shape.engine.previews;
  std::printf(
      "  CPU per stream while the framebuffer is read: program %.4f, bench_live %.4f of a core: ratio %.3f\n",
      cpuPerStream, engine.live.cpuPerStream, cpuPerStream / engine.live.cpuPerStream);
  std::printf("  memory per playing window: program %.2f MB, engine %.2f MB (goal <= engine + 1 MB) %s\n",
              perWindowMb, engine.perWindowMb, perWindowMb <= engine.perWindowMb + 1 ? "met" : "MISSED");
  printPictures("alone", pictures, shape.engine.previews);
  printShown("alone", program);
  if (pinging) printPing("alone", latencies, ping.unanswered());
  CoreWatch cores(program.pid(), screen.pid());
  const Steps quiet = runSteps(program, watch, shape, rounds);
  printSteps("alone", quiet, rounds);
  cores.print("over the steps alone");

  BusyLoad busy;
  busy.start(kBusyProcesses);
  watch.startCounting();
  program.step(QStringLiteral("pictures start"));
  if (pinging) ping.start(kPingIntervalMs);
  sleepMs(int(seconds * 1000));
  const std::vector<double> loadedLatencies = pinging ? ping.stop() : std::vector<double>{};
  printPictures("with 4 busy", watch.stopCounting(kGapLimitMs), shape.engine.previews);
  printShown("with 4 busy", program);
  if (pinging) printPing("with 4 busy", loadedLatencies, ping.unanswered());
  cores.restart();
  printSteps("with 4 busy", runSteps(program, watch, shape, rounds), rounds);
  cores.print("over the steps with 4 busy");
  busy.stop();
  program.stop();
}

// The program's resident memory with the live page shown and nothing playing.
double idleResidentMb(const Shape& shape) {
  VirtualScreen screen;
  if (!screen.start(kScreenWidth, kScreenHeight)) return 0;
  // A port nobody listens on: the recorder stays offline.
  ProgramHome home(1, shape.engine.previews, shape.windows);
  home.setReopenWindows(false);
  Program program(home, screen);
  if (!home.valid() || !program.start()) return 0;
  program.step(QStringLiteral("page %1").arg(kLivePage));
  program.step(QStringLiteral("split %1").arg(shape.windows));
  sleepMs(5000);
  const double mb = livebench::residentMb(program.pid());
  program.stop();
  return mb;
}

}  // namespace

int main(int argc, char** argv) {
  // The baseline's own surfaces draw offscreen; the program gets the X server.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const double started = ScreenWatch::nowMs();
  const bool shortRun = argc > 1 && std::string(argv[1]) == "short";
  const double seconds = shortRun ? kShortSeconds : argc > 1 ? std::max(2, std::atoi(argv[1])) : 10;
  const int rounds = shortRun ? kShortRounds : argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
  const std::string only = shortRun ? "scale64" : argc > 3 ? argv[3] : "";
  std::printf(
      "bench_program_live: %.0f s per measure, %d rounds per step, %d hardware threads here, load %s\n",
      seconds, rounds, QThread::idealThreadCount(), qPrintable(load()));
  for (const Shape& shape : kShapes) {
    if (!only.empty() && only != shape.name) continue;
    // The engine's memory per window measured as the program's is: from a
    // process that has not played yet, untrimmed (the program is measured
    // against itself idle, and nobody trims it from outside).
    const livebench::ScaleRun engine =
        livebench::runScale(shape.engine, seconds, livebench::WindowMemory::FirstPlay);
    const double idle = idleResidentMb(shape);
    std::printf("%s: the program idle on the live page with %d windows: %.1f MB resident\n", shape.name,
                shape.windows, idle);
    runProgram(shape, false, seconds, rounds, engine, idle);
    runProgram(shape, true, seconds, rounds, engine, idle);
  }
  std::printf("bench_program_live took %.0f s  [load %s]\n", (ScreenWatch::nowMs() - started) / 1000,
              qPrintable(load()));
  return 0;
}
