// The renderer with OpenGL: every shape draws on every mount (a screenshot of
// each goes to <build>/artifacts/screens/), the room's straight lines come out
// straight, gestures move the picture, and the caller's context and GL state
// are respected. Skipped where no GL context can be made.
#include <gtest/gtest.h>

#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

#include "DomeloTestSupport.h"

using namespace domelo;
using namespace domelotest;

namespace {

constexpr int kWidth = 640, kHeight = 360;

// SetUp goes through the order the renderer needs: a current context, a handle, Prepare, then Init
// with a size. TearDown releases the handle before the members are destroyed, so m_gl still exists
// at that point.
class DewarpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip returns from SetUp and the test body does not run, but TearDown does. It then finds
    // m_handle at zero and leaves it alone.
    if (!m_gl.make()) { GTEST_SKIP() << kNoContext; }
    ASSERT_EQ(Domelo_Create(&m_handle), DOMELO_OK);
    ASSERT_EQ(Domelo_SetAttribute(m_handle, "PLATFORM", "Linux"), DOMELO_OK);
    ASSERT_EQ(Domelo_Prepare(m_handle), DOMELO_OK);
    size(kWidth, kHeight);
  }
  void TearDown() override {
    if (m_handle > 0) { EXPECT_EQ(Domelo_Release(m_handle), DOMELO_OK); }
  }
  // Keeps the fixture's size in step with the renderer's, because draw() reads back with m_width
  // and m_height and ReadPixels refuses any other size. Tests that need another size should
  // therefore resize through here, not through Domelo_Init directly.
  void size(int width, int height) {
    m_width = width;
    m_height = height;
    ASSERT_EQ(Domelo_Init(m_handle, width, height), DOMELO_OK);
  }
  QImage draw() { return drawn(m_handle, m_width, m_height); }

  GlContext m_gl;
  DomeloHandle m_handle = 0;
  int m_width = 0, m_height = 0;
};

// These names also become suffixes of the parameterised tests, where GoogleTest accepts only
// letters, digits and underscores and wants each name once.
const char* mountName(int32_t mount) {
  return mount == DOMELO_MOUNT_CEILING ? "ceiling" : mount == DOMELO_MOUNT_WALL ? "wall" : "floor";
}

const char* shapeName(int32_t shape) {
  static const char* names[] = {"Ball",        "BallHat", "BallBowl", "Cylinder", "Cylinders", "Rectangle",
                                "Rectangle2R", "Grid4R",  "Grid1O5R", "Grid1L2R", "Grid3R"};
  // The shape is used as the index without a check, so the table must follow the order of the
  // shape values, 0 to 10.
  return names[shape];
}

// Mean and spread of the grey level over an area, from every second pixel.
struct Luma {
  double mean = 0, spread = 0;
};
// The area must hold at least one pixel, as the sums are divided by the count, and the image must
// have 32 bits per pixel, as its lines are read as QRgb. QRect's bottom() and right() are the last
// row and column inside it, hence the <= in the loops.
Luma lumaOf(const QImage& image, QRect area) {
  double sum = 0, squares = 0;
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); y += 2) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = area.left(); x <= area.right(); x += 2) {
      const double g = qGray(line[x]);
      sum += g;
      squares += g * g;
      ++n;
    }
  }
  Luma l;
  l.mean = sum / n;
  // The spread is the standard deviation, from the mean of the squares minus the square of the
  // mean. Greys of 100 and 140 give 14800 - 14400 = 400, so a spread of 20. On a flat area
  // rounding can push the difference just below zero, and max() keeps the root from becoming NaN.
  l.spread = std::sqrt(std::max(0.0, squares / n - l.mean * l.mean));
  return l;
}

double meanLuma(const QImage& image, QRect area) { return lumaOf(image, area).mean; }

using fisheyetest::middleOf;

