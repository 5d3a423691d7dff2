/*
 * Turns a shape into views in steps: a table of cells in fractions of the image, each cell rounded
 * to pixels, then a first direction by kind, cut to the limits of what the lens sees. A later
 * change of image size goes through the same table, matching views to cells by index. Nothing is
 * kept between calls.
 */
#include "domelo/ViewLayout.h"

#include <array>
#include <cmath>

#include "domelo/ViewLimits.h"

namespace domelo {

namespace {

// A view's place as fractions of the image.
struct Cell {
  int32_t kind;
  double x0, y0, x1, y1;
};

constexpr double kThird = 1.0 / 3.0, kTwoThirds = 2.0 / 3.0;

// The order here is the order of the views, and the order in which views of one kind are spread
// over the directions.
std::vector<Cell> cellsOf(int32_t shape) {
  switch (shape) {
    case DOMELO_SHAPE_BALL: return {{DOMELO_VIEW_CIRCLE, 0, 0, 1, 1}};
    case DOMELO_SHAPE_BALL_HAT: return {{DOMELO_VIEW_DOME, 0, 0, 1, 1}};
    case DOMELO_SHAPE_BALL_BOWL: return {{DOMELO_VIEW_PTZ, 0, 0, 1, 1}};
    case DOMELO_SHAPE_CYLINDER: return {{DOMELO_VIEW_CYLINDER, 0, 0, 1, 1}};
    case DOMELO_SHAPE_CYLINDERS:
      return {{DOMELO_VIEW_CYLINDER, 0, 0, 1, 0.5}, {DOMELO_VIEW_CYLINDER, 0, 0.5, 1, 1}};
    case DOMELO_SHAPE_RECTANGLE: return {{DOMELO_VIEW_PANORAMA, 0, 0, 1, 1}};
    case DOMELO_SHAPE_RECTANGLE_2R:
      return {{DOMELO_VIEW_PANORAMA, 0, 0, 1, 0.5}, {DOMELO_VIEW_PANORAMA, 0, 0.5, 1, 1}};
    case DOMELO_SHAPE_GRID_4R:
      return {{DOMELO_VIEW_PTZ, 0, 0, 0.5, 0.5},
              {DOMELO_VIEW_PTZ, 0.5, 0, 1, 0.5},
              {DOMELO_VIEW_PTZ, 0, 0.5, 0.5, 1},
              {DOMELO_VIEW_PTZ, 0.5, 0.5, 1, 1}};
    case DOMELO_SHAPE_GRID_1O_5R:
      return {{DOMELO_VIEW_CIRCLE, 0, 0, kTwoThirds, kTwoThirds},
              {DOMELO_VIEW_PTZ, kTwoThirds, 0, 1, kThird},
              {DOMELO_VIEW_PTZ, kTwoThirds, kThird, 1, kTwoThirds},
              {DOMELO_VIEW_PTZ, 0, kTwoThirds, kThird, 1},
              {DOMELO_VIEW_PTZ, kThird, kTwoThirds, kTwoThirds, 1},
              {DOMELO_VIEW_PTZ, kTwoThirds, kTwoThirds, 1, 1}};
    case DOMELO_SHAPE_GRID_1L_2R:
      return {{DOMELO_VIEW_PANORAMA, 0, 0, 1, 0.5},
              {DOMELO_VIEW_PTZ, 0, 0.5, 0.5, 1},
              {DOMELO_VIEW_PTZ, 0.5, 0.5, 1, 1}};
    case DOMELO_SHAPE_GRID_3R:
      return {{DOMELO_VIEW_PTZ, 0, 0, kTwoThirds, 1},
              {DOMELO_VIEW_PTZ, kTwoThirds, 0, 1, 0.5},
              {DOMELO_VIEW_PTZ, kTwoThirds, 0.5, 1, 1}};
    default: return {};
  }
}

// Views are kept apart by a thin dark line, where the image is large enough.
constexpr int kGap = 2;
constexpr int kMinSizeForGaps = 64;

// Edges are rounded, not sizes, so two cells that share a fraction meet at the same pixel. At
// width 1000 an edge at two thirds falls on 667: the left view ends before 666, the right one
// starts at 668, and pixels 666 and 667 stay free. Edges on the image border get no gap.
ViewRect rectOf(const Cell& cell, int width, int height) {
  int x0 = int(std::lround(cell.x0 * width)), x1 = int(std::lround(cell.x1 * width));
  int y0 = int(std::lround(cell.y0 * height)), y1 = int(std::lround(cell.y1 * height));
  if (width >= kMinSizeForGaps) {
    if (cell.x0 > 0) x0 += kGap / 2;
    if (cell.x1 < 1) x1 -= kGap / 2;
  }
  if (height >= kMinSizeForGaps) {
    if (cell.y0 > 0) y0 += kGap / 2;
    if (cell.y1 < 1) y1 -= kGap / 2;
  }
  return {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
}

// Initial PTZ tilt: looking down at the room from a ceiling, up from a floor.
constexpr double kPtzInitialTilt = radians(40);
// How high the eye of the 3-D views stands at first.
constexpr double kDomeInitialEye = radians(50);
constexpr double kCylinderInitialEye = radians(25);
// PTZ views of a wall mount start spread over this share of what the lens sees.
constexpr double kWallPtzSpread = 0.6;

// `index` and `count` run over the views of the same kind, so the five PTZ views beside a circle
// count 0 to 4 of 5.
void initialDirection(View& view, int index, int count, const Coverage& coverage) {
  switch (view.kind) {
    case DOMELO_VIEW_PANORAMA: {
      const double strip = 2 * coverage.azimuthHalfRange();
      // Azimuth falls to the right, so the first row takes the larger angles. Two rows seeing all
      // round have a span of pi each and centres at pi and 0.
      view.span = count == 1 ? strip : strip / count;
      // The rows are consecutive parts of one strip, left to right.
      view.yaw = Coverage::kForward + strip / 2 - view.span * (index + 0.5);
      // Linked rows turn together, which keeps them consecutive parts of the strip when one is
      // dragged.
      view.link = count > 1 ? 1 : 0;
      // Start at the horizon: the top row for a ceiling, the bottom for a floor.
      view.pitch = coverage.mount == DOMELO_MOUNT_CEILING ? coverage.highestElevation()
                   : coverage.mount == DOMELO_MOUNT_FLOOR ? coverage.lowestElevation()
                                                          : 0.0;
      break;
    }
    case DOMELO_VIEW_PTZ:
      // Four views all round start a quarter turn apart. On a wall with a half range of 90
      // degrees, four views stand 40.5, 13.5, -13.5 and -40.5 degrees from forward; a single view
      // looks straight ahead.
      if (coverage.allRound())
        view.yaw = Coverage::kForward + 2 * kPi * index / count;
      else
        view.yaw = Coverage::kForward +
                   coverage.azimuthHalfRange() * kWallPtzSpread * (1.0 - (2.0 * index + 1.0) / count);
      view.pitch = coverage.mount == DOMELO_MOUNT_CEILING ? -kPtzInitialTilt
                   : coverage.mount == DOMELO_MOUNT_FLOOR ? kPtzInitialTilt
                                                          : 0.0;
      break;
    case DOMELO_VIEW_DOME:
      view.yaw = kSolidFrontYaw;
      view.pitch = kDomeInitialEye;
      break;
    case DOMELO_VIEW_CYLINDER:
      // Two cylinders start half a turn apart, so together they show opposite sides.
      view.yaw = wrapAngle(kSolidFrontYaw + 2 * kPi * index / count);
      view.pitch = kCylinderInitialEye;
      view.link = count > 1 ? 1 : 0;
      break;
    default: break;
  }
}

}  // namespace

// With a half field of view of 90 degrees, a ceiling gives -80 to 0 degrees, a floor 0 to 80 and a
// wall -80 to 80.
double Coverage::lowestElevation() const {
  double lowest = mount == DOMELO_MOUNT_CEILING ? -kPi / 2
                  : mount == DOMELO_MOUNT_FLOOR ? kPi / 2 - halfFov
                                                : -halfFov;
  return std::max(lowest, -kMaxElevation);
}

double Coverage::highestElevation() const {
  double highest = mount == DOMELO_MOUNT_CEILING ? halfFov - kPi / 2
                   : mount == DOMELO_MOUNT_FLOOR ? kPi / 2
                                                 : halfFov;
  return std::min(highest, kMaxElevation);
}

double Coverage::azimuthHalfRange() const { return allRound() ? kPi : std::min(halfFov, kPi); }

bool validShape(int32_t shape) { return shape >= DOMELO_SHAPE_BALL && shape <= DOMELO_SHAPE_GRID_3R; }

std::vector<View> layoutViews(int32_t shape, const Coverage& coverage, int width, int height) {
  const std::vector<Cell> cells = cellsOf(shape);
  // The kind is used directly as an index, so every kind in the table must lie within 0 to 4.
  std::array<int, 5> countOfKind{};
  for (const Cell& c : cells) ++countOfKind[size_t(c.kind)];
  std::array<int, 5> seen{};
  std::vector<View> views;
  for (const Cell& c : cells) {
    View v;
    v.kind = c.kind;
    v.rect = rectOf(c, width, height);
    initialDirection(v, seen[size_t(c.kind)]++, countOfKind[size_t(c.kind)], coverage);
    // Needs the rectangle set first: the limits of panorama and PTZ views depend on its size.
    clampView(v, coverage, 0);
    views.push_back(v);
  }
  return views;
}

void relayoutViews(std::vector<View>& views, int32_t shape, int width, int height) {
  const std::vector<Cell> cells = cellsOf(shape);
  // Only the number of views is compared, so the caller must pass the shape these views were laid
  // out for.
  if (cells.size() != views.size()) return;
  for (size_t i = 0; i < cells.size(); ++i) views[i].rect = rectOf(cells[i], width, height);
}

}  // namespace domelo
