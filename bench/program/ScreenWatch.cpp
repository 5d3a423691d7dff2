#include "ScreenWatch.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <climits>

namespace programbench {

namespace {
constexpr int kStep = 12;  // pixels between sample points
// A point is moving picture when it changed at least this often a second.
constexpr double kMovingPerSecond = 8;
// Only samples where at least this share of a region changed are kept.
constexpr double kKeptShare = 0.002;
// Cells are sampled inside a margin, away from the borders between them.
constexpr double kCellMargin = 0.12;
// A flush of the program's window reaches the server as several requests:
// a region counts as changed at once when its points changed within this
// time (shorter than the pictures of many windows take to add up).
constexpr double kAtOnceMs = 4;
// How often a paused watch looks whether it is to go on.
constexpr int kPausedPollMs = 20;
}  // namespace

double ScreenWatch::nowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

ScreenWatch::ScreenWatch(const VirtualScreen& screen) : m_screen(screen) {
  for (int y = kStep / 2; y < screen.height(); y += kStep)
    for (int x = kStep / 2; x < screen.width(); x += kStep) m_points.push_back({x, y});
  for (Point& p : m_points) p.last = m_screen.pixel(p.x, p.y);
  m_thread = std::thread([this] { run(); });
}

ScreenWatch::~ScreenWatch() {
  m_stop = true;
  m_thread.join();
}

void ScreenWatch::run() {
  while (!m_stop) {
    if (m_paused) {
      poll(nullptr, 0, kPausedPollMs);
      continue;
    }
    samplesOnce(nowMs());
    poll(nullptr, 0, 1);
  }
}

void ScreenWatch::samplesOnce(double now) {
  std::lock_guard lock(m_mutex);
  int gridPoints = 0, gridChanged = 0, treePoints = 0, treeChanged = 0;
  std::vector<bool> cellChanged(size_t(std::max(m_cells, 0)), false);
  for (Point& p : m_points) {
    const uint32_t v = m_screen.pixel(p.x, p.y);
    const bool changed = v != p.last;
    p.last = v;
    if (changed) {
      ++p.changes;
      p.changedAt = now;
    }
    const bool recent = now - p.changedAt <= kAtOnceMs;
    if (p.cell >= 0) {
      ++gridPoints;
      gridChanged += recent;
      if (changed) cellChanged[size_t(p.cell)] = true;
    } else if (p.tree) {
      ++treePoints;
      treeChanged += recent;
    }
  }
  const double gridShare = gridPoints ? double(gridChanged) / gridPoints : 0;
  const double treeShare = treePoints ? double(treeChanged) / treePoints : 0;
  if (gridShare >= kKeptShare || treeShare >= kKeptShare) m_changes.push_back({now, gridShare, treeShare});
  if (!m_counting) return;
  for (size_t c = 0; c < cellChanged.size(); ++c)
    if (cellChanged[c]) m_cellTimes[c].push_back(now);
}

int ScreenWatch::findGrid(int columns, int rows, double seconds) {
  {
    std::lock_guard lock(m_mutex);
    for (Point& p : m_points) p.changes = 0;
  }
  poll(nullptr, 0, int(seconds * 1000));
  std::lock_guard lock(m_mutex);
  int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
  for (const Point& p : m_points) {
    if (p.changes < kMovingPerSecond * seconds) continue;
    left = std::min(left, p.x);
    top = std::min(top, p.y);
    right = std::max(right, p.x);
    bottom = std::max(bottom, p.y);
  }
  if (right < 0) return 0;
  // The outer points lie up to one step inside the picture's edge.
  m_box = QRect(QPoint(left - kStep / 2, top - kStep / 2), QPoint(right + kStep / 2, bottom + kStep / 2));
  m_cells = columns * rows;
  std::vector<int> moving(size_t(m_cells), 0);
  const double cw = double(m_box.width()) / columns, ch = double(m_box.height()) / rows;
  for (Point& p : m_points) {
    p.cell = -1;
    p.tree = p.x < m_box.left() - kStep && p.y >= m_box.top() && p.y <= m_box.bottom();
    if (!m_box.contains(p.x, p.y)) continue;
    const double fx = (p.x - m_box.left()) / cw, fy = (p.y - m_box.top()) / ch;
    const int cx = std::min(columns - 1, int(fx)), cy = std::min(rows - 1, int(fy));
    const double inX = fx - cx, inY = fy - cy;
    if (inX < kCellMargin || inX > 1 - kCellMargin || inY < kCellMargin || inY > 1 - kCellMargin) {
      continue;  // on a border between cells: counts for none
    }
    p.cell = cy * columns + cx;
    if (p.changes >= kMovingPerSecond * seconds) ++moving[size_t(p.cell)];
  }
  m_cellTimes.assign(size_t(m_cells), {});
  return int(std::count_if(moving.begin(), moving.end(), [](int n) { return n > 0; }));
}

void ScreenWatch::startCounting() {
  std::lock_guard lock(m_mutex);
  for (auto& times : m_cellTimes) times.clear();
  m_changes.clear();
  m_counting = true;
}

ScreenWatch::Pictures ScreenWatch::stopCounting(double limitMs) {
  std::lock_guard lock(m_mutex);
  m_counting = false;
  Pictures out;
  long gaps = 0, over = 0;
  double pictures = 0, seconds = 0;
  for (const auto& times : m_cellTimes) {
    if (times.size() < 3) continue;
    ++out.cells;
    pictures += double(times.size() - 1);
    seconds += (times.back() - times.front()) / 1000;
    for (size_t i = 1; i < times.size(); ++i) {
      const double gap = times[i] - times[i - 1];
      ++gaps;
      if (gap > limitMs) ++over;
      out.longestGapMs = std::max(out.longestGapMs, gap);
    }
  }
  out.perCellPerSecond = seconds > 0 ? pictures / seconds : 0;
  out.gapsOverLimitShare = gaps ? double(over) / double(gaps) : 0;
  return out;
}

double ScreenWatch::waitForChange(double sinceMs, double share, bool tree, int boundMs) {
  const double until = nowMs() + boundMs;
  while (nowMs() < until) {
    {
      std::lock_guard lock(m_mutex);
      for (const Change& c : m_changes)
        if (c.at > sinceMs && (tree ? c.treeShare : c.gridShare) >= share) return c.at;
      // Older samples are of no use any more.
      m_changes.erase(std::remove_if(m_changes.begin(), m_changes.end(),
                                     [sinceMs](const Change& c) { return c.at <= sinceMs; }),
                      m_changes.end());
    }
    poll(nullptr, 0, 1);
  }
  return -1;
}

}  // namespace programbench
