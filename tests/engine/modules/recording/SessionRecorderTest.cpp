// A session's five recordings on a real decode channel fed a synthetic
// stream: where each writes, what its files are named, which events it
// raises, and that the files play.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstring>
#include <tuple>
#include <vector>

extern "C" {
#include <libavcodec/codec_id.h>
}

#include "InFolder.h"
#include "MediaTestSupport.h"
#include "core/EngineVocabulary.h"
#include "media/CDecodeSoftChannel.h"
#include "modules/monitor/RecordNaming.h"
#include "modules/monitor/SessionRecorder.h"

namespace {

using framehead::VideoCodec;
using Kind = RecordActivityKind;

// The channel under test decodes on kPort and finished files play back on kFilePort, because
// playback happens while the channel still holds its own port; the two numbers must differ.
constexpr int kPort = 30;
constexpr int kFilePort = 31;
constexpr int kDevice = 7;
constexpr int kChannel = 1;
constexpr int kWindow = 5;
// The time is fixed so that whole file names can be compared. The 7 milliseconds check zero
// padding: the name ends in 58007, not 587.
const QDateTime kNow(QDate(2024, 1, 31), QTime(23, 59, 58, 7));

// A test opens the channel, starts a recording, feeds the stream, stops, and only then reads the
// file back. The recorder gets its clock and its event sink from the fixture, so times and events
// are exact.
class SessionRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mediatest::app();
    // A fatal failure here makes GoogleTest skip the test body, so no test writes under an invalid
    // folder.
    ASSERT_TRUE(m_dir.isValid());
    std::memset(&m_device, 0, sizeof m_device);
    m_device.ID = kDevice;
    // The slashes and the ".." would climb out of the record folder if used as they stand. Each
    // slash is expected to become an underscore, giving "gate_.._west".
    std::strcpy(m_device.Name, "gate/../west");
    m_target.channel = &m_channel;
    m_target.device = m_device;
    m_target.realPlayHandle = 3;
    m_target.deviceId = kDevice;
    // Channel numbers count from 0 here and from 1 in folder names, so channel 1 is expected under
    // "Ch2".
    m_target.channelNo = kChannel;
    m_target.window = kWindow;
  }
  void TearDown() override {
    m_channel.StopPlayerRecord(0);  // the player keeps it past the port's close
    m_channel.close(0);
  }

  // The target holds its own copy of the device record, so the vendor has to be set in both
  // places.
  void openChannel(int vendor) {
    m_device.Vendor = vendor;
    m_target.device->Vendor = vendor;
    ASSERT_TRUE(m_channel.open(0, vendor, 1));
  }
  void feed(VideoCodec codec) {
    for (const auto& frame : mediatest::framesOf(mediatest::privateStream(codec)))
      m_channel.InputData(0, frame.data(), uint32_t(frame.size()), 0, 0, 0, 0);
  }
  // The folder is absolute and is not created here, so a successful start also depends on its
  // being made. It goes away with m_dir.
  QString base() const { return m_dir.path() + "/rec"; }
  // The channel folder of the test's device under a folder.
  QString channelFolder(const QString& folder) const { return folder + "/Ch2_gate_.._west"; }
  // The name and folder are read from the activity at the time of the call. Call this after the
  // stop, since an H.265 recording has a different name by then.
  QString fileOf(Kind kind) const {
    const RecordActivity& a = m_recorder.activity(kind);
    return channelFolder(a.baseFolder) + "/" + a.fileName;
  }
  // The file is checked twice: libavformat reads the container, codec and picture count, then the
  // file is played on a second port. The expected codec and count are those of the H.264 stream,
  // so this does not suit files made from another one.
  void expectPlayableAvi(const QString& path) {
    SCOPED_TRACE(path.toStdString());
    const int pictures = mediatest::streamSpec(VideoCodec::H264).frames;
    const mediatest::ReadBack back = mediatest::readWithLibavformat(path.toStdString());
    ASSERT_TRUE(back.opened);
    EXPECT_EQ(back.videoCodec, AV_CODEC_ID_H264);
    EXPECT_EQ(back.pictures, pictures);
    EXPECT_EQ(mediatest::playFile(kFilePort, path.toStdString()), pictures);
  }

  // Members are destroyed in reverse order, so the folder outlives the recorder and the channel
  // that write into it.
  QTemporaryDir m_dir;
  media::CDecodeSoftChannel m_channel{kPort};
  Kelm_DeviceInfo m_device;
  SessionRecorder::Target m_target;
  // Declared before m_recorder, whose callback appends to it, so it exists for as long as the
  // recorder does.
  std::vector<std::tuple<int, int, int, int, int>> m_events;
  SessionRecorder m_recorder{[] { return kNow; }, [this](int e, int d, int c, int w,
                                                         int v) { m_events.emplace_back(e, d, c, w, v); }};
};

