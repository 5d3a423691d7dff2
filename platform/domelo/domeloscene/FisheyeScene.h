// A synthetic fisheye picture: a room with straight lines (grids on the
// floor, walls and ceiling, and coloured marker lines whose place is known),
// seen through an equidistant fisheye lens whose parameters are known. Made
// for the renderer's tests (dewarping must straighten the lines) and for the
// simulated fisheye camera. No OpenGL, no Qt.
//
// World coordinates are metres with the camera at the origin, Z up
// (LensGeometry.h). Plain functions and value types: any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "domelo/LensGeometry.h"
#include "domelo/YuvPicture.h"

namespace domelo {

struct Rgb {
  double r = 0, g = 0, b = 0;  // 0..1
};

// The camera: picture size, lens type and parameters (as the device reports
// them, Domelo_SetFecParams) and mount.
struct FisheyeCamera {
  int width = 1024, height = 1024;
  int32_t type = DOMELO_TYPE_CIRCLE;
  int32_t mount = DOMELO_MOUNT_CEILING;
  FecParams lens;

  LensCircle circle() const { return lensCircle(lens, type, width, height); }
};

class RoomScene {
 public:
  // A marker: a straight coloured stripe on a wall between two points.
  struct Marker {
    std::string name;
    Vec3 from, to;
    Rgb colour;
    bool upright;  // a vertical line (stays straight in a panorama too)
  };
  static constexpr double kMarkerWidth = 0.08;  // metres
  static constexpr double kGridWidth = 0.02;
  static constexpr double kGridSpacing = 0.5;

  // The room around a camera of `mount`: a ceiling camera hangs just under
  // the ceiling in the middle of the room, a floor camera stands on the
  // floor, a wall camera hangs on the middle of a wall looking across.
  explicit RoomScene(int32_t mount);

  const std::vector<Marker>& markers() const { return m_markers; }
  const Marker* marker(const std::string& name) const;

  // The colour seen along the unit direction d, smoothed over a pixel that
  // spans `pixelAngle` radians; `seconds` moves the rolling ball on the floor.
  Rgb colourAlong(const Vec3& d, double pixelAngle, double seconds) const;

 private:
  Vec3 m_low, m_high;  // the room's corners
  std::vector<Marker> m_markers;
};

// The picture of `camera` in its room at `seconds` (BT.601, video levels).
// Black outside the lens circle.
YuvPicture renderFisheye(const FisheyeCamera& camera, double seconds = 0);

// Where a world point appears in the camera's picture; false when the lens
// does not see it.
bool projectToPicture(const FisheyeCamera& camera, const Vec3& point, double& px, double& py);

}  // namespace domelo
