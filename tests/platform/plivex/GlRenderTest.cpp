// The OpenGL path: the shader's picture agrees with the software converter,
// colour and region apply as uniforms, and the GL surface shows a port's
// stream with the draw callback on top. Skipped when no GL context can be made.
#include <gtest/gtest.h>

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QPainter>
#include <cstring>

#include "PlayerTestSupport.h"
#include "TestPicture.h"
#include "plivex/FrameSlot.h"
#include "plivex/GlVideoSurface.h"
#include "plivex/SurfaceFactory.h"
#include "plivex/YuvConverter.h"
#include "plivex/YuvGlRenderer.h"

using namespace plivextest;
using kelmtest::waitFor;

namespace {

// Each test gets its own context, renderer and uploaded picture. SetUp makes the context current
// on an offscreen surface, compiles the shader and uploads once; the tests then call render() with
// different parameters, so any difference between two results comes from the parameters alone.
class GlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app();
    m_surface.create();
    // A skip here returns before the renderer is initialised, but TearDown still runs.
    if (!m_context.create() || !m_context.makeCurrent(&m_surface))
      GTEST_SKIP() << "no OpenGL context can be made here (run under xvfb-run for the GL tests)";
    ASSERT_TRUE(m_renderer.initialize()) << "the YUV shader does not compile";
    m_picture = testPicture();
    ASSERT_TRUE(m_picture);
    ASSERT_TRUE(m_renderer.upload(*m_picture));
  }
  void TearDown() override {
    // After a skipped set-up the context is not current and there is nothing to release. Otherwise
    // the GL objects must be freed while their context is still current, so release() comes before
    // doneCurrent().
    if (QOpenGLContext::currentContext() == &m_context) {
      m_renderer.release();
      m_context.doneCurrent();
    }
  }

  // Draws into a framebuffer object of exactly the wanted size, because the offscreen surface has
  // no pixels to rely on. The result is converted to RGB32 so that it compares directly with the
  // software converter's image.
  QImage render(const plivex::RenderParams& params, QSize size = {32, 24}) {
    QOpenGLFramebufferObject fbo(size);
    fbo.bind();
    m_renderer.render(size, params);
    fbo.release();
    return fbo.toImage().convertToFormat(QImage::Format_RGB32);
  }

  // Members are constructed in the order they are declared, and a QOffscreenSurface needs a
  // running application. Moving this line below the surface would break that.
  QApplication& m_app = app();  // before the surface
  QOffscreenSurface m_surface;
  QOpenGLContext m_context;
  plivex::YuvGlRenderer m_renderer;
  ffmpegutil::FramePtr m_picture;
};

TEST_F(GlRendererTest, AgreesWithTheSoftwareConverter) {
  plivex::YuvConverter software;
  // Three cases: the defaults, one colour value set to 0, and a display region starting at 0,0
  // that covers 32 by 48 of the picture.
  for (const auto& params : {plivex::RenderParams{}, plivex::RenderParams{{64, 64, 0, 64}, {}, true},
                             plivex::RenderParams{{64, 64, 64, 64}, {true, 0, 0, 32, 48}, true}}) {
    QImage expected;
    ASSERT_TRUE(software.convert(*m_picture, {32, 24}, params, expected));
    const QImage gl = render(params);
    ASSERT_EQ(gl.size(), expected.size());
    // Away from the half-way edge the two agree closely.
    for (QRect area : {QRect(2, 2, 10, 20), QRect(20, 2, 10, 20)}) {
      // Means are compared, not pixels, since the two scale differently at edges. The areas cover
      // columns 2 to 11 and 20 to 29 of 32, which leaves out the columns around the middle at 16
      // and the outer border.
      const Mean a = meanOf(gl, area), b = meanOf(expected, area);
      EXPECT_NEAR(a.r, b.r, 8.0);
      EXPECT_NEAR(a.g, b.g, 8.0);
      EXPECT_NEAR(a.b, b.b, 8.0);
    }
  }
}

TEST_F(GlRendererTest, ColourUniformsChangeThePicture) {
  const Mean neutral = meanOf(render({}));
  plivex::RenderParams p;
  p.color.brightness = 110;
  EXPECT_GT(meanOf(render(p)).luma(), neutral.luma() + 10);
  p = {};
  p.color.hue = 100;
  // Columns 20 to 31 only: turning the hue leaves grey unchanged, so grey parts would only dilute
  // the difference.
  const QRect colourHalf(20, 0, 12, 24);
  const Mean turned = meanOf(render(p), colourHalf);
  const Mean before = meanOf(render({}), colourHalf);
  // The absolute changes are added because a hue turn may raise one channel while it lowers the
  // other; signed differences could cancel out.
  EXPECT_GT(std::abs(turned.r - before.r) + std::abs(turned.b - before.b), 30.0);
  p = {};
  p.renderEnabled = false;  // someone else draws: black
  EXPECT_LT(meanOf(render(p)).luma(), 1.0);
}

