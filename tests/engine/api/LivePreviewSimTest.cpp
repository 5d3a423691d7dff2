// Live view end to end: the exports, the real engine (composition root,
// login and live-view modules, device-SDK connection, decode channels) and
// devicesim on loopback, with software surfaces as the program's windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

#include "DeviceSim.h"
#include "EventRecorder.h"
#include "FakePinger.h"
#include "KelmClient.h"
#include "WaitFor.h"
#include "core/util/Pinger.h"
#include "plivex/SoftwareSurface.h"
#include "store/CDataCenter.h"

namespace {

using kelmtest::RecordedEvent;
using kelmtest::waitFor;

QApplication& app() {
  static int argc = 1;
  static char name[] = "engine_live_sim_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* instance = new QApplication(argc, argv);
  return *instance;
}

class LivePreviewSimTest : public ::testing::Test {
 protected:
  static constexpr int kWindows = 3;
  static constexpr int kChannel = 1;

  // One simulator for the suite: starting it costs seconds under sanitizers.
  static void SetUpTestSuite() {
    s_sim = new kelmtest::DeviceSim;
    kelmtest::DeviceSim::Options options;
    options.devices = 2;
    std::string error;
    ASSERT_TRUE(s_sim->start(options, &error)) << error;
  }
  static void TearDownTestSuite() {
    delete s_sim;
    s_sim = nullptr;
  }

  void SetUp() override {
    app();
    ASSERT_TRUE(m_home.isValid());
    qputenv("NORVDESK_HOME", m_home.path().toUtf8());
    m_pinger = std::make_shared<kelmtest::FakePinger>();
    m_pinger->setReachable("127.0.0.1", true);
    setPinger(m_pinger);
    ASSERT_EQ(Kelm_Client_Init(0, &kelmtest::EventRecorder::callback, &m_events, 0), 0);
    ASSERT_EQ(Kelm_Client_UserLogin("admin", "", 0, 0), 1);
    ASSERT_TRUE(CDataCenter::current()->waitForLoad(20000));
    for (int w = 0; w < kWindows; ++w) {
      m_surfaces[w] = std::make_unique<plivex::SoftwareSurface>();
      m_surfaces[w]->resize(352, 288);
      m_surfaces[w]->show();
      ASSERT_EQ(Kelm_Client_CreatePlayWindow(w, static_cast<plivex::IVideoSurface*>(m_surfaces[w].get()), 0),
                0);
    }
    m_device = addDevice(1);
  }

  void TearDown() override {
    Kelm_Client_UnInit();
    setPinger(nullptr);
    for (auto& s : m_surfaces) s.reset();
  }

  int addDevice(int simDevice) {
    const std::string name = "Sim " + std::to_string(simDevice);
    const int id = Kelm_Client_AddDeviceByIP("127.0.0.1", s_sim->devicePort(simDevice), "admin", "", 0,
                                             name.c_str(), 0, 0, 2, false);
    EXPECT_GT(id, 0);
    EXPECT_TRUE(waitFor([&] { return CDataCenter::current()->states().loginState(id) == 2; }))
        << "device " << simDevice << " logs in";
    return id;
  }

  std::vector<RecordedEvent> events(int category, int event) const {
    std::vector<RecordedEvent> out;
    for (const RecordedEvent& e : m_events.events())
      if (e.category == category && e.event == event) out.push_back(e);
    return out;
  }
  // Where the first event of a kind stands among all events; -1 when absent.
  long position(int category, int event) const {
    const auto all = m_events.events();
    auto it = std::find_if(all.begin(), all.end(), [&](const RecordedEvent& e) {
      return e.category == category && e.event == event;
    });
    return it == all.end() ? -1 : long(it - all.begin());
  }
  bool showsPictures(int window) {
    const uint64_t before = m_surfaces[window]->convertedCount();
    return waitFor([&] { return m_surfaces[window]->convertedCount() > before; });
  }

