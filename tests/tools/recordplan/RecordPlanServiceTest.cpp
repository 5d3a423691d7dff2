// The record-plan service: the run states it writes on each path against a
// fake engine (refused login, no recording right, a stop request, SIGTERM),
// and the executable on the real engine in a data root of the test's.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <thread>

#include "RecordPlanService.h"
#include "WaitFor.h"
#include "kelmconf/RunStatusFile.h"

namespace {

using namespace RecordPlanRunStatus;

struct FakeEngine {
  enum Step { Never, DuringInit, DuringLogin };
  Step stopRequestAt = Never;  // when the program stores its stop request
  int loginResult = 1;
  int right = 1;
  std::vector<int> statusAtInit, statusAtLogin, statusAtUninit;
  std::atomic<int> uninits{0};
  QByteArray user, password;
};

class RecordPlanServiceTest : public ::testing::Test {
 protected:
  RecordPlanService::Engine engine() {
    RecordPlanService::Engine e;
    e.init = [this](int type) {
      EXPECT_EQ(type, RecordPlanService::kServiceClientType);
      m_fake.statusAtInit.push_back(m_status.read());
      if (m_fake.stopRequestAt == FakeEngine::DuringInit) m_status.write(Stopped);
      return 0;
    };
    e.login = [this](const QByteArray& user, const QByteArray& password) {
      m_fake.statusAtLogin.push_back(m_status.read());
      m_fake.user = user;
      m_fake.password = password;
      if (m_fake.stopRequestAt == FakeEngine::DuringLogin) m_status.write(Stopped);
      return m_fake.loginResult;
    };
    e.hasRight = [this](int bit) { return bit == RecordPlanService::kRecordRight ? m_fake.right : 0; };
    e.uninit = [this] {
      m_fake.statusAtUninit.push_back(m_status.read());
      ++m_fake.uninits;
    };
    return e;
  }

  QTemporaryDir m_root;
  RunStatusFile m_status{m_root.path()};
  FakeEngine m_fake;
};

TEST_F(RecordPlanServiceTest, ARefusedLoginEndsWithLoginFailed) {
  m_fake.loginResult = -7;
  RecordPlanService service(engine(), m_status, std::chrono::milliseconds(5));
  EXPECT_EQ(service.run("operator", "wrong"), RecordPlanService::LoginRefused);
  EXPECT_EQ(m_fake.statusAtInit, std::vector<int>{Starting});
  EXPECT_EQ(m_fake.statusAtLogin, std::vector<int>{LoggingIn});
  EXPECT_EQ(m_fake.user, "operator");
  EXPECT_EQ(m_fake.password, "wrong");
  EXPECT_EQ(m_status.read(), LoginFailed);
  EXPECT_EQ(m_fake.uninits.load(), 1);
}

// A user without the recording right records nothing: the engine is
// stopped before state 4 is written, and the service still waits for its
// stop request; the engine is stopped once on every path.
TEST_F(RecordPlanServiceTest, RunsUntilStoppedByRequestOrSignal) {
  const struct {
    int right;
    int running;
    bool bySignal;
    std::vector<int> statusAtUninit;  // the engine's stops, by the state then stored
  } cases[] = {{1, Running, false, {Stopping}},
               {0, RunningWithoutRight, false, {LoggingIn}},
               {1, Running, true, {Stopping}},
               {0, RunningWithoutRight, true, {LoggingIn}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "right " << c.right << " by signal " << c.bySignal);
    m_fake.uninits = 0;
    m_fake.statusAtUninit.clear();
    m_fake.right = c.right;
    m_status.write(Stopped);  // what the last run left
    RecordPlanService service(engine(), m_status, std::chrono::milliseconds(5));
    std::atomic<bool> done{false};
    int result = -1;
    std::thread thread([&] {
      result = service.run("operator", "secret");
      done = true;
    });
    EXPECT_TRUE(kelmtest::waitFor([&] { return m_status.read() == c.running; }));
    EXPECT_EQ(m_fake.uninits.load(), c.right == 1 ? 0 : 1);
    EXPECT_FALSE(done.load()) << "the service waits for its stop";
    if (c.bySignal)
      service.requestStop();
    else
      m_status.write(Stopped);  // the program's stop request
    thread.join();
    EXPECT_EQ(result, RecordPlanService::Ended);
    EXPECT_EQ(m_status.read(), Stopped);
    EXPECT_EQ(m_fake.statusAtUninit, c.statusAtUninit);
  }
}

// The program's stop request, stored while the service starts or logs in,
// is not overwritten by the service's next state: the service stops.
TEST_F(RecordPlanServiceTest, AStopRequestWhileStartingStandsAndEndsTheRun) {
  for (const auto at : {FakeEngine::DuringInit, FakeEngine::DuringLogin}) {
    SCOPED_TRACE(at);
    m_fake.stopRequestAt = at;
    m_fake.statusAtLogin.clear();
    m_fake.uninits = 0;
    RecordPlanService service(engine(), m_status, std::chrono::milliseconds(5));
    std::atomic<bool> done{false};
    int result = -1;
    std::thread thread([&] {
      result = service.run("operator", "secret");
      done = true;
    });
    EXPECT_TRUE(kelmtest::waitFor([&] { return done.load(); }));
    if (!done) service.requestStop();  // a service that kept running
    thread.join();
    EXPECT_EQ(result, RecordPlanService::Ended);
    EXPECT_EQ(m_status.read(), Stopped);
    EXPECT_EQ(m_fake.uninits.load(), 1);
    EXPECT_EQ(m_fake.statusAtLogin.size(), at == FakeEngine::DuringInit ? 0u : 1u);
  }
}

TEST(RunStatusFile, ReadsOnlyKnownStatesAndKeepsTheFilesOtherKeys) {
  QTemporaryDir root;
  QFile file(root.filePath("config.ini"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[Local]\nlanguage=English\n[RecordPlan]\nRunStatus=42\n");
  file.close();
  RunStatusFile status(root.path());
  EXPECT_EQ(status.read(), NotStarted);
  ASSERT_TRUE(status.write(Running));
  EXPECT_EQ(status.read(), Running);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().contains("language=English"));
  EXPECT_TRUE(RunStatusFile::isRunning(LoginFailed));
  EXPECT_FALSE(RunStatusFile::isRunning(Stopped));
  EXPECT_FALSE(RunStatusFile::isRunning(NotStarted));
}

// The executable on the real engine, the default administrator ("admin",
// empty password) in a fresh data root.
class RecordPlanProgram : public ::testing::Test {
 protected:
  void TearDown() override {
    for (auto& p : m_processes) {
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(20000);
      }
    }
  }
  QProcess& start(const QByteArray& password, const QStringList& args = {"admin"}) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("NORVDESK_HOME", m_root.path());
    process->setProcessEnvironment(env);
    process->start(QString::fromLocal8Bit(qgetenv("KELM_BUILD_DIR")) + "/app/norvdesk-recordplan", args);
    EXPECT_TRUE(process->waitForStarted(20000));
    // No event loop runs here: the line is pushed out before the pipe closes.
    process->write(password + "\n");
    EXPECT_TRUE(process->waitForBytesWritten(20000));
    process->closeWriteChannel();
    m_processes.push_back(std::move(process));
    return *m_processes.back();
  }
  static bool ends(QProcess& p) { return p.waitForFinished(60000); }