TEST_F(DewarpTest, EveryShapeDrawsOnEveryMount) {
  for (int32_t mount : {DOMELO_MOUNT_CEILING, DOMELO_MOUNT_WALL, DOMELO_MOUNT_FLOOR}) {
    showCamera(m_handle, plainCamera(mount));
    // Only the shape changes inside this loop. The picture and lens set for the mount have to
    // survive each switch.
    for (int32_t shape = DOMELO_SHAPE_BALL; shape <= DOMELO_SHAPE_GRID_3R; ++shape) {
      SCOPED_TRACE(testing::Message() << mountName(mount) << " " << shapeName(shape));
      ASSERT_EQ(Domelo_SetShape(m_handle, shape), DOMELO_OK);
      const QImage image = draw();
      saveScreen(std::string(mountName(mount)) + "." + shapeName(shape), image);
      const int views = Domelo_GetViewCount(m_handle);
      ASSERT_GT(views, 0);
      for (int i = 0; i < views; ++i) {
        const QRect area = viewRect(m_handle, i);
        // Each view shows a lit, structured picture: not black, not flat.
        const Luma luma = lumaOf(image, area);
        // The mean catches a view left black and the spread one filled with a single colour, whose
        // spread would be 0. Measuring view by view keeps one good view from hiding a bad one.
        EXPECT_GT(luma.mean, 30.0) << "view " << i;
        EXPECT_GT(luma.spread, 12.0) << "view " << i;
      }
    }
  }
}

// No camera is shown first, so the renderer draws with a handle that has not been given a picture.
TEST_F(DewarpTest, NothingButBlackWithoutAPicture) {
  ASSERT_EQ(Domelo_SetShape(m_handle, DOMELO_SHAPE_RECTANGLE), DOMELO_OK);
  const QImage image = draw();
  EXPECT_EQ(meanLuma(image, image.rect()), 0.0);
}

// One camera per mount with every lens parameter away from its default: the
// shader must agree with the scene's lens model for the lines to come out straight.
class StraightLinesTest : public DewarpTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(StraightLinesTest, PtzViewsKeepEveryLineStraight) {
  const FisheyeCamera camera = shiftedCamera(GetParam());
  const RoomScene room(camera.mount);
  showCamera(m_handle, camera);
  ASSERT_EQ(Domelo_SetShape(m_handle, DOMELO_SHAPE_BALL_BOWL), DOMELO_OK);
  // The aim comes after the shape and before the draw. The room is built for the camera's mount,
  // so the target is looked up for each mount.
  aimAt(m_handle, camera, middleOf(room, "red"), 70);
  QImage image = draw();
  saveScreen(std::string("straight.") + mountName(camera.mount) + ".ptz", image);
  // The stripe is followed over the whole image and compared with a straight line. The number of
  // points is checked as well, because a few stray pixels could fit a line well and prove nothing.
  const StripeFit red = fitStripe(image, image.rect(), isRed, Stripe::Upright);
  // The line spans at least a third of the view's height, more where the wall is nearer.
  EXPECT_GT(red.points, kHeight / 3);
  EXPECT_LT(red.maxDeviation, 1.5) << "the upright red line bends";
  // Checks the aim apart from the straightness: the line's centre must lie between 240 and 400 of
  // the 640 columns.
  EXPECT_NEAR(red.meanCentre, kWidth / 2, kWidth / 8) << "the view points at the red line";
  // Uses the same image, still aimed at the red line. A lying line is followed across the columns,
  // so the points are held against the width: more than 320.
  const StripeFit green = fitStripe(image, image.rect(), isGreen, Stripe::Lying);
  EXPECT_GT(green.points, kWidth / 2);
  EXPECT_LT(green.maxDeviation, 1.5) << "the lying green line bends";

  aimAt(m_handle, camera, middleOf(room, "blue"), 70);
  image = draw();
  const StripeFit blue = fitStripe(image, image.rect(), isBlue, Stripe::Upright);
  EXPECT_GT(blue.points, kHeight / 3);
  EXPECT_LT(blue.maxDeviation, 1.5) << "the upright blue line bends";
}

TEST_P(StraightLinesTest, PanoramasKeepUprightLinesStraightAndUpright) {
  const FisheyeCamera camera = shiftedCamera(GetParam());
  showCamera(m_handle, camera);
  size(1280, 720);
  for (int32_t shape : {DOMELO_SHAPE_RECTANGLE, DOMELO_SHAPE_RECTANGLE_2R}) {
    SCOPED_TRACE(shapeName(shape));
    ASSERT_EQ(Domelo_SetShape(m_handle, shape), DOMELO_OK);
    const QImage image = draw();
    saveScreen(std::string("straight.") + mountName(camera.mount) + "." + shapeName(shape), image);
    // Both colour tests have the same function type, so the loop can run over them and compare the
    // pointer again to name the colour.
    for (auto match : {isRed, isBlue}) {
      const StripeFit fit = fitStripe(image, image.rect(), match, Stripe::Upright);
      EXPECT_GT(fit.points, 60) << (match == isRed ? "red" : "blue");
      EXPECT_LT(fit.maxDeviation, 1.0) << (match == isRed ? "red" : "blue") << " bends";
      // A line can be perfectly straight and still lean, which the deviation would not show. A
      // slope of 0.01 is a sideways shift of one pixel in 100 rows.
      EXPECT_LT(std::abs(fit.slope), 0.01) << (match == isRed ? "red" : "blue") << " leans";
    }
  }
}

