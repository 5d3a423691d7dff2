// Live view end to end: the exports, the real engine (composition root,
// login and live-view modules, device-SDK connection, decode channels) and
// devicesim on loopback, with software surfaces as the program's windows.
#include <gtest/gtest.h>

#include <QImage>
#include <map>
#include <string>

#include "EngineSimTest.h"
#include "KelmChannelCounts.h"
#include "KelmClient.h"
#include "media/CDecodeChannelPool.h"
#include "plivex/SoftwareSurface.h"
#include "store/CDataCenter.h"

namespace {

using kelmtest::RecordedEvent;
using kelmtest::waitFor;

class LivePreviewSimTest : public kelmtest::EngineSimTest {
 protected:
  static constexpr int kWindows = 3;
  static constexpr int kChannel = 1;

  static void SetUpTestSuite() {
    kelmtest::DeviceSim::Options options;
    options.devices = 2;
    startSimulator(options);
  }
  static void TearDownTestSuite() { stopSimulator(); }

  void SetUp() override {
    EngineSimTest::SetUp();
    if (HasFatalFailure()) return;
    for (int w = 0; w < kWindows; ++w) openWindow(w, kPreviewWindow);
    m_device = addDevice(1);
  }

  int addDevice(int simDevice) {
    return EngineSimTest::addDevice(simDevice, "Sim " + std::to_string(simDevice));
  }