  QTemporaryDir m_root;
  RunStatusFile m_status{m_root.path()};
  std::vector<std::unique_ptr<QProcess>> m_processes;
};

TEST_F(RecordPlanProgram, AWrongPasswordEndsWithLoginFailed) {
  QProcess& service = start("not-the-password");
  ASSERT_TRUE(ends(service));
  EXPECT_EQ(service.exitCode(), RecordPlanService::LoginRefused);
  EXPECT_EQ(m_status.read(), LoginFailed);
}

TEST_F(RecordPlanProgram, RunsWithThePasswordFromStandardInputUntilAsked) {
  QProcess& service = start("");
  ASSERT_TRUE(kelmtest::waitFor([&] { return m_status.read() == Running; }, std::chrono::seconds(60)));
  // The password is nowhere in the arguments other users can read.
  QFile cmdline(QString("/proc/%1/cmdline").arg(service.processId()));
  ASSERT_TRUE(cmdline.open(QIODevice::ReadOnly));
  EXPECT_EQ(cmdline.readAll().split('\0').size(), 3);  // program, user name, end

  // One instance per data root.
  QProcess& second = start("");
  ASSERT_TRUE(ends(second));
  EXPECT_EQ(second.exitCode(), 3);
  EXPECT_EQ(m_status.read(), Running);

  m_status.write(Stopped);
  ASSERT_TRUE(ends(service));
  EXPECT_EQ(service.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(service.exitCode(), RecordPlanService::Ended);
  EXPECT_EQ(m_status.read(), Stopped);
}

TEST_F(RecordPlanProgram, SigtermStopsItInOrder) {
  QProcess& service = start("");
  ASSERT_TRUE(kelmtest::waitFor([&] { return m_status.read() == Running; }, std::chrono::seconds(60)));
  ::kill(pid_t(service.processId()), SIGTERM);
  ASSERT_TRUE(ends(service));
  EXPECT_EQ(service.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(service.exitCode(), RecordPlanService::Ended);
  EXPECT_EQ(m_status.read(), Stopped);
}

TEST_F(RecordPlanProgram, WithoutAUserNameItOnlyTellsHowToCallIt) {
  QProcess& service = start("", {});
  ASSERT_TRUE(ends(service));
  EXPECT_EQ(service.exitCode(), 64);
  EXPECT_TRUE(service.readAllStandardError().contains("usage: norvdesk-recordplan"));
  EXPECT_EQ(m_status.read(), NotStarted);
}

}  // namespace
