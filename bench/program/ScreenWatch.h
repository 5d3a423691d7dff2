// What reaches the screen, read from the framebuffer about every millisecond
// on a thread of its own: a lattice of sample points over the screen, the
// live grid's cells found by where pictures change, the times each cell
// changed (a new picture on screen), and the times most of a region changed
// at once (a page or split drawn after a step).
#pragma once

#include <QRect>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "VirtualScreen.h"

namespace programbench {

class ScreenWatch {
 public:
  explicit ScreenWatch(const VirtualScreen& screen);
  ~ScreenWatch();

  // Watches for seconds where pictures change and takes the grid of
  // columns x rows cells over the box they change in; the number of cells
  // that showed moving pictures.
  int findGrid(int columns, int rows, double seconds);
  QRect gridBox() const { return m_box; }

  // Starts and stops recording the cells' picture times.
  void startCounting();
  // Per cell that showed moving pictures: pictures per second, and the
  // share of the gaps between pictures over limitMs.
  struct Pictures {
    int cells = 0;
    double perCellPerSecond = 0;
    double gapsOverLimitShare = 0;
    double longestGapMs = 0;
  };
  Pictures stopCounting(double limitMs);

  // Monotonic ms of the first sample after sinceMs by which at least `share`
  // of the grid's points (tree: of the points left of the grid) had changed
  // within the last few milliseconds; -1 when none came within boundMs.
  double waitForChange(double sinceMs, double share, bool tree, int boundMs);

  // While paused the watch samples nothing and takes no core: a measure of
  // the program's CPU is not shared with it.
  void setPaused(bool paused) { m_paused = paused; }

  static double nowMs();

 private:
  struct Point {
    int x, y;
    int cell = -1;  // -1: outside the grid
    bool tree = false;
    uint32_t last = 0;
    int changes = 0;
    double changedAt = -1e9;
  };
  void run();
  void samplesOnce(double now);

  const VirtualScreen& m_screen;
  std::vector<Point> m_points;
  std::mutex m_mutex;
  QRect m_box;
  int m_cells = 0;
  bool m_counting = false;
  std::vector<std::vector<double>> m_cellTimes;
  struct Change {
    double at;
    double gridShare, treeShare;
  };
  std::vector<Change> m_changes;  // samples where much changed
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_paused{false};
  std::thread m_thread;
};

}  // namespace programbench
