// A fisheye camera's stream through a decode channel into a window, with
// OpenGL (run under Xvfb, where Mesa renders in software; skipped with a
// message where no GL context can be made): the probe says OpenGL works, the
// lens information starts the render thread, the dewarped image reaches the
// window, the room's straight lines come out straight in each dewarp mode
// chosen through the window's signals (a screenshot of each goes to
// <build>/artifacts/screens/), a drag turns the panorama, and a stream
// without fisheye hands the window back to the player; and a simulated
// fisheye camera of devicesim, through the device SDK, shows dewarped.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <map>
#include <memory>

#include "FisheyeMeasure.h"
#include "FisheyeStream.h"
#include "GivenSurface.h"
#include "MediaTestSupport.h"
#include "WaitFor.h"
#include "devicesim/DeviceSim.h"
#include "media/CDecodeSoftChannel.h"
#include "media/RenderContext.h"
#include "plivex/PlivexApi.h"
#include "plivex/SoftwareSurface.h"
#include "store/CDataCenter.h"
#include "store/SharedValues.h"
#include "vornet/KestoSdk.h"

// The program's video window as the channel sees it: a surface with the
// fisheye signals of the window's controls.
class FisheyeWindow : public plivex::SoftwareSurface {
  Q_OBJECT
 public:
  using plivex::SoftwareSurface::SoftwareSurface;
 signals:
  void sig_setVRFishType(int nType, int nMount, int nShape);
  void sig_setVRMountAndShapeType(int nMount, int nShape);
  void sig_vrMouseEventType(int type, int x, int y, int value);
};

namespace {

using fisheyetest::fitStripe;
using fisheyetest::Stripe;
using fisheyetest::StripeFit;
using kelmtest::waitFor;

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kPort = 30;
constexpr const char* kNoContext = "no OpenGL context can be made here (run under xvfb-run for the GL tests)";

const char* mountName(int32_t mount) {
  return mount == DOMELO_MOUNT_CEILING ? "ceiling" : mount == DOMELO_MOUNT_WALL ? "wall" : "floor";
}

// The simulated camera: every lens parameter is away from its default, so
// the lens information must reach the renderer for the lines to come out straight.
domelo::FisheyeCamera cameraFor(int32_t mount) { return devicesim::simulatedFisheye(1024, 1024, mount); }

synthvideo::StreamFormat specFor() {
  synthvideo::StreamFormat format;
  format.fps = 25;
  format.frames = 10;
  format.gop = 5;
  format.bitrateKbps = 8000;  // a still picture: the marker colours stay clean
  return format;
}

// The camera's stream cut into frames (the lens information before each key
// frame), made once per mount.
const std::vector<std::vector<uint8_t>>& framesFor(int32_t mount) {
  static std::map<int32_t, std::vector<std::vector<uint8_t>>> cache;
  auto& frames = cache[mount];
  if (frames.empty()) {
    const domelo::FisheyeCamera camera = cameraFor(mount);
    std::string error;
    const auto encoded = devicesim::encodeFisheye(camera, specFor(), 1, &error);
    EXPECT_FALSE(encoded.empty()) << error;
    frames = mediatest::framesOf(
        devicesim::fisheyePrivateStream(camera, encoded, specFor(), mediatest::startTime()));
  }
  return frames;
}

void saveScreen(const std::string& name, const QImage& image) {
  const QString folder = qEnvironmentVariable("KELM_BUILD_DIR") + "/artifacts/screens";
  QDir().mkpath(folder);
  const QString path = folder + "/engine_media.fisheye." + QString::fromStdString(name) + ".png";
  EXPECT_TRUE(image.save(path)) << path.toStdString();
}

class FisheyeRenderTest : public ::testing::TestWithParam<int32_t> {
 protected:
  void SetUp() override {
    mediatest::app();
    {
      media::RenderContext probe;
      if (!probe.make()) GTEST_SKIP() << kNoContext;
    }
    ASSERT_TRUE(m_home.isValid());
    qputenv("NORVDESK_HOME", m_home.path().toUtf8());
    CDataCenter::Instance();
    m_window = std::make_unique<FisheyeWindow>();
    m_window->resize(kWidth, kHeight);
    m_window->show();
    QObject::connect(m_window.get(), &FisheyeWindow::sig_setVRFishType, [this](int type, int mount, int) {
      m_fishType = type;
      m_fishMount = mount;
    });
    m_given = std::make_unique<enginetest::GivenSurface>(m_window.get());
    m_channel = std::make_unique<media::CDecodeSoftChannel>(kPort);
    m_channel->SetPlayWnd(m_given->handle());
    ASSERT_TRUE(m_channel->open(0, 0, 1));
    ASSERT_TRUE(m_channel->StartPreview(0));
  }
  void TearDown() override {
    if (m_channel) {
      m_channel->Stop(0, 0);
      m_channel->close(0);
    }
    m_channel.reset();
    m_given.reset();
    m_window.reset();
    CDataCenter::UnInstance();
  }

