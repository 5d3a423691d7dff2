// Downloads end to end through the exports, as the program uses them: by
// file and by time into the download folder, the progress events, the
// refusal of a second transfer on a busy channel, and a stalled download
// stopped after ten seconds. The real engine (composition root, login and
// playback modules, playback facade) against devicesim on loopback; the
// playback module runs on the test's clocks (seconds and local time), so
// download names are known and ten seconds pass without waiting for them.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <algorithm>
#include <atomic>

#include "RemoteRecordSimTest.h"
#include "api/EngineComposition.h"
#include "vornet/KestoCodes.h"

namespace {

using kelmtest::waitFor;

constexpr int kFinished = 1000;
// States of (3, 12) and (3, 13): refused because the channel is busy; ended.
constexpr int kBusy = -1;
constexpr int kEnded = -2;
constexpr int kFileDownloadState = 12;
// The local time the playback module names downloads by.
const QDateTime kLocalNow(QDate(2024, 3, 5), QTime(9, 7, 2));

class DownloadExportsSimTest : public kelmtest::RemoteRecordSimTest {
 protected:
  void beforeInit() override {
    EnginePlaybackEnvironment::Clocks clocks;
    clocks.seconds = [this] { return m_seconds.load(); };
    clocks.local = [] { return kLocalNow; };
    EngineComposition::instance().setPlaybackClocks(clocks);
  }
  void SetUp() override {
    RemoteRecordSimTest::SetUp();
    if (HasFatalFailure()) return;
    sim().clearReceived(1);
    ASSERT_TRUE(QDir().mkpath(folder()));
    ASSERT_EQ(Kelm_Client_SetDownloadPath(folder().toUtf8().constData()), 1);
  }
  void TearDown() override {
    sim().stall(1, false);
    RemoteRecordSimTest::TearDown();
  }

  QString folder() const { return m_home.filePath(QStringLiteral("downloads")); }
  std::string pathOf(const QString& name) const { return (folder() + QLatin1Char('/') + name).toStdString(); }
  QStringList filesWritten() const { return QDir(folder()).entryList(QDir::Files); }

  // What the device served for the finished download of that file ("" for a time range) and begin.
  kelmtest::DeviceSim::ServedDownload served(const std::string& file, int64_t begin) {
    kelmtest::DeviceSim::ServedDownload entry;
    waitFor([&] { return (entry = sim().servedDownload(1, file, begin)).found; });
    return entry;
  }
  // The (3, event) reports whose state (a5) is that one, once there is one.
  std::vector<Media> states(int event, int state) {
    auto of = [&] {
      std::vector<Media> out;
      for (const Media& m : media(event))
        if (m.a5 == state) out.push_back(m);
      return out;
    };
    waitFor([&] { return !of().empty(); });
    return of();
  }
  static TimeDownloadRequest timeRange(int device, int channel, int64_t begin, int64_t end,
                                       const char* name) {
    TimeDownloadRequest r{};
    r.DeviceID = device;
    r.Channel = channel;
    r.BeginTime = begin;
    r.EndTime = end;
    std::snprintf(r.FileName, sizeof r.FileName, "%s", name);
    return r;
  }
  // The progress values of a download's events, after checking that every
  // event names the same device, channel, handle and texts.
  std::vector<int> progressOf(int event, int device, int channel, const std::string& text,
                              const std::string& text7) {
    std::vector<int> values;
    const std::vector<Media> reports = media(event);
    for (const Media& m : reports) {
      EXPECT_EQ(m.a3, device);
      EXPECT_EQ(m.a4, channel);
      EXPECT_EQ(m.a5, reports.front().a5) << "one handle";
      EXPECT_EQ(m.text, text);
      EXPECT_EQ(m.text7, text7);
      values.push_back(m.a8);
    }
    return values;
  }

