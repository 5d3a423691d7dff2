/*
 * Takes a test from a camera description to a measured image. The camera's picture is rendered
 * once and kept in a cache behind a mutex, showCamera hands it to the renderer with the lens
 * values, aimAt turns a point in the room into a display rectangle, and drawn draws and reads the
 * result back. The handle must be prepared and sized before drawn is called, with the same width
 * and height. A failed ASSERT in a helper returns only from that helper, so the test that called
 * it goes on.
 */
#include "DomeloTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <tuple>

using namespace domelo;

namespace domelotest {

QGuiApplication& app() {
  // QGuiApplication keeps references to argc and argv, so they must live as long as it does.
  // Locals on the stack would be gone after the first call.
  static int argc = 1;
  static char name[] = "domelo_gl_tests";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* application = new QGuiApplication(argc, argv);  // lives to process exit
  return *application;
}

bool GlContext::make() {
  m_surface.create();
  return m_context.create() && m_context.makeCurrent(&m_surface);
}

GlContext::~GlContext() {
  // Another context may have become current since, and that one must be left alone.
  if (QOpenGLContext::currentContext() == &m_context) m_context.doneCurrent();
}

// A picture large enough that the marker stripes are several pixels wide in
// the dewarped views, small enough to be made quickly under the sanitizers.
constexpr int kPictureSize = 1024;

FisheyeCamera plainCamera(int32_t mount) {
  FisheyeCamera c;
  c.width = c.height = kPictureSize;
  c.mount = mount;
  return c;
}

FisheyeCamera shiftedCamera(int32_t mount) {
  FisheyeCamera c = plainCamera(mount);
  c.lens.centreX = 300;
  c.lens.centreY = -250;
  c.lens.radius = 3700;
  c.lens.fov = 196;
  c.lens.rotation = 25;
  return c;
}

const YuvPicture& pictureOf(const FisheyeCamera& camera) {
  using Key = std::tuple<int, int, int, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t>;
  static std::mutex mutex;
  static std::map<Key, std::unique_ptr<YuvPicture>> pictures;
  const FecParams& l = camera.lens;
  // Holds each camera value that a test varies. A value left out of the key would make two
  // different cameras share one picture.
  const Key key{camera.width, camera.height, camera.type, camera.mount, l.centreX,
                l.centreY,    l.radius,      l.fov,       l.rotation};
  // The lock is held while rendering, so a second caller waits and the picture is not made twice.
  // The returned reference stays valid because the map owns each picture through a pointer and
  // drops none.
  std::lock_guard lock(mutex);
  auto& slot = pictures[key];
  if (!slot) slot = std::make_unique<YuvPicture>(renderFisheye(camera));
  return *slot;
}

void showCamera(DomeloHandle handle, const FisheyeCamera& camera) {
  const YuvPicture& p = pictureOf(camera);
  ASSERT_EQ(Domelo_SetType(handle, camera.type), DOMELO_OK);
  ASSERT_EQ(Domelo_SetCameraMount(handle, camera.mount), DOMELO_OK);
  const FecParams& l = camera.lens;
  ASSERT_EQ(Domelo_SetFecParams(handle, l.centreX, l.centreY, l.radius, l.fov, l.rotation), DOMELO_OK);
  ASSERT_EQ(Domelo_SetYUV420PTexture(handle, p.y.data(), p.u.data(), p.v.data(), p.sizeWord()), DOMELO_OK);
}

void aimAt(DomeloHandle handle, const FisheyeCamera& camera, const Vec3& point, double fov) {
  fisheyetest::GridRect r;
  ASSERT_TRUE(fisheyetest::regionAround(camera, point, fov, r));
  ASSERT_EQ(Domelo_DisplayRect(handle, r.left, r.top, r.right, r.bottom, 8192, 8192), DOMELO_OK);
}

QImage drawn(DomeloHandle handle, int width, int height) {
  EXPECT_EQ(Domelo_Drawself(handle), DOMELO_OK);
  // The line size is taken from the image itself, and the conversion to RGB32 lets the measures
  // read the pixels as QRgb.
  QImage image(width, height, QImage::Format_RGBA8888);
  EXPECT_EQ(Domelo_ReadPixels(handle, image.bits(), width, height, int32_t(image.bytesPerLine())), DOMELO_OK);
  return image.convertToFormat(QImage::Format_RGB32);
}

void saveScreen(const std::string& name, const QImage& image) {
  const char* build = std::getenv("KELM_BUILD_DIR");
  const QString folder = QString::fromLocal8Bit(build ? build : ".") + "/artifacts/screens";
  QDir().mkpath(folder);
  const QString path = folder + "/domelo." + QString::fromStdString(name) + ".png";
  EXPECT_TRUE(image.save(path)) << path.toStdString();
}

QRect viewRect(DomeloHandle handle, int index) {
  // Zeroed first, so the rectangle holds defined values even if the call fails without filling it.
  DomeloViewInfo info{};
  EXPECT_EQ(Domelo_GetViewInfo(handle, index, &info), DOMELO_OK);
  return QRect(info.x, info.y, info.width, info.height);
}

}  // namespace domelotest
