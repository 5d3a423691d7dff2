// Captures (from a live window, or through a temporary session on the
// capture channel) and the per-window controls: sound, colour, volume,
// render flag and fluency.
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <atomic>
#include <thread>

#include "MonitorModuleFixture.h"

namespace monitortest {
namespace {

using kelmtest::waitFor;

ClientEvent capture(int device, int channel, int window, const QString& path) {
  ClientEvent e;
  e.code() = BusCode::Snapshot;
  e.word(4) = channel;
  e.word(5) = window;
  e.word(11) = device;
  e.setText1(path.toLocal8Bit().constData());
  return e;
}

ClientEvent channelNotice(int code, int device, int channel) {
  ClientEvent e;
  e.code() = code;
  e.word(4) = channel;
  e.word(11) = device;
  return e;
}

TEST_F(MonitorModuleTest, ACaptureOfAChannelNoWindowShowsWritesThePictureAndLeavesNoSession) {
  // The device starts streaming as soon as the stream is asked for; each
  // stream's sender ends when the stream is closed.
  struct Feeders {
    std::vector<std::thread> threads;
    ~Feeders() {
      for (std::thread& t : threads)
        if (t.joinable()) t.join();
    }
  } feeders;
  m_connection.onConnected = [&](int32_t handle) {
    feeders.threads.emplace_back([this, handle] {
      while (m_connection.streaming(handle)) feedStream(handle);
    });
  };
  const QString path = m_dir.filePath(QStringLiteral("shots/one/a.bmp"));
  request(capture(kDevice, kChannel, -1, path));
  ASSERT_TRUE(waitFor([&] { return replies(BusCode::Snapshot).size() == 1; }));

  EXPECT_EQ(replies(BusCode::Snapshot)[0].result(), 0);
  const QImage picture(path);
  EXPECT_EQ(picture.size(), QSize(320, 240)) << "the folder was made and the picture written";
  ASSERT_EQ(m_connection.connects().size(), 1u);
  EXPECT_GE(m_connection.connects()[0].login, FakeLiveConnection::kFirstExtraLogin)
      << "the capture channel's stream uses an extra login";
  EXPECT_EQ(m_connection.openStreams(), 0) << "the temporary stream is closed again";
  EXPECT_EQ(m_module->isRecording(kDevice, kChannel), 0);
  EXPECT_TRUE(openResults().empty()) << "no window was opened";

  // A capture of the same channel again opens a new temporary session.
  request(capture(kDevice, kChannel, -1, path));
  ASSERT_TRUE(waitFor([&] { return replies(BusCode::Snapshot).size() == 2; }));
  for (std::thread& t : feeders.threads) t.join();
  EXPECT_EQ(replies(BusCode::Snapshot)[1].result(), 0);
  EXPECT_EQ(m_connection.connects().size(), 2u);
  EXPECT_EQ(m_connection.openStreams(), 0);
}

TEST_F(MonitorModuleTest, ACaptureOfAShownChannelUsesItsWindowAndLeavesItPlaying) {
  openAndWait();
  ASSERT_TRUE(waitFor([&] {
    feedStream(m_connection.lastHandle());
    return m_surface->convertedCount() > 0;
  }));

  const QString path = m_dir.filePath(QStringLiteral("live.bmp"));
  request(capture(kDevice, kChannel, kWindow, path));
  ASSERT_TRUE(waitFor([&] { return replies(BusCode::Snapshot).size() == 1; }));
  EXPECT_EQ(replies(BusCode::Snapshot)[0].result(), 0);
  EXPECT_EQ(QImage(path).size(), QSize(320, 240));
  EXPECT_EQ(m_connection.connects().size(), 1u) << "no second stream";
  EXPECT_EQ(m_connection.openStreams(), 1) << "the window keeps playing";
}

TEST_F(MonitorModuleTest, AFailedCaptureIsAnsweredWithAFailure) {
  // No picture ever arrives (the fake sends nothing): the wait ends and the
  // capture fails, and the program hears of it.
  m_module->setCaptureWaitMs(100);
  request(capture(kDevice, kChannel, -1, m_dir.filePath(QStringLiteral("none.bmp"))));
  ASSERT_TRUE(waitFor([&] { return replies(BusCode::Snapshot).size() == 1; }));
  EXPECT_EQ(replies(BusCode::Snapshot)[0].result(), -1);
  EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("none.bmp"))));
  EXPECT_EQ(m_connection.openStreams(), 0);

  // A device that cannot be logged in: the login is asked for, and its
  // failed answer fails the capture instead of asking again.
  m_directory.setLoginState(kDevice, LiveDirectory::kNotLoggedIn);
  request(capture(kDevice, kChannel, -1, m_dir.filePath(QStringLiteral("later.bmp"))));
  ASSERT_TRUE(waitFor([&] { return m_router->withCode(BusCode::LoginDevice).size() == 1; }));
  ProcessMessage reply;
  CProcessBase::buildReply(m_router->withCode(BusCode::LoginDevice)[0], reply, 0);
  m_module->pushMessage(reply);
  ASSERT_TRUE(waitFor([&] { return replies(BusCode::Snapshot).size() == 2; }));
  EXPECT_EQ(replies(BusCode::Snapshot)[1].result(), -1);
  settle();
  EXPECT_EQ(m_router->withCode(BusCode::LoginDevice).size(), 1u) << "no second login request";
}

