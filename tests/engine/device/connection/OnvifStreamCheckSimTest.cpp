// Two outside checks of the ONVIF road against devicesim: ffmpeg's own RTSP
// client reads the same stream that the connection reads, and the device's
// password appears in no log line, no standard output and no standard error
// of a session that logs in (right and wrong), streams and fails.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QLoggingCategory>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>
#include <cstdio>

#include "OnvifSimFixture.h"
#include "StreamCollector.h"
#include "WaitFor.h"

namespace {

using kelmtest::waitFor;

// The picture size is checked twice: ffprobe's answer against the simulator's settings, then the
// connection's own frames against ffprobe's answer. Both streams are read, the sub stream being
// H.265, which ffprobe calls hevc.
TEST_F(OnvifSimTest, FfprobeReadsTheStreamTheConnectionReads) {
  const QString ffprobe = QStandardPaths::findExecutable("ffprobe");
  if (ffprobe.isEmpty()) GTEST_SKIP() << "ffprobe is not installed (scripts/install-deps.sh installs it)";
  start();
  struct Case {
    int stream;
    const char* profile;
    const char* expected;
  };
  const int32_t handle = login();
  ASSERT_GT(handle, 0);
  for (const Case& c :
       {Case{0, "profile_0_main", "h264,352,288"}, Case{1, "profile_0_sub", "hevc,176,144"}}) {
    SCOPED_TRACE(c.profile);
    // The parts are set one by one so that QUrl takes the password literally and escapes it
    // itself. Pasted into a finished URL text, its colon, percent sign and slash would be read as
    // URL syntax.
    QUrl url;
    url.setScheme("rtsp");
    url.setHost("127.0.0.1");
    url.setPort(state(1)["rtsp"].asInt());
    url.setPath(QString("/media/") + c.profile);
    url.setUserName(kUser);
    url.setPassword(kPassword);
    QProcess probe;
    // The arguments go to the process as a list without a shell, so no quoting is needed. The csv
    // option p=0 drops the section name, leaving a line such as h264,352,288.
    probe.start(ffprobe,
                {"-v", "error", "-rtsp_transport", "tcp", "-select_streams", "v:0", "-show_entries",
                 "stream=codec_name,width,height", "-of", "csv=p=0", url.toString(QUrl::FullyEncoded)});
    ASSERT_TRUE(probe.waitForFinished(60000));
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    const QString seen = QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
    EXPECT_EQ(seen.toStdString(), c.expected);

    StreamCollector collector;
    const int32_t play =
        conn->ConnectChanel(handle, 0, c.stream, 0, nullptr, &StreamCollector::onData, &collector);
    ASSERT_GT(play, 0);
    // One key frame is enough, since the collector knows the picture size by then.
    ASSERT_TRUE(waitFor([&] { return collector.stats().keys >= 1; }));
    // The stream has to end before the collector goes out of scope at the end of the loop, because
    // the callback holds its address.
    conn->DisconnectChanel(play, 0, 0);
    const QStringList parts = seen.split(',');
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(int(collector.stats().width), parts[1].toInt());
    EXPECT_EQ(int(collector.stats().height), parts[2].toInt());
  }
}

// Every Qt message of the process, with every category switched on.
QMutex g_linesMutex;
QStringList g_lines;
// Messages can come from several threads at once, hence the lock. The text is not passed on to the
// earlier handler, so while this one is installed Qt messages are found in the list and not in the
// captured output.
void keepLine(QtMsgType, const QMessageLogContext& context, const QString& text) {
  QMutexLocker lock(&g_linesMutex);
  g_lines << QString::fromLatin1(context.category ? context.category : "") + ": " + text;
}

// Standard output and error of the process go to a file while it lives.
class CapturedOutput {
 public:
  // Redirecting the descriptors, not the C streams, also catches code that writes to 1 or 2
  // directly. Text still buffered from before is flushed first, or it would end up in the file.
  CapturedOutput() {
    m_file.open();
    std::fflush(stdout);
    std::fflush(stderr);
    m_out = ::dup(1);
    m_err = ::dup(2);
    ::dup2(m_file.handle(), 1);
    ::dup2(m_file.handle(), 2);
  }
  // Call this once. The flush must come before the descriptors are put back, otherwise the last
  // buffered text would go to the console and be missed by the check.
  QByteArray finish() {
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(m_out, 1);
    ::dup2(m_err, 2);
    ::close(m_out);
    ::close(m_err);
    // A second file object reads from the start, independent of the write position that the
    // redirected descriptors share.
    QFile f(m_file.fileName());
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }

 private:
  QTemporaryFile m_file;
  int m_out = -1, m_err = -1;
};

// Nothing is asserted while the output is redirected: an early return would skip finish() and
// leave the failure message in the file. Results are kept in variables and checked afterwards.
TEST_F(OnvifSimTest, ThePasswordAppearsInNoLogLineNorOutput) {
  start();
  QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
  const QtMessageHandler previous = qInstallMessageHandler(&keepLine);
  CapturedOutput output;

  Kelm_DeviceInfo wrong = record(1, "Wr0ng:p@ss%word");
  // The result is ignored, as only what the refused login prints matters here.
  conn->ConnectDevice(wrong, &wrong);
  const int32_t handle = login();
  StreamCollector collector;
  int32_t play = 0;
  if (handle > 0) {
    play = conn->ConnectChanel(handle, 0, 0, 0, nullptr, &StreamCollector::onData, &collector);
    waitFor([&] { return collector.stats().keys >= 1; });
    conn->ConnectChanel(handle, 7, 0, 0, nullptr, &StreamCollector::onData, &collector);  // fails
    conn->SyncDeviceTime(handle);
    conn->RebootDevice(handle);
    if (play > 0) conn->DisconnectChanel(play, 0, 0);
    conn->DisconnectDevice(handle);
  }

  const QByteArray printed = output.finish();
  qInstallMessageHandler(previous);
  QLoggingCategory::setFilterRules(QString());
  ASSERT_GT(handle, 0);
  ASSERT_GT(play, 0);
  EXPECT_GT(collector.stats().keys, 0);

  QStringList lines;
  {
    QMutexLocker lock(&g_linesMutex);
    lines = g_lines;
  }
  // Without this the search below would pass on an empty list and prove nothing.
  EXPECT_FALSE(lines.isEmpty()) << "the connection and the library log what they do";
  const QString percentEncoded = QString::fromLatin1(QUrl::toPercentEncoding(kPassword));
  // The percent-encoded form is searched too, since a password inside a logged stream URL would
  // appear that way, with %3A for its colon.
  for (const QString& secret : {QString(kPassword), percentEncoded, QStringLiteral("Wr0ng:p@ss%word")}) {
    for (const QString& line : lines) EXPECT_FALSE(line.contains(secret)) << line.toStdString();
    EXPECT_FALSE(QString::fromUtf8(printed).contains(secret)) << printed.toStdString();
  }
}

}  // namespace
