// A second engine start in one process: after Kelm_Client_UnInit and a new
// Kelm_Client_Init, with the user's login and the start-up login of the
// device stored by the first run, every export family works as it did
// before the restart: live view, capture, remote playback, configuration
// and device control, against devicesim.
#include <gtest/gtest.h>

#include <QImage>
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
    EXPECT_TRUE(waitFor([&] { return eventCount(KELM_EVENT_CONFIG, kConfigRead, device) > reads; }));
    EXPECT_EQ(events(KELM_EVENT_CONFIG, kConfigRead).back().a8, 1) << "the device answered the read";

    // Device control.
    const size_t syncs = eventCount(KELM_EVENT_DEVICE, kTimeSynced, device);
    EXPECT_EQ(Kelm_Client_SycDeviceTime(device), 1);
    EXPECT_TRUE(waitFor([&] { return eventCount(KELM_EVENT_DEVICE, kTimeSynced, device) > syncs; }));
    EXPECT_EQ(events(KELM_EVENT_DEVICE, kTimeSynced).back().a5, 1) << "the device's time was set";
  }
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

}  // namespace