// A capture of a playing stream that has shown no picture yet (a snapshot
// asked right after the video was opened) waits for its first picture. The
// wait is made longer than the test's own bounds, so a capture that waited
// under the session map's lock, or did not wait at all, shows here.
TEST_F(MonitorModuleTest, ACaptureBeforeAPlayingStreamsFirstPictureIsAnsweredWithItOnceItArrives) {
  m_module->setCaptureWaitMs(int(3 * kelmtest::kGenerous.count()));
  openAndWait();
  const int32_t handle = m_connection.lastHandle();
  const QString path = m_dir.filePath(QStringLiteral("first.bmp"));
  request(capture(kDevice, kChannel, -1, path));  // by channel: the live window's session
  ASSERT_TRUE(waitFor([&] { return m_module->capturesWaiting() == 1; }));
  EXPECT_TRUE(replies(BusCode::Snapshot).empty()) << "not answered before the picture";

  // Meanwhile the cheap questions answer, and the session map's control lock
  // (the packaging worker's, every control's) is free.
  EXPECT_EQ(m_module->isRecording(kDevice, kChannel), 0);
  std::atomic<bool> locked{false};
  struct Joined {
    std::thread thread;
    ~Joined() { thread.join(); }
  } taker{std::thread([&] {
    auto lock = m_module->sessions().lock();
    locked = true;
  })};
  EXPECT_TRUE(waitFor([&] { return locked.load(); })) << "the lock is held across the wait";

  ASSERT_TRUE(waitFor([&] {
    feedStream(handle);
    return !replies(BusCode::Snapshot).empty();
  }));
  EXPECT_EQ(replies(BusCode::Snapshot)[0].result(), 0);
  EXPECT_EQ(QImage(path).size(), QSize(320, 240));
  EXPECT_EQ(m_module->capturesWaiting(), 0);
  EXPECT_EQ(m_connection.connects().size(), 1u) << "no second stream";
  EXPECT_EQ(m_connection.openStreams(), 1) << "the window keeps playing";
}

