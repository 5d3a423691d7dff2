// The fisheye lens model shared by the renderer (whose shader does the same
// sums on the GPU) and the synthetic fisheye scene: an equidistant lens, whose
// angle from the axis grows linearly with the distance from the circle centre,
// mounted on a ceiling, a wall or a floor.
//
// World coordinates: Z up; a ceiling lens looks along -Z, a floor lens along
// +Z, a wall lens along +Y. Lens-local coordinates: x to the picture's right,
// y to its top, z along the lens axis. Picture pixels: x right, y down.
//
// Plain value types and functions, no state: any thread.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "domelo/Domelo.h"

namespace domelo {

constexpr double kPi = 3.14159265358979323846;
constexpr double degrees(double radians) { return radians * 180.0 / kPi; }
constexpr double radians(double degrees) { return degrees * kPi / 180.0; }
constexpr double kFecUnit = DOMELO_FEC_UNIT;

struct Vec3 {
  double x = 0, y = 0, z = 0;
  Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator*(double s) const { return {x * s, y * s, z * s}; }
  double dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
  Vec3 cross(const Vec3& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
  double length() const { return std::sqrt(dot(*this)); }
  Vec3 normalized() const {
    const double l = length();
    return l > 0 ? *this * (1.0 / l) : Vec3{};
  }
};

// The lens's own axes in world coordinates, by mount. right x up = -axis, so
// the picture is never mirrored.
struct LensFrame {
  Vec3 right, up, axis;
  Vec3 toLocal(const Vec3& world) const { return {world.dot(right), world.dot(up), world.dot(axis)}; }
  Vec3 toWorld(const Vec3& local) const { return right * local.x + up * local.y + axis * local.z; }
};

inline bool validMount(int32_t mount) { return mount >= DOMELO_MOUNT_CEILING && mount <= DOMELO_MOUNT_FLOOR; }

inline LensFrame lensFrame(int32_t mount) {
  switch (mount) {
    case DOMELO_MOUNT_WALL: return {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    case DOMELO_MOUNT_FLOOR: return {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}};
    default: return {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}};
  }
}

// The lens parameters as the device reports them (Domelo_SetFecParams).
struct FecParams {
  int32_t centreX = 0, centreY = 0, radius = 0, fov = 0, rotation = 0;

  static constexpr int32_t kMaxCentreOffset = DOMELO_FEC_UNIT / 2;
  static constexpr int32_t kMinRadius = DOMELO_FEC_UNIT / 32;  // a circle of 1/16 of the width
  static constexpr int32_t kMaxRadius = DOMELO_FEC_UNIT * 2;   // twice the width across
  static constexpr int32_t kMinFov = 90, kMaxFov = 240, kDefaultFov = 180;
  static constexpr int32_t kMaxRotation = 360;

  bool valid() const {
    auto within = [](int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; };
    return within(centreX, -kMaxCentreOffset, kMaxCentreOffset) &&
           within(centreY, -kMaxCentreOffset, kMaxCentreOffset) &&
           (radius == 0 || within(radius, kMinRadius, kMaxRadius)) &&
           (fov == 0 || within(fov, kMinFov, kMaxFov)) && within(rotation, -kMaxRotation, kMaxRotation);
  }
};

// The lens circle in picture pixels.
struct LensCircle {
  double centreX = 0, centreY = 0;  // pixels
  double radius = 1;                // pixels
  double halfFov = kPi / 2;         // radians from the axis at the circle's edge
  double rotation = 0;              // radians, counter-clockwise

  // Lens-local direction to a picture position; false outside the lens's view.
  bool toPixel(const Vec3& local, double& px, double& py) const {
    const double side = std::hypot(local.x, local.y);
    const double off = std::atan2(side, local.z);
    if (off > halfFov) return false;
    const double r = off / halfFov * radius;
    const double turn = (side > 0 ? std::atan2(local.y, local.x) : 0.0) + rotation;
    px = centreX + r * std::cos(turn);
    py = centreY - r * std::sin(turn);
    return true;
  }

  // Picture position to a lens-local unit direction; false outside the circle.
  bool toLocal(double px, double py, Vec3& local) const {
    const double dx = px - centreX, dy = centreY - py;
    const double r = std::hypot(dx, dy);
    if (r > radius) return false;
    const double off = r / radius * halfFov;
    const double turn = (r > 0 ? std::atan2(dy, dx) : 0.0) - rotation;
    local = {std::sin(off) * std::cos(turn), std::sin(off) * std::sin(turn), std::cos(off)};
    return true;
  }
};

inline bool validType(int32_t type) { return type == DOMELO_TYPE_CIRCLE || type == DOMELO_TYPE_FULL_WIDTH; }

// The circle of a lens of `type` with `params` in a width x height picture.
inline LensCircle lensCircle(const FecParams& params, int32_t type, int width, int height) {
  LensCircle c;
  c.centreX = width / 2.0 + params.centreX * width / kFecUnit;
  c.centreY = height / 2.0 + params.centreY * height / kFecUnit;
  if (params.radius > 0)
    c.radius = params.radius * width / kFecUnit;
  else
    c.radius = type == DOMELO_TYPE_FULL_WIDTH ? width / 2.0 : std::min(width, height) / 2.0;
  c.halfFov = radians(params.fov > 0 ? params.fov : FecParams::kDefaultFov) / 2.0;
  c.rotation = radians(params.rotation);
  return c;
}

// A world direction from an azimuth (counter-clockwise from +X, seen from
// above) and an elevation above the horizon, both in radians.
inline Vec3 directionOf(double azimuth, double elevation) {
  return {std::cos(elevation) * std::cos(azimuth), std::cos(elevation) * std::sin(azimuth),
          std::sin(elevation)};
}

}  // namespace domelo