// Runs each StraightLinesTest once per mount and hands the mount to GetParam(). The lambda puts
// the mount's name in the test name in place of an index.
INSTANTIATE_TEST_SUITE_P(Mounts, StraightLinesTest,
                         ::testing::Values(DOMELO_MOUNT_CEILING, DOMELO_MOUNT_WALL, DOMELO_MOUNT_FLOOR),
                         [](const auto& info) { return std::string(mountName(info.param)); });

// The measure itself: the raw circle shows the lying green line as an arc.
TEST_F(DewarpTest, TheRawCircleBendsLyingLines) {
  showCamera(m_handle, plainCamera(DOMELO_MOUNT_CEILING));
  size(640, 640);
  ASSERT_EQ(Domelo_SetShape(m_handle, DOMELO_SHAPE_BALL), DOMELO_OK);
  const QImage image = draw();
  const StripeFit green = fitStripe(image, image.rect(), isGreen, Stripe::Lying);
  EXPECT_GT(green.points, 100);
  // The counterpart of the 1.5 pixel limit above: a line that does bend must be reported as bent,
  // otherwise the straightness tests would pass whatever was drawn.
  EXPECT_GT(green.maxDeviation, 8.0);
}

TEST_F(DewarpTest, DraggingMovesThePictureWithTheFinger) {
  const FisheyeCamera camera = plainCamera(DOMELO_MOUNT_CEILING);
  const RoomScene room(camera.mount);
  showCamera(m_handle, camera);
  // A PTZ view: the red line follows a drag to the right.
  ASSERT_EQ(Domelo_SetShape(m_handle, DOMELO_SHAPE_BALL_BOWL), DOMELO_OK);
  aimAt(m_handle, camera, middleOf(room, "red"), 60);
  const StripeFit before = fitStripe(draw(), QRect(0, 0, kWidth, kHeight), isRed, Stripe::Upright);
  ASSERT_GT(before.points, 50);
  // The finger goes from 300 to 360 in two moves at a constant height, so the line should shift by
  // about 60 pixels. The check accepts 48 to 72.
  ASSERT_EQ(Domelo_OnTouchDown(m_handle, 300, 180), DOMELO_OK);
  ASSERT_EQ(Domelo_OnTouchMove(m_handle, 330, 180), DOMELO_OK);
  ASSERT_EQ(Domelo_OnTouchMove(m_handle, 360, 180), DOMELO_OK);
  ASSERT_EQ(Domelo_OnTouchUp(m_handle, 360, 180), DOMELO_OK);
  const StripeFit after = fitStripe(draw(), QRect(0, 0, kWidth, kHeight), isRed, Stripe::Upright);
  EXPECT_NEAR(after.meanCentre - before.meanCentre, 60, 12);
  // Pinching in widens it.
  for (int i = 0; i < 6; ++i) ASSERT_EQ(Domelo_OnTouchPinchScale(m_handle, 1.06f), DOMELO_OK);
  const StripeFit closer = fitStripe(draw(), QRect(0, 0, kWidth, kHeight), isRed, Stripe::Upright);
  EXPECT_GT(closer.meanWidth, after.meanWidth * 1.25);

  // A panorama turns by exactly the drag.
  ASSERT_EQ(Domelo_SetShape(m_handle, DOMELO_SHAPE_RECTANGLE), DOMELO_OK);
  // The measuring areas below are 1280 by 720, so the resize has to come before the first panorama
  // is drawn.
  size(1280, 720);
  const StripeFit pano = fitStripe(draw(), QRect(0, 0, 1280, 720), isRed, Stripe::Upright);
  ASSERT_GT(pano.points, 40);
  ASSERT_EQ(Domelo_OnTouchDown(m_handle, 640, 300), DOMELO_OK);
  ASSERT_EQ(Domelo_OnTouchMove(m_handle, 540, 300), DOMELO_OK);
  ASSERT_EQ(Domelo_OnTouchUp(m_handle, 540, 300), DOMELO_OK);
  const StripeFit turned = fitStripe(draw(), QRect(0, 0, 1280, 720), isRed, Stripe::Upright);
  // The drag goes left from 640 to 540, hence -100. The margin is 1.5 pixels here against 12 in
  // the PTZ view.
  EXPECT_NEAR(turned.meanCentre - pano.meanCentre, -100, 1.5);
}