TEST_F(MonitorModuleTest, ACaptureOfAStreamThatShowsPicturesAndFailsIsAnsweredAtOnce) {
  m_module->setCaptureWaitMs(int(3 * kelmtest::kGenerous.count()));
  openAndWait();
  // The session has seen its picture once its size was reported.
  ASSERT_TRUE(waitFor([&] {
    feedStream(m_connection.lastHandle());
    return !m_directory.events(AppEvents::PictureSizeChanged).empty();
  }));
  // A folder that cannot be made: a file stands where it would be.
  QFile blocker(m_dir.filePath(QStringLiteral("taken")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const QString path = m_dir.filePath(QStringLiteral("taken/shot.bmp"));
  request(capture(kDevice, kChannel, kWindow, path));
  ASSERT_TRUE(waitFor([&] { return replies(BusCode::Snapshot).size() == 1; }))
      << "answered only after the capture's wait";
  EXPECT_EQ(replies(BusCode::Snapshot)[0].result(), -1);
  EXPECT_EQ(m_connection.openStreams(), 1) << "the window keeps playing";
}

// The module stops (the engine ends) while a capture waits: the wait ends,
// the capture is answered as failed, and the stream closes with the module.
// Under the sanitizer nothing freed may be touched on the way.
TEST_F(MonitorModuleTest, ACaptureWhoseStreamClosesDuringTheWaitIsAnsweredAsFailed) {
  m_module->setCaptureWaitMs(int(3 * kelmtest::kGenerous.count()));
  openAndWait();
  request(capture(kDevice, kChannel, -1, m_dir.filePath(QStringLiteral("never.bmp"))));
  ASSERT_TRUE(waitFor([&] { return m_module->capturesWaiting() == 1; }));

  ASSERT_TRUE(m_module->StopThread(int(kelmtest::kGenerous.count())))
      << "the stop waited for the capture's bound";
  ASSERT_TRUE(waitFor([&] { return replies(BusCode::Snapshot).size() == 1; }));
  EXPECT_EQ(replies(BusCode::Snapshot)[0].result(), -1);
  EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("never.bmp"))));
  m_module->waitStopped();
  m_module.reset();
  EXPECT_EQ(m_connection.openStreams(), 0) << "the stream closed with the module";
}

// Captures wait for their first picture off the module thread. Their bound is
// made longer than the test's own, so a wait that held the module thread (or
// ended by its bound) shows as a failed waitFor.
class MonitorCaptureWaitTest : public MonitorModuleTest {
 protected:
  void SetUp() override {
    MonitorModuleTest::SetUp();
    m_module->setCaptureWaitMs(int(3 * kelmtest::kGenerous.count()));
  }
  // Captures wait, and streams were asked for, as many as given.
  bool waitsWith(int captures, size_t streams) const {
    return m_module->capturesWaiting() == captures && m_connection.connects().size() == streams;
  }
  bool noSessions() {
    auto lock = m_module->sessions().lock();
    return m_module->sessions().keys(lock).empty();
  }
};

TEST_F(MonitorCaptureWaitTest, TheModuleHandlesOtherMessagesWhileACaptureWaitsForItsFirstPicture) {
  openAndWait();
  ASSERT_TRUE(waitFor([&] {
    feedStream(m_connection.lastHandle());
    return m_surface->convertedCount() > 0;
  }));
  // A channel that no window shows: its stream is opened for the capture
  // and sends nothing yet.
  const QString waiting = m_dir.filePath(QStringLiteral("waiting.bmp"));
  request(capture(kDevice, kChannel + 1, -1, waiting));
  ASSERT_TRUE(waitFor([&] { return waitsWith(1, 2); }));
  const int32_t opened = m_connection.connects()[1].handle;

  // A capture of the shown channel is written at once.
  const QString shown = m_dir.filePath(QStringLiteral("shown.bmp"));
  request(capture(kDevice, kChannel, kWindow, shown));
  ASSERT_TRUE(waitFor([&] { return replies(BusCode::Snapshot).size() == 1; }));
  EXPECT_EQ(replies(BusCode::Snapshot)[0].result(), 0);
  EXPECT_EQ(QImage(shown).size(), QSize(320, 240));
  // And the window's video closes.
  request(closeWindow(kDevice, kChannel, kWindow));
  ASSERT_TRUE(waitFor([&] { return replies(BusCode::CloseWindowVideo).size() == 1; }));
  EXPECT_EQ(replies(BusCode::CloseWindowVideo)[0].result(), 0);
  EXPECT_FALSE(m_connection.streaming(m_connection.connects()[0].handle));
  EXPECT_EQ(m_module->capturesWaiting(), 1) << "the first capture still waits";
  EXPECT_EQ(replies(BusCode::Snapshot).size(), 1u);
  EXPECT_FALSE(QFileInfo::exists(waiting));

  ASSERT_TRUE(waitFor([&] {
    feedStream(opened);
    return replies(BusCode::Snapshot).size() == 2;
  }));
  EXPECT_EQ(replies(BusCode::Snapshot)[1].result(), 0);
  EXPECT_EQ(QImage(waiting).size(), QSize(320, 240));
  EXPECT_EQ(m_module->capturesWaiting(), 0);
  EXPECT_EQ(m_connection.openStreams(), 0) << "the capture's stream is closed again";
  EXPECT_TRUE(noSessions());
}