TEST_F(SessionRecorderTest, AManualRecordingWritesAPlayableAviInTheChannelFolder) {
  openChannel(0);
  ASSERT_TRUE(m_recorder.startManual(m_target, 0, base()));
  // The reference is kept across the stop on purpose: the later checks on running and end see the
  // recorder's live state through it.
  const RecordActivity& a = m_recorder.activity(Kind::Manual);
  EXPECT_TRUE(a.running);
  EXPECT_EQ(a.fileName, "20240131235958007.avi");
  EXPECT_EQ(a.start, kNow.toSecsSinceEpoch());
  EXPECT_EQ(a.baseFolder, base());
  feed(VideoCodec::H264);
  m_recorder.stopManual(m_target);
  EXPECT_FALSE(a.running);
  EXPECT_EQ(a.end, kNow.toSecsSinceEpoch());
  // The device's name is one safe path component inside the record folder.
  EXPECT_EQ(fileOf(Kind::Manual), base() + "/Ch2_gate_.._west/20240131235958007.avi");
  expectPlayableAvi(fileOf(Kind::Manual));
  EXPECT_TRUE(m_events.empty()) << "manual recordings raise no record events";
}

TEST_F(SessionRecorderTest, ADeviceAlarmRecordingIsNamedAfterItsAlarm) {
  openChannel(0);
  const QString alarmBase = m_dir.path() + "/AlarmRecord";
  const QString name = RecordNaming::deviceAlarmFileName(2, kNow);
  // The caller supplies the name and both times here, so 100 and 160 must come back unchanged
  // instead of the clock's time.
  ASSERT_TRUE(m_recorder.startDeviceAlarm(m_target, 0, alarmBase, name, 100, 160));
  feed(VideoCodec::H264);
  m_recorder.stopDeviceAlarm(m_target);
  const RecordActivity& a = m_recorder.activity(Kind::DeviceAlarm);
  EXPECT_EQ(std::make_tuple(a.running, a.start, a.end), std::make_tuple(false, 100, 160));
  EXPECT_EQ(fileOf(Kind::DeviceAlarm), alarmBase + "/Ch2_gate_.._west/Motion Detect_20240131235958007.avi");
  expectPlayableAvi(fileOf(Kind::DeviceAlarm));
}

TEST_F(SessionRecorderTest, APlanRecordingRaisesItsEventsAndKeepsAnOpenFile) {
  openChannel(0);
  ASSERT_TRUE(m_recorder.startPlan(m_target, 0, base()));
  EXPECT_EQ(m_recorder.activity(Kind::Plan).fileName, "20240131_235958007.avi");
  // The second start succeeds but must not raise a second started event, which the comparison of
  // the full event list below would show.
  ASSERT_TRUE(m_recorder.startPlan(m_target, 0, base())) << "a running file goes on";
  EXPECT_TRUE(m_recorder.isPlanRecording(m_target));
  feed(VideoCodec::H264);
  ASSERT_TRUE(m_recorder.stopPlan(m_target));
  EXPECT_FALSE(m_recorder.stopPlan(m_target)) << "nothing left to stop";
  EXPECT_FALSE(m_recorder.isPlanRecording(m_target));
  const int started = AppEvents::LocalRecordStarted.event, stopped = AppEvents::LocalRecordStopped.event;
  EXPECT_EQ(m_events,
            (std::vector<std::tuple<int, int, int, int, int>>{{started, kDevice, kChannel, kWindow, 1},
                                                              {stopped, kDevice, kChannel, kWindow, 1}}));
  expectPlayableAvi(fileOf(Kind::Plan));
}

TEST_F(SessionRecorderTest, AnH265PlanRecordingIsReportedUnderItsRawName) {
  openChannel(0);
  ASSERT_TRUE(m_recorder.startPlan(m_target, 0, base()));
  feed(VideoCodec::H265);
  ASSERT_TRUE(m_recorder.stopPlan(m_target));
  // The name begins with an .avi ending, before any picture has shown the codec. After H.265 has
  // been fed, the activity must carry the .h265 name and no .avi may remain.
  EXPECT_EQ(m_recorder.activity(Kind::Plan).fileName, "20240131_235958007.h265");
  EXPECT_GT(QFileInfo(fileOf(Kind::Plan)).size(), 3000);
  EXPECT_FALSE(QFileInfo::exists(channelFolder(base()) + "/20240131_235958007.avi"));
}