TEST_F(DewarpTest, PicturesWithPaddedLinesShowTheSame) {
  const FisheyeCamera camera = plainCamera(DOMELO_MOUNT_WALL);
  showCamera(m_handle, camera);
  ASSERT_EQ(Domelo_SetShape(m_handle, DOMELO_SHAPE_GRID_4R), DOMELO_OK);
  const QImage packed = draw();
  const YuvPicture& p = pictureOf(camera);
  // The same planes with 64 bytes of rubbish at the end of each line.
  const int pad = 64, yStride = p.width + pad, uvStride = p.chromaWidth() + pad;
  // With a picture 1024 wide, each luma line takes 1088 bytes. Each plane has its own filler, so
  // if the padding were read as picture, the result would differ from the packed drawing.
  std::vector<uint8_t> y(size_t(yStride) * p.height, 0xEE), u(size_t(uvStride) * p.chromaHeight(), 0x11),
      v(u.size(), 0xFF);
  for (int row = 0; row < p.height; ++row)
    std::copy_n(p.y.begin() + row * p.width, p.width, y.begin() + row * yStride);
  for (int row = 0; row < p.chromaHeight(); ++row) {
    std::copy_n(p.u.begin() + row * p.chromaWidth(), p.chromaWidth(), u.begin() + row * uvStride);
    std::copy_n(p.v.begin() + row * p.chromaWidth(), p.chromaWidth(), v.begin() + row * uvStride);
  }
  ASSERT_EQ(Domelo_SetYUV420PTextureStrided(m_handle, y.data(), u.data(), v.data(), p.sizeWord(), yStride,
                                            uvStride),
            DOMELO_OK);
  // QImage compares pixel by pixel, so a single differing pixel fails the test.
  EXPECT_EQ(draw(), packed);
}

TEST_F(DewarpTest, ReadsBackWithAnyLineSize) {
  showCamera(m_handle, plainCamera(DOMELO_MOUNT_CEILING));
  ASSERT_EQ(Domelo_SetShape(m_handle, DOMELO_SHAPE_RECTANGLE), DOMELO_OK);
  const QImage tight = draw();
  // 2564 bytes still make 641 whole RGBA pixels, but 2563 is no multiple of four, so such lines
  // cannot be described as a whole number of pixels.
  for (int stride : {kWidth * 4 + 4, kWidth * 4 + 3}) {
    std::vector<uint8_t> buffer(size_t(stride) * kHeight, 0);
    ASSERT_EQ(Domelo_ReadPixels(m_handle, buffer.data(), kWidth, kHeight, stride), DOMELO_OK);
    QImage read(kWidth, kHeight, QImage::Format_RGBA8888);
    // The lines are copied one at a time because the buffer and the QImage have different line
    // sizes. Only the 2560 picture bytes are taken and the padding is left behind.
    for (int row = 0; row < kHeight; ++row)
      std::memcpy(read.scanLine(row), buffer.data() + size_t(row) * size_t(stride), size_t(kWidth) * 4);
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), tight) << "stride " << stride;
  }
  // Only the size of the image: larger or smaller is refused.
  std::vector<uint8_t> big(size_t(kWidth + 1) * 4 * (kHeight + 1));
  // The buffer has room for the larger size, so the refusal is about the size asked for and not
  // about memory. The smaller size below would fit as well and is still refused.
  EXPECT_EQ(Domelo_ReadPixels(m_handle, big.data(), kWidth + 1, kHeight, (kWidth + 1) * 4), DOMELO_ERR_PARAM);
  EXPECT_EQ(Domelo_ReadPixels(m_handle, big.data(), kWidth, kHeight - 1, kWidth * 4), DOMELO_ERR_PARAM);
}

