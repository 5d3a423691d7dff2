// How far each view may turn and zoom, and the values its shader pass needs.
// Plain functions: any thread.
#pragma once

#include "domelo/ViewLayout.h"

namespace domelo {

// A PTZ view at zoom 1 spans this much horizontally.
constexpr double kPtzBaseFov = radians(90);
constexpr double kPtzWidestFov = radians(110);    // wider bends the edges too much to be useful
constexpr double kPtzNarrowestFov = radians(20);  // narrower only magnifies the picture's pixels
// The panorama and circle magnify up to this much.
constexpr double kMaxPictureZoom = 4;
// The 3-D views: the onlooker's vertical field of view, and the radius of a
// ball about the point the eye looks at that holds the solid; at zoom 1 the
// eye stands where that ball just fits the view.
constexpr double kEyeFov = radians(45);
constexpr double kDomeBound = 1.05;      // the unit half sphere about (0, 0, 0.3)
constexpr double kCylinderBound = 1.12;  // the unit cylinder of height 1 about (0, 0, 0.5)
constexpr double kMinSolidZoom = 0.6, kMaxSolidZoom = 2.5;
constexpr double kDomeLowestEye = radians(15), kDomeHighestEye = radians(89);
constexpr double kCylinderLowestEye = radians(-20), kCylinderHighestEye = radians(60);
// The eye starts in front of the picture's bottom edge; the cylinder's side
// facing it there shows the forward azimuth.
constexpr double kSolidFrontYaw = -kPi / 2;
// The cylinder shows this much elevation, from the horizon's side.
constexpr double kCylinderBand = radians(70);
// A PTZ view is kept from turning straight up or down, where pan has no meaning.
constexpr double kPtzMaxTilt = radians(89);

double ptzFov(const View& view);  // horizontal field of view
// Pixels per radian of azimuth across a panorama view (also per unit of the
// elevation's tangent up and down).
double panoramaPixelsPerRadian(const View& view);
double ptzVerticalFov(const View& view);  // from the view's aspect

// Keeps `view` within its limits widened by `margin` (radians; 0 for the
// strict limits). Zoom is always kept strictly.
void clampView(View& view, const Coverage& coverage, double margin);

// The values of one view's shader pass (DewarpProgram), by kind:
//   circle     (turn, zoom, -, -)
//   panorama   (centre azimuth, pixels per radian, tangent of the centre elevation, -)
//   ptz        (pan, tilt, tangent of half the horizontal field of view, -)
//   dome       (eye azimuth, eye elevation, eye distance, tangent of half the eye's vertical field of view)
//   cylinder   as dome; second: (forward azimuth, cylinder angle that shows it, azimuth per
//              cylinder angle, -); third: (lowest and highest elevation, -, -)
struct ViewUniforms {
  float first[4] = {0, 0, 0, 0};
  float second[4] = {0, 0, 0, 0};
  float third[4] = {0, 0, 0, 0};
};
ViewUniforms uniformsOf(const View& view, const Coverage& coverage);

// Angle wrapped into (-pi, pi].
double wrapAngle(double angle);

}  // namespace domelo