  std::atomic<int64_t> m_seconds{100000};
};

TEST_F(DownloadExportsSimTest, AFileDownloadWritesWhatTheDeviceServedUnderTheSanitisedDeviceName) {
  const int device = addDevice(1, "Lobby/Cam 1");
  const Kelm_RecordInfo record = recordAt(device, 0, catalogueMinute(2));
  ASSERT_EQ(Kelm_Client_StartDownloadRecordFile(&record, &onProgress, this), 1);

  // The end: progress to 1000, then the state "ended".
  const std::vector<Media> ended = states(kFileDownloadState, kEnded);
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0].a3, device);
  EXPECT_EQ(ended[0].text, record.FileName);
  // Channel 1 of the device named without its separator, at the module's local time.
  const QString name = QStringLiteral("Lobby_Cam 1_1_202435972.h265x");
  const std::vector<int> progress = progressOf(kFileDownload, device, 0, record.FileName, pathOf(name));
  ASSERT_FALSE(progress.empty());
  EXPECT_GE(media(kFileDownload).front().a5, 0x10000) << "a download handle, apart from window ids";
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end())) << ::testing::PrintToString(progress);
  EXPECT_EQ(progress.back(), kFinished);
  EXPECT_EQ(std::count(progress.begin(), progress.end(), kFinished), 1);

  EXPECT_EQ(filesWritten(), QStringList{name});
  EXPECT_TRUE(kelmtest::holdsServedBytes(pathOf(name), served(record.FileName, record.StartTime)))
      << "byte for byte what the device served";
  for (const Media& m : media(kFileDownloadState)) EXPECT_NE(m.a5, kBusy);
}

TEST_F(DownloadExportsSimTest, ATimeDownloadWritesWhatTheDeviceServedUnderTheNameItChose) {
  const int device = addDevice(1, "Cam");
  const int64_t begin = catalogueMinute(2);
  const TimeDownloadRequest request = timeRange(device, 1, begin, begin + 2 * kMinute, "two minutes");
  ASSERT_EQ(Kelm_Client_DownloadByTime(&request, &onProgress, this), 1);

  const std::vector<Media> ended = states(kTimeDownloadState, kEnded);
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0].text, "two minutes");
  const QString name = QStringLiteral("ch01_%1.h264").arg(begin);
  const std::vector<int> progress = progressOf(kTimeDownload, device, 1, "two minutes", name.toStdString());
  ASSERT_FALSE(progress.empty());
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end())) << ::testing::PrintToString(progress);
  EXPECT_EQ(progress.back(), kFinished);
  EXPECT_EQ(std::count(progress.begin(), progress.end(), kFinished), 1);

  EXPECT_EQ(filesWritten(), QStringList{name});
  EXPECT_TRUE(kelmtest::holdsServedBytes(pathOf(name), served("", begin)));
}

// The program keeps its downloads in a queue and starts the next one when the
// last has ended: a download the device refuses must end too.
TEST_F(DownloadExportsSimTest, DownloadsTheDeviceRefusesEndWithoutProgress) {
  const int device = addDevice(1, "Cam");
  const Kelm_RecordInfo record = recordAt(device, 0, catalogueMinute(2));
  ASSERT_TRUE(sim().fail(1, KESTO_ERR_NOT_SUPPORTED, "download", 2));
  ASSERT_EQ(Kelm_Client_StartDownloadRecordFile(&record, &onProgress, this), 1);
  const std::vector<Media> fileEnded = states(kFileDownloadState, kEnded);
  ASSERT_EQ(fileEnded.size(), 1u);
  EXPECT_EQ(std::vector<int>({fileEnded[0].a3, fileEnded[0].a4}), std::vector<int>({device, 0}));
  EXPECT_EQ(fileEnded[0].text, record.FileName);

  const TimeDownloadRequest range = timeRange(device, 0, record.StartTime, record.EndTime, "refused");
  ASSERT_EQ(Kelm_Client_DownloadByTime(&range, &onProgress, this), 1);
  const std::vector<Media> timeEnded = states(kTimeDownloadState, kEnded);
  ASSERT_EQ(timeEnded.size(), 1u);
  EXPECT_EQ(std::vector<int>({timeEnded[0].a3, timeEnded[0].a4}), std::vector<int>({device, 0}));
  EXPECT_EQ(timeEnded[0].text, "refused");
  EXPECT_TRUE(media(kFileDownload).empty());
  EXPECT_TRUE(media(kTimeDownload).empty());

  // The channel is free for the next download, which the device serves.
  ASSERT_EQ(Kelm_Client_StartDownloadRecordFile(&record, &onProgress, this), 1);
  EXPECT_TRUE(waitFor([&] { return states(kFileDownloadState, kEnded).size() == 2; }));
  ASSERT_FALSE(media(kFileDownload).empty());
  EXPECT_EQ(media(kFileDownload).back().a8, kFinished);
}

