// Opening a device channel in a window and closing it again by window, by
// channel, by device and on a device loss.
#include <QFileInfo>
#include <future>

#include "MonitorModuleFixture.h"
#include "ThreadLatch.h"

namespace monitortest {
namespace {

using kelmtest::waitFor;

// Names no window: the module has to find the session from the device and channel alone.
ClientEvent closeChannel(int device, int channel) {
  ClientEvent e;
  e.code() = BusCode::CloseChannelVideo;
  e.word(4) = channel;
  e.word(11) = device;
  return e;
}

ClientEvent closeDevice(int device) {
  ClientEvent e;
  e.code() = BusCode::CloseDeviceVideos;
  e.word(11) = device;
  return e;
}

TEST_F(MonitorModuleTest, AnOpenStreamsIntoTheWindowAndReportsTheResultAndThePictureSize) {
  constexpr int kNumber = 41;
  openAndWait(kWindow, 0, kNumber);
  const ProcessMessage result = openResults().at(0);
  EXPECT_EQ(result.kind(), MessageKind::Notification);
  EXPECT_EQ(result.source, ModuleId::Monitor);
  EXPECT_EQ(result.destination, ModuleId::Application);
  EXPECT_EQ(result.word(4), 0) << "opened";
  EXPECT_EQ(result.word(6), kWindow);
  EXPECT_EQ(result.word(7), kChannel);
  EXPECT_EQ(result.word(10), kNumber) << "the result names its open";
  EXPECT_EQ(result.word(14), kDevice);

  ASSERT_EQ(m_connection.connects().size(), 1u);
  const StreamCall call = m_connection.connects()[0];
  EXPECT_EQ(call.login, kLogin) << "live windows use the main login";
  EXPECT_EQ(call.channel, kChannel);
  EXPECT_EQ(call.stream, 0);
  // The pair is (1, 0) while the channel streams and (0, 0) once it is closed, as the closing
  // tests check.
  EXPECT_EQ(m_directory.openState(kDevice, kChannel), std::make_pair(1, 0));
  EXPECT_EQ(m_directory.events(AppEvents::VideoProportion),
            (std::vector<SeenEvent>{{3, 27, kDevice, 0, kWindow}}))
      << "not a fisheye camera";

  // The device keeps sending: each block after the first picture may report its size.
  ASSERT_TRUE(waitFor([&] {
    feedStream(call.handle);
    return m_surface->convertedCount() > 0 && !m_directory.events(AppEvents::PictureSizeChanged).empty();
  })) << "pictures reach the surface and their size is reported";
  // One more full pass after the first size event; the comparison with a one-element list then
  // fails if the unchanged 320 by 240 size is reported again.
  feedStream(call.handle);
  EXPECT_EQ(m_directory.events(AppEvents::PictureSizeChanged),
            (std::vector<SeenEvent>{{3, 7, kWindow, 320, 240}}))
      << "a steady stream reports its size once";
}

// The camera's value 2 arrives as 1 in the event's fourth field, where the ordinary camera of the
// test above gives 0. The event carries a flag, not the raw value.
TEST_F(MonitorModuleTest, AFisheyeCameraIsReportedWithItsFlag) {
  m_connection.fisheyeValue = 2;
  openAndWait();
  EXPECT_EQ(m_directory.events(AppEvents::VideoProportion),
            (std::vector<SeenEvent>{{3, 27, kDevice, 1, kWindow}}));
}

// Walks through what makes an open reconnect. Stream 0 in window 6 twice gives one connect, stream
// 1 in window 6 gives a second, and stream 1 in window 7 a third. The count of open streams stays
// at 1 throughout, because each reconnect stops its predecessor.
TEST_F(MonitorModuleTest, TheSameChannelInTheSameWindowIsNotConnectedAgain) {
  openAndWait();
  // Even an open that changes nothing must post a result, or this wait would run out; number 42
  // shows that the result belongs to this open and not to the first.
  openAndWait(kWindow, 0, 42);
  EXPECT_EQ(m_connection.connects().size(), 1u) << "the running stream is kept";
  EXPECT_EQ(openResults().back().word(4), 0);
  EXPECT_EQ(openResults().back().word(10), 42) << "the result names its open";

  openAndWait(kWindow, 1);
  ASSERT_EQ(m_connection.connects().size(), 2u) << "another stream type reconnects";
  EXPECT_EQ(m_connection.connects()[1].stream, 1);
  EXPECT_EQ(m_connection.openStreams(), 1) << "the earlier stream was stopped first";

  openAndWait(kWindow + 1, 1);
  EXPECT_EQ(m_connection.connects().size(), 3u) << "a second live window takes the channel's stream over";
  EXPECT_EQ(m_connection.openStreams(), 1);
}

TEST_F(MonitorModuleTest, AStreamMovedToAnotherWindowLeavesNothingOpenBehindAndSurvivesTheOldWindowsClose) {
  media::CDecodeChannelPool* pool = media::CDecodeChannelPool::Instance();
  openAndWait(kWindow);
  // Taken before the second open, since lastHandle() moves on to the new stream with the next
  // connect.
  const int32_t first = m_connection.lastHandle();
  openAndWait(kWindow + 1);
  EXPECT_EQ(openResults().back().word(4), 0);
  EXPECT_EQ(m_connection.disconnects(), std::vector<int32_t>{first}) << "the old stream stopped";
  // Pool channels are looked up by window number, so the move from window 6 to window 7 has to
  // close one channel and open another.
  EXPECT_FALSE(pool->channel(kWindow)->isOpen()) << "the window it left has no decode channel open";
  EXPECT_TRUE(pool->channel(kWindow + 1)->isOpen());

  // Closing the window it left changes nothing for the window that shows it now.
  const int32_t moved = m_connection.lastHandle();
  // This close names the right device and channel but window 6, which has lost the stream to
  // window 7. It has to be refused with -1; matching on the channel alone would stop the picture
  // in window 7.
  request(closeWindow(kDevice, kChannel, kWindow));
  ASSERT_TRUE(waitFor([&] { return replies(BusCode::CloseWindowVideo).size() == 1; }));
  EXPECT_EQ(replies(BusCode::CloseWindowVideo)[0].result(), -1);
  EXPECT_TRUE(m_connection.streaming(moved));
  EXPECT_TRUE(pool->channel(kWindow + 1)->isOpen());
  EXPECT_EQ(m_directory.openState(kDevice, kChannel), std::make_pair(1, 0));

  request(closeWindow(kDevice, kChannel, kWindow + 1));
  ASSERT_TRUE(waitFor([&] { return replies(BusCode::CloseWindowVideo).size() == 2; }));
  EXPECT_EQ(replies(BusCode::CloseWindowVideo)[1].result(), 0);
  EXPECT_EQ(m_connection.openStreams(), 0);
  EXPECT_FALSE(pool->channel(kWindow + 1)->isOpen());
}

// The reverse of the move above: the window stays and the channel changes from 1 to 2. Without
// closing channel 1 first, two streams would feed window 6, and the first would stay open with no
// window to close it by.
TEST_F(MonitorModuleTest, AnOpenIntoAWindowThatShowsAnotherChannelClosesThatChannelFirst) {
  openAndWait(kWindow);
  const int32_t shown = m_connection.lastHandle();
  open(kDevice, kChannel + 1, kWindow, 0, surfaceHandle());
  ASSERT_TRUE(waitFor([&] { return openResults().size() == 2; }));
  EXPECT_EQ(openResults()[1].word(4), 0);
  EXPECT_FALSE(m_connection.streaming(shown)) << "one window is fed by one stream";
  EXPECT_EQ(m_connection.openStreams(), 1);
  EXPECT_EQ(m_directory.openState(kDevice, kChannel), std::make_pair(0, 0));

  // The window's close ends what it shows, and nothing is left that no call could close.
  request(closeWindow(kDevice, kChannel + 1, kWindow));
  ASSERT_TRUE(waitFor([&] { return replies(BusCode::CloseWindowVideo).size() == 1; }));
  EXPECT_EQ(replies(BusCode::CloseWindowVideo)[0].result(), 0);
  EXPECT_EQ(m_connection.openStreams(), 0);
  EXPECT_FALSE(media::CDecodeChannelPool::Instance()->channel(kWindow)->isOpen());
}

// isRecording is called directly from another thread, not through the queue, so it must not wait
// for anything the module holds during a slow device call. The latch makes that call last as long
// as the test needs.
TEST_F(MonitorModuleTest, IsRecordingAnswersWhileAStreamOpenIsHeldUpByTheDevice) {
  openAndWait(kWindow);
  // Holds the connecting thread inside ConnectChanel until released.
  kelmtest::ThreadLatch latch;
  // Set after the first open, which therefore connects freely; the next connect is the one that
  // gets held.
  m_connection.onConnected = [&](int32_t) { latch.block(); };
  open(kDevice, kChannel + 1, kWindow + 1, 0, surfaceHandle());
  // The question may be asked only once the connect is known to be inside the latch; asked
  // earlier, it could be answered before the device call began and prove nothing.
  ASSERT_TRUE(waitFor([&] { return latch.entered(); }));

  // Asked as the GUI thread asks; the module thread is still inside the device call.
  std::future<int> answer =
      std::async(std::launch::async, [&] { return m_module->isRecording(kDevice, kChannel); });
  const bool answered =
      waitFor([&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
  // Read before the release: afterwards the second open can finish at once, and a count of 1 would
  // no longer show that the answer came during the device call.
  const bool stillBlocked = openResults().size() == 1;
  // Must come before answer.get(). If isRecording did wait behind the device, get() would
  // otherwise block forever.
  latch.release();
  EXPECT_TRUE(answered) << "the question waited behind the device";
  EXPECT_TRUE(stillBlocked);
  EXPECT_EQ(answer.get(), 0) << "the shown channel does not plan-record";
  ASSERT_TRUE(waitFor([&] { return openResults().size() == 2; }));
  // The callback refers to the local latch, so it is cleared before the latch goes out of scope.
  // The second result has arrived by now, so the held connect is over.
  m_connection.onConnected = nullptr;
}

TEST_F(MonitorModuleTest, AStreamOfADeviceWhoseRecordWentIsStillStoppedAtTheDevice) {
  openAndWait(kWindow);
  const int32_t handle = m_connection.lastHandle();
  // The record goes before the notification, so the module can no longer look the device up when
  // it handles the loss. The session must still reach its connection to stop the stream.
  m_directory.removeDevice(kDevice);
  ClientEvent gone;
  gone.code() = BusCode::MonitorDeviceGone;
  gone.word(11) = kDevice;
  notify(gone);
  // A notification gets no reply to wait for; the probe queued behind it shows that it has been
  // handled.
  settle();
  EXPECT_EQ(m_connection.disconnects(), std::vector<int32_t>{handle}) << "the device stops sending";
  EXPECT_FALSE(m_connection.streaming(handle));
  EXPECT_FALSE(media::CDecodeChannelPool::Instance()->channel(kWindow)->isOpen());
}

TEST_F(MonitorModuleTest, ADeviceThatIsNotLoggedInIsLoggedInInstead) {
  m_directory.setLoginState(kDevice, LiveDirectory::kNotLoggedIn);
  open(kDevice, kChannel, kWindow);
  ASSERT_TRUE(waitFor([&] { return !m_router->withCode(BusCode::LoginDevice).empty(); }));
  const ProcessMessage login = m_router->withCode(BusCode::LoginDevice)[0];
  EXPECT_EQ(login.kind(), MessageKind::Request);
  EXPECT_EQ(login.destination, ModuleId::Login);
  EXPECT_EQ(login.word(11), kDevice);
  EXPECT_NE(login.word(143), 0) << "the open is kept as the login's context";
  // The checks that nothing was opened mean something only after the module has finished with the
  // open, hence the probe first.
  settle();
  EXPECT_TRUE(openResults().empty());
  EXPECT_TRUE(m_connection.connects().empty());

  // The login module answers: the application learns the device's state.
  ProcessMessage reply;
  // The test plays the login module: it builds the reply from the recorded request and pushes it
  // straight to the module, since the recording router forwards nothing.
  CProcessBase::buildReply(login, reply, 1);
  m_module->pushMessage(reply);
  ASSERT_TRUE(waitFor([&] { return !m_router->withCode(BusCode::DeviceStatus).empty(); }));
  EXPECT_EQ(m_router->withCode(BusCode::DeviceStatus)[0].word(11), kDevice);
}

// Separates an open that is dropped without a result (unknown device) from opens that report -1.
// The results accumulate over the steps, so each step waits for the next count and reads the
// newest entry by index.
TEST_F(MonitorModuleTest, OpensThatCannotWorkFailWithoutAStream) {
  // An unknown device: nothing at all.
  open(kDevice + 1, kChannel, kWindow);
  settle();
  EXPECT_TRUE(openResults().empty());

  // A vendor without a connection.
  m_directory.addDevice(kDevice + 2, kLogin, 7);
  // Vendor 7 gets a null connection from the fixture's lookup, so the open ends with -1 before any
  // connect is recorded.
  open(kDevice + 2, kChannel, kWindow);
  ASSERT_TRUE(waitFor([&] { return openResults().size() == 1; }));
  EXPECT_EQ(openResults()[0].word(4), -1);
  EXPECT_TRUE(m_connection.connects().empty());

  // A device that serves no more streams.
  m_connection.failNextConnect = RealPlaySession::kNoMoreChannels;
  open(kDevice, kChannel, kWindow);
  ASSERT_TRUE(waitFor([&] { return openResults().size() == 2; }));
  EXPECT_EQ(openResults()[1].word(4), -1);
  EXPECT_EQ(m_directory.events(AppEvents::DecodeLimitReached),
            (std::vector<SeenEvent>{{3, 29, kDevice, kChannel, kWindow}}));
  EXPECT_FALSE(media::CDecodeChannelPool::Instance()->channel(kWindow)->isOpen())
      << "the window's decode channel is closed again";

  // The failed session is reused by the next open of its key.
  open(kDevice, kChannel, kWindow);
  // The same device, channel and window now succeed, so the failure above must not leave the
  // session in a state that blocks a later open.
  ASSERT_TRUE(waitFor([&] { return openResults().size() == 3; }));
  EXPECT_EQ(openResults()[2].word(4), 0);
}

TEST_F(MonitorModuleTest, ClosingByWindowStopsTheStreamAndAnswers) {
  openAndWait();
  const int32_t handle = m_connection.lastHandle();
  request(closeWindow(kDevice, kChannel, kWindow));
  ASSERT_TRUE(waitFor([&] { return replies(BusCode::CloseWindowVideo).size() == 1; }));
  EXPECT_EQ(replies(BusCode::CloseWindowVideo)[0].result(), 0);
  EXPECT_EQ(m_connection.disconnects(), std::vector<int32_t>{handle});
  // The fake refuses data for a handle that was disconnected, so a late block from the device has
  // nowhere to go.
  EXPECT_EQ(m_connection.feed(handle, testStream().data(), 64), -1) << "no data reaches a closed session";
  EXPECT_EQ(m_directory.openState(kDevice, kChannel), std::make_pair(0, 0));
  EXPECT_FALSE(media::CDecodeChannelPool::Instance()->channel(kWindow)->isOpen());

  request(closeWindow(kDevice, kChannel, kWindow));
  ASSERT_TRUE(waitFor([&] { return replies(BusCode::CloseWindowVideo).size() == 2; }));
  EXPECT_EQ(replies(BusCode::CloseWindowVideo)[1].result(), -1) << "nothing left to close";
}

// A channel close without a session is answered -1, unlike a device close, which the next test
// expects to return 0 even with nothing to close.
TEST_F(MonitorModuleTest, ClosingByChannelAnswersOnlyForAnExistingSession) {
  request(closeChannel(kDevice, kChannel));
  ASSERT_TRUE(waitFor([&] { return replies(BusCode::CloseChannelVideo).size() == 1; }));
  EXPECT_EQ(replies(BusCode::CloseChannelVideo)[0].result(), -1);

  openAndWait();
  request(closeChannel(kDevice, kChannel));
  ASSERT_TRUE(waitFor([&] { return replies(BusCode::CloseChannelVideo).size() == 2; }));
  EXPECT_EQ(replies(BusCode::CloseChannelVideo)[1].result(), 0);
  EXPECT_EQ(m_connection.openStreams(), 0);
  EXPECT_EQ(m_directory.openState(kDevice, kChannel), std::make_pair(0, 0));
}

TEST_F(MonitorModuleTest, ClosingByDeviceClosesEachOfItsChannelsWithEvents) {
  m_directory.addDevice(kDevice + 1, kLogin + 1);
  open(kDevice, 0, 2, 0, surfaceHandle());
  open(kDevice, 1, 3, 0, surfaceHandle());
  open(kDevice + 1, 0, 4, 0, surfaceHandle());
  ASSERT_TRUE(waitFor([&] { return openResults().size() == 3; }));
  // The opens record events of their own, such as the picture proportion; clearing them leaves
  // just the events of the close for the exact comparison below.
  m_directory.clearEvents();

  request(closeDevice(kDevice));
  ASSERT_TRUE(waitFor([&] { return replies(BusCode::CloseDeviceVideos).size() == 1; }));
  EXPECT_EQ(replies(BusCode::CloseDeviceVideos)[0].result(), 0);
  EXPECT_EQ(m_connection.openStreams(), 1) << "the other device keeps its stream";
  // The order is part of the check: channel 0 in window 2 comes before channel 1 in window 3, and
  // for each of them the event starting with 2 comes before the one starting with 3.
  EXPECT_EQ(m_directory.events(),
            (std::vector<SeenEvent>{
                {2, 1, kDevice, 0, 2}, {3, 1, kDevice, 0, 2}, {2, 1, kDevice, 1, 3}, {3, 1, kDevice, 1, 3}}));

  m_directory.clearEvents();
  request(closeDevice(kDevice));
  ASSERT_TRUE(waitFor([&] { return replies(BusCode::CloseDeviceVideos).size() == 2; }));
  EXPECT_EQ(replies(BusCode::CloseDeviceVideos)[1].result(), 0)
      << "a device without sessions is answered too";
  EXPECT_TRUE(m_directory.events().empty());
}

// The same two sessions as in the test above, but ended by a loss notification instead of a
// request: the streams stop, yet no event and no message may come out.
TEST_F(MonitorModuleTest, ALostDeviceHasItsStreamsClosedQuietly) {
  open(kDevice, 0, 2, 0, surfaceHandle());
  open(kDevice, 1, 3, 0, surfaceHandle());
  ASSERT_TRUE(waitFor([&] { return openResults().size() == 2; }));
  m_directory.clearEvents();
  // Drops the two open results, so that the settle probe's reply is the single message expected
  // afterwards. openAndWait still works, as it counts from whatever is recorded when it is called.
  m_router->clear();

  ClientEvent lost;
  lost.code() = BusCode::MonitorDeviceGone;
  lost.word(11) = kDevice;
  notify(lost);
  ASSERT_TRUE(waitFor([&] { return m_connection.openStreams() == 0; }));
  settle();
  EXPECT_TRUE(m_directory.events().empty());
  EXPECT_EQ(m_router->received().size(), 1u) << "only the settle probe's reply";

  // The program opens the window again after the relogin.
  openAndWait(2);
  EXPECT_EQ(openResults().back().word(4), 0);
}

// The window number decides which login a stream uses. Each case opens one window and compares the
// login seen at the connection with the device's record, before and after the open.
TEST_F(MonitorModuleTest, HiddenWindowsUseTheDevicesExtraLogins) {
  struct Case {
    int window;
    int which;  // 0 main, 1 or 2 the extra login
  };
  // The pairs sit on the edges of the ranges: 447 uses the first extra login and 448 the second,
  // 457 still the second and 458 the first again. Windows 384 to 447 and 458 to 511 thus share one
  // login.
  const Case cases[] = {{0, 0}, {255, 0}, {384, 1}, {447, 1}, {448, 2}, {457, 2}, {458, 1}, {511, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    const size_t before = m_connection.connects().size();
    // A copy from before the open, needed to tell whether the extra login already existed.
    const Kelm_DeviceInfo record = m_directory.record(kDevice);
    open(kDevice, c.window, c.window, 0, 0);  // a channel per window: no key is shared
    ASSERT_TRUE(waitFor([&] { return m_connection.connects().size() > before; }));
    const int32_t login = m_connection.connects().back().login;
    if (c.which == 0) {
      EXPECT_EQ(login, kLogin);
      continue;
    }
    const int32_t stored = c.which == 1 ? record.SubLoginHandle1 : record.SubLoginHandle2;
    const Kelm_DeviceInfo after = m_directory.record(kDevice);
    // The login used must also be the one in the record, so the module has to store a new extra
    // login there by the time it connects.
    EXPECT_EQ(login, c.which == 1 ? after.SubLoginHandle1 : after.SubLoginHandle2);
    // Skipped on the first use of a range, when nothing is stored yet. For window 447 the login
    // stored for 384 must come back unchanged.
    if (stored > 0) { EXPECT_EQ(login, stored) << "an extra login is made once and kept"; }
    EXPECT_GE(login, FakeLiveConnection::kFirstExtraLogin);
  }
  // Six of the eight windows use an extra login, four the first and two the second, yet just two
  // logins are made.
  EXPECT_EQ(m_connection.extraLogins(), 2) << "one extra login each for the two hidden ranges";
}

}  // namespace
}  // namespace monitortest