TEST_F(SessionRecorderTest, MotionAndAlarmInputRecordingsGoToTheirOwnFolders) {
  openChannel(0);
  // Both recordings run over the same feed, and the fixed clock gives both files the same name.
  // Only the Motion and Alarm folders keep them apart.
  ASSERT_TRUE(m_recorder.startMotion(m_target, base()));
  ASSERT_TRUE(m_recorder.startAlarmInput(m_target, base()));
  feed(VideoCodec::H264);
  ASSERT_TRUE(m_recorder.stopMotion(m_target));
  ASSERT_TRUE(m_recorder.stopAlarmInput(m_target));
  EXPECT_EQ(m_recorder.activity(Kind::Motion).baseFolder, base() + "/Motion");
  EXPECT_EQ(m_recorder.activity(Kind::AlarmInput).baseFolder, base() + "/Alarm");
  EXPECT_EQ(fileOf(Kind::Motion), base() + "/Motion/Ch2_gate_.._west/20240131235958007.avi");
  EXPECT_EQ(fileOf(Kind::AlarmInput), base() + "/Alarm/Ch2_gate_.._west/20240131235958007.avi");
  expectPlayableAvi(fileOf(Kind::Motion));
  expectPlayableAvi(fileOf(Kind::AlarmInput));
  EXPECT_FALSE(m_recorder.running(Kind::Plan));
}

TEST_F(SessionRecorderTest, NothingStartsWithoutADeviceRecordAChannelOrAFolderANoticeCarries) {
  openChannel(0);
  // Each bad target is a copy with one part removed, so m_target stays usable for the folder
  // checks below.
  SessionRecorder::Target noDevice = m_target;
  noDevice.device.reset();
  EXPECT_FALSE(m_recorder.startPlan(noDevice, 0, base()));
  EXPECT_FALSE(m_recorder.startManual(noDevice, 0, base()));
  SessionRecorder::Target noChannel = m_target;
  noChannel.channel = nullptr;
  EXPECT_FALSE(m_recorder.startManual(noChannel, 0, base()));
  EXPECT_FALSE(m_recorder.startMotion(noChannel, base()));
  EXPECT_FALSE(m_recorder.stopPlan(noChannel));
  EXPECT_TRUE(m_events.empty());
  // The last component alone has 260 characters, so the path is too long however short the
  // temporary folder's path is.
  const QString tooLong = m_dir.path() + "/" + QString(260, 'f');
  EXPECT_FALSE(m_recorder.startManual(m_target, 0, tooLong));
  EXPECT_FALSE(m_recorder.startPlan(m_target, 0, tooLong));
  EXPECT_FALSE(m_channel.IsLocalRecording());
}

TEST_F(SessionRecorderTest, NoRecordingStartsIntoAFolderThatIsEmptyOrRelative) {
  openChannel(0);
  const QString work = m_dir.path() + "/work";
  // A relative "rec" would resolve against the working directory, so a folder of the test's own is
  // used, where any stray file can be seen.
  const kelmtest::InFolder in(work);
  const QString name = RecordNaming::deviceAlarmFileName(2, kNow);
  for (const QString& folder : {QString(), QString("rec")}) {
    SCOPED_TRACE(folder.toStdString());
    EXPECT_FALSE(m_recorder.startManual(m_target, 0, folder));
    EXPECT_FALSE(m_recorder.startDeviceAlarm(m_target, 0, folder, name, 100, 160));
    EXPECT_FALSE(m_recorder.startPlan(m_target, 0, folder));
    // An empty folder with "/Motion" or "/Alarm" appended looks absolute.
    EXPECT_FALSE(m_recorder.startMotion(m_target, folder));
    EXPECT_FALSE(m_recorder.startAlarmInput(m_target, folder));
  }
  for (Kind kind : {Kind::Manual, Kind::DeviceAlarm, Kind::Plan, Kind::Motion, Kind::AlarmInput})
    EXPECT_FALSE(m_recorder.running(kind));
  EXPECT_FALSE(m_channel.IsLocalRecording());
  EXPECT_FALSE(m_channel.IsMotionRecording());
  EXPECT_FALSE(m_channel.IsAlarmRecording());
  EXPECT_TRUE(m_events.empty()) << "no start changed a running flag";
  EXPECT_TRUE(QDir(work).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
      << "nothing in the working folder";
  // An empty folder followed by "/Ch2_gate_.._west" is a path at the file system root, so a
  // wrongly accepted start would show up here and not in the working folder.
  for (const char* atRoot : {"/Ch2_gate_.._west", "/Motion/Ch2_gate_.._west", "/Alarm/Ch2_gate_.._west"})
    EXPECT_FALSE(QFileInfo::exists(atRoot)) << atRoot;

  // The same session records once it is given a folder.
  EXPECT_TRUE(m_recorder.startManual(m_target, 0, base()));
  m_recorder.stopManual(m_target);
}

}  // namespace
