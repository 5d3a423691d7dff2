// Starting the record-plan service as the record plan page does: the real
// service on the real engine in a data root of the test's, the password
// handed over on standard input only, through a pipe that leaves no file and
// no open end behind, the run state read back, and a stop request that ends
// it; a missing service is reported.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>

#include "WaitFor.h"
#include "kelmconf/RunStatusFile.h"
#include "settings/recordplan/RecordPlanServiceControl.h"

namespace {

QString servicePath() {
  return QString::fromLocal8Bit(qgetenv("KELM_BUILD_DIR")) + "/app/norvdesk-recordplan";
}

bool alive(qint64 pid) { return ::kill(pid_t(pid), 0) == 0; }

// What an open descriptor refers to ("pipe:[…]" for a pipe), as /proc names it.
QString linkOf(const QString& path) {
  char target[256] = {};
  const ssize_t n = ::readlink(path.toLocal8Bit().constData(), target, sizeof target - 1);
  return n > 0 ? QString::fromLocal8Bit(target, int(n)) : QString();
}

// The links of the test program's own open descriptors.
QStringList ownDescriptorLinks() {
  QStringList links;
  for (const QString& fd : QDir("/proc/self/fd").entryList(QDir::System | QDir::NoDotAndDotDot))
    links << linkOf("/proc/self/fd/" + fd);
  return links;
}

// A temporary folder of this test's own, to see that the start leaves no
// file there.
class PrivateTempFolder {
 public:
  PrivateTempFolder() : m_old(qgetenv("TMPDIR")) { qputenv("TMPDIR", m_folder.path().toLocal8Bit()); }
  ~PrivateTempFolder() {
    if (m_old.isEmpty())
      qunsetenv("TMPDIR");
    else
      qputenv("TMPDIR", m_old);
  }
  QStringList entries() const {
    return QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  }

 private:
  QTemporaryDir m_folder;
  QByteArray m_old;
};

TEST(RecordPlanServiceControl, StartsTheServiceWithThePasswordThroughAPipeAndStopsIt) {
  QTemporaryDir root;
  const PrivateTempFolder temp;
  RecordPlanServiceControl control(root.path(), servicePath());
  EXPECT_FALSE(control.isRunning());
  qint64 pid = 0;
  ASSERT_EQ(control.start("admin", "", &pid), RecordPlanServiceControl::Start::Started);
  ASSERT_GT(pid, 0);
  EXPECT_EQ(temp.entries(), QStringList());
  ASSERT_TRUE(kelmtest::waitFor([&] { return control.status() == RecordPlanRunStatus::Running; },
                                std::chrono::seconds(60)));
  EXPECT_TRUE(control.isRunning());
  // Its standard input is a pipe, and the program holds neither end of it.
  const QString input = linkOf(QString("/proc/%1/fd/0").arg(pid));
  EXPECT_TRUE(input.startsWith("pipe:[")) << input.toStdString();
  EXPECT_FALSE(ownDescriptorLinks().contains(input));
  QFile cmdline(QString("/proc/%1/cmdline").arg(pid));
  ASSERT_TRUE(cmdline.open(QIODevice::ReadOnly));
  EXPECT_EQ(cmdline.readAll(), servicePath().toLocal8Bit() + '\0' + "admin" + '\0');
  EXPECT_EQ(temp.entries(), QStringList());

  ASSERT_TRUE(control.requestStop());
  EXPECT_TRUE(kelmtest::waitFor([&] { return !alive(pid); }, std::chrono::seconds(60)));
  EXPECT_EQ(control.status(), RecordPlanRunStatus::Stopped);
}

// The line goes through: a password the engine refuses reaches it (an
// empty one would have logged the administrator in).
TEST(RecordPlanServiceControl, AWrongPasswordIsReportedAsLoginFailed) {
  QTemporaryDir root;
  RecordPlanServiceControl control(root.path(), servicePath());
  qint64 pid = 0;
  ASSERT_EQ(control.start("admin", "not-the-password", &pid), RecordPlanServiceControl::Start::Started);
  EXPECT_TRUE(kelmtest::waitFor([&] { return control.status() == RecordPlanRunStatus::LoginFailed; },
                                std::chrono::seconds(60)));
  EXPECT_TRUE(kelmtest::waitFor([&] { return !alive(pid); }, std::chrono::seconds(60)));
}

TEST(RecordPlanServiceControl, AMissingServiceIsReported) {
  QTemporaryDir root;
  RecordPlanServiceControl control(root.path(), root.filePath("no-such-service"));
  EXPECT_EQ(control.start("admin", ""), RecordPlanServiceControl::Start::Missing);
  EXPECT_EQ(control.status(), RecordPlanRunStatus::NotStarted);
}

}  // namespace
