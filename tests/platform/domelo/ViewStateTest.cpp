// The views of each shape and what gestures do to them, without OpenGL: time
// moves only through advance(), so flings and easing are exact to check.
#include <gtest/gtest.h>

#include <cmath>

#include "domelo/ViewLimits.h"
#include "domelo/ViewState.h"

using namespace domelo;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

ViewState stateFor(int32_t shape, int32_t mount = DOMELO_MOUNT_CEILING) {
  ViewState s;
  Coverage c;
  c.mount = mount;
  s.setCoverage(c);
  s.setOutputSize(kWidth, kHeight);
  s.setShape(shape);
  return s;
}

// Lets time run in display-like steps until nothing moves (or a bound).
void runOut(ViewState& s, double seconds = 5) {
  for (double t = 0; t < seconds && s.moving(); t += 1.0 / 60) s.advance(1.0 / 60);
}

bool within(const View& v, const Coverage& c) {
  View kept = v;
  clampView(kept, c, 0);
  return std::abs(wrapAngle(kept.yaw - v.yaw)) < 1e-6 && std::abs(kept.pitch - v.pitch) < 1e-6 &&
         std::abs(kept.zoom - v.zoom) < 1e-9;
}

TEST(ViewLayoutTest, EveryShapeTilesTheImageWithItsViews) {
  struct Case {
    int32_t shape;
    std::vector<int32_t> kinds;
  };
  const Case cases[] = {
      {DOMELO_SHAPE_BALL, {DOMELO_VIEW_CIRCLE}},
      {DOMELO_SHAPE_BALL_HAT, {DOMELO_VIEW_DOME}},
      {DOMELO_SHAPE_BALL_BOWL, {DOMELO_VIEW_PTZ}},
      {DOMELO_SHAPE_CYLINDER, {DOMELO_VIEW_CYLINDER}},
      {DOMELO_SHAPE_CYLINDERS, {DOMELO_VIEW_CYLINDER, DOMELO_VIEW_CYLINDER}},
      {DOMELO_SHAPE_RECTANGLE, {DOMELO_VIEW_PANORAMA}},
      {DOMELO_SHAPE_RECTANGLE_2R, {DOMELO_VIEW_PANORAMA, DOMELO_VIEW_PANORAMA}},
      {DOMELO_SHAPE_GRID_4R, std::vector<int32_t>(4, DOMELO_VIEW_PTZ)},
      {DOMELO_SHAPE_GRID_1O_5R,
       {DOMELO_VIEW_CIRCLE, DOMELO_VIEW_PTZ, DOMELO_VIEW_PTZ, DOMELO_VIEW_PTZ, DOMELO_VIEW_PTZ,
        DOMELO_VIEW_PTZ}},
      {DOMELO_SHAPE_GRID_1L_2R, {DOMELO_VIEW_PANORAMA, DOMELO_VIEW_PTZ, DOMELO_VIEW_PTZ}},
      {DOMELO_SHAPE_GRID_3R, {DOMELO_VIEW_PTZ, DOMELO_VIEW_PTZ, DOMELO_VIEW_PTZ}},
  };
  for (int32_t mount : {DOMELO_MOUNT_CEILING, DOMELO_MOUNT_WALL, DOMELO_MOUNT_FLOOR}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "shape " << c.shape << " mount " << mount);
      const ViewState s = stateFor(c.shape, mount);
      ASSERT_EQ(s.views().size(), c.kinds.size());
      long area = 0;
      for (size_t i = 0; i < c.kinds.size(); ++i) {
        const View& v = s.views()[i];
        EXPECT_EQ(v.kind, c.kinds[i]);
        EXPECT_GE(v.rect.x, 0);
        EXPECT_GE(v.rect.y, 0);
        EXPECT_LE(v.rect.x + v.rect.width, kWidth);
        EXPECT_LE(v.rect.y + v.rect.height, kHeight);
        EXPECT_TRUE(within(v, s.coverage())) << "view " << i << " starts beyond its limits";
        area += long(v.rect.width) * v.rect.height;
        for (size_t j = 0; j < i; ++j) {
          const ViewRect& a = v.rect;
          const ViewRect& b = s.views()[j].rect;
          const bool apart =
              a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
          EXPECT_TRUE(apart) << "views " << i << " and " << j << " overlap";
        }
      }
      // Only the thin lines between views are left over.
      EXPECT_GT(area, long(kWidth) * kHeight * 97 / 100);
    }
  }
  EXPECT_TRUE(layoutViews(11, Coverage{}, kWidth, kHeight).empty());
  EXPECT_TRUE(layoutViews(-1, Coverage{}, kWidth, kHeight).empty());
}