// Goes through the player's C interface from opening the stream to feeding it, so decoding, the
// slot, the surface and the draw callback are all exercised together.
TEST(GlSurfaceTest, ShowsAPortsStreamWithTheOverlay) {
  app();
  {
    QOffscreenSurface probeSurface;
    probeSurface.create();
    QOpenGLContext probe;
    if (!probe.create() || !probe.makeCurrent(&probeSurface))
      GTEST_SKIP() << "no OpenGL context can be made here (run under xvfb-run for the GL tests)";
    probe.doneCurrent();
  }
  constexpr int kPort = 50;
  plivex::GlVideoSurface surface;
  surface.resize(160, 120);
  surface.show();
  std::atomic<int> overlays{0};
  // The lambda captures nothing, so it converts to a plain function pointer; the counter reaches
  // it through the user pointer instead.
  auto draw = [](int32_t, void* painter, void* user) {
    static_cast<QPainter*>(painter)->fillRect(0, 0, 10, 10, Qt::red);
    ++*static_cast<std::atomic<int>*>(user);
  };
  ASSERT_EQ(PLIVEX_OpenStream(kPort, nullptr, 1, 2048000), 1);
  ASSERT_EQ(PLIVEX_RigisterDrawFun(kPort, draw, &overlays), 1);
  // The cast selects the interface's base subobject, whose address can differ from the widget's
  // own.
  ASSERT_EQ(PLIVEX_Play(kPort, static_cast<plivex::IVideoSurface*>(&surface)), 1);
  ASSERT_TRUE(feed(kPort, privateStream(framehead::VideoCodec::H264, false), 65536));
  ASSERT_TRUE(waitFor([&] { return surface.drawnCount() > 0 && overlays.load() > 0; }))
      << "drawn " << surface.drawnCount() << ", renderer ready " << surface.rendererReady();
  const QImage shown = surface.grabFramebuffer();
  // Pixel 5,5 lies inside the callback's 10 by 10 square, so red here shows that the overlay was
  // painted after the picture. The next check starts at 20,20 to stay clear of it.
  EXPECT_EQ(QColor(shown.pixel(5, 5)), QColor(Qt::red));
  EXPECT_GT(meanOf(shown, QRect(20, 20, 120, 80)).luma(), 5.0);  // the picture, not black
  // The port must let go of the surface and the counter before both go out of scope.
  releasePort(kPort);
}

}  // namespace

