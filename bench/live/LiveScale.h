// The pieces of the live benchmarks that more than one program runs: the
// devicesim scenes, grids of software surfaces, counting what the player
// ports presented, the player fed directly, the engine with a logged-in
// simulated device, and the whole scale run (the player fed directly against
// the engine's exports, same stream, same run), which bench_live prints and
// the live page's benchmark takes as its baseline.
// GUI thread (the surfaces paint on it).
#pragma once

#include <sys/types.h>

#include <QSize>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "BenchStreams.h"
#include "DeviceSim.h"
#include "plivex/PlivexApi.h"

namespace plivex {
class SoftwareSurface;
}

namespace livebench {

constexpr double kFrameInterval = 0.040;  // 25 fps
constexpr int64_t kFrameIntervalNs = 40000000;
// The first second of every run opens decoders and paints first pictures.
constexpr double kWarmupSeconds = 1.0;
// A bound for logins and first pictures on a busy machine.
constexpr int kSlowMs = 30000;
constexpr int kScreenWidth = 1920, kScreenHeight = 1080;

struct Shape {
  const char* name;
  int previews, columns, width, height;
  // The windows' size; none: the screen cut into columns x columns.
  int windowWidth = 0, windowHeight = 0;
  int shownWidth() const { return windowWidth > 0 ? windowWidth : kScreenWidth / columns; }
  int shownHeight() const { return windowHeight > 0 ? windowHeight : kScreenHeight / columns; }
};
constexpr Shape kScale16{"scale16", 16, 4, 1920, 1080};
constexpr Shape kScale64{"scale64", 64, 8, 704, 576};
// The same streams into windows of the size the program's live page gives
// its video on a 1920x1080 screen (the 64- and 36-window splits, beside the
// device tree and under title bars: box filter factors 3 x 6 and 7 x 8 where
// the screen cut plainly gives 2 x 3 and 4 x 4), so a baseline and the
// program take the same conversion path.
constexpr Shape kCells64{"cells64", 64, 8, 704, 576, 204, 94};
constexpr Shape kCells32{"cells32", 32, 6, 1920, 1080, 273, 133};

// The resident set of this process, or of process `pid`.
double residentMb();
double residentMb(pid_t pid);
// The resident set once the allocator has handed its free memory back, so
// what an earlier run freed does not hide what the next one takes.
double settledResidentMb();
// Runs the event loop (surfaces paint) for a while.
void runFor(double seconds);
bool runUntil(const std::function<bool()>& done, int boundMs);

// A grid of software surfaces of the windows' size.
struct Grid {
  QWidget widget;
  std::vector<plivex::SoftwareSurface*> surfaces;
  Grid(int count, int columns, QSize window = QSize());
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
  double guiCpuMs = 0;         // the GUI thread's CPU time meanwhile
  std::vector<plivex::PresentedTiming> timings;
  std::vector<PLIVEX_FrameStats> atStart;

  // Of the pictures that arrived, the share presented on time: a picture
  // skipped or dropped was never shown, so it counts as late.
  double onTimeShare() const;
  // The GUI thread's CPU per presented picture (converting and painting it,
  // with whatever else the GUI does meanwhile): unlike the wall times it
  // does not grow when other processes hold the cores.
  double guiCpuMsPerPicture() const;
};

// Starts counting on the ports [first, first + count).
void startCounting(int first, int count, Measured& m);
// What the ports presented, skipped and dropped since startCounting.
void collect(int first, int count, Measured& m);
// Measures the process over seconds of the event loop with count streams;
// runLoop runs the event loop for that long (runFor unless given).
void measure(Measured& m, int first, int count, double seconds,
             const std::function<void(double seconds)>& runLoop = {});
void printMeasured(const char* what, const Measured& m);

// The player's ports fed directly with the stream the device serves, paced
// at 25 fps from one thread.
Measured baseline(const Shape& shape, const playerbench::EncodedStream& stream, double seconds);

// The engine on a fresh data root with the simulator's device logged in.
struct Engine {
  QTemporaryDir home;
  int device = 0;
  explicit Engine(const kelmtest::DeviceSim& sim);
  ~Engine();
};

// devicesim with one device of shape.previews channels of the camera scene.
bool startSim(kelmtest::DeviceSim& sim, const Shape& shape);

struct ScaleRun {
  Measured player;  // the player fed directly
  Measured live;    // through the engine's exports into software surfaces
  double perWindowMb = 0;
};
// How the scale run measures the memory per window.
enum class WindowMemory {
  // After the baseline, with the allocator's free memory handed back: what
  // the windows take in a process that has played before (as a page that
  // measures its windows the same way after this run).
  Settled,
  // Before anything else played in the process, nothing trimmed: what a
  // program pays for its windows against itself idle, the first pictures'
  // one-off costs (the decode threads' allocator arenas, the decoders'
  // tables, the conversion pool) included.
  FirstPlay,
};
// The scale run: prints its lines and returns what it measured.
ScaleRun runScale(const Shape& shape, double seconds, WindowMemory memory = WindowMemory::Settled);

}  // namespace livebench