TEST_F(DownloadExportsSimTest, ASecondTransferOnABusyChannelIsRefusedAndReported) {
  const int device = addDevice(1, "Cam");
  ASSERT_TRUE(sim().stall(1, true));
  const Kelm_RecordInfo onZero = recordAt(device, 0, catalogueMinute(2));
  const Kelm_RecordInfo onOne = recordAt(device, 1, catalogueMinute(2));

  // A time download holds channel 0: a file download of it is refused.
  const TimeDownloadRequest held = timeRange(device, 0, onZero.StartTime, onZero.EndTime, "held");
  ASSERT_EQ(Kelm_Client_DownloadByTime(&held, &onProgress, this), 1);
  ASSERT_TRUE(waitFor([&] { return sim().streams(1) == 1; }));
  ASSERT_EQ(Kelm_Client_StartDownloadRecordFile(&onZero, &onProgress, this), 1);
  const std::vector<Media> fileRefused = states(kFileDownloadState, kBusy);
  ASSERT_EQ(fileRefused.size(), 1u);
  EXPECT_EQ(std::vector<int>({fileRefused[0].a3, fileRefused[0].a4}), std::vector<int>({device, 0}));
  EXPECT_EQ(fileRefused[0].text, onZero.FileName);

  // A file download holds channel 1: a time download of it is refused.
  ASSERT_EQ(Kelm_Client_StartDownloadRecordFile(&onOne, &onProgress, this), 1);
  ASSERT_TRUE(waitFor([&] { return sim().streams(1) == 2; }));
  const TimeDownloadRequest refused = timeRange(device, 1, onOne.StartTime, onOne.EndTime, "refused");
  ASSERT_EQ(Kelm_Client_DownloadByTime(&refused, &onProgress, this), 1);
  const std::vector<Media> timeRefused = states(kTimeDownloadState, kBusy);
  ASSERT_EQ(timeRefused.size(), 1u);
  EXPECT_EQ(std::vector<int>({timeRefused[0].a3, timeRefused[0].a4}), std::vector<int>({device, 1}));
  EXPECT_EQ(timeRefused[0].text, "refused");

  EXPECT_EQ(sim().streams(1), 2) << "the two transfers that hold their channels go on";
  EXPECT_TRUE(media(kFileDownload).empty());
  EXPECT_TRUE(media(kTimeDownload).empty());
}

TEST_F(DownloadExportsSimTest, StalledDownloadsAreReportedAfterTenSecondsAndStopped) {
  const int device = addDevice(1, "Cam");
  ASSERT_TRUE(sim().stall(1, true));
  const Kelm_RecordInfo record = recordAt(device, 0, catalogueMinute(1));
  ASSERT_EQ(Kelm_Client_StartDownloadRecordFile(&record, &onProgress, this), 1);
  const TimeDownloadRequest range = timeRange(device, 1, record.StartTime, record.EndTime, "stalled");
  ASSERT_EQ(Kelm_Client_DownloadByTime(&range, &onProgress, this), 1);
  ASSERT_TRUE(waitFor([&] { return sim().streams(1) == 2; }));
  EXPECT_TRUE(media(kFileDownloadState).empty());
  EXPECT_TRUE(media(kTimeDownloadState).empty());

  // Ten seconds without a byte on the module's clock: both are stopped and
  // end without ever claiming to be finished.
  m_seconds += 10;
  const std::vector<Media> fileEnded = states(kFileDownloadState, kEnded);
  ASSERT_EQ(fileEnded.size(), 1u);
  EXPECT_EQ(fileEnded[0].text, record.FileName);
  const std::vector<Media> timeEnded = states(kTimeDownloadState, kEnded);
  ASSERT_EQ(timeEnded.size(), 1u);
  EXPECT_EQ(timeEnded[0].text, "stalled");
  EXPECT_TRUE(waitFor([&] { return sim().streams(1) == 0; })) << "the device's transfers ended";
  for (const Media& m : media(kFileDownload)) EXPECT_NE(m.a8, kFinished);
  for (const Media& m : media(kTimeDownload)) EXPECT_NE(m.a8, kFinished);
}

}  // namespace