TEST(ViewLayoutTest, PanoramasCoverWhatTheLensSeesFromTheHorizon) {
  // Ceiling: all round, the top row at the horizon.
  ViewState s = stateFor(DOMELO_SHAPE_RECTANGLE);
  const View& full = s.views()[0];
  EXPECT_NEAR(full.span, 2 * kPi, 1e-9);
  const double scale = panoramaPixelsPerRadian(full);
  EXPECT_NEAR(std::tan(full.pitch) + full.rect.height / 2.0 / scale, 0.0, 1e-6);
  // Floor: the bottom row at the horizon.
  s = stateFor(DOMELO_SHAPE_RECTANGLE, DOMELO_MOUNT_FLOOR);
  EXPECT_NEAR(std::tan(s.views()[0].pitch) - s.views()[0].rect.height / 2.0 / scale, 0.0, 1e-6);
  // Wall: the half the lens sees, centred ahead.
  s = stateFor(DOMELO_SHAPE_RECTANGLE, DOMELO_MOUNT_WALL);
  EXPECT_NEAR(s.views()[0].span, kPi, 1e-9);
  EXPECT_NEAR(s.views()[0].yaw, Coverage::kForward, 1e-9);
  EXPECT_NEAR(s.views()[0].pitch, 0.0, 1e-9);
  // The double panorama: two consecutive halves of the strip.
  s = stateFor(DOMELO_SHAPE_RECTANGLE_2R);
  const View& top = s.views()[0];
  const View& bottom = s.views()[1];
  EXPECT_NEAR(top.span, kPi, 1e-9);
  EXPECT_NEAR(std::abs(wrapAngle(top.yaw - bottom.yaw)), kPi, 1e-9);
  EXPECT_NEAR(wrapAngle(top.yaw - top.span / 2 - (bottom.yaw + bottom.span / 2)), 0.0, 1e-9)
      << "the top row's right edge is the bottom row's left edge";
}

TEST(ViewGestureTest, DraggingAPtzViewTurnsItWithTheFinger) {
  ViewState s = stateFor(DOMELO_SHAPE_BALL_BOWL);
  const View before = s.views()[0];
  const double perPixel = ptzFov(before) / kWidth;
  s.touchDown(600, 300);
  s.touchMove(650, 300);  // right: the scene follows, so the camera turns left (pan up)
  s.touchMove(650, 280);  // up: the camera tilts down
  s.touchUp();
  const View& after = s.views()[0];
  EXPECT_NEAR(wrapAngle(after.yaw - before.yaw), 50 * perPixel, 1e-9);
  EXPECT_NEAR(after.pitch - before.pitch, -20 * perPixel, 1e-9);
  // A move without a touch, or a touch outside every view, does nothing.
  s.touchMove(900, 500);
  EXPECT_NEAR(s.views()[0].yaw, after.yaw, 1e-12);
  ViewState grid = stateFor(DOMELO_SHAPE_GRID_4R);
  const std::vector<View> views = grid.views();
  grid.touchDown(kWidth / 2.0, kHeight / 2.0);  // on the line between the views
  grid.touchMove(kWidth / 2.0 + 100, kHeight / 2.0);
  for (size_t i = 0; i < views.size(); ++i) EXPECT_EQ(grid.views()[i].yaw, views[i].yaw);
  // A touch on one view of a grid moves that view only.
  grid.touchDown(kWidth * 0.75, kHeight * 0.75);
  grid.touchMove(kWidth * 0.75 + 40, kHeight * 0.75);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(grid.views()[i].yaw, views[i].yaw);
  EXPECT_NE(grid.views()[3].yaw, views[3].yaw);
}