  static kelmtest::DeviceSim* s_sim;
  QTemporaryDir m_home;
  std::shared_ptr<kelmtest::FakePinger> m_pinger;
  kelmtest::EventRecorder m_events;
  std::unique_ptr<plivex::SoftwareSurface> m_surfaces[kWindows];
  int m_device = 0;
};

kelmtest::DeviceSim* LivePreviewSimTest::s_sim = nullptr;

TEST_F(LivePreviewSimTest, APreviewReportsItsEventsInOrderAndShowsPictures) {
  m_events.clear();
  ASSERT_EQ(Kelm_Client_StartPreview(m_device, 0, kChannel, 0, false), 1);
  ASSERT_TRUE(waitFor([&] { return !events(KELM_EVENT_MEDIA, 7).empty(); }))
      << "the picture size is reported";
  ASSERT_TRUE(showsPictures(0));

  // The stream's shape first (module thread, before it posts the result),
  // then the open result and the window shown (delivery thread); the decoded
  // size comes from the data thread whenever the first picture is decoded.
  const long proportion = position(KELM_EVENT_MEDIA, 27), opened = position(KELM_EVENT_REAL_PLAY, 0),
             shown = position(KELM_EVENT_MEDIA, 0);
  ASSERT_GE(proportion, 0);
  EXPECT_LT(proportion, opened);
  EXPECT_LT(opened, shown);
  const RecordedEvent open = events(KELM_EVENT_REAL_PLAY, 0)[0];
  EXPECT_EQ(open.a3, m_device);
  EXPECT_EQ(open.a4, kChannel);
  EXPECT_EQ(open.a8, 0) << "opened";
  const RecordedEvent picture = events(KELM_EVENT_MEDIA, 7)[0];
  EXPECT_EQ(picture.a3, 0) << "window";
  EXPECT_EQ(picture.a4, 352);
  EXPECT_EQ(picture.a5, 288);
  EXPECT_EQ(s_sim->streams(1), 1);
  int width = 0, height = 0;
  EXPECT_TRUE(Kelm_Client_GetVideoSize(0, &width, &height));
  EXPECT_EQ(width, 352);
}

TEST_F(LivePreviewSimTest, ASecondStartOfTheSameChannelOpensNoSecondStream) {
  ASSERT_EQ(Kelm_Client_StartPreview(m_device, 0, kChannel, 0, false), 1);
  ASSERT_TRUE(showsPictures(0));
  const size_t results = events(KELM_EVENT_REAL_PLAY, 0).size();
  ASSERT_EQ(Kelm_Client_StartPreview(m_device, 0, kChannel, 0, true), 1);
  ASSERT_TRUE(waitFor([&] { return events(KELM_EVENT_REAL_PLAY, 0).size() > results; }));
  EXPECT_EQ(events(KELM_EVENT_REAL_PLAY, 0).back().a8, 0);
  EXPECT_EQ(s_sim->streams(1), 1);
  EXPECT_TRUE(showsPictures(0)) << "the window goes on playing";

  // Into another window: the stream moves, still one.
  ASSERT_EQ(Kelm_Client_StartPreview(m_device, 1, kChannel, 0, true), 1);
  ASSERT_TRUE(showsPictures(1));
  EXPECT_EQ(s_sim->streams(1), 1);
}

TEST_F(LivePreviewSimTest, PreviewsCloseByWindowByChannelAndByDevice) {
  ASSERT_EQ(Kelm_Client_StartPreview(m_device, 0, 0, 0, false), 1);
  ASSERT_EQ(Kelm_Client_StartPreview(m_device, 1, 1, 0, false), 1);
  ASSERT_TRUE(showsPictures(0));
  ASSERT_TRUE(showsPictures(1));
  ASSERT_TRUE(waitFor([&] { return s_sim->streams(1) == 2; }));

  m_events.clear();
  ASSERT_EQ(Kelm_Client_StopPreviewByWnd(0, 0), 1);
  ASSERT_TRUE(waitFor([&] { return s_sim->streams(1) == 1; }));
  ASSERT_TRUE(waitFor([&] { return !events(KELM_EVENT_REAL_PLAY, 1).empty(); }));
  EXPECT_EQ(events(KELM_EVENT_REAL_PLAY, 1)[0].a5, 0) << "window 0 closed";
  EXPECT_FALSE(Kelm_Client_IsWindowPlaying(0));

  ASSERT_EQ(Kelm_Client_StopPreview(m_device, 1), 1);
  ASSERT_TRUE(waitFor([&] { return s_sim->streams(1) == 0; }));
  ASSERT_TRUE(waitFor([&] { return events(KELM_EVENT_REAL_PLAY, 1).size() == 2; }));
  EXPECT_FALSE(Kelm_Client_IsWindowPlaying(1));

  // A removed device has its windows closed first.
  ASSERT_EQ(Kelm_Client_StartPreview(m_device, 2, 0, 0, false), 1);
  ASSERT_TRUE(showsPictures(2));
  m_events.clear();
  Kelm_Client_RemoveDevice(m_device);
  ASSERT_TRUE(waitFor([&] { return s_sim->streams(1) == 0; }));
  ASSERT_TRUE(waitFor([&] { return !events(KELM_EVENT_MEDIA, 1).empty(); }));
  EXPECT_EQ(events(KELM_EVENT_REAL_PLAY, 1).at(0).a5, 2);
}

TEST_F(LivePreviewSimTest, ADroppedDeviceClosesItsWindowsAndReportsTheLoss) {
  const int other = addDevice(2);
  ASSERT_EQ(Kelm_Client_StartPreview(m_device, 0, 0, 0, false), 1);
  ASSERT_EQ(Kelm_Client_StartPreview(other, 1, 0, 0, false), 1);
  ASSERT_TRUE(showsPictures(0));
  ASSERT_TRUE(showsPictures(1));
  m_events.clear();

  ASSERT_TRUE(s_sim->drop(1));
  ASSERT_TRUE(waitFor([&] { return !events(KELM_EVENT_REAL_PLAY, 3).empty(); })) << "the window's loss";
  const RecordedEvent lost = events(KELM_EVENT_REAL_PLAY, 3)[0];
  EXPECT_EQ(lost.a3, m_device);
  EXPECT_EQ(lost.a5, 0) << "window 0";
  ASSERT_TRUE(waitFor([&] { return !events(KELM_EVENT_DEVICE, 4).empty(); })) << "the device's loss";
  EXPECT_TRUE(showsPictures(1)) << "the other device plays on";

  // The device logs in again by itself; reopening its window is the program's job.
  ASSERT_TRUE(waitFor([&] { return CDataCenter::current()->states().loginState(m_device) == 2; }));
  ASSERT_EQ(Kelm_Client_StartPreview(m_device, 0, 0, 0, false), 1);
  EXPECT_TRUE(showsPictures(0));
  EXPECT_EQ(s_sim->streams(1), 1) << "the lost stream was closed, the new one runs";
}

TEST_F(LivePreviewSimTest, ACaptureOfAChannelNoWindowShowsWritesThePictureAndLeavesNoSession) {
  m_events.copyTexts = true;
  const QString path = m_home.filePath(QStringLiteral("captures/ch1.bmp"));
  ASSERT_TRUE(Kelm_Client_CaptureByChannel(m_device, kChannel, 0, path.toLocal8Bit().constData(), 0));
  ASSERT_TRUE(waitFor([&] { return !events(KELM_EVENT_MEDIA, 2).empty(); }));
  const RecordedEvent shot = events(KELM_EVENT_MEDIA, 2)[0];
  EXPECT_EQ(shot.text, path.toStdString()) << "the picture's path is reported";
  EXPECT_EQ(QImage(path).size(), QSize(352, 288));
  ASSERT_TRUE(waitFor([&] { return s_sim->streams(1) == 0; })) << "the temporary stream is closed";
  std::pair<int, int> open{-1, -1};
  CDataCenter::current()->states().channelOpenState(QStringLiteral("%1:%2").arg(m_device).arg(kChannel),
                                                    &open);
  EXPECT_NE(open.first, 1) << "no session was left open";
}

}  // namespace
