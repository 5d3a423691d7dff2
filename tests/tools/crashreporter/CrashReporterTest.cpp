// The crash reporter: its command line, its window (offscreen), restarting
// the program detached, and the executable's answer to a wrong command line.
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include "CrashReportWindow.h"
#include "WaitFor.h"
#include "WidgetTestSupport.h"

namespace {

// Kept outside the starter because the window takes ownership of that; the test reads the calls
// here.
struct StartLog {
  QString program;
  QStringList arguments;
  int calls = 0;
};

class FakeStarter : public ProgramStarter {
 public:
  FakeStarter(StartLog& log, bool works) : m_log(log), m_works(works) {}
  bool startDetached(const QString& program, const QStringList& arguments) override {
    m_log.program = program;
    m_log.arguments = arguments;
    ++m_log.calls;
    return m_works;
  }

 private:
  // A reference, so the log must outlive the window that owns the starter: tests declare it first.
  StartLog& m_log;
  // The answer given to each start, so a test can play a failed start without a broken program.
  bool m_works;
};

class CrashReporterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    widgettest::app();
    ASSERT_TRUE(m_dir.isValid());
    m_crashFile = m_dir.filePath("ErrorLog/crash-20260309-120000.txt");
    // QFile creates no folders, so this has to come before the crash file is written.
    QDir().mkpath(m_dir.filePath("ErrorLog"));
    write(m_crashFile, "signal 11 (SIGSEGV)\n#0 0x00005555 in CNorvMainWidget::onTimer\n");
    m_program = m_dir.filePath("Norvdesk");
    write(m_program, "#!/bin/sh\necho \"$PWD\" \"$@\" > \"$(dirname \"$0\")/started.txt\"\n");
    // A newly written file carries no execute permission; without this the script could not be
    // started.
    QFile::setPermissions(m_program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  static void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failed assertion here returns from write() alone; the calling test is marked failed but
    // runs on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
  // Reads the members at the time of the call, so a test that wants another crash file or program
  // changes them before building its window.
  CrashReportArguments arguments(QStringList programArguments = {}) const {
    return {m_crashFile, m_program, std::move(programArguments)};
  }

  QTemporaryDir m_dir;
  QString m_crashFile;
  QString m_program;
};

TEST(CrashReportArguments, ParsesItsOptionsAndRefusesWrongOnes) {
  QString error;
  // The second --program stands after --args, so it belongs to the restarted program and is not
  // taken as an option given twice.
  auto parsed = CrashReportArguments::parse(
      {"--program", "/opt/n/Norvdesk", "--crash-file", "/d/c.txt", "--args", "--program", "x", "-v"}, &error);
  ASSERT_TRUE(parsed) << error.toStdString();
  EXPECT_EQ(parsed->crashFile, "/d/c.txt");
  EXPECT_EQ(parsed->program, "/opt/n/Norvdesk");
  EXPECT_EQ(parsed->programArguments, QStringList({"--program", "x", "-v"}));  // passed on as they are

  // The two options in the other order and no --args at all, which is valid and gives an empty
  // list.
  parsed = CrashReportArguments::parse({"--crash-file", "/d/c.txt", "--program", "/p"}, &error);
  ASSERT_TRUE(parsed);
  EXPECT_TRUE(parsed->programArguments.isEmpty());

  // Each row pairs a command line with a part of its message. With nothing given, the crash file
  // is the one reported, and an empty value counts as no value.
  const struct {
    QStringList arguments;
    const char* errorPart;
  } wrong[] = {
      {{}, "--crash-file is missing"},
      {{"--crash-file", "/d/c.txt"}, "--program is missing"},
      {{"--program", "/p"}, "--crash-file is missing"},
      {{"--crash-file"}, "needs a value"},
      {{"--crash-file", "", "--program", "/p"}, "needs a value"},
      {{"--crash-file", "/a", "--crash-file", "/b", "--program", "/p"}, "given twice"},
      {{"--crash-file", "/a", "--program", "/p", "--verbose"}, "Unknown option: --verbose"},
  };
  for (const auto& c : wrong) {
    // Emptied for each row, or a message left by the row before could satisfy the check.
    error.clear();
    EXPECT_FALSE(CrashReportArguments::parse(c.arguments, &error)) << c.arguments.join(' ').toStdString();
    EXPECT_TRUE(error.contains(c.errorPart)) << error.toStdString();
  }
}

TEST_F(CrashReporterTest, WindowSaysTheProgramStoppedAndShowsTheCrashFile) {
  StartLog log;
  CrashReportWindow window(arguments(), std::make_unique<FakeStarter>(log, true));
  EXPECT_EQ(window.windowTitle(), "Norvdesk stopped");
  EXPECT_EQ(window.findChild<QLabel*>("labelHeadline")->text(), "Norvdesk stopped unexpectedly.");
  EXPECT_EQ(window.findChild<QLabel*>("labelCrashFile")->text(), m_crashFile);
  EXPECT_TRUE(
      window.findChild<QPlainTextEdit*>("crashText")->toPlainText().startsWith("signal 11 (SIGSEGV)"));
  EXPECT_TRUE(window.findChild<QPushButton*>("buttonRestart")->isEnabled());
  window.show();
  widgettest::saveScreenshot(window);
}

TEST_F(CrashReporterTest, CrashTextIsBoundedPlainAndAMissingFileIsSaidSo) {
  // The text is one line of single-byte letters, so the position of the first newline equals the
  // number of bytes shown: 100 letters must be left out.
  write(m_crashFile, QByteArray(CrashReportWindow::kMaxShownBytes + 100, 'a'));
  {
    CrashReportWindow window(arguments());
    const QString text = window.findChild<QPlainTextEdit*>("crashText")->toPlainText();
    EXPECT_EQ(text.indexOf('\n'), CrashReportWindow::kMaxShownBytes);  // the first 64 KiB, then the note
    EXPECT_TRUE(text.endsWith("(The report goes on; open the file to read all of it.)"));
  }
  // The file does not exist and its name holds markup. As rich text the tags would vanish from the
  // label, so both the format and the literal name are checked.
  m_crashFile = m_dir.filePath("ErrorLog/<b>gone</b>.txt");
  CrashReportWindow window(arguments());
  EXPECT_EQ(window.findChild<QPlainTextEdit*>("crashText")->toPlainText(),
            "The crash report could not be read.");
  auto* path = window.findChild<QLabel*>("labelCrashFile");
  EXPECT_EQ(path->textFormat(), Qt::PlainText);
  EXPECT_TRUE(path->text().endsWith("<b>gone</b>.txt"));
}

TEST_F(CrashReporterTest, RestartStartsTheProgramWithItsArgumentsAndCloses) {
  StartLog log;
  CrashReportWindow window(arguments({"--user", "admin"}), std::make_unique<FakeStarter>(log, true));
  window.show();
  window.findChild<QPushButton*>("buttonRestart")->click();
  EXPECT_EQ(log.calls, 1);
  EXPECT_EQ(log.program, m_program);
  EXPECT_EQ(log.arguments, QStringList({"--user", "admin"}));
  EXPECT_FALSE(window.isVisible());
  // The result tells a close after a successful restart from a dismissed window, which would be
  // hidden as well.
  EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(CrashReporterTest, AFailedRestartIsReportedAndTheWindowStays) {
  StartLog log;
  // The starter records the call but answers false, as when the system cannot start the program.
  CrashReportWindow window(arguments(), std::make_unique<FakeStarter>(log, false));
  window.show();
  window.findChild<QPushButton*>("buttonRestart")->click();
  EXPECT_TRUE(window.isVisible());
  auto* status = window.findChild<QLabel*>("labelStatus");
  EXPECT_FALSE(status->isHidden());
  EXPECT_EQ(status->text(), "The program could not be started again.");
}

TEST_F(CrashReporterTest, AProgramThatIsNoExecutableCannotBeRestarted) {
  StartLog log;
  // The folder "missing" is never made, so there is no file at this path.
  m_program = m_dir.filePath("missing/Norvdesk");
  CrashReportWindow window(arguments(), std::make_unique<FakeStarter>(log, true));
  auto* restart = window.findChild<QPushButton*>("buttonRestart");
  EXPECT_FALSE(restart->isEnabled());
  EXPECT_TRUE(restart->toolTip().contains("not an executable file"));
  // Called directly because a click on a disabled button does nothing; the method has to refuse by
  // itself. The starter would answer true, so zero calls can only come from that refusal.
  window.restartProgram();
  EXPECT_EQ(log.calls, 0);
}

TEST_F(CrashReporterTest, RealRestartRunsTheProgramDetachedInItsFolder) {
  // No starter is passed, so the window uses its own and a real process runs.
  CrashReportWindow window(arguments({"--after-crash"}));
  window.show();
  window.findChild<QPushButton*>("buttonRestart")->click();
  const QString marker = m_dir.filePath("started.txt");
  // The process is detached, so its output file is the only sign of it. Waiting for a size above
  // zero matters: the shell creates the file empty before echo fills it.
  ASSERT_TRUE(kelmtest::waitFor([&] { return QFile(marker).size() > 0; }));
  QFile file(marker);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The script's $PWD comes first, so for a folder /tmp/a the line reads "/tmp/a --after-crash";
  // trimmed() drops the newline echo adds.
  EXPECT_EQ(file.readAll().trimmed(), (QDir(m_dir.path()).absolutePath() + " --after-crash").toUtf8());
}

TEST(CrashReporterProgram, AWrongCommandLineExitsWithUsage) {
  QProcess reporter;
  reporter.start(QString::fromLocal8Bit(qgetenv("KELM_BUILD_DIR")) + "/app/norvdesk-crashreporter",
                 {"--crash-file", "/tmp/x.txt"});
  // Also false when the executable could not be started, so the checks below speak of a process
  // that ran.
  ASSERT_TRUE(reporter.waitForFinished(int(kelmtest::kGenerous.count())));
  // Checked before the exit code, which means nothing after a crash.
  EXPECT_EQ(reporter.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(reporter.exitCode(), 2);
  const QByteArray err = reporter.readAllStandardError();
  // Standard error must carry both the specific reason and the usage line.
  EXPECT_TRUE(err.contains("--program is missing")) << err.toStdString();
  EXPECT_TRUE(err.contains("usage: norvdesk-crashreporter")) << err.toStdString();
}

}  // namespace