TEST(ViewGestureTest, DraggingPanoramasAndSolidsAndTurningTheCircle) {
  ViewState pano = stateFor(DOMELO_SHAPE_RECTANGLE_2R);
  const std::vector<View> rows = pano.views();
  const double scale = panoramaPixelsPerRadian(rows[0]);
  pano.touchDown(100, 100);
  pano.touchMove(300, 100);
  // Both rows turn together, staying half a turn apart.
  EXPECT_NEAR(wrapAngle(pano.views()[0].yaw - rows[0].yaw), 200 / scale, 1e-9);
  EXPECT_NEAR(wrapAngle(pano.views()[1].yaw - rows[1].yaw), 200 / scale, 1e-9);

  ViewState circle = stateFor(DOMELO_SHAPE_BALL);
  const ViewRect r = circle.views()[0].rect;
  // A quarter turn counter-clockwise about the centre: from right of it to above it.
  circle.touchDown(r.centreX() + 100, r.centreY());
  circle.touchMove(r.centreX(), r.centreY() - 100);
  EXPECT_NEAR(circle.views()[0].yaw, kPi / 2, 1e-9);

  ViewState dome = stateFor(DOMELO_SHAPE_BALL_HAT);
  const View d0 = dome.views()[0];
  dome.touchDown(600, 300);
  dome.touchMove(700, 300);
  EXPECT_LT(wrapAngle(dome.views()[0].yaw - d0.yaw), 0) << "the eye goes round against the finger";
}

TEST(ViewGestureTest, DragsStopAtTheRubberBandAndAutoAdjustBringsThemBack) {
  ViewState s = stateFor(DOMELO_SHAPE_BALL_BOWL);
  // Tilt far up on a ceiling camera: beyond what the lens sees.
  s.touchDown(600, 100);
  s.touchMove(600, 700);
  s.touchMove(600, 700 + 5000);
  const View dragged = s.views()[0];
  View strict = dragged;
  clampView(strict, s.coverage(), 0);
  EXPECT_GT(dragged.pitch, strict.pitch + ViewState::kRubberBand / 2)
      << "allowed beyond the limit while held";
  EXPECT_LE(dragged.pitch, strict.pitch + ViewState::kRubberBand + 1e-9) << "but only by the rubber band";
  s.touchUp();
  s.advance(0.5);
  EXPECT_EQ(s.views()[0].pitch, dragged.pitch) << "nothing eases before the gesture's end";
  s.autoAdjust();
  s.advance(ViewState::kSettleTimeConstant);
  const double gap = dragged.pitch - strict.pitch;
  EXPECT_NEAR(s.views()[0].pitch - strict.pitch, gap * std::exp(-1.0), gap * 0.01)
      << "eases by e per time constant";
  runOut(s);
  EXPECT_FALSE(s.moving());
  EXPECT_TRUE(within(s.views()[0], s.coverage()));
}