  int m_device = 0;
};

TEST_F(LivePreviewSimTest, APreviewReportsItsEventsInOrderAndShowsPictures) {
  m_events.clear();
  ASSERT_EQ(Kelm_Client_StartPreview(m_device, 0, kChannel, 0, false), 1);
  ASSERT_TRUE(waitFor([&] { return !events(KELM_EVENT_MEDIA, 7).empty(); }))
      << "the picture size is reported";
  ASSERT_TRUE(showsPictures(0));
  // The picture size comes from the data thread, the open result and the
  // window shown from the delivery thread: each is waited for on its own.
  ASSERT_TRUE(waitFor([&] { return !events(KELM_EVENT_REAL_PLAY, 0).empty(); })) << "the open result";
  ASSERT_TRUE(waitFor([&] { return !events(KELM_EVENT_MEDIA, 0).empty(); })) << "the window shown";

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
  EXPECT_EQ(sim().streams(1), 1);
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
  EXPECT_EQ(sim().streams(1), 1);
  EXPECT_TRUE(showsPictures(0)) << "the window goes on playing";

  // Into another window: the stream moves, still one.
  ASSERT_EQ(Kelm_Client_StartPreview(m_device, 1, kChannel, 0, true), 1);
  ASSERT_TRUE(showsPictures(1));
  EXPECT_EQ(sim().streams(1), 1);
}

TEST_F(LivePreviewSimTest, AMovedStreamSurvivesClosingTheWindowItLeft) {
  media::CDecodeChannelPool* pool = media::CDecodeChannelPool::Instance();
  ASSERT_EQ(Kelm_Client_StartPreview(m_device, 0, kChannel, 0, false), 1);
  ASSERT_TRUE(showsPictures(0));
  ASSERT_EQ(Kelm_Client_StartPreview(m_device, 1, kChannel, 0, true), 1);
  ASSERT_TRUE(showsPictures(1));
  EXPECT_FALSE(pool->channel(0)->isOpen()) << "the window it left keeps no decode channel open";

  ASSERT_EQ(Kelm_Client_StopPreviewByWnd(0, 0), 1);
  // A later open goes through the module after the close: once it shows, the
  // close has been handled.
  ASSERT_EQ(Kelm_Client_StartPreview(m_device, 2, 0, 0, false), 1);
  ASSERT_TRUE(showsPictures(2));
  EXPECT_EQ(sim().streams(1), 2) << "the moved stream runs on";
  EXPECT_TRUE(showsPictures(1));
  EXPECT_TRUE(pool->channel(1)->isOpen());
}

TEST_F(LivePreviewSimTest, AKeptOpenIntoAWindowShowingAnotherChannelLeavesOneStreamThatItsCloseEnds) {
  ASSERT_EQ(Kelm_Client_StartPreview(m_device, 1, 0, 0, false), 1);
  ASSERT_TRUE(showsPictures(1));
  const size_t shown = events(KELM_EVENT_MEDIA, 0).size();
  ASSERT_EQ(Kelm_Client_StartPreview(m_device, 1, kChannel, 0, true), 1);
  ASSERT_TRUE(waitFor([&] { return events(KELM_EVENT_MEDIA, 0).size() > shown; }));
  ASSERT_TRUE(waitFor([&] { return sim().streams(1) == 1; })) << "the channel the window showed was closed";
  ASSERT_TRUE(showsPictures(1));

  ASSERT_EQ(Kelm_Client_StopPreviewByWnd(1, 0), 1);
  ASSERT_TRUE(waitFor([&] { return sim().streams(1) == 0; })) << "no orphan stream is left";
  // The device sees the stream end before the window's decode channel closes.
  EXPECT_TRUE(waitFor([&] { return !media::CDecodeChannelPool::Instance()->channel(1)->isOpen(); }));
}

TEST_F(LivePreviewSimTest, PreviewsCloseByWindowByChannelAndByDevice) {
  ASSERT_EQ(Kelm_Client_StartPreview(m_device, 0, 0, 0, false), 1);
  ASSERT_EQ(Kelm_Client_StartPreview(m_device, 1, 1, 0, false), 1);
  ASSERT_TRUE(showsPictures(0));
  ASSERT_TRUE(showsPictures(1));
  ASSERT_TRUE(waitFor([&] { return sim().streams(1) == 2; }));

  m_events.clear();
  ASSERT_EQ(Kelm_Client_StopPreviewByWnd(0, 0), 1);
  ASSERT_TRUE(waitFor([&] { return sim().streams(1) == 1; }));
  ASSERT_TRUE(waitFor([&] { return !events(KELM_EVENT_REAL_PLAY, 1).empty(); }));
  EXPECT_EQ(events(KELM_EVENT_REAL_PLAY, 1)[0].a5, 0) << "window 0 closed";
  EXPECT_FALSE(Kelm_Client_IsWindowPlaying(0));

  ASSERT_EQ(Kelm_Client_StopPreview(m_device, 1), 1);
  ASSERT_TRUE(waitFor([&] { return sim().streams(1) == 0; }));
  ASSERT_TRUE(waitFor([&] { return events(KELM_EVENT_REAL_PLAY, 1).size() == 2; }));
  EXPECT_FALSE(Kelm_Client_IsWindowPlaying(1));

  // A removed device has its windows closed first.
  ASSERT_EQ(Kelm_Client_StartPreview(m_device, 2, 0, 0, false), 1);
  ASSERT_TRUE(showsPictures(2));
  m_events.clear();
  Kelm_Client_RemoveDevice(m_device);
  ASSERT_TRUE(waitFor([&] { return sim().streams(1) == 0; }));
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

  ASSERT_TRUE(sim().drop(1));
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
  EXPECT_EQ(sim().streams(1), 1) << "the lost stream was closed, the new one runs";
}

TEST_F(LivePreviewSimTest, ACaptureOfAChannelNoWindowShowsWritesThePictureAndLeavesNoSession) {
  m_events.copyTexts = true;
  const QString path = m_home.filePath(QStringLiteral("captures/ch1.bmp"));
  ASSERT_TRUE(Kelm_Client_CaptureByChannel(m_device, kChannel, 0, path.toLocal8Bit().constData(), 0));
  ASSERT_TRUE(waitFor([&] { return !events(KELM_EVENT_MEDIA, 2).empty(); }));
  const RecordedEvent shot = events(KELM_EVENT_MEDIA, 2)[0];
  EXPECT_EQ(shot.text, path.toStdString()) << "the picture's path is reported";
  EXPECT_EQ(QImage(path).size(), QSize(352, 288));
  ASSERT_TRUE(waitFor([&] { return sim().streams(1) == 0; })) << "the temporary stream is closed";
  std::pair<int, int> open{-1, -1};
  CDataCenter::current()->states().channelOpenState(QStringLiteral("%1:%2").arg(m_device).arg(kChannel),
                                                    &open);
  EXPECT_NE(open.first, 1) << "no session was left open";
}

// Two recorders added back to back open by themselves as the program opens
// a device that logs in: every channel is stopped, then stopped again and
// opened, each into the next window, while the stops' answers (nothing to
// close) are on their way. When one of them drops, every window it played
// is reported for the reconnect, and the program opens them again.
class AutomaticOpenSimTest : public kelmtest::EngineSimTest {
 protected:
  static constexpr int kRecorders = 2;
  static constexpr int kSubStream = 1;

