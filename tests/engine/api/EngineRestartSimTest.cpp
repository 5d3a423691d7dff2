// A second engine start in one process: after Kelm_Client_UnInit and a new
// Kelm_Client_Init, with the user's login and the start-up login of the
// device stored by the first run, every export family works as it did
// before the restart: live view, capture, remote playback, configuration
// and device control, against devicesim.
#include <gtest/gtest.h>

#include <QImage>
#include <atomic>
#include <vector>

#include "RemoteRecordSimTest.h"

namespace {

using kelmtest::RecordedEvent;
using kelmtest::waitFor;

constexpr int kLiveWindow = 0;
constexpr int kPlaybackWindowId = 256;
constexpr int kChannel = 0;
constexpr int kCaptureChannel = 1;
// The record settings: a configuration type every device answers.
constexpr int kRecordSettings = 37;
constexpr int kRecordSettingsBytes = 1372;
// (4, 0): a configuration read answered; (1, 9): the device's time synchronised.
constexpr int kConfigRead = 0;
constexpr int kTimeSynced = 9;

class EngineRestartSimTest : public kelmtest::RemoteRecordSimTest {
 protected:
  // (1, 3): a device's login state, 1 when it logged in.
  static constexpr int kLoginState = 3;
  static constexpr int kLoggedIn = 1;

  // From now on, the first login event of a device asks for a capture of
  // the capture channel from the callback itself, as a program does that
  // takes a picture the moment a device comes online.
  void captureOnLogin(const QString& path) {
    m_loginCapturePath = path.toLocal8Bit();
    m_loginCaptureArmed.store(true);
  }
  void onEngineEvent(int category, int event, int a3, int a4, int a5, intptr_t pointer, intptr_t a7,
                     int a8) override {
    if (category == KELM_EVENT_DEVICE && event == kLoginState && a5 == kLoggedIn &&
        m_loginCaptureArmed.exchange(false))
      m_loginCaptureAnswer.store(
          Kelm_Client_CaptureByChannel(a3, kCaptureChannel, 0, m_loginCapturePath.constData(), 0) ? 1 : 0);
    RemoteRecordSimTest::onEngineEvent(category, event, a3, a4, a5, pointer, a7, a8);
  }
  // The capture asked on the login event answered true, and its answer
  // came with the picture written.
  void expectTheLoginCaptureWritten(const QString& path) {
    ASSERT_TRUE(waitFor([&] { return m_loginCaptureAnswer.load() != -1; })) << "the device logs in";
    ASSERT_EQ(m_loginCaptureAnswer.load(), 1) << "the capture is taken on";
    ASSERT_TRUE(waitFor([&] { return !media(kSnapshot).empty(); })) << "the capture is answered";
    EXPECT_EQ(media(kSnapshot).front().text, path.toStdString()) << "with its picture";
    EXPECT_EQ(QImage(path).size(), QSize(352, 288));
  }

  // The device's login events that said it logged in.
  size_t loginsReported(int device) const {
    size_t n = 0;
    for (const RecordedEvent& e : events(KELM_EVENT_DEVICE, kLoginState))
      if (e.a3 == device && e.a5 == kLoggedIn) ++n;
    return n;
  }

  size_t eventCount(int category, int event, int device) const {
    size_t n = 0;
    for (const RecordedEvent& e : events(category, event))
      if (e.a3 == device) ++n;
    return n;
  }

  // Capture of a channel no window shows.
  void capture(int device, const char* run) {
    const QString path = m_home.filePath(QStringLiteral("captures/%1.bmp").arg(run));
    const size_t shots = media(kSnapshot).size();
    EXPECT_TRUE(Kelm_Client_CaptureByChannel(device, kCaptureChannel, 0, path.toLocal8Bit().constData(), 0));
    EXPECT_TRUE(waitFor([&] { return media(kSnapshot).size() > shots; })) << "the capture is reported";
    EXPECT_EQ(QImage(path).size(), QSize(352, 288)) << "the picture is written";
  }