namespace {

// The factory gives the OpenGL surface exactly where a context can be made
// on a graphics processor; a renderer that rasterises on the CPU (Mesa's
// llvmpipe under Xvfb) gets the cheaper software surface.
TEST(SurfaceFactoryTest, PicksOpenGlWhereAGraphicsProcessorRenders) {
  app();
  QOffscreenSurface probeSurface;
  probeSurface.create();
  QOpenGLContext probe;
  const bool gl = probe.create() && probe.makeCurrent(&probeSurface);
  // Stays empty without a context, and the factory's name is then expected to be empty too.
  std::string renderer;
  if (gl) {
    renderer = reinterpret_cast<const char*>(probe.functions()->glGetString(GL_RENDERER));
    probe.doneCurrent();
  }
  EXPECT_EQ(plivex::openGlAvailable(), gl);
  EXPECT_EQ(plivex::openGlRendererName(), renderer);
  QWidget parent;
  const plivex::VideoSurfaceWidget made = plivex::createVideoSurface(&parent);
  ASSERT_TRUE(made.widget);
  ASSERT_TRUE(made.surface);
  // With a context on "llvmpipe" this expects false, on a hardware renderer true, and without a
  // context false whatever the name.
  EXPECT_EQ(made.openGl, gl && !plivex::softwareGlRenderer(renderer)) << renderer;
  EXPECT_EQ(made.openGl, dynamic_cast<plivex::GlVideoSurface*>(made.widget) != nullptr);
  // Passing false gives the software surface even where OpenGL is available.
  EXPECT_FALSE(plivex::createVideoSurface(&parent, false).openGl);
}

// One hardware name contains "LLVM 15.0.6", so matching on "LLVM" alone would be wrong. An empty
// name counts as not software.
TEST(SurfaceFactoryTest, KnowsTheRenderersThatRasteriseOnTheCpu) {
  struct Case {
    const char* name;
    bool software;
  };
  const Case cases[] = {{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
                        {"softpipe", true},
                        {"Software Rasterizer", true},
                        {"Google SwiftShader", true},
                        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
                        {"AMD Radeon RX 580 (polaris10, LLVM 15.0.6, DRM 3.49)", false},
                        {"", false}};
  for (const Case& c : cases) EXPECT_EQ(plivex::softwareGlRenderer(c.name), c.software) << c.name;
}

}  // namespace

namespace {

// Pictures the shader does not take (here 4:4:4) are still shown: converted
// in software and drawn as an image.
TEST(GlSurfaceTest, ShowsPicturesTheShaderDoesNotTake) {
  app();
  if (!plivex::openGlAvailable()) GTEST_SKIP() << "no OpenGL context can be made here";
  ffmpegutil::FramePtr picture(av_frame_alloc());
  picture->format = AV_PIX_FMT_YUV444P;
  picture->width = 64;
  picture->height = 48;
  ASSERT_EQ(av_frame_get_buffer(picture.get(), 0), 0);
  // In 4:4:4 all three planes are 64 by 48. Rows are filled one by one because linesize may exceed
  // 64. Luma 180 with neutral chroma 128 gives a grey of 180, or about 191 if video range is
  // expanded, both above the 150 checked below.
  for (int p = 0; p < 3; ++p)
    for (int y = 0; y < 48; ++y)
      std::memset(picture->data[p] + y * picture->linesize[p], p == 0 ? 180 : 128, 64);
  plivex::GlVideoSurface surface;
  surface.resize(64, 48);
  surface.show();
  auto slot = std::make_shared<plivex::FrameSlot>(99);
  slot->setSurface(&surface);
  plivex::VideoFrame frame;
  frame.picture = ffmpegutil::shareFrame(picture.get());
  slot->publish(frame);
  ASSERT_TRUE(waitFor([&] { return surface.drawnCount() > 0; }));
  EXPECT_GT(meanOf(surface.grabFramebuffer(), QRect(8, 8, 48, 32)).luma(), 150.0);
  slot->detach();
}

// With the port's rendering off (a page hidden and shown again before its
// windows' rendering is back on) the surface draws the picture it drew last,
// the shader's and the software-converted one alike; once the stream has
// ended it draws black.
TEST(GlSurfaceTest, KeepsItsLastPictureWhileRenderingIsOff) {
  app();
  if (!plivex::openGlAvailable()) GTEST_SKIP() << "no OpenGL context can be made here";
  ffmpegutil::FramePtr unshaded(av_frame_alloc());
  unshaded->format = AV_PIX_FMT_YUV444P;
  unshaded->width = 64;
  unshaded->height = 48;
  ASSERT_EQ(av_frame_get_buffer(unshaded.get(), 0), 0);
  for (int p = 0; p < 3; ++p)
    for (int y = 0; y < 48; ++y)
      std::memset(unshaded->data[p] + y * unshaded->linesize[p], p == 0 ? 180 : 128, 64);
  const ffmpegutil::FramePtr shaded = testPicture();
  const struct {
    const char* what;
    // Borrowed: the two FramePtr objects above own the pictures and outlive the loop.
    AVFrame* picture;
  } cases[] = {{"shader", shaded.get()}, {"software", unshaded.get()}};
  for (const auto& c : cases) {
    QWidget page;
    page.resize(64, 48);
    // The page owns the surface and deletes it at the end of each round.
    auto* surface = new plivex::GlVideoSurface(&page);
    surface->resize(64, 48);
    page.show();
    auto slot = std::make_shared<plivex::FrameSlot>(98);
    slot->setSurface(surface);
    plivex::VideoFrame frame;
    frame.picture = ffmpegutil::shareFrame(c.picture);
    slot->publish(frame);
    ASSERT_TRUE(waitFor([&] { return surface->drawnCount() > 0; })) << c.what;
    const double shown = meanOf(surface->grabFramebuffer()).luma();
    // Without this floor a black picture would also pass the comparison after the page is shown
    // again.
    ASSERT_GT(shown, 20.0) << c.what;
    plivex::RenderParams off;
    off.renderEnabled = false;
    // Set before the page is hidden, so the repaint on showing it already runs with rendering off.
    slot->setParams(off);
    page.hide();
    page.show();
    EXPECT_NEAR(meanOf(surface->grabFramebuffer()).luma(), shown, 2.0) << c.what << ": not black";
    // Rendering is still off here, so only the end of the stream can turn the kept picture black.
    slot->detach();
    EXPECT_LT(meanOf(surface->grabFramebuffer()).luma(), 1.0) << c.what << ": the stream ended";
  }
}

}  // namespace