  static void SetUpTestSuite() {
    kelmtest::DeviceSim::Options options;
    options.devices = kRecorders;
    startSimulator(options);
  }
  static void TearDownTestSuite() { stopSimulator(); }

  static int channelsOf(int device) {
    Kelm_DeviceInfo record{};
    return Kelm_Client_GetDeviceInfo(device, &record) == 1 ? Kelm_ChannelTotal(record) : 0;
  }

  // The program's automatic open of a device from firstWindow on.
  static void openAsTheProgramDoes(int device, int firstWindow, int channels) {
    for (int c = 0; c < channels; ++c) Kelm_Client_StopPreview(device, c);
    for (int c = 0; c < channels; ++c) Kelm_Client_StopPreview(device, c);
    for (int c = 0; c < channels; ++c)
      ASSERT_EQ(Kelm_Client_StartPreview(device, firstWindow + c, c, kSubStream, true), 1);
  }

  // The windows whose loss with the device was reported, by window: the channel.
  std::map<int, int> reportedLost(int device) const {
    std::map<int, int> lost;
    for (const RecordedEvent& e : events(KELM_EVENT_REAL_PLAY, 3))
      if (e.a3 == device) lost[e.a5] = e.a4;
    return lost;
  }

  bool playsChannel(int window, int device, int channel) {
    int32_t shownDevice = 0;
    int shownChannel = -1;
    return showsPictures(window) && Kelm_Client_IsWindowPlaying(window) &&
           Kelm_Client_GetWndChannelInfo(window, &shownDevice, &shownChannel) == 1 && shownDevice == device &&
           shownChannel == channel;
  }
};

TEST_F(AutomaticOpenSimTest, EveryWindowOfARecorderThatDropsIsReportedAndOpensAgain) {
  int ids[kRecorders] = {};
  for (int n = 0; n < kRecorders; ++n) {
    ids[n] = Kelm_Client_AddDeviceByIP("127.0.0.1", sim().devicePort(n + 1), "admin", "", 0,
                                       ("Recorder " + std::to_string(n + 1)).c_str(), 0, 0, 2, false);
    ASSERT_GT(ids[n], 0);
  }
  for (int id : ids) ASSERT_TRUE(waitLoggedIn(id));
  const int channels = channelsOf(ids[0]);
  ASSERT_GE(channels, 2);
  ASSERT_EQ(channelsOf(ids[1]), channels);
  for (int w = 0; w < kRecorders * channels; ++w) {
    openWindow(w, kPreviewWindow);
    EXPECT_FALSE(Kelm_Client_IsWindowPlaying(w)) << "nothing opened window " << w << " yet";
  }

  for (int n = 0; n < kRecorders; ++n) openAsTheProgramDoes(ids[n], n * channels, channels);
  for (int n = 0; n < kRecorders; ++n)
    for (int c = 0; c < channels; ++c)
      ASSERT_TRUE(playsChannel(n * channels + c, ids[n], c)) << n << ":" << c;

  // The first recorder drops: each of its windows is reported, none of the other's.
  const int dropped = ids[0];
  ASSERT_TRUE(sim().drop(1));
  ASSERT_TRUE(waitFor([&] { return !events(KELM_EVENT_DEVICE, 4).empty(); })) << "the device's loss";
  std::map<int, int> expected;
  for (int c = 0; c < channels; ++c) expected[c] = c;
  EXPECT_EQ(reportedLost(dropped), expected);
  EXPECT_TRUE(reportedLost(ids[1]).empty());

  // Back again, the program opens each reported window as it was.
  ASSERT_TRUE(waitLoggedIn(dropped));
  for (const auto& [window, channel] : reportedLost(dropped))
    ASSERT_EQ(Kelm_Client_StartPreview(dropped, window, channel, kSubStream, false), 1);
  for (int n = 0; n < kRecorders; ++n)
    for (int c = 0; c < channels; ++c)
      EXPECT_TRUE(playsChannel(n * channels + c, ids[n], c)) << n << ":" << c;
}

}  // namespace
