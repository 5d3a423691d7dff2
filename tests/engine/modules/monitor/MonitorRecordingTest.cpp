// Recordings through the live-view module: requests on the bus, a stream
// from the fake connection into the real decode channel, files that the
// ffmpeg program reads without an error, and the notices that announce them.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>

#include "MonitorModuleFixture.h"
#include "WaitFor.h"
#include "core/EngineVocabulary.h"

namespace monitortest {
namespace {

// ffmpeg decodes the whole file; true when it reports no error at all.
bool decodesWithoutErrors(const QString& path, QString* errors) {
  QProcess ffmpeg;
  ffmpeg.start("ffmpeg", {"-v", "error", "-i", path, "-f", "null", "-"});
  if (!ffmpeg.waitForFinished(60000)) return false;
  *errors = QString::fromUtf8(ffmpeg.readAllStandardError());
  return ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0 && errors->isEmpty();
}

ClientEvent recordRequest(int code, int device, int channel, const QString& folder = {}) {
  ClientEvent e;
  e.code() = code;
  e.word(11) = device;
  e.word(4) = channel;
  if (!folder.isEmpty()) e.setText1(folder.toUtf8().constData());
  return e;
}

class MonitorRecordingTest : public MonitorModuleTest {
 protected:
  // A device's motion alarm of a minute, recorded in the hidden window hidden.
  static ClientEvent alarmRecordStart(int hidden) {
    ClientEvent start = recordRequest(BusCode::StartDevAlarmRecord, kDevice, kChannel);
    start.word(5) = 2;  // motion
    start.word(6) = hidden;
    start.word(12) = 1'700'000'000;
    start.word(13) = 1'700'000'060;
    return start;
  }

  static ClientEvent alarmRecordStop(int hidden) {
    ClientEvent stop = recordRequest(BusCode::StopDevAlarmRecord, kDevice, kChannel);
    stop.word(6) = hidden;
    return stop;
  }
};

TEST_F(MonitorRecordingTest, AManualRecordingOfAShownChannelIsWrittenAnnouncedAndPlays) {
  openAndWait();
  const int32_t handle = m_connection.lastHandle();
  const QString folder = m_dir.path() + "/records";
  request(recordRequest(BusCode::StartManualRecord, kDevice, kChannel, folder));
  ASSERT_TRUE(kelmtest::waitFor([&] { return replies(BusCode::StartManualRecord).size() == 1; }));
  EXPECT_EQ(replies(BusCode::StartManualRecord)[0].result(), 0);
  feedStream(handle);
  request(recordRequest(BusCode::StopManualRecord, kDevice, kChannel));
  ASSERT_TRUE(kelmtest::waitFor([&] { return m_router->withCode(BusCode::RecordFileNotice).size() == 1; }));
  EXPECT_EQ(replies(BusCode::StopManualRecord).at(0).result(), 0);

  const ProcessMessage notice = m_router->withCode(BusCode::RecordFileNotice)[0];
  EXPECT_EQ(notice.word(5), 0);  // ended
  EXPECT_EQ(notice.word(7), 4);  // manual
  EXPECT_EQ(notice.word(11), kDevice);
  EXPECT_EQ(notice.source, ModuleId::Monitor);
  EXPECT_EQ(notice.destination, ModuleId::Application);
  EXPECT_EQ(QString(notice.body.text2()), folder);
  // The notice names the file under the folder it was written in.
  const QString written = notice.body.payload();
  EXPECT_TRUE(written.startsWith(QString("Ch%1_/").arg(kChannel + 1))) << written.toStdString();
  const QString file = folder + "/" + written;
  EXPECT_GT(QFileInfo(file).size(), 3000);
  QString errors;
  EXPECT_TRUE(decodesWithoutErrors(file, &errors)) << errors.toStdString();
}

TEST_F(MonitorRecordingTest, ADeviceAlarmRecordsInAHiddenWindowUntilItsStop) {
  constexpr int kHidden = 400;
  const QString folder = m_dir.path() + "/alarms";
  m_directory.setAlarmRecordFolder(folder);
  const ClientEvent start = alarmRecordStart(kHidden);
  request(start);
  ASSERT_TRUE(kelmtest::waitFor([&] { return replies(BusCode::StartDevAlarmRecord).size() == 1; }));
  EXPECT_EQ(replies(BusCode::StartDevAlarmRecord)[0].result(), 1);

  const ClientEvent stop = alarmRecordStop(kHidden);
  request(stop);
  ASSERT_TRUE(kelmtest::waitFor([&] { return m_router->withCode(BusCode::RecordFileNotice).size() == 1; }));
  const ProcessMessage notice = m_router->withCode(BusCode::RecordFileNotice)[0];
  EXPECT_EQ(notice.word(5), 1);
  EXPECT_EQ(notice.word(7), 1);
  EXPECT_EQ(notice.word(6), kHidden);
  EXPECT_TRUE(QString(notice.body.payload()).section('/', 1).startsWith("Motion Detect_"))
      << notice.body.payload();
  EXPECT_EQ(QString(notice.body.text2()), folder);
  EXPECT_TRUE(QFileInfo::exists(folder + "/" + notice.body.payload())) << notice.body.payload();
  request(stop);
  settle();
  ASSERT_EQ(replies(BusCode::StopDevAlarmRecord).size(), 1u) << "the second stop finds no recording";
  EXPECT_EQ(replies(BusCode::StopDevAlarmRecord)[0].result(), -1);
}

TEST_F(MonitorRecordingTest, ADeviceAlarmWithNoAlarmFolderSetRecordsUnderTheSettingsFolderOrNotAtAll) {
  constexpr int kHidden = 400;
  const ClientEvent start = alarmRecordStart(kHidden);
  // Nowhere to put it: refused.
  request(start);
  ASSERT_TRUE(kelmtest::waitFor([&] { return replies(BusCode::StartDevAlarmRecord).size() == 1; }));
  EXPECT_EQ(replies(BusCode::StartDevAlarmRecord)[0].result(), -1);

  const QString settings = m_dir.path() + "/user";
  m_directory.setSettingsFolder(settings);
  request(start);
  ASSERT_TRUE(kelmtest::waitFor([&] { return replies(BusCode::StartDevAlarmRecord).size() == 2; }));
  EXPECT_EQ(replies(BusCode::StartDevAlarmRecord)[1].result(), 1);
  const ClientEvent stop = alarmRecordStop(kHidden);
  request(stop);
  ASSERT_TRUE(kelmtest::waitFor([&] { return m_router->withCode(BusCode::RecordFileNotice).size() == 1; }));
  const ProcessMessage notice = m_router->withCode(BusCode::RecordFileNotice)[0];
  const QString folder = settings + "/AlarmRecord";
  EXPECT_EQ(QString(notice.body.text2()), folder);
  EXPECT_TRUE(QFileInfo::exists(folder + "/" + notice.body.payload())) << notice.body.payload();
}

}  // namespace
}  // namespace monitortest