TEST(ViewGestureTest, AFlingKeepsTurningAndSlowsDown) {
  ViewState s = stateFor(DOMELO_SHAPE_RECTANGLE);
  const double start = s.views()[0].yaw;
  const double scale = panoramaPixelsPerRadian(s.views()[0]);
  // What the program sends on a quick release: a touch-up at the fling's
  // displacement (not a position), the fling, the real touch-up and AutoAdjust.
  s.touchDown(640, 360);
  s.touchUp();
  s.fling(1000, 0);
  s.touchUp();
  s.autoAdjust();
  EXPECT_EQ(s.views()[0].yaw, start) << "the release positions move nothing";
  s.advance(0.05);
  const double early = wrapAngle(s.views()[0].yaw - start);
  EXPECT_NEAR(early, 1000 * 0.05 / scale, 1e-9);
  runOut(s);
  EXPECT_FALSE(s.moving());
  // In all it travels speed x time constant (a small step error aside).
  const double travelled = wrapAngle(s.views()[0].yaw - start) * scale;
  EXPECT_NEAR(travelled, 1000 * ViewState::kFlingTimeConstant, 1000 * ViewState::kFlingTimeConstant * 0.06);

  // A new touch stops a running fling; a wild speed is cut.
  ViewState t = stateFor(DOMELO_SHAPE_RECTANGLE);
  t.touchDown(640, 360);
  t.fling(1e7, 0);
  t.advance(0.01);
  EXPECT_NEAR(wrapAngle(t.views()[0].yaw - start) * scale, ViewState::kMaxFlingSpeed * 0.01, 1e-6);
  t.touchDown(640, 360);
  const double held = t.views()[0].yaw;
  t.advance(0.05);
  EXPECT_EQ(t.views()[0].yaw, held);
  // A fling without a view under the last touch does nothing.
  ViewState u = stateFor(DOMELO_SHAPE_GRID_4R);
  u.touchDown(kWidth / 2.0, kHeight / 2.0);
  u.fling(1000, 1000);
  EXPECT_FALSE(u.moving());
}

TEST(ViewGestureTest, PinchZoomsWithinLimits) {
  ViewState s = stateFor(DOMELO_SHAPE_BALL_BOWL);
  const double fov = ptzFov(s.views()[0]);
  s.touchDown(600, 300);
  s.pinch(1.06);
  EXPECT_NEAR(ptzFov(s.views()[0]), fov / 1.06, 1e-9);
  for (int i = 0; i < 100; ++i) s.pinch(1.06);
  EXPECT_NEAR(ptzFov(s.views()[0]), kPtzNarrowestFov, 1e-9);
  for (int i = 0; i < 100; ++i) s.pinch(0.89);
  EXPECT_NEAR(ptzFov(s.views()[0]), kPtzWidestFov, 1e-9);
  // Zooming out a panorama on a ceiling keeps its top row at the horizon.
  ViewState p = stateFor(DOMELO_SHAPE_RECTANGLE);
  p.touchDown(600, 300);
  p.pinch(2.0);
  p.pinch(0.5);
  const View& v = p.views()[0];
  EXPECT_NEAR(v.zoom, 1.0, 1e-9);
  EXPECT_TRUE(within(v, p.coverage()));
}

TEST(ViewGestureTest, AimingPointsAPtzViewAndKeepsItInTheLens) {
  ViewState s = stateFor(DOMELO_SHAPE_GRID_4R);
  ASSERT_EQ(s.ptzCount(), 4);
  EXPECT_TRUE(s.aim(2, directionOf(radians(30), radians(-50)), radians(40)));
  const View& v = s.views()[2];
  EXPECT_NEAR(v.yaw, radians(30), 1e-9);
  EXPECT_NEAR(v.pitch, radians(-50), 1e-9);
  EXPECT_NEAR(ptzFov(v), radians(40), 1e-9);
  // Straight up is beyond a ceiling lens: the view is kept inside it.
  EXPECT_TRUE(s.aim(0, {0, 0, 1}, radians(40)));
  EXPECT_TRUE(within(s.views()[0], s.coverage()));
  EXPECT_LT(s.views()[0].pitch, 0);
  EXPECT_FALSE(s.aim(4, {1, 0, 0}, radians(40)));
}

TEST(ViewGestureTest, ANewMountStartsAfreshAndANarrowerLensTightensTheLimits) {
  ViewState s = stateFor(DOMELO_SHAPE_BALL_BOWL);
  EXPECT_LT(s.views()[0].pitch, 0);
  Coverage floor;
  floor.mount = DOMELO_MOUNT_FLOOR;
  s.setCoverage(floor);
  EXPECT_GT(s.views()[0].pitch, 0) << "a floor camera's view looks up";
  // A lens of 120 degrees: the view is pulled in towards the axis.
  Coverage narrow = floor;
  narrow.halfFov = radians(60);
  s.setCoverage(narrow);
  EXPECT_TRUE(within(s.views()[0], narrow));
  EXPECT_GT(s.views()[0].pitch, radians(40));
}

}  // namespace
