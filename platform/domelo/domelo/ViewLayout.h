// What each view shape is made of: the views, where they lie in the drawn
// image and which way they look at first. Plain functions: any thread.
#pragma once

#include <cstdint>
#include <vector>

#include "domelo/LensGeometry.h"

namespace domelo {

struct ViewRect {
  int x = 0, y = 0, width = 0, height = 0;  // pixels of the drawn image, top-left origin
  bool contains(double px, double py) const {
    return px >= x && py >= y && px < x + width && py < y + height;
  }
  double centreX() const { return x + width / 2.0; }
  double centreY() const { return y + height / 2.0; }
};

// One view. Angles in radians; their meaning depends on the kind:
//   circle     yaw: turn of the circle (counter-clockwise); zoom: magnification
//   panorama   yaw: azimuth at the centre; pitch: elevation of the centre row;
//              span: azimuth across the view at zoom 1
//   ptz        yaw: pan (azimuth); pitch: tilt (elevation); zoom: kPtzBaseFov / field of view
//   dome and cylinder: yaw and pitch place the onlooker's eye; zoom brings it closer
struct View {
  int32_t kind = DOMELO_VIEW_CIRCLE;
  ViewRect rect;
  double yaw = 0, pitch = 0, zoom = 1;
  double span = 0;
  int link = 0;  // views with the same non-zero link turn and zoom together
};

// What the lens sees, by mount: the limits of every view.
struct Coverage {
  int32_t mount = DOMELO_MOUNT_CEILING;
  double halfFov = kPi / 2;

  // The azimuth the shapes face first: the top of the picture on a ceiling,
  // straight ahead on a wall.
  static constexpr double kForward = kPi / 2;
  // Elevations closer to straight up or down than this are not shown in a
  // panorama: the rows there would stretch without end.
  static constexpr double kMaxElevation = radians(80);

  // Elevations the lens sees at the forward azimuth, within kMaxElevation.
  double lowestElevation() const;
  double highestElevation() const;
  // Half the azimuth range the lens sees around kForward: pi where it sees all round.
  double azimuthHalfRange() const;
  bool allRound() const { return mount != DOMELO_MOUNT_WALL; }
};

// The views of `shape` laid out over a width x height image, looking their
// initial ways. An unknown shape gives no views.
std::vector<View> layoutViews(int32_t shape, const Coverage& coverage, int width, int height);

// Places existing views of `shape` over a new image size, keeping where they look.
void relayoutViews(std::vector<View>& views, int32_t shape, int width, int height);

bool validShape(int32_t shape);

}  // namespace domelo
