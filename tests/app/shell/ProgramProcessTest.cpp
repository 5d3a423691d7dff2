// The built program as real processes on a data root of the test's own (the
// engine logs the default administrator in automatically): a second start
// raises the first and ends; a crash writes the crash file and starts the
// reporter, and the next start takes over the lock the crash left; exit code
// 799 starts the program again once the first has let go of its guard; an
// ordered shut-down ends with the Logout row in the log and the lock gone;
// the restore tool starts the program again, which tells a failed restore;
// damaged stores start the program as sound ones do and stay as they were.
//
// The program reports what it does through its test switches
// (NORVDESK_TEST_EVENTS: "<pid> <event>" lines).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <csignal>
#include <map>
#include <memory>
#include <vector>

#include "WaitFor.h"

namespace {

QCoreApplication& app() {
  static int argc = 1;
  static char name[] = "program_tests";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* application = new QCoreApplication(argc, argv);  // lives to process exit
  return *application;
}

class ProgramProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    app();
    ASSERT_TRUE(m_home.isValid());
    QFile config(path("config.ini"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("[Login]\nautologin=true\nusername=admin\n");
    // The administrator has run the program before: no first-run guide, no
    // device wizard.
    ASSERT_TRUE(QDir().mkpath(path("data/users/admin")));
    QFile user(path("data/users/admin/config.ini"));
    ASSERT_TRUE(user.open(QIODevice::WriteOnly));
    user.write("[NorvRunStatus]\nFirstRun=false\n[Monitor]\nAutoAddDevice=false\n");
  }
  void TearDown() override {
    for (auto& process : m_processes) {
      if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished();
      }
    }
    for (qint64 pid : startedPids())
      if (!ownPid(pid)) ::kill(pid_t(pid), SIGKILL);  // a restarted program
  }

  QString path(const QString& name) const { return m_home.path() + QLatin1Char('/') + name; }

  QProcess& start(const QStringList& switches) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("NORVDESK_HOME"), m_home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("NORVDESK_TEST_EVENTS"), path("events"));
    for (const QString& s : switches)
      env.insert(s.section(QLatin1Char('='), 0, 0), s.section(QLatin1Char('='), 1));
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QStringLiteral(NORVDESK_PROGRAM), QStringList());
    EXPECT_TRUE(process->waitForStarted());
    m_pids[process.get()] = process->processId();
    m_processes.push_back(std::move(process));
    return *m_processes.back();
  }

  QStringList events() const {
    QFile file(path("events"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  bool hasEvent(qint64 pid, const QString& what) const {
    return events().contains(QStringLiteral("%1 %2").arg(pid).arg(what));
  }
  bool waitForEvent(qint64 pid, const QString& what) const {
    return kelmtest::waitFor([&] { return hasEvent(pid, what); });
  }
  QList<qint64> startedPids() const {
    QList<qint64> pids;
    for (const QString& line : events()) {
      const qint64 pid = line.section(QLatin1Char(' '), 0, 0).toLongLong();
      if (line.endsWith(QStringLiteral(" running")) && !pids.contains(pid)) pids << pid;
    }
    return pids;
  }
  bool ownPid(qint64 pid) const {
    for (const auto& [process, started] : m_pids)
      if (started == pid) return true;
    return false;
  }
  // The process id it had (QProcess forgets it once the process ended).
  qint64 pid(QProcess& process) const { return m_pids.at(&process); }
  static bool finishes(QProcess& process) {
    return kelmtest::waitFor([&] { return process.state() == QProcess::NotRunning; });
  }
  // Operation rows (sub-type) of the administrator's log.
  QList<int> operationKinds() const {
    QList<int> kinds;
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("program-logs"));
      db.setDatabaseName(path("data/users/admin/logs.db"));
      if (db.open()) {
        QSqlQuery query(db);
        query.exec(QStringLiteral("SELECT SubLogType FROM operateLogInfo ORDER BY id"));
        while (query.next()) kinds << query.value(0).toInt();
      }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("program-logs"));
    return kinds;
  }

  QTemporaryDir m_home;
  std::vector<std::unique_ptr<QProcess>> m_processes;
  std::map<QProcess*, qint64> m_pids;
};

// Operation log kinds.
constexpr int kLogin = 1;
constexpr int kLogout = 2;