TEST_F(MonitorCaptureWaitTest, TwoCapturesOfOneChannelNoWindowShowsShareItsStreamAndBothSucceed) {
  const QString first = m_dir.filePath(QStringLiteral("first.bmp"));
  const QString second = m_dir.filePath(QStringLiteral("second.bmp"));
  request(capture(kDevice, kChannel, -1, first));
  ASSERT_TRUE(waitFor([&] { return waitsWith(1, 1); }));
  request(capture(kDevice, kChannel, -1, second));
  ASSERT_TRUE(waitFor([&] { return m_module->capturesWaiting() == 2; }));
  EXPECT_EQ(m_connection.connects().size(), 1u) << "the second capture uses the first one's stream";

  const int32_t handle = m_connection.lastHandle();
  ASSERT_TRUE(waitFor([&] {
    feedStream(handle);
    return replies(BusCode::Snapshot).size() == 2;
  }));
  for (const ProcessMessage& reply : replies(BusCode::Snapshot)) EXPECT_EQ(reply.result(), 0);
  EXPECT_EQ(QImage(first).size(), QSize(320, 240));
  EXPECT_EQ(QImage(second).size(), QSize(320, 240));
  EXPECT_EQ(m_connection.connects().size(), 1u);
  EXPECT_EQ(m_connection.openStreams(), 0);
  EXPECT_TRUE(noSessions());
}

// The pool has one capture channel: streams opened for captures of two
// channels take turns on it rather than feed one decoder together.
TEST_F(MonitorCaptureWaitTest, CapturesOfTwoChannelsNoWindowShowsAreWrittenOneAfterTheOther) {
  const QString first = m_dir.filePath(QStringLiteral("one.bmp"));
  const QString second = m_dir.filePath(QStringLiteral("two.bmp"));
  request(capture(kDevice, kChannel, -1, first));
  request(capture(kDevice, kChannel + 1, -1, second));
  ASSERT_TRUE(waitFor([&] { return waitsWith(2, 1); }));
  settle();  // the module has handled both and is free
  EXPECT_EQ(m_connection.connects().size(), 1u) << "the second stream waits for the capture channel";
  EXPECT_EQ(m_connection.connects()[0].channel, kChannel);

  const int32_t one = m_connection.connects()[0].handle;
  ASSERT_TRUE(waitFor([&] {
    feedStream(one);
    return replies(BusCode::Snapshot).size() == 1;
  }));
  EXPECT_EQ(replies(BusCode::Snapshot)[0].result(), 0);
  ASSERT_TRUE(waitFor([&] { return m_connection.connects().size() == 2; }));
  EXPECT_FALSE(m_connection.streaming(one)) << "the first stream left the capture channel first";
  EXPECT_EQ(m_connection.connects()[1].channel, kChannel + 1);

  const int32_t two = m_connection.connects()[1].handle;
  ASSERT_TRUE(waitFor([&] {
    feedStream(two);
    return replies(BusCode::Snapshot).size() == 2;
  }));
  EXPECT_EQ(replies(BusCode::Snapshot)[1].result(), 0);
  EXPECT_EQ(QImage(first).size(), QSize(320, 240));
  EXPECT_EQ(QImage(second).size(), QSize(320, 240));
  EXPECT_EQ(m_connection.openStreams(), 0);
  EXPECT_TRUE(noSessions());
}

