// The synthetic fisheye picture and the lens model it shares with the
// renderer: the lens parameters mean what the interface says, and the room's
// marker lines land where the lens puts them.
#include <gtest/gtest.h>

#include <cmath>

#include "domelo/LensGeometry.h"
#include "domeloscene/FisheyeScene.h"

using namespace domelo;

namespace {

struct Yuv {
  int y, u, v;
};

Yuv at(const YuvPicture& p, double px, double py) {
  const int x = int(px), y = int(py);
  const size_t c = size_t(y / 2) * size_t(p.chromaWidth()) + size_t(x / 2);
  return {p.y[size_t(y) * size_t(p.width) + size_t(x)], p.u[c], p.v[c]};
}

TEST(LensGeometryTest, LensParametersMeanWhatTheInterfaceSays) {
  // Defaults: the circle centred, half the shorter side, or half the width.
  LensCircle c = lensCircle(FecParams{}, DOMELO_TYPE_CIRCLE, 1920, 1080);
  EXPECT_DOUBLE_EQ(c.centreX, 960);
  EXPECT_DOUBLE_EQ(c.centreY, 540);
  EXPECT_DOUBLE_EQ(c.radius, 540);
  EXPECT_DOUBLE_EQ(c.halfFov, kPi / 2);
  c = lensCircle(FecParams{}, DOMELO_TYPE_FULL_WIDTH, 1920, 1080);
  EXPECT_DOUBLE_EQ(c.radius, 960);
  // Offsets and radius in 1/8192 of the picture, field of view and turn in degrees.
  FecParams p;
  p.centreX = 512;
  p.centreY = -1024;
  p.radius = 2048;
  p.fov = 200;
  p.rotation = 90;
  c = lensCircle(p, DOMELO_TYPE_CIRCLE, 1920, 1080);
  EXPECT_DOUBLE_EQ(c.centreX, 960 + 120);
  EXPECT_DOUBLE_EQ(c.centreY, 540 - 135);
  EXPECT_DOUBLE_EQ(c.radius, 480);
  EXPECT_DOUBLE_EQ(c.halfFov, radians(100));
  EXPECT_DOUBLE_EQ(c.rotation, kPi / 2);
}

TEST(LensGeometryTest, EquidistantProjectionRoundTrips) {
  FecParams p;
  p.centreX = 300;
  p.rotation = 30;
  p.fov = 190;
  const LensCircle c = lensCircle(p, DOMELO_TYPE_CIRCLE, 1000, 800);
  // The angle off the axis grows linearly with the distance from the centre.
  double px, py;
  ASSERT_TRUE(c.toPixel({std::sin(radians(45)), 0, std::cos(radians(45))}, px, py));
  EXPECT_NEAR(std::hypot(px - c.centreX, py - c.centreY), c.radius * 45 / 95.0, 1e-9);
  for (double x = 150; x < 850; x += 37)
    for (double y = 20; y < 780; y += 41) {
      Vec3 local;
      if (!c.toLocal(x, y, local)) continue;
      double bx, by;
      ASSERT_TRUE(c.toPixel(local, bx, by));
      EXPECT_NEAR(bx, x, 1e-6);
      EXPECT_NEAR(by, y, 1e-6);
    }
  // Beyond the field of view nothing is seen.
  EXPECT_FALSE(c.toPixel({0, 0, -1}, px, py));
  // The mounts' frames never mirror: right x up = -axis.
  for (int32_t mount : {DOMELO_MOUNT_CEILING, DOMELO_MOUNT_WALL, DOMELO_MOUNT_FLOOR}) {
    const LensFrame f = lensFrame(mount);
    const Vec3 back = f.right.cross(f.up);
    EXPECT_NEAR((back + f.axis).length(), 0.0, 1e-12) << mount;
  }
}

class SceneTest : public ::testing::TestWithParam<int32_t> {};

TEST_P(SceneTest, MarkersLandWhereTheLensPutsThem) {
  FisheyeCamera camera;
  camera.width = 1280;
  camera.height = 960;
  camera.mount = GetParam();
  // An off-centre, turned lens: the picture follows its parameters.
  camera.lens.centreX = 256;
  camera.lens.centreY = -50;
  camera.lens.radius = 3200;
  camera.lens.rotation = 20;
  const YuvPicture picture = renderFisheye(camera);
  ASSERT_EQ(picture.width, 1280);
  ASSERT_EQ(picture.height, 960);
  ASSERT_EQ(picture.u.size(), size_t(640 * 480));
  const LensCircle circle = camera.circle();
  const RoomScene room(camera.mount);
  // Red and blue markers show their colours at their middles (V high for red, U high for blue).
  for (const char* name : {"red", "blue"}) {
    const RoomScene::Marker* m = room.marker(name);
    ASSERT_TRUE(m);
    double px, py;
    ASSERT_TRUE(projectToPicture(camera, (m->from + m->to) * 0.5, px, py)) << name;
    ASSERT_TRUE(px >= 1 && py >= 1 && px < camera.width - 1 && py < camera.height - 1) << name;
    const Yuv s = at(picture, px, py);
    if (std::string(name) == "red") {
      EXPECT_GT(s.v, 170) << "red at " << px << "," << py;
    } else {
      EXPECT_GT(s.u, 170) << "blue at " << px << "," << py;
    }
  }
  // Black (video levels) outside the circle, the room inside it.
  const Yuv outside = at(picture, 2, 2);
  EXPECT_EQ(outside.y, 16);
  EXPECT_EQ(outside.u, 128);
  EXPECT_EQ(outside.v, 128);
  EXPECT_GT(at(picture, circle.centreX + 20, circle.centreY + 10).y, 60);
}

INSTANTIATE_TEST_SUITE_P(Mounts, SceneTest,
                         ::testing::Values(DOMELO_MOUNT_CEILING, DOMELO_MOUNT_WALL, DOMELO_MOUNT_FLOOR));

TEST(SceneMotionTest, TheBallRollsWithTime) {
  FisheyeCamera camera;
  camera.width = camera.height = 256;
  const YuvPicture a = renderFisheye(camera, 0), b = renderFisheye(camera, 2), c = renderFisheye(camera, 0);
  EXPECT_EQ(a.y, c.y) << "the same moment gives the same picture";
  EXPECT_NE(a.y, b.y);
}

}  // namespace