TEST_F(DewarpTest, DrawsIntoTheBoundFramebufferWhenAsked) {
  showCamera(m_handle, plainCamera(DOMELO_MOUNT_CEILING));
  ASSERT_EQ(Domelo_SetShape(m_handle, DOMELO_SHAPE_GRID_1L_2R), DOMELO_OK);
  const QImage own = draw();
  uint32_t texture = 0;
  // Asked while the renderer still draws into its own target, where there is a texture to hand
  // out.
  EXPECT_EQ(Domelo_GetOutputTexture(m_handle, &texture), DOMELO_OK);
  EXPECT_NE(texture, 0u);
  ASSERT_EQ(Domelo_SetAttribute(m_handle, "TARGET", "CURRENT"), DOMELO_OK);
  QOpenGLFramebufferObject target(kWidth, kHeight);
  ASSERT_TRUE(target.bind());
  ASSERT_EQ(Domelo_Drawself(m_handle), DOMELO_OK);
  target.release();
  // A window's framebuffer has its bottom row first; toImage() turns it upright.
  const QImage window = target.toImage().convertToFormat(QImage::Format_RGB32);
  double difference = 0;
  for (int y = 0; y < kHeight; y += 3)
    for (int x = 0; x < kWidth; x += 3)
      difference += std::abs(qGray(window.pixel(x, y)) - qGray(own.pixel(x, y)));
  // The two images are compared by their average grey difference, from every third pixel in both
  // directions, which must stay below one level. Small rounding differences are allowed, but a
  // flipped or shifted picture would exceed it.
  EXPECT_LT(difference / ((kWidth / 3) * (kHeight / 3)), 1.0);
  std::vector<uint8_t> buffer(size_t(kWidth) * 4 * kHeight);
  // With TARGET set to CURRENT the image lies in the caller's framebuffer, so there is nothing of
  // the renderer's own to read back and the call reports a state error.
  EXPECT_EQ(Domelo_ReadPixels(m_handle, buffer.data(), kWidth, kHeight, kWidth * 4), DOMELO_ERR_STATE);
}

TEST_F(DewarpTest, LeavesTheCallersGlStateAsItWas) {
  showCamera(m_handle, plainCamera(DOMELO_MOUNT_FLOOR));
  ASSERT_EQ(Domelo_SetShape(m_handle, DOMELO_SHAPE_GRID_1O_5R), DOMELO_OK);
  QOpenGLExtraFunctions& gl = *m_gl.context().extraFunctions();
  QOpenGLFramebufferObject mine(16, 16);
  mine.bind();
  // Each value differs from GL's default (depth test off, alignment 4, unit 0). A renderer that
  // merely reset everything to the defaults would fail the checks below.
  gl.glViewport(1, 2, 3, 4);
  gl.glEnable(GL_DEPTH_TEST);
  gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
  gl.glActiveTexture(GL_TEXTURE2);
  ASSERT_EQ(Domelo_Drawself(m_handle), DOMELO_OK);
  std::vector<uint8_t> buffer(size_t(kWidth) * 4 * kHeight);
  // Reading back is covered too, so the state is compared only after both calls have run.
  ASSERT_EQ(Domelo_ReadPixels(m_handle, buffer.data(), kWidth, kHeight, kWidth * 4), DOMELO_OK);
  GLint framebuffer = 0, viewport[4] = {}, alignment = 0, unit = 0;
  gl.glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
  gl.glGetIntegerv(GL_VIEWPORT, viewport);
  gl.glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  gl.glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
  EXPECT_EQ(GLuint(framebuffer), mine.handle());
  EXPECT_EQ(viewport[0], 1);
  EXPECT_EQ(viewport[3], 4);
  EXPECT_TRUE(gl.glIsEnabled(GL_DEPTH_TEST));
  EXPECT_EQ(alignment, 8);
  EXPECT_EQ(unit, GL_TEXTURE2);
  // Puts the GL defaults back and unbinds the framebuffer, which is destroyed at the end of the
  // test.
  mine.release();
  gl.glDisable(GL_DEPTH_TEST);
  gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  gl.glActiveTexture(GL_TEXTURE0);
}