// A capture that waits for its turn on the capture channel fails once its own
// bound passes, however long the stream ahead of it keeps the channel: it
// is answered within its bound and its stream is never opened.
TEST_F(MonitorCaptureWaitTest, ACaptureWaitingForTheCaptureChannelFailsWhenItsBoundPasses) {
  const QString ahead = m_dir.filePath(QStringLiteral("ahead.bmp"));
  const QString behind = m_dir.filePath(QStringLiteral("behind.bmp"));
  request(capture(kDevice, kChannel, -1, ahead));
  ASSERT_TRUE(waitFor([&] { return waitsWith(1, 1); }));
  constexpr int kShortBoundMs = 200;
  m_module->setCaptureWaitMs(kShortBoundMs);
  request(capture(kDevice, kChannel + 1, -1, behind));
  ASSERT_TRUE(waitFor([&] { return replies(BusCode::Snapshot).size() == 1; }))
      << "answered while the capture ahead still holds the channel";
  EXPECT_EQ(replies(BusCode::Snapshot)[0].result(), -1);
  EXPECT_EQ(replies(BusCode::Snapshot)[0].word(4), kChannel + 1);
  EXPECT_EQ(m_connection.connects().size(), 1u) << "its stream was never opened";
  EXPECT_EQ(m_module->capturesWaiting(), 1) << "the capture ahead still waits";

  const int32_t handle = m_connection.connects()[0].handle;
  ASSERT_TRUE(waitFor([&] {
    feedStream(handle);
    return replies(BusCode::Snapshot).size() == 2;
  }));
  EXPECT_EQ(replies(BusCode::Snapshot)[1].result(), 0) << "the capture ahead keeps its own bound";
  EXPECT_EQ(QImage(ahead).size(), QSize(320, 240));
  EXPECT_FALSE(QFileInfo::exists(behind));
  EXPECT_EQ(m_connection.openStreams(), 0);
  EXPECT_TRUE(noSessions());
}

// A window opens the channel while its capture waits on a stream opened for
// it: the capture is written, and the window's video is left playing.
TEST_F(MonitorCaptureWaitTest, AWindowThatOpensTheChannelDuringTheWaitKeepsItsVideoAfterTheCapture) {
  const QString path = m_dir.filePath(QStringLiteral("taken-over.bmp"));
  request(capture(kDevice, kChannel, -1, path));
  ASSERT_TRUE(waitFor([&] { return waitsWith(1, 1); }));
  ASSERT_NO_FATAL_FAILURE(openAndWait());
  EXPECT_EQ(openResults()[0].word(4), 0);
  const int32_t shown = m_connection.lastHandle();

  ASSERT_TRUE(waitFor([&] {
    feedStream(shown);
    return replies(BusCode::Snapshot).size() == 1;
  }));
  EXPECT_EQ(replies(BusCode::Snapshot)[0].result(), 0);
  EXPECT_EQ(QImage(path).size(), QSize(320, 240));
  settle();
  EXPECT_TRUE(m_connection.streaming(shown)) << "the window keeps playing";
  EXPECT_EQ(m_connection.openStreams(), 1);
  EXPECT_TRUE(media::CDecodeChannelPool::Instance()->channel(kWindow)->isOpen());
  EXPECT_FALSE(noSessions());
}

// The module is stopped and destroyed at once while one capture waits for its
// picture and another for the capture channel: both are answered as failed,
// nothing is written, and every stream is closed. Under the sanitizer nothing
// freed may be touched on the way, and nothing may leak.
TEST_F(MonitorCaptureWaitTest, AModuleDestroyedWhileCapturesWaitAnswersThemAsFailed) {
  const QString first = m_dir.filePath(QStringLiteral("never-one.bmp"));
  const QString second = m_dir.filePath(QStringLiteral("never-two.bmp"));
  request(capture(kDevice, kChannel, -1, first));
  request(capture(kDevice, kChannel + 1, -1, second));
  ASSERT_TRUE(waitFor([&] { return waitsWith(2, 1); }));

  ASSERT_TRUE(m_module->StopThread(int(kelmtest::kGenerous.count())));
  m_module->waitStopped();
  m_module.reset();
  ASSERT_TRUE(waitFor([&] { return replies(BusCode::Snapshot).size() == 2; }));
  for (const ProcessMessage& reply : replies(BusCode::Snapshot)) EXPECT_EQ(reply.result(), -1);
  EXPECT_FALSE(QFileInfo::exists(first));
  EXPECT_FALSE(QFileInfo::exists(second));
  EXPECT_EQ(m_connection.connects().size(), 1u) << "the second stream was never opened";
  EXPECT_EQ(m_connection.openStreams(), 0);
}

