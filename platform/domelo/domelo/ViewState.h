// The views of one renderer and what gestures do to them: drags turn the view
// under the touch, flings keep it turning and slow down, pinches zoom, and
// views dragged beyond their limits ease back after the gesture.
//
// Not thread-safe: the renderer calls it under its own lock. Time moves only
// through advance(), so tests drive it with made-up time steps.
#pragma once

#include <vector>

#include "domelo/ViewLayout.h"

namespace domelo {

class ViewState {
 public:
  // How far beyond its limits a finger may drag a view (radians).
  static constexpr double kRubberBand = radians(12);
  // A fling slows down by e every this many seconds...
  static constexpr double kFlingTimeConstant = 0.35;
  // ... and stops below this speed (pixels per second).
  static constexpr double kFlingStopSpeed = 5;
  // Faster flings are taken as this fast: a stray mouse jump must not spin the view for seconds.
  static constexpr double kMaxFlingSpeed = 20000;
  // A view beyond its limits comes back by e every this many seconds.
  static constexpr double kSettleTimeConstant = 0.08;
  // Longer steps (a stalled render thread) are taken as this long.
  static constexpr double kMaxStep = 0.1;

  ViewState();

  // New lens coverage. A new mount lays the views out afresh; a new field of
  // view keeps them and only brings them within the new limits.
  void setCoverage(const Coverage& coverage);
  const Coverage& coverage() const { return m_coverage; }
  // A new shape: its views, looking their initial ways.
  void setShape(int32_t shape);
  int32_t shape() const { return m_shape; }
  // A new image size: the views are placed anew, keeping where they look.
  void setOutputSize(int width, int height);

  const std::vector<View>& views() const { return m_views; }

  void touchDown(double x, double y);
  void touchMove(double x, double y);
  void touchUp();
  void fling(double speedX, double speedY);
  void pinch(double factor);
  void autoAdjust();

  // Points the ptzIndex-th PTZ view (counting PTZ views only) along a world
  // direction with a horizontal field of view; false when there is no such view.
  bool aim(int ptzIndex, const Vec3& direction, double fov);
  int ptzCount() const;

  // Moves running flings and settles on by `seconds`.
  void advance(double seconds);
  bool moving() const { return m_flinging || m_settling; }

 private:
  int viewAt(double x, double y) const;
  // Drags view `index` (and the views linked to it) by a pixel offset; the
  // circle turns about its centre, seen from `anchor`.
  void dragBy(int index, double dx, double dy, double anchorX, double anchorY);
  // Brings the views linked to `index` within their limits widened by
  // `margin`, all by the same correction.
  void clampGroup(int index, double margin);
  bool settleStep(double seconds);

  Coverage m_coverage;
  int32_t m_shape = DOMELO_SHAPE_BALL;
  int m_width = 1, m_height = 1;
  std::vector<View> m_views;

  int m_active = -1;  // the view under the last touch, -1 for none
  bool m_down = false;
  double m_lastX = 0, m_lastY = 0;
  bool m_flinging = false;
  double m_speedX = 0, m_speedY = 0;
  bool m_settling = false;
};

}  // namespace domelo