  // Feeds the camera's stream (looped, about four times real time, so the
  // live player drops little) until `done` holds; `extra` goes before each
  // key frame as well.
  template <typename Pred>
  bool feedUntil(int32_t mount, Pred done, const std::vector<uint8_t>* extra = nullptr) {
    constexpr auto kFrameInterval = std::chrono::milliseconds(10);
    const auto& frames = framesFor(mount);
    size_t i = 0;
    auto next = std::chrono::steady_clock::now();
    return waitFor([&] {
      if (std::chrono::steady_clock::now() >= next) {
        const auto& f = frames[i++ % frames.size()];
        if (extra && f[3] == 0xF9)
          m_channel->InputData(0, extra->data(), uint32_t(extra->size()), 0, 0, 0, 0);
        m_channel->InputData(0, f.data(), uint32_t(f.size()), 0, 0, 0, 0);
        next += kFrameInterval;
      }
      return done();
    });
  }
  uint64_t presented() {
    media::COpenGLThread* thread = m_channel->renderThread();
    return thread ? thread->presentedCount() : 0;
  }
  // The window after three more dewarped images (one being drawn and one
  // waiting may come before a command just posted), so what it shows was
  // drawn after everything asked before.
  QImage freshWindow(int32_t mount, const std::vector<uint8_t>* extra = nullptr) {
    const uint64_t before = presented();
    EXPECT_TRUE(feedUntil(
        mount, [&] { return presented() >= before + 3; }, extra));
    return m_window->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  // The window once `shows` holds for it, looking at each newly drawn image
  // (what comes through the stream, like the device's regions, arrives after
  // the pictures before it).
  template <typename Pred>
  QImage windowWhere(int32_t mount, Pred shows, const std::vector<uint8_t>* extra = nullptr) {
    QImage image;
    uint64_t seen = presented();
    EXPECT_TRUE(feedUntil(
        mount,
        [&] {
          if (presented() == seen) return false;
          seen = presented();
          image = m_window->grab().toImage().convertToFormat(QImage::Format_RGB32);
          return shows(image);
        },
        extra));
    return image;
  }
  void startFisheye(int32_t mount) {
    ASSERT_TRUE(feedUntil(mount, [&] {
      media::COpenGLThread* thread = m_channel->renderThread();
      return thread && thread->hasRenderer() && thread->presentedCount() > 0;
    })) << "the render thread did not draw";
  }

  QTemporaryDir m_home;
  std::unique_ptr<FisheyeWindow> m_window;
  std::unique_ptr<enginetest::GivenSurface> m_given;
  std::unique_ptr<media::CDecodeSoftChannel> m_channel;
  int m_fishType = -1, m_fishMount = -1;
};

TEST_P(FisheyeRenderTest, TheLensStartsTheRenderThreadAndTheDewarpedImageReachesTheWindow) {
  EXPECT_EQ(CDataCenter::current()->openGLState(), SharedValues::kOpenGLWorks) << "the probe of StartPreview";
  startFisheye(GetParam());
  int32_t render = -1;
  ASSERT_TRUE(PLIVEX_GetPortOption(kPort, PLIVEX_OPTION_RENDER, &render));
  EXPECT_EQ(render, 0) << "the player no longer draws the window";
  ASSERT_TRUE(waitFor([&] { return m_fishType >= 0; }));
  EXPECT_EQ(m_fishType, framehead::kFisheyeCircle) << "the window learns the fisheye kind";
  // The default view is the raw circle: lit in the middle, black outside the circle.
  const QImage image = freshWindow(GetParam());
  saveScreen(std::string(mountName(GetParam())) + ".circle", image);
  EXPECT_EQ(image.size(), QSize(kWidth, kHeight));
  EXPECT_GT(qGray(image.pixel(kWidth / 2, kHeight / 2)), 30);
}

TEST_P(FisheyeRenderTest, StraightLinesComeOutStraightInEachDewarpMode) {
  const int32_t mount = GetParam();
  const domelo::FisheyeCamera camera = cameraFor(mount);
  const domelo::RoomScene room(mount);
  startFisheye(mount);

  for (int32_t shape : {DOMELO_SHAPE_RECTANGLE, DOMELO_SHAPE_RECTANGLE_2R}) {
    SCOPED_TRACE(shape == DOMELO_SHAPE_RECTANGLE ? "panorama" : "double panorama");
    emit m_window->sig_setVRMountAndShapeType(mount, shape);
    const QImage image = freshWindow(mount);
    saveScreen(std::string(mountName(mount)) + (shape == DOMELO_SHAPE_RECTANGLE ? ".panorama" : ".double"),
               image);
    for (auto match : {fisheyetest::isRed, fisheyetest::isBlue}) {
      const StripeFit fit = fitStripe(image, image.rect(), match, Stripe::Upright);
      const char* name = match == fisheyetest::isRed ? "red" : "blue";
      EXPECT_GT(fit.points, 60) << name;
      EXPECT_LT(fit.maxDeviation, 1.5) << name << " bends";
      EXPECT_LT(std::abs(fit.slope), 0.01) << name << " leans";
    }
  }

  // A virtual PTZ view, aimed at the red line by the device's display rectangle.
  emit m_window->sig_setVRMountAndShapeType(mount, DOMELO_SHAPE_BALL_BOWL);
  fisheyetest::GridRect r;
  ASSERT_TRUE(fisheyetest::regionAround(camera, fisheyetest::middleOf(room, "red"), 70, r));
  // The device repeats its regions with the lens information.
  const std::vector<uint8_t> aim = devicesim::displayRectFrame(
      {{uint16_t(r.left), uint16_t(r.top), uint16_t(r.right), uint16_t(r.bottom)}});
  const QImage image = windowWhere(
      mount,
      [](const QImage& shown) {
        const StripeFit red = fitStripe(shown, shown.rect(), fisheyetest::isRed, Stripe::Upright);
        return red.points > kHeight / 3 && std::abs(red.meanCentre - kWidth / 2) < kWidth / 8;
      },
      &aim);
  saveScreen(std::string(mountName(mount)) + ".ptz", image);
  const StripeFit red = fitStripe(image, image.rect(), fisheyetest::isRed, Stripe::Upright);
  EXPECT_GT(red.points, kHeight / 3);
  EXPECT_LT(red.maxDeviation, 1.5) << "the upright red line bends";
  EXPECT_NEAR(red.meanCentre, kWidth / 2, kWidth / 8) << "the view points at the red line";
  const StripeFit green = fitStripe(image, image.rect(), fisheyetest::isGreen, Stripe::Lying);
  EXPECT_GT(green.points, kWidth / 2);
  EXPECT_LT(green.maxDeviation, 1.5) << "the lying green line bends";
}

TEST_P(FisheyeRenderTest, ADragTurnsThePanoramaAndAPlainStreamHandsTheWindowBack) {
  const int32_t mount = GetParam();
  startFisheye(mount);
  emit m_window->sig_setVRMountAndShapeType(mount, DOMELO_SHAPE_RECTANGLE);
  const StripeFit before =
      fitStripe(freshWindow(mount), QRect(0, 0, kWidth, kHeight), fisheyetest::isRed, Stripe::Upright);
  ASSERT_GT(before.points, 40);
  emit m_window->sig_vrMouseEventType(media::COpenGLThread::kTouchDown, 640, 300, 0);
  emit m_window->sig_vrMouseEventType(media::COpenGLThread::kTouchMove, 540, 300, 0);
  emit m_window->sig_vrMouseEventType(media::COpenGLThread::kTouchUp, 540, 300, 0);
  const StripeFit after =
      fitStripe(freshWindow(mount), QRect(0, 0, kWidth, kHeight), fisheyetest::isRed, Stripe::Upright);
  // A wall camera's panorama already spans all the lens sees: it does not turn.
  if (mount != DOMELO_MOUNT_WALL) { EXPECT_NEAR(after.meanCentre - before.meanCentre, -100, 2.0); }

  // The device announces a picture without fisheye: the thread stops and
  // the player draws the decoded pictures again.
  media::COpenGLThread* thread = m_channel->renderThread();
  ASSERT_NE(thread, nullptr);
  const std::vector<uint8_t> plain = devicesim::plainInfoFrame();
  ASSERT_TRUE(m_channel->InputData(0, plain.data(), uint32_t(plain.size()), 0, 0, 0, 0));
  ASSERT_TRUE(waitFor([&] { return !thread->isRunning(); }));
  int32_t render = -1;
  EXPECT_TRUE(waitFor([&] {
    return PLIVEX_GetPortOption(kPort, PLIVEX_OPTION_RENDER, &render) && render == 1;
  })) << "the player draws the window again";
  // Frames without the lens information now: the window converts them itself.
  const uint64_t converted = m_window->convertedCount();
  const auto& frames = framesFor(mount);
  size_t i = 0;
  EXPECT_TRUE(waitFor([&] {
    const auto& f = frames[i++ % frames.size()];
    if (f[3] != 0xF9) m_channel->InputData(0, f.data(), uint32_t(f.size()), 0, 0, 0, 0);
    return m_window->convertedCount() > converted + 1;
  }));
}

INSTANTIATE_TEST_SUITE_P(Mounts, FisheyeRenderTest,
                         ::testing::Values(DOMELO_MOUNT_CEILING, DOMELO_MOUNT_WALL, DOMELO_MOUNT_FLOOR),
                         [](const auto& info) { return std::string(mountName(info.param)); });

// devicesim's fisheye camera through the device SDK: its lens information
// comes with the stream, and its panorama keeps upright lines straight.
TEST(DeviceFisheyeTest, ASimulatedFisheyeCameraShowsDewarpedInTheWindow) {
  mediatest::app();
  {
    media::RenderContext probe;
    if (!probe.make()) GTEST_SKIP() << kNoContext;
  }
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  qputenv("NORVDESK_HOME", home.path().toUtf8());
  CDataCenter::Instance();
  kelmtest::DeviceSim sim;
  kelmtest::DeviceSim::Options options;
  options.main = "768x768@25:noaudio:fisheye-floor";
  std::string error;
  ASSERT_TRUE(sim.start(options, &error)) << error;
  ASSERT_NE(KESTO_Init(nullptr, nullptr), 0);
  SdkDeviceInfo info{};
  int loginError = 0;
  const int32_t login =
      KESTO_Login("127.0.0.1", sim.devicePort(1), "admin", "", &info, &loginError, KESTO_LOGIN_DIRECT);
  ASSERT_GT(login, 0) << loginError;

  FisheyeWindow window;
  window.resize(kWidth, kHeight);
  window.show();
  const enginetest::GivenSurface given(&window);
  auto channel = std::make_unique<media::CDecodeSoftChannel>(kPort);
  channel->SetPlayWnd(given.handle());
  ASSERT_TRUE(channel->open(0, 0, 1));
  ASSERT_TRUE(channel->StartPreview(0));
  SdkRealPlayClient client{0, 0, {}};
  const int32_t play = KESTO_RealPlayStart(login, &client);
  ASSERT_GT(play, 0);
  auto onData = [](int32_t, int32_t kind, const uint8_t* buffer, uint32_t size, void* user) -> int {
    if (kind == KESTO_DATA_PRIVATE_FRAME)
      static_cast<media::CDecodeSoftChannel*>(user)->InputData(0, buffer, size, 0, 0, 0, 0);
    return 1;
  };
  ASSERT_NE(KESTO_SetRealDataCallback(play, onData, channel.get()), 0);
  auto presented = [&] {
    media::COpenGLThread* thread = channel->renderThread();
    return thread && thread->hasRenderer() ? thread->presentedCount() : 0;
  };
  ASSERT_TRUE(waitFor([&] { return presented() > 0; }))
      << "the camera's lens information started no render thread";
  emit window.sig_setVRMountAndShapeType(DOMELO_MOUNT_FLOOR, DOMELO_SHAPE_RECTANGLE);
  // Pictures queued before the mount change are still shown first, several
  // of them when the machine is busy: wait for the panorama itself.
  QImage image;
  const auto straight = [&] {
    image = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (auto match : {fisheyetest::isRed, fisheyetest::isBlue}) {
      const StripeFit fit = fitStripe(image, image.rect(), match, Stripe::Upright);
      if (fit.points <= 40 || fit.maxDeviation >= 1.5 || std::abs(fit.slope) >= 0.01) return false;
    }
    return true;
  };
  const uint64_t before = presented();
  EXPECT_TRUE(waitFor([&] { return presented() >= before + 3 && straight(); }))
      << "the stripes stayed bent (the last picture is checked below)";
  saveScreen("devicesim.floor.panorama", image);
  for (auto match : {fisheyetest::isRed, fisheyetest::isBlue}) {
    const StripeFit fit = fitStripe(image, image.rect(), match, Stripe::Upright);
    const char* name = match == fisheyetest::isRed ? "red" : "blue";
    EXPECT_GT(fit.points, 40) << name;
    EXPECT_LT(fit.maxDeviation, 1.5) << name << " bends";
    EXPECT_LT(std::abs(fit.slope), 0.01) << name << " leans";
  }
  KESTO_Cleanup();  // no data callback after it
  channel->Stop(0, 0);
  channel->close(0);
  channel.reset();
  sim.stop();
  CDataCenter::UnInstance();
}

}  // namespace

#include "FisheyeRenderTest.moc"