TEST_F(DewarpTest, OnlyItsOwnContextMayDraw) {
  showCamera(m_handle, plainCamera(DOMELO_MOUNT_CEILING));
  // make() also makes the new context current on this thread in place of the fixture's, so the
  // next calls run in a context the handle was not prepared in.
  GlContext other;
  ASSERT_TRUE(other.make());
  EXPECT_EQ(Domelo_Drawself(m_handle), DOMELO_ERR_NO_CONTEXT);
  EXPECT_EQ(Domelo_Init(m_handle, kWidth, kHeight), DOMELO_ERR_NO_CONTEXT);
  // Prepared again here, it draws here.
  ASSERT_EQ(Domelo_Prepare(m_handle), DOMELO_OK);
  ASSERT_EQ(Domelo_Init(m_handle, kWidth, kHeight), DOMELO_OK);
  ASSERT_EQ(Domelo_SetShape(m_handle, DOMELO_SHAPE_RECTANGLE), DOMELO_OK);
  // The picture was given before the change of context and is not sent again, so a bright image
  // shows that the handle kept it.
  EXPECT_GT(meanLuma(draw(), QRect(0, 0, kWidth, kHeight)), 30.0);
  other.context().doneCurrent();
  ASSERT_TRUE(m_gl.makeCurrent());
  // Preparing in the second context moved the handle there, so the first one is now refused.
  EXPECT_EQ(Domelo_Drawself(m_handle), DOMELO_ERR_NO_CONTEXT);
  ASSERT_TRUE(other.makeCurrent());
  EXPECT_EQ(Domelo_Release(m_handle), DOMELO_OK);
  // Without this TearDown would release the handle a second time and fail on the invalid handle.
  m_handle = 0;
  ASSERT_TRUE(m_gl.makeCurrent());
}

TEST_F(DewarpTest, ReleaseWithoutTheContextStillReleases) {
  showCamera(m_handle, plainCamera(DOMELO_MOUNT_CEILING));
  ASSERT_EQ(Domelo_Drawself(m_handle), DOMELO_OK);
  m_gl.context().doneCurrent();
  EXPECT_EQ(Domelo_Release(m_handle), DOMELO_OK);
  // No context is current here either, yet the answer is the invalid handle, so the handle is
  // looked up before the context is checked.
  EXPECT_EQ(Domelo_Drawself(m_handle), DOMELO_ERR_INVALID_HANDLE);
  m_handle = 0;
  ASSERT_TRUE(m_gl.makeCurrent());
}

// The decode thread and the window thread call in while the GL thread draws.
TEST_F(DewarpTest, PicturesAndGesturesArriveWhileItDraws) {
  FisheyeCamera camera = plainCamera(DOMELO_MOUNT_CEILING);
  camera.width = camera.height = 512;  // many copies: a smaller picture keeps it quick
  showCamera(m_handle, camera);
  ASSERT_EQ(Domelo_SetShape(m_handle, DOMELO_SHAPE_GRID_4R), DOMELO_OK);
  // Fetched before the threads start. The cached picture outlives them and they only read it.
  const YuvPicture& p = pictureOf(camera);
  std::atomic<bool> stop{false};
  std::atomic<int> failures{0};
  // A context is current only on the thread that made it so. These two threads have none, and
  // their calls must succeed all the same.
  std::thread decoder([&] {
    while (!stop.load())
      if (Domelo_SetYUV420PTexture(m_handle, p.y.data(), p.u.data(), p.v.data(), p.sizeWord()) != DOMELO_OK)
        ++failures;
  });
  std::thread window([&] {
    for (int i = 0; !stop.load(); ++i) {
      // The positions run from 50 to 549 and from 40 to 319, so even with the move of 7 and -3 the
      // finger stays inside the 640 by 360 image.
      const float x = float(50 + i % 500), y = float(40 + i % 280);
      int r = Domelo_OnTouchDown(m_handle, x, y) | Domelo_OnTouchMove(m_handle, x + 7, y - 3) |
              Domelo_OnTouchUp(m_handle, x + 7, y - 3) | Domelo_OnTouchFling(m_handle, 300, -200) |
              Domelo_OnTouchPinchScale(m_handle, i % 2 ? 1.06f : 0.89f) | Domelo_AutoAdjust(m_handle);
      if (r != DOMELO_OK) ++failures;
    }
  });
  QImage last;
  for (int i = 0; i < 20; ++i) last = draw();
  stop = true;
  // Both threads are joined before the count is read and before TearDown releases the handle, so a
  // call cannot find the handle gone and count as a failure.
  decoder.join();
  window.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_GT(meanLuma(last, QRect(0, 0, kWidth, kHeight)), 30.0);
}

}  // namespace
