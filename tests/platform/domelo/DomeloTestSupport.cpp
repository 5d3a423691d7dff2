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
  const Key key{camera.width, camera.height, camera.type, camera.mount, l.centreX,
                l.centreY,    l.radius,      l.fov,       l.rotation};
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
  double px, py;
  ASSERT_TRUE(projectToPicture(camera, point, px, py));
  const LensCircle circle = camera.circle();
  const double half = radians(fov) / circle.halfFov * circle.radius / 2;
  auto grid = [](double v, int size) { return int32_t(std::lround(std::clamp(v / size, 0.0, 1.0) * 8192)); };
  ASSERT_EQ(Domelo_DisplayRect(handle, grid(px - half, camera.width), grid(py - half, camera.height),
                               grid(px + half, camera.width), grid(py + half, camera.height), 8192, 8192),
            DOMELO_OK);
}

QImage drawn(DomeloHandle handle, int width, int height) {
  EXPECT_EQ(Domelo_Drawself(handle), DOMELO_OK);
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

bool isRed(QRgb c) { return qRed(c) > 140 && qGreen(c) < 90 && qBlue(c) < 90; }
bool isGreen(QRgb c) { return qGreen(c) > 120 && qRed(c) < 90 && qBlue(c) < 100; }
bool isBlue(QRgb c) { return qBlue(c) > 140 && qRed(c) < 90 && qGreen(c) < 110; }

StripeFit fitStripe(const QImage& image, QRect area, bool (*match)(QRgb), Stripe kind) {
  area = area.intersected(image.rect());
  const bool upright = kind == Stripe::Upright;
  const int alongFirst = upright ? area.top() : area.left(),
            alongLast = upright ? area.bottom() : area.right();
  const int acrossFirst = upright ? area.left() : area.top(),
            acrossLast = upright ? area.right() : area.bottom();
  // A run may have this many pixels missing inside it (blended edges).
  constexpr int kHoles = 2;
  constexpr int kWidest = 60;
  struct Run {
    double along, centre;
    int count;
  };
  std::vector<Run> runs;
  for (int a = alongFirst; a <= alongLast; ++a) {
    int count = 0, lo = 0, hi = 0;
    double sum = 0;
    for (int c = acrossFirst; c <= acrossLast; ++c) {
      const QRgb px = upright ? image.pixel(c, a) : image.pixel(a, c);
      if (!match(px)) continue;
      if (count == 0) lo = c;
      hi = c;
      ++count;
      sum += c;
    }
    if (count == 0 || hi - lo + 1 > count + kHoles || count > kWidest) continue;
    runs.push_back({double(a), sum / count, count});
  }
  // Where another line crosses, the stripe is partly covered and its centre
  // shifts: only runs of about the stripe's usual width are measured.
  std::vector<int> counts;
  for (const Run& r : runs) counts.push_back(r.count);
  std::nth_element(counts.begin(), counts.begin() + counts.size() / 2, counts.end());
  const int usual = counts.empty() ? 0 : counts[counts.size() / 2];
  constexpr int kWidthSlack = 1;
  std::vector<std::pair<double, double>> centres;  // (along, across)
  double widths = 0;
  for (const Run& r : runs) {
    if (std::abs(r.count - usual) > kWidthSlack) continue;
    centres.emplace_back(r.along, r.centre);
    widths += r.count;
  }
  StripeFit fit;
  fit.points = int(centres.size());
  if (fit.points < 2) return fit;
  double sa = 0, sc = 0, saa = 0, sac = 0;
  for (auto [a, c] : centres) {
    sa += a;
    sc += c;
    saa += a * a;
    sac += a * c;
  }
  const double n = fit.points;
  fit.slope = (n * sac - sa * sc) / (n * saa - sa * sa);
  const double offset = (sc - fit.slope * sa) / n;
  for (auto [a, c] : centres)
    fit.maxDeviation = std::max(fit.maxDeviation, std::abs(c - (fit.slope * a + offset)));
  fit.meanCentre = sc / n;
  fit.meanWidth = widths / n;
  return fit;
}

QRect viewRect(DomeloHandle handle, int index) {
  DomeloViewInfo info{};
  EXPECT_EQ(Domelo_GetViewInfo(handle, index, &info), DOMELO_OK);
  return QRect(info.x, info.y, info.width, info.height);
}

}  // namespace domelotest
