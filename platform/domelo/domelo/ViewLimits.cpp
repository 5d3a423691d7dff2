#include "domelo/ViewLimits.h"

#include <algorithm>
#include <cmath>

namespace domelo {

namespace {

double clampTo(double value, double lo, double hi) { return std::min(std::max(value, lo), hi); }

void clampPanorama(View& view, const Coverage& coverage, double margin) {
  view.zoom = clampTo(view.zoom, 1.0, kMaxPictureZoom);
  // Rows are evenly spaced in the tangent of the elevation, so vertical lines
  // stay straight; the centre row may move while the top and bottom rows stay
  // within what the lens sees.
  const double half = std::max(1, view.rect.height) / 2.0 / panoramaPixelsPerRadian(view);
  const double lowTan = std::tan(coverage.lowestElevation()) + half;
  const double highTan = std::tan(coverage.highestElevation()) - half;
  double lo, hi;
  if (lowTan <= highTan) {
    lo = std::atan(lowTan);
    hi = std::atan(highTan);
  } else {
    // Taller than what the lens sees: keep the horizon's side in view.
    const double pinned = coverage.mount == DOMELO_MOUNT_CEILING ? highTan
                          : coverage.mount == DOMELO_MOUNT_FLOOR ? lowTan
                                                                 : (lowTan + highTan) / 2;
    lo = hi = std::atan(pinned);
  }
  view.pitch = clampTo(view.pitch, lo - margin, hi + margin);
  if (coverage.allRound()) {
    view.yaw = wrapAngle(view.yaw);
  } else {
    const double room = std::max(0.0, coverage.azimuthHalfRange() - view.span / view.zoom / 2);
    view.yaw = clampTo(view.yaw, Coverage::kForward - room - margin, Coverage::kForward + room + margin);
  }
}

void clampPtz(View& view, const Coverage& coverage, double margin) {
  view.zoom = clampTo(view.zoom, kPtzBaseFov / kPtzWidestFov, kPtzBaseFov / kPtzNarrowestFov);
  view.pitch = clampTo(view.pitch, -kPtzMaxTilt, kPtzMaxTilt);
  // The centre of the view stays far enough inside the lens circle that at
  // most the outer quarter of the view lies beyond it.
  const double maxOff = std::max(0.0, coverage.halfFov - ptzVerticalFov(view) / 4) + margin;
  const Vec3 axis = lensFrame(coverage.mount).axis;
  const Vec3 forward = directionOf(view.yaw, view.pitch);
  const double off = std::acos(clampTo(forward.dot(axis), -1.0, 1.0));
  if (off > maxOff) {
    Vec3 side = (forward - axis * forward.dot(axis)).normalized();
    if (side.length() == 0) side = lensFrame(coverage.mount).up;
    const Vec3 kept = axis * std::cos(maxOff) + side * std::sin(maxOff);
    view.yaw = std::atan2(kept.y, kept.x);
    view.pitch = clampTo(std::asin(clampTo(kept.z, -1.0, 1.0)), -kPtzMaxTilt, kPtzMaxTilt);
  }
  view.yaw = wrapAngle(view.yaw);
}

}  // namespace

double wrapAngle(double angle) {
  angle = std::remainder(angle, 2 * kPi);
  return angle <= -kPi ? angle + 2 * kPi : angle;
}

double ptzFov(const View& view) { return kPtzBaseFov / view.zoom; }

double panoramaPixelsPerRadian(const View& view) {
  return view.span > 0 ? std::max(1, view.rect.width) * view.zoom / view.span : 1.0;
}

double ptzVerticalFov(const View& view) {
  const double aspect = double(std::max(1, view.rect.height)) / std::max(1, view.rect.width);
  return 2 * std::atan(std::tan(ptzFov(view) / 2) * aspect);
}

void clampView(View& view, const Coverage& coverage, double margin) {
  switch (view.kind) {
    case DOMELO_VIEW_CIRCLE:
      view.zoom = clampTo(view.zoom, 1.0, kMaxPictureZoom);
      view.yaw = wrapAngle(view.yaw);
      break;
    case DOMELO_VIEW_PANORAMA: clampPanorama(view, coverage, margin); break;
    case DOMELO_VIEW_PTZ: clampPtz(view, coverage, margin); break;
    case DOMELO_VIEW_DOME:
      view.zoom = clampTo(view.zoom, kMinSolidZoom, kMaxSolidZoom);
      view.pitch = clampTo(view.pitch, kDomeLowestEye - margin, kDomeHighestEye);
      view.yaw = wrapAngle(view.yaw);
      break;
    case DOMELO_VIEW_CYLINDER:
      view.zoom = clampTo(view.zoom, kMinSolidZoom, kMaxSolidZoom);
      view.pitch = clampTo(view.pitch, kCylinderLowestEye - margin, kCylinderHighestEye + margin);
      view.yaw = wrapAngle(view.yaw);
      break;
    default: break;
  }
}

namespace {

// How far the eye stands so that a ball of `bound` about its target fits the view.
double eyeDistance(const View& view, double bound) {
  const double aspect = double(std::max(1, view.rect.width)) / std::max(1, view.rect.height);
  const double tightest = std::tan(kEyeFov / 2) * std::min(1.0, aspect);
  return bound * std::sqrt(1 + 1 / (tightest * tightest)) / view.zoom;
}

}  // namespace

ViewUniforms uniformsOf(const View& view, const Coverage& coverage) {
  ViewUniforms u;
  auto set = [](float* to, double a, double b, double c, double d) {
    to[0] = float(a);
    to[1] = float(b);
    to[2] = float(c);
    to[3] = float(d);
  };
  const double eye = std::tan(kEyeFov / 2);
  switch (view.kind) {
    case DOMELO_VIEW_CIRCLE: set(u.first, view.yaw, view.zoom, 0, 0); break;
    case DOMELO_VIEW_PANORAMA:
      set(u.first, view.yaw, panoramaPixelsPerRadian(view), std::tan(view.pitch), 0);
      break;
    case DOMELO_VIEW_PTZ: set(u.first, view.yaw, view.pitch, std::tan(ptzFov(view) / 2), 0); break;
    case DOMELO_VIEW_DOME: set(u.first, view.yaw, view.pitch, eyeDistance(view, kDomeBound), eye); break;
    case DOMELO_VIEW_CYLINDER:
      set(u.first, view.yaw, view.pitch, eyeDistance(view, kCylinderBound), eye);
      // What the lens sees all round is wrapped once round the cylinder, so a
      // wall camera's half turn fills it too; seen from outside, azimuth
      // falls to the right as in the panorama.
      set(u.second, Coverage::kForward, kSolidFrontYaw, coverage.azimuthHalfRange() / kPi, 0);
      {
        // A band of elevations from the horizon's side: all the lens sees
        // would squeeze the walls into a thin ring between floor and ceiling.
        const double lo = coverage.lowestElevation(), hi = coverage.highestElevation();
        const double band = std::min(kCylinderBand, hi - lo);
        const double bottom = coverage.mount == DOMELO_MOUNT_CEILING ? hi - band
                              : coverage.mount == DOMELO_MOUNT_FLOOR ? lo
                                                                     : -band / 2;
        set(u.third, bottom, bottom + band, 0, 0);
      }
      break;
    default: break;
  }
  return u;
}

}  // namespace domelo