TEST_F(ProgramProcess, ASecondStartRaisesTheFirstAndEnds) {
  QProcess& first = start({});
  ASSERT_TRUE(waitForEvent(pid(first), "running"));
  QProcess& second = start({QStringLiteral("NORVDESK_TEST_CONFIRM_MESSAGES=1")});
  ASSERT_TRUE(finishes(second));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_TRUE(hasEvent(pid(second), "second"));
  EXPECT_FALSE(hasEvent(pid(second), "running"));
  EXPECT_TRUE(waitForEvent(pid(first), "raised"));
  EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(ProgramProcess, ACrashWritesTheCrashFileStartsTheReporterAndLeavesNoBlockingLock) {
  // A reporter that writes down how it was started.
  const QString reporter = path("reporter");
  {
    QFile script(reporter);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\necho \"$@\" > '%1'\n").arg(path("reporter-args")).toUtf8());
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  QProcess& crashing = start({QStringLiteral("NORVDESK_TEST_ACTION=crash"),
                              QStringLiteral("NORVDESK_TEST_CRASH_REPORTER=") + reporter});
  ASSERT_TRUE(finishes(crashing));
  EXPECT_EQ(crashing.exitStatus(), QProcess::CrashExit);
  const QStringList crashFiles =
      QDir(path("ErrorLog")).entryList({QStringLiteral("crash-*.txt")}, QDir::Files);
  ASSERT_EQ(crashFiles.size(), 1);
  const QString crashFile = path("ErrorLog/") + crashFiles.first();
  QFile crash(crashFile);
  ASSERT_TRUE(crash.open(QIODevice::ReadOnly));
  const QByteArray text = crash.readAll();
  EXPECT_TRUE(text.startsWith("Norvdesk stopped on signal 11")) << text.left(200).toStdString();
  EXPECT_TRUE(text.contains("backtrace:\n"));

  ASSERT_TRUE(kelmtest::waitFor([&] { return QFile::exists(path("reporter-args")); }));
  QFile args(path("reporter-args"));
  ASSERT_TRUE(kelmtest::waitFor([&] { return QFileInfo(args).size() > 0; }));
  ASSERT_TRUE(args.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(args.readAll()).trimmed(),
            QStringLiteral("--crash-file %1 --program %2").arg(crashFile, QStringLiteral(NORVDESK_PROGRAM)));

  // The crashed program's lock is still there, and the next start takes it over.
  EXPECT_TRUE(QFile::exists(path("Norvdesk.lock")));
  QProcess& next = start({QStringLiteral("NORVDESK_TEST_ACTION=quit")});
  ASSERT_TRUE(finishes(next));
  EXPECT_TRUE(hasEvent(pid(next), "running"));
  EXPECT_FALSE(hasEvent(pid(next), "second"));
}

TEST_F(ProgramProcess, ExitCode799StartsTheProgramAgain) {
  QProcess& first = start({QStringLiteral("NORVDESK_TEST_ACTION=restart")});
  ASSERT_TRUE(finishes(first));
  EXPECT_EQ(first.exitCode(), 0);
  EXPECT_TRUE(hasEvent(pid(first), "exit 799"));
  // The new instance found the guard free: it runs instead of reporting a running one.
  ASSERT_TRUE(kelmtest::waitFor([&] { return startedPids().size() == 2; }));
  const qint64 restarted = startedPids().last();
  EXPECT_NE(restarted, pid(first));
  EXPECT_FALSE(hasEvent(restarted, "second"));
}

// The restore tool beside the program, as the backup page starts it once the
// program has quit; it starts the program again whatever the outcome.
class RestoreThroughTheTool : public ProgramProcess {
 protected:
  void SetUp() override {
    ProgramProcess::SetUp();
    ASSERT_TRUE(QDir().mkpath(path("backup")));
    QFile backup(path("backup/extra.xml"));
    ASSERT_TRUE(backup.open(QIODevice::WriteOnly));
    backup.write("<restored>\n\x01 bytes as they were</restored>\n");
  }
  int runTool(const QString& userFolder) {
    const QFileInfo program(QStringLiteral(NORVDESK_PROGRAM));
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("NORVDESK_HOME"), m_home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("NORVDESK_TEST_EVENTS"), path("events"));
    env.insert(QStringLiteral("NORVDESK_TEST_CONFIRM_MESSAGES"), QStringLiteral("1"));
    tool.setProcessEnvironment(env);
    // The program it starts inherits its output: no pipe that closes with the tool.
    tool.setProcessChannelMode(QProcess::ForwardedChannels);
    tool.start(program.path() + QStringLiteral("/norvdesk-restore"),
               {path("backup"), userFolder, program.fileName()});
    EXPECT_TRUE(tool.waitForStarted());
    EXPECT_TRUE(finishes(tool));
    return tool.exitCode();
  }
  static QByteArray contents(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // The one program the tool started.
  qint64 restarted() const {
    EXPECT_TRUE(kelmtest::waitFor([&] { return startedPids().size() == 1; }));
    return startedPids().value(0, -1);
  }
};