TEST_F(MonitorModuleTest, SoundColourAndVolumeAnswerWithTheirNotices) {
  // Without a session nothing happens, except the volume report.
  notify(channelNotice(BusCode::SoundOn, kDevice, kChannel));
  notify(channelNotice(BusCode::GetVolume, kDevice, kChannel));
  ASSERT_TRUE(waitFor([&] { return m_router->withCode(BusCode::VolumeReport).size() == 1; }));
  EXPECT_EQ(m_router->withCode(BusCode::VolumeReport)[0].word(5), 0);
  EXPECT_TRUE(m_router->withCode(BusCode::SoundSwitched).empty());

  openAndWait();
  notify(channelNotice(BusCode::SoundOn, kDevice, kChannel));
  notify(channelNotice(BusCode::SoundOff, kDevice, kChannel));
  ASSERT_TRUE(waitFor([&] { return m_router->withCode(BusCode::SoundSwitched).size() == 2; }));
  const auto sound = m_router->withCode(BusCode::SoundSwitched);
  EXPECT_EQ(sound[0].word(5), 1);
  EXPECT_EQ(sound[1].word(5), 0);
  EXPECT_EQ(sound[0].word(6), -1);
  EXPECT_EQ(sound[0].word(11), kDevice);

  ClientEvent colour = channelNotice(BusCode::SetColour, kDevice, kChannel);
  colour.word(5) = 60;
  colour.word(6) = 50;
  colour.word(143) = 40;
  colour.word(2) = 30;
  notify(colour);
  ASSERT_TRUE(waitFor([&] { return m_router->withCode(BusCode::ColourChanged).size() == 1; }));
  EXPECT_EQ(m_router->withCode(BusCode::ColourChanged)[0].word(5), -1);
  int values[4] = {};
  media::CDecodeChannelPool::Instance()->channel(kWindow)->GetColor(0, &values[0], &values[1], &values[2],
                                                                    &values[3]);
  EXPECT_EQ(values[0], 60);
  EXPECT_EQ(values[3], 30);

  struct VolumeCase {
    int set, read;
  };
  for (const VolumeCase& c : {VolumeCase{10, 10}, VolumeCase{5, 5}, VolumeCase{0, 1}}) {
    ClientEvent set = channelNotice(BusCode::SetVolume, kDevice, kChannel);
    set.word(5) = c.set;
    notify(set);
    m_router->clear();
    notify(channelNotice(BusCode::GetVolume, kDevice, kChannel));
    ASSERT_TRUE(waitFor([&] { return m_router->withCode(BusCode::VolumeReport).size() == 1; }));
    EXPECT_EQ(m_router->withCode(BusCode::VolumeReport)[0].word(5), c.read) << "set " << c.set;
  }
}

TEST_F(MonitorModuleTest, FluencyIsStoredAndRenderFlagsReachTheChosenWindows) {
  ClientEvent fluency;
  fluency.code() = BusCode::FluencyLevel;
  fluency.word(4) = 6;
  notify(fluency);
  settle();
  EXPECT_EQ(m_directory.fluencyLevel(), 6);

  // Windows 2 and 3 on surfaces of their own; rendering off for window 3.
  plivex::SoftwareSurface other;
  other.resize(320, 240);
  other.show();
  const enginetest::GivenSurface givenOther(&other);
  const int32_t otherHandle = HandleTable::instance().add(static_cast<plivex::IVideoSurface*>(&other));
  open(kDevice, 0, 2, 0, surfaceHandle());
  open(kDevice, 1, 3, 0, otherHandle);
  ASSERT_TRUE(waitFor([&] { return openResults().size() == 2; }));
  ClientEvent render;
  render.code() = BusCode::RenderStatus;
  render.word(4) = 3;
  render.word(5) = -1;
  render.word(6) = 0;
  notify(render);
  settle();
  feedStream(m_connection.connects()[1].handle);
  feedStream(m_connection.connects()[0].handle);
  int width = 0, height = 0;
  ASSERT_TRUE(waitFor([&] {
    return m_surface->convertedCount() > 0 &&
           media::CDecodeChannelPool::Instance()->channel(3)->GetPictureSize(0, &width, &height);
  }));
  EXPECT_EQ(other.convertedCount(), 0u) << "a window whose rendering is off converts nothing";
  ClientEvent close;
  close.code() = BusCode::CloseChannelVideo;
  close.word(4) = 1;
  close.word(11) = kDevice;
  request(close);
  ASSERT_TRUE(waitFor([&] { return replies(BusCode::CloseChannelVideo).size() == 1; }));
  HandleTable::instance().remove(otherHandle);
}

}  // namespace
}  // namespace monitortest
