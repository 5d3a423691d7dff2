/*
 * Draws a box room as a fisheye camera sees it, by casting one ray per pixel. renderFisheye turns
 * a pixel into a lens direction, turns that into the world and asks RoomScene for the colour
 * there, then stores YUV 4:2:0. The room is fixed by its constructor and only read afterwards, so
 * the drawing threads share it without a lock. projectToPicture goes the other way through the
 * same circle and lens frame, so its answers match the drawn picture.
 */
#include "domeloscene/FisheyeScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <thread>

namespace domelo {

namespace {

// Low and high side along x, then y, then z; faceOf tests them in this order.
enum Face { kLeftWall, kRightWall, kBackWall, kFrontWall, kFloor, kCeiling };

const Rgb kFloorColour{0.78, 0.70, 0.58};
const Rgb kWallColour{0.66, 0.72, 0.78};
const Rgb kCeilingColour{0.92, 0.92, 0.90};
const Rgb kGridColour{0.22, 0.22, 0.25};
const Rgb kBallColour{1.0, 0.55, 0.0};

// The ball rolls round on the floor so that the picture moves.
constexpr double kBallRadius = 0.3;
// With its radius the ball reaches 1.8 m from the middle of the floor, clear of the walls, which
// stand at least 4 m from there.
constexpr double kBallOrbit = 1.5;
constexpr double kBallSpeed = 0.5;  // radians per second

// A smoothed pixel may not spread wider than this (metres): far-off grazing
// surfaces just fade to their own colour.
constexpr double kMaxFootprint = 0.5;

// Threads that make one picture; more gain little for a picture made once.
constexpr unsigned kMaxThreads = 4;

Rgb mix(const Rgb& a, const Rgb& b, double share) {
  return {a.r + (b.r - a.r) * share, a.g + (b.g - a.g) * share, a.b + (b.b - a.b) * share};
}

// How much of a pixel of `footprint` width a stripe of `width` covers whose
// middle is `distance` away: a box filter.
double stripeCover(double distance, double width, double footprint) {
  // Footprint must be above zero. A 0.02 stripe under a 0.02 footprint, 0.01 away, gives (0.01 +
  // 0.01 - 0.01) / 0.02 = 0.5.
  return std::clamp((width / 2 + footprint / 2 - distance) / footprint, 0.0, 1.0);
}

// Distance to the nearest multiple of spacing, on either side: 0.6 and -0.4 both give 0.1 at a
// spacing of 0.5.
double gridDistance(double coordinate, double spacing) {
  const double m = std::fmod(std::abs(coordinate), spacing);
  return std::min(m, spacing - m);
}

double segmentDistance(const Vec3& p, const Vec3& a, const Vec3& b) {
  const Vec3 ab = b - a;
  // Clamping t makes points past an end measure to that end; the 1e-12 avoids dividing by zero
  // when both ends coincide.
  const double t = std::clamp((p - a).dot(ab) / std::max(ab.dot(ab), 1e-12), 0.0, 1.0);
  return (p - (a + ab * t)).length();
}

// The tolerance absorbs the rounding of d * t. A point on an edge belongs to the first face that
// matches, and whatever matches none counts as ceiling.
Face faceOf(const Vec3& p, const Vec3& low, const Vec3& high) {
  constexpr double kOn = 1e-6;
  if (std::abs(p.x - low.x) < kOn) return kLeftWall;
  if (std::abs(p.x - high.x) < kOn) return kRightWall;
  if (std::abs(p.y - low.y) < kOn) return kBackWall;
  if (std::abs(p.y - high.y) < kOn) return kFrontWall;
  if (std::abs(p.z - low.z) < kOn) return kFloor;
  return kCeiling;
}

// BT.601 at video levels.
void toYuv(const Rgb& c, double& y, double& u, double& v) {
  // White gives 235, 128, 128 and black 16, 128, 128.
  y = 16 + 65.481 * c.r + 128.553 * c.g + 24.966 * c.b;
  u = 128 - 37.797 * c.r - 74.203 * c.g + 112.0 * c.b;
  v = 128 + 112.0 * c.r - 93.786 * c.g - 18.214 * c.b;
}

uint8_t byteOf(double value) { return uint8_t(std::clamp(std::lround(value), 0L, 255L)); }

}  // namespace

// Each box must hold the origin strictly inside, low corner negative and high corner positive:
// colourAlong divides by the direction and needs positive distances. An unknown mount gets the
// ceiling room.
RoomScene::RoomScene(int32_t mount) {
  switch (mount) {
    case DOMELO_MOUNT_WALL:
      m_low = {-4, -0.2, -1.5};
      m_high = {4, 8, 1.3};
      break;
    case DOMELO_MOUNT_FLOOR:
      m_low = {-4, -5, -0.2};
      m_high = {4, 5, 2.8};
      break;
    default:
      m_low = {-4, -5, -2.8};
      m_high = {4, 5, 0.2};
      break;
  }
  const double height = m_high.z - m_low.z;
  const double across =
      mount == DOMELO_MOUNT_WALL ? 3.0 : 1.0;  // where the blue line stands on the left wall
  const double greenZ = m_low.z + 0.6 * height, yellowZ = m_low.z + 0.35 * height;
  // Ends lie exactly on the box planes, so that faceOf recognises the marker's wall. Order matters
  // where markers cross, since later ones are painted over earlier ones: green over red, yellow
  // over blue.
  m_markers = {
      {"red", {1.0, m_high.y, m_low.z}, {1.0, m_high.y, m_high.z}, {0.9, 0.1, 0.1}, true},
      {"green", {m_low.x, m_high.y, greenZ}, {m_high.x, m_high.y, greenZ}, {0.1, 0.75, 0.1}, false},
      {"blue", {m_low.x, across, m_low.z}, {m_low.x, across, m_high.z}, {0.1, 0.2, 0.9}, true},
      {"yellow", {m_low.x, m_low.y, yellowZ}, {m_low.x, m_high.y, yellowZ}, {0.9, 0.8, 0.1}, false},
  };
}

// The pointer leads into this scene's own list and lasts only as long as the scene; null for an
// unknown name.
const RoomScene::Marker* RoomScene::marker(const std::string& name) const {
  for (const Marker& m : m_markers)
    if (m.name == name) return &m;
  return nullptr;
}

Rgb RoomScene::colourAlong(const Vec3& d, double pixelAngle, double seconds) const {
  // The camera is inside the box: the ray leaves it through the nearest face.
  double t = 1e30;
  const double low[3] = {m_low.x, m_low.y, m_low.z}, high[3] = {m_high.x, m_high.y, m_high.z};
  const double dir[3] = {d.x, d.y, d.z};
  for (int axis = 0; axis < 3; ++axis) {
    // Only the plane ahead on each axis counts, and near-parallel axes are skipped. A unit
    // direction always has one usable axis, so t is always replaced. Straight down in the ceiling
    // room, t = -2.8 / -1 = 2.8.
    if (dir[axis] > 1e-12) t = std::min(t, high[axis] / dir[axis]);
    if (dir[axis] < -1e-12) t = std::min(t, low[axis] / dir[axis]);
  }
  const Vec3 p = d * t;
  const Face face = faceOf(p, m_low, m_high);
  const Vec3 normal = face == kLeftWall || face == kRightWall   ? Vec3{1, 0, 0}
                      : face == kBackWall || face == kFrontWall ? Vec3{0, 1, 0}
                                                                : Vec3{0, 0, 1};
  // A pixel's width grows with distance and with slant. The 0.05 limits the slant stretch to 20
  // times, and the lower bound keeps stripeCover from dividing by zero.
  const double footprint =
      std::clamp(t * pixelAngle / std::max(std::abs(d.dot(normal)), 0.05), 1e-4, kMaxFootprint);

  // The face's own two coordinates.
  double a, b;
  Rgb colour;
  if (face == kFloor || face == kCeiling) {
    a = p.x;
    b = p.y;
    colour = face == kFloor ? kFloorColour : kCeilingColour;
  } else {
    a = face == kLeftWall || face == kRightWall ? p.y : p.x;
    b = p.z;
    colour = kWallColour;
  }
  // The stronger of the two lines, not their sum, so the share stays within 1 at crossings.
  const double grid = std::max(stripeCover(gridDistance(a, kGridSpacing), kGridWidth, footprint),
                               stripeCover(gridDistance(b, kGridSpacing), kGridWidth, footprint));
  colour = mix(colour, kGridColour, grid);

  if (face == kFloor) {
    const double turn = kBallSpeed * seconds;
    // The centre takes the height of p, so the ball is a flat disc on the floor; one round lasts
    // about 12.6 seconds.
    const Vec3 centre{kBallOrbit * std::cos(turn), (m_low.y + m_high.y) / 2 + kBallOrbit * std::sin(turn),
                      p.z};
    colour = mix(colour, kBallColour, stripeCover((p - centre).length(), 2 * kBallRadius, footprint));
  }
  for (const Marker& m : m_markers) {
    // The middle: an end may lie on the edge to the next face.
    if (faceOf((m.from + m.to) * 0.5, m_low, m_high) != face) continue;
    colour = mix(colour, m.colour, stripeCover(segmentDistance(p, m.from, m.to), kMarkerWidth, footprint));
  }
  return colour;
}

YuvPicture renderFisheye(const FisheyeCamera& camera, double seconds) {
  YuvPicture picture;
  picture.resize(camera.width, camera.height);
  const LensCircle circle = camera.circle();
  const LensFrame frame = lensFrame(camera.mount);
  const RoomScene room(camera.mount);
  // On an equidistant lens the angle grows evenly with the distance from the centre, so one value
  // serves the whole picture.
  const double pixelAngle = circle.halfFov / circle.radius;
  const int chromaWidth = picture.chromaWidth();

  // Rows go in pairs, so each pair gives one chroma row.
  auto band = [&](int firstPair, int endPair) {
    // Sums are local to each thread, and bands write separate rows of the planes, so no lock is
    // needed.
    std::vector<std::array<double, 2>> chroma(static_cast<size_t>(chromaWidth));
    for (int pair = firstPair; pair < endPair; ++pair) {
      std::fill(chroma.begin(), chroma.end(), std::array<double, 2>{0, 0});
      std::vector<int> samples(size_t(chromaWidth), 0);
      // An odd height leaves one row in the last pair; counting samples keeps the chroma average
      // right there and in the last column of an odd width.
      for (int row = 2 * pair; row < std::min(2 * pair + 2, camera.height); ++row) {
        for (int x = 0; x < camera.width; ++x) {
          const double px = x + 0.5, py = row + 0.5;
          Rgb c;
          Vec3 local;
          const double dx = px - circle.centreX, dy = py - circle.centreY, off = std::hypot(dx, dy);
          const double rim = circle.radius - off;  // > 0 inside the circle
          if (rim > -0.5) {
            // The last half pixel outside the rim shows the rim, faded out.
            const double in = off > circle.radius ? circle.radius / off * (1 - 1e-9) : 1.0;
            // The scaled point falls a hair inside the rim, so rounding does not push it out.
            // Brightness is half at the rim and full half a pixel further in; if toLocal fails,
            // the pixel stays black.
            if (circle.toLocal(circle.centreX + dx * in, circle.centreY + dy * in, local))
              c = mix(Rgb{}, room.colourAlong(frame.toWorld(local).normalized(), pixelAngle, seconds),
                      std::clamp(rim + 0.5, 0.0, 1.0));
          }
          double yy, u, v;
          toYuv(c, yy, u, v);
          picture.y[size_t(row) * size_t(camera.width) + size_t(x)] = byteOf(yy);
          chroma[size_t(x / 2)][0] += u;
          chroma[size_t(x / 2)][1] += v;
          ++samples[size_t(x / 2)];
        }
      }
      for (int cx = 0; cx < chromaWidth; ++cx) {
        const size_t at = size_t(pair) * size_t(chromaWidth) + size_t(cx);
        picture.u[at] = byteOf(chroma[size_t(cx)][0] / samples[size_t(cx)]);
        picture.v[at] = byteOf(chroma[size_t(cx)][1] / samples[size_t(cx)]);
      }
    }
  };
  const int pairs = picture.chromaHeight();
  // hardware_concurrency may return 0, which the clamp raises to one thread.
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
  std::vector<std::thread> workers;
  // Bands meet without gap or overlap: 512 pairs on 3 threads split at 170 and 341.
  for (unsigned i = 0; i < threads; ++i)
    workers.emplace_back(band, int(pairs * i / threads), int(pairs * (i + 1) / threads));
  // The threads hold references to locals of this function, so all must end before it returns.
  for (std::thread& w : workers) w.join();
  return picture;
}

// Only the direction to the point counts, so points along one ray share a pixel; the camera's own
// position has no direction and fails.
bool projectToPicture(const FisheyeCamera& camera, const Vec3& point, double& px, double& py) {
  const Vec3 d = point.normalized();
  if (d.length() == 0) return false;
  return camera.circle().toPixel(lensFrame(camera.mount).toLocal(d), px, py);
}

}  // namespace domelo