TEST_F(RestoreThroughTheTool, ARestoreFillsTheUserFolderAndStartsTheProgram) {
  EXPECT_EQ(runTool(path("data/users/admin")), 0);
  EXPECT_EQ(contents(path("data/users/admin/extra.xml")), contents(path("backup/extra.xml")));
  const qint64 program = restarted();
  EXPECT_FALSE(hasEvent(program, "restore failed"));
}

// A user folder outside the users folder is refused; the program started
// again tells the failure once.
TEST_F(RestoreThroughTheTool, AFailedRestoreIsToldOnceByTheProgramItStarts) {
  ASSERT_TRUE(QDir().mkpath(path("elsewhere")));
  EXPECT_EQ(runTool(path("elsewhere")), 4);
  EXPECT_FALSE(QFile::exists(path("elsewhere/extra.xml")));
  const qint64 program = restarted();
  EXPECT_TRUE(hasEvent(program, "restore failed"));
  EXPECT_FALSE(QFile::exists(path("restore-failed.marker")));
}

TEST_F(ProgramProcess, AnOrderedShutDownDrainsTheLogAndReleasesTheGuard) {
  QProcess& program = start({QStringLiteral("NORVDESK_TEST_ACTION=quit")});
  ASSERT_TRUE(finishes(program));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_TRUE(hasEvent(pid(program), "exit 0"));
  const QList<int> kinds = operationKinds();
  ASSERT_FALSE(kinds.isEmpty());
  EXPECT_EQ(kinds.first(), kLogin);
  EXPECT_EQ(kinds.last(), kLogout);
  EXPECT_FALSE(QFile::exists(path("Norvdesk.lock")));
}

// The program itself offers the pages of every page library: the shell
// alone (and its own tests) registers none, so a program linked without them
// would start to an empty main window.
TEST_F(ProgramProcess, TheProgramRegistersThePagesOfItsLibraries) {
  QProcess& program = start({QStringLiteral("NORVDESK_TEST_ACTION=quit")});
  ASSERT_TRUE(finishes(program));
  QStringList registered;
  const QString prefix = QStringLiteral("%1 pages ").arg(pid(program));
  for (const QString& line : events())
    if (line.startsWith(prefix)) registered = line.mid(prefix.size()).split(QLatin1Char(','));
  // One page of each library: home, live view, device manager, playback,
  // logs, the alarm list and the map, device configuration, system
  // configuration, the TV wall.
  for (int id : {0, 2, 5, 6, 7, 8, 10, 13, 14, 12, 49, 52, 56})
    EXPECT_TRUE(registered.contains(QString::number(id)))
        << id << " of " << registered.join(',').toStdString();
}

TEST_F(ProgramProcess, SigtermEndsTheProgramInOrder) {
  QProcess& program = start({});
  ASSERT_TRUE(waitForEvent(pid(program), "running"));
  // The log takes the Logout row once its file is open (the Login row is in it).
  ASSERT_TRUE(kelmtest::waitFor([&] { return operationKinds().contains(kLogin); }));
  program.terminate();
  ASSERT_TRUE(finishes(program));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_TRUE(hasEvent(pid(program), "exit 0"));
  EXPECT_EQ(operationKinds().last(), kLogout);
  EXPECT_FALSE(QFile::exists(path("Norvdesk.lock")));
}

// Damaged stores: a device list with channel counts no login gives (one
// device of 30,000,000 channels, one whose counts overflow when added) and a
// user store of random bytes. The program starts to its main window, or to
// its login dialog, as with sound stores, and the files stay as they were.
class DamagedStores : public ProgramProcess {
 protected:
  // The engine's error log, where a refused row is named.
  QString errorLog() const {
    QString text;
    for (const QString& name : QDir(path("ErrorLog")).entryList({QStringLiteral("Norv_Error_Log_*.txt")})) {
      QFile f(path("ErrorLog/") + name);
      if (f.open(QIODevice::ReadOnly)) text += QString::fromUtf8(f.readAll());
    }
    return text;
  }
  static QList<QVariantList> rows(const QString& file, const QString& sql) {
    QList<QVariantList> out;
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("damaged"));
      db.setDatabaseName(file);
      if (db.open()) {
        QSqlQuery query(db);
        if (query.exec(sql))
          while (query.next()) {
            QVariantList row;
            for (int c = 0; c < query.record().count(); ++c) row << query.value(c);
            out << row;
          }
      }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("damaged"));
    return out;
  }
  static bool exec(const QString& file, const QStringList& statements) {
    bool ok = true;
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("damaged"));
      db.setDatabaseName(file);
      ok = db.open();
      for (const QString& sql : statements) ok = ok && QSqlQuery(db).exec(sql);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("damaged"));
    return ok;
  }
};