  // leaveOpen: the live view and the playback still run when the engine stops,
  // as when the program quits with its windows open.
  void useEveryFamily(int device, const char* run, bool leaveOpen) {
    capture(device, run);
    // Live view.
    openWindow(kLiveWindow, kPreviewWindow);
    ASSERT_EQ(Kelm_Client_StartPreview(device, kLiveWindow, kChannel, 0, false), 1);
    EXPECT_TRUE(showsPictures(kLiveWindow)) << "live pictures";
    if (!leaveOpen) { EXPECT_EQ(Kelm_Client_StopPreviewByWnd(kLiveWindow, 0), 1); }

    // Remote playback of a record file found by the record search.
    const Kelm_RecordInfo record = recordAt(device, kChannel, catalogueMinute(2));
    openWindow(kPlaybackWindowId, kPlaybackWindow);
    EXPECT_EQ(
        Kelm_Client_PlaybackByFile(kPlaybackWindowId, &record, 1, record.StartTime, 0, &onProgress, this), 1);
    EXPECT_TRUE(showsPictures(kPlaybackWindowId)) << "playback pictures";
    if (!leaveOpen) Kelm_Client_StopPlayback(kPlaybackWindowId);

    // Configuration.
    std::vector<char> buffer(kRecordSettingsBytes, 0);
    const size_t reads = eventCount(KELM_EVENT_CONFIG, kConfigRead, device);
    EXPECT_EQ(Kelm_Client_GetDeviceConfig(device, 0, kRecordSettings, buffer.data(), kRecordSettingsBytes, 0),
              1);
    ASSERT_TRUE(waitFor([&] { return eventCount(KELM_EVENT_CONFIG, kConfigRead, device) > reads; }));
    EXPECT_EQ(events(KELM_EVENT_CONFIG, kConfigRead).back().a8, 1) << "the device answered the read";

    // Device control.
    const size_t syncs = eventCount(KELM_EVENT_DEVICE, kTimeSynced, device);
    EXPECT_EQ(Kelm_Client_SycDeviceTime(device), 1);
    ASSERT_TRUE(waitFor([&] { return eventCount(KELM_EVENT_DEVICE, kTimeSynced, device) > syncs; }));
    EXPECT_EQ(events(KELM_EVENT_DEVICE, kTimeSynced).back().a5, 1) << "the device's time was set";
  }

 private:
  QByteArray m_loginCapturePath;
  std::atomic<bool> m_loginCaptureArmed{false};
  std::atomic<int> m_loginCaptureAnswer{-1};  // -1: not asked yet
};

TEST_F(EngineRestartSimTest, EveryExportFamilyWorksAgainAfterAnUnInitAndASecondInit) {
  const int device = addDevice(1, "Cam");
  {
    SCOPED_TRACE("first start");
    useEveryFamily(device, "first", true);
  }
  ASSERT_FALSE(HasFailure()) << "the families work before the restart";

  restartEngine();
  SCOPED_TRACE("after the restart");
  // At once, as the program asks while the stored device logs in at start-up.
  capture(device, "early");
  ASSERT_TRUE(waitLoggedIn(device)) << "the stored device logs in at start-up";
  useEveryFamily(device, "second", false);
}

// The program asks for a picture of a channel no window shows the moment a
// device's login is reported: for a device just added, and for the stored
// device's start-up login on the engine's second start.
TEST_F(EngineRestartSimTest, ACaptureAskedOnTheLoginEventOfAnAddedDeviceIsWritten) {
  const QString path = m_home.filePath(QStringLiteral("captures/on-first-login.bmp"));
  captureOnLogin(path);
  addDevice(1, "Cam");
  expectTheLoginCaptureWritten(path);
}

TEST_F(EngineRestartSimTest, ACaptureAskedOnTheStartUpLoginEventOfASecondStartIsWritten) {
  const int device = addDevice(1, "Cam");
  // The device reads as logged in before its login event is delivered:
  // armed before that, the first start's event would take the capture and
  // ask it of the engine being stopped.
  ASSERT_TRUE(waitFor([&] { return loginsReported(device) > 0; }));
  const QString path = m_home.filePath(QStringLiteral("captures/on-second-login.bmp"));
  captureOnLogin(path);
  restartEngine();
  expectTheLoginCaptureWritten(path);
}

}  // namespace
