// Starting the record-plan service as the record plan page does: the real
// service on the real engine in a data root of the test's, the password
// handed over on standard input only, the run state read back, and a stop
// request that ends it; a missing service is reported.
#include <gtest/gtest.h>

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

// A temporary folder of this test's own, so that services other tests start
// at the same time leave their password files elsewhere.
class PrivateTempFolder {
 public:
  PrivateTempFolder() : m_old(qgetenv("TMPDIR")) { qputenv("TMPDIR", m_folder.path().toLocal8Bit()); }
  ~PrivateTempFolder() {
    if (m_old.isEmpty())
      qunsetenv("TMPDIR");
    else
      qputenv("TMPDIR", m_old);
  }

 private:
  QTemporaryDir m_folder;
  QByteArray m_old;
};

TEST(RecordPlanServiceControl, StartsTheServiceWithThePasswordOnStandardInputAndStopsIt) {
  QTemporaryDir root;
  const PrivateTempFolder temp;
  RecordPlanServiceControl control(root.path(), servicePath());
  EXPECT_FALSE(control.isRunning());
  const QStringList secretsBefore = QDir::temp().entryList({"norvdesk-recordplan-*"});
  qint64 pid = 0;
  ASSERT_EQ(control.start("admin", "", &pid), RecordPlanServiceControl::Start::Started);
  ASSERT_GT(pid, 0);
  // The password file is gone once the start returned.
  EXPECT_EQ(QDir::temp().entryList({"norvdesk-recordplan-*"}), secretsBefore);
  ASSERT_TRUE(kelmtest::waitFor([&] { return control.status() == RecordPlanRunStatus::Running; },
                                std::chrono::seconds(60)));
  EXPECT_TRUE(control.isRunning());
  QFile cmdline(QString("/proc/%1/cmdline").arg(pid));
  ASSERT_TRUE(cmdline.open(QIODevice::ReadOnly));
  EXPECT_EQ(cmdline.readAll(), servicePath().toLocal8Bit() + '\0' + "admin" + '\0');

  ASSERT_TRUE(control.requestStop());
  EXPECT_TRUE(kelmtest::waitFor([&] { return !alive(pid); }, std::chrono::seconds(60)));
  EXPECT_EQ(control.status(), RecordPlanRunStatus::Stopped);
}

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
