// Live view through the exports, device to surface, against the player fed
// directly with the same stream in the same run.
//
//   bench_live [seconds] [scale16|scale64|cells64|cells32|first]
//
// scale16: 16 previews of 1080p25 H.264, scale64: 64 previews of 704x576, both
// from one devicesim serving the camera-like scene, into software surfaces of
// their window's size (a 1920x1080 screen cut into 4x4 or 8x8 windows).
// cells64 and cells32 (only when asked): 64 x 704x576 and 32 x 1080p into
// windows of the size of the program's live page cells on that screen (the
// 64- and 36-window splits), the baseline of bench_program_live. Each
// prints the CPU per stream of the engine's road and of the player fed
// directly (ratio; target <= 1.10), the share of frames presented within one
// frame interval of their arrival, and the memory per open window (target
// < 6 MB for 704x576). first: the time from Kelm_Client_StartPreview to the
// window's first picture, and from the key frame's arrival to it (target
// < 300 ms). Ratios are what counts on a loaded machine: the load is printed.
#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "KelmClient.h"
#include "LiveScale.h"
#include "plivex/FrameSlot.h"
#include "plivex/PortRegistry.h"
#include "plivex/SoftwareSurface.h"

using namespace livebench;
using namespace playerbench;

namespace {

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
  if (part.empty() || part == "scale16") runScale(kScale16, seconds);
  if (part.empty() || part == "scale64") runScale(kScale64, seconds);
  if (part == "cells64") runScale(kCells64, seconds);
  if (part == "cells32") runScale(kCells32, seconds);
  return 0;
}