TEST_F(DamagedStores, ChannelCountsNoLoginGivesStartToAUsableMainWindow) {
  // The device list as another version wrote it; nothing listens on port 1.
  const QString devices = path("data/users/admin/devices.db");
  ASSERT_TRUE(
      exec(devices,
           {QStringLiteral("CREATE TABLE Devices (ID INTEGER PRIMARY KEY AUTOINCREMENT,GroupID INTEGER NOT "
                           "NULL,Name VARCHAR(64) NOT NULL,Address VARCHAR(32),Port INTEGER NOT NULL,CloudID "
                           "VARCHAR(64),MAC VARCHAR(32),UserName VARCHAR(64) NOT NULL,Password "
                           "VARCHAR(256),AnalogChan INTEGER,DigitalChan INTEGER,AlarmChan INTEGER,DeviceType "
                           "INTEGER,LoginType INTEGER NOT NULL,Vendor INTEGER,AlarmInputChan INTEGER)"),
            QStringLiteral("CREATE TABLE Groups (ID INTEGER PRIMARY KEY AUTOINCREMENT,Name VARCHAR(64) NOT "
                           "NULL)"),
            QStringLiteral("INSERT INTO Devices VALUES (1,0,'huge','127.0.0.1',1,'','','admin','',30000000,0,"
                           "0,1,0,0,0)"),
            QStringLiteral("INSERT INTO Devices VALUES (2,0,'overflow','127.0.0.1',2,'','','admin','',"
                           "2147483647,2147483647,0,1,0,0,0)"),
            QStringLiteral("INSERT INTO Devices VALUES (3,0,'ordinary','127.0.0.1',3,'','','admin','',4,0,0,"
                           "1,0,0,0)")}));
  const QString table = QStringLiteral("SELECT ID, Name, AnalogChan, DigitalChan FROM Devices ORDER BY ID");
  const QList<QVariantList> before = rows(devices, table);
  ASSERT_EQ(before.size(), 3);

  QProcess& program = start({});
  ASSERT_TRUE(waitForEvent(pid(program), "running"));
  // The load has run once it named the refused rows.
  ASSERT_TRUE(kelmtest::waitFor([&] {
    const QString log = errorLog();
    return log.contains(QStringLiteral("device 1 refused")) &&
           log.contains(QStringLiteral("device 2 refused"));
  }));
  // Still answering: an ordered shut-down goes through its event loop.
  program.terminate();
  ASSERT_TRUE(finishes(program));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_TRUE(hasEvent(pid(program), "exit 0"));
  EXPECT_EQ(rows(devices, table), before) << "the refused rows are kept as they were";
}

TEST_F(DamagedStores, AUserStoreOfRandomBytesStartsToTheLoginDialogAndIsKept) {
  QByteArray damaged(16 * 1024, '\0');
  quint32 state = 0x9E3779B9u;
  for (char& c : damaged) {
    state = state * 1664525u + 1013904223u;
    c = char(state >> 24);
  }
  ASSERT_TRUE(QDir().mkpath(path("data/users")));
  {
    QFile users(path("data/users/users.db"));
    ASSERT_TRUE(users.open(QIODevice::WriteOnly));
    ASSERT_EQ(users.write(damaged), damaged.size());
  }
  // The automatic login is refused, and the dialog is there to say why.
  QProcess& program = start({});
  ASSERT_TRUE(waitForEvent(pid(program), "login"));
  EXPECT_FALSE(hasEvent(pid(program), "running"));
  EXPECT_EQ(program.state(), QProcess::Running);
  program.terminate();
  ASSERT_TRUE(finishes(program));
  QFile users(path("data/users/users.db"));
  ASSERT_TRUE(users.open(QIODevice::ReadOnly));
  EXPECT_EQ(users.readAll(), damaged) << "the file is kept as it was";
}

}  // namespace
