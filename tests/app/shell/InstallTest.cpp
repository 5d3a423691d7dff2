// The build installed into a prefix of the test's own, as a packager or a user
// installs it (cmake --install <build> --prefix <dir>): the Linux layout, a
// launcher the desktop accepts, the icon at each size; the installed program
// starts offscreen to its login dialog with its skin from the prefix and its
// data in the user's data folder, and the restore tool and the record-plan
// service run from there. Nothing is ever written into the prefix.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <csignal>
#include <memory>
#include <vector>

#include "WaitFor.h"
#include "kelmconf/RunStatusFile.h"

namespace {

QCoreApplication& app() {
  static int argc = 1;
  static char name[] = "install_tests";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* application = new QCoreApplication(argc, argv);  // lives to process exit
  return *application;
}

// Installing copies the sanitizer build's programs: generous on a busy machine.
constexpr int kInstallMs = 10 * 60 * 1000;

// Every file under a folder, relative to it.
QStringList filesUnder(const QString& folder) {
  QStringList files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) files << QDir(folder).relativeFilePath(it.next());
  files.sort();
  return files;
}

class Installed : public ::testing::Test {
 protected:
  // One installation for every case: it is the slow part.
  static void SetUpTestSuite() {
    app();
    s_prefix = std::make_unique<QTemporaryDir>();
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(CMAKE_COMMAND),
                  {QStringLiteral("--install"), QStringLiteral(KELM_BUILD_ROOT), QStringLiteral("--prefix"),
                   s_prefix->path()});
    s_installed = install.waitForFinished(kInstallMs) && install.exitStatus() == QProcess::NormalExit &&
                  install.exitCode() == 0;
    if (!s_installed) s_installLog = install.readAll();
    s_filesAfterInstall = filesUnder(s_prefix->path());
  }
  static void TearDownTestSuite() { s_prefix.reset(); }

  void SetUp() override {
    ASSERT_TRUE(s_installed) << s_installLog.constData();
    ASSERT_TRUE(m_user.isValid());
  }
  void TearDown() override {
    for (auto& process : m_processes) {
      if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished();
      }
    }
    // Whatever ran, the prefix holds what the installation put there.
    EXPECT_EQ(filesUnder(s_prefix->path()), s_filesAfterInstall);
  }

  static QString installed(const QString& name) { return s_prefix->path() + QLatin1Char('/') + name; }
  QString user(const QString& name) const { return m_user.path() + QLatin1Char('/') + name; }
  // The user's data folder when nothing names another.
  QString dataRoot() const { return user(QStringLiteral("xdg/Norvdesk")); }

  // A user's environment: a home and data folder of the test's own, no data
  // root given, no library path into the build tree.
  QProcessEnvironment environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("NORVDESK_HOME"));
    env.remove(QStringLiteral("LD_LIBRARY_PATH"));
    env.insert(QStringLiteral("HOME"), user(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), user(QStringLiteral("xdg")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), user(QStringLiteral("config")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("NORVDESK_TEST_EVENTS"), user(QStringLiteral("events")));
    // The message a program started by the restore tool shows is answered.
    env.insert(QStringLiteral("NORVDESK_TEST_CONFIRM_MESSAGES"), QStringLiteral("1"));
    return env;
  }

  QProcess& start(const QString& program, const QStringList& arguments) {
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment());
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(program, arguments);
    EXPECT_TRUE(process->waitForStarted());
    m_processes.push_back(std::move(process));
    return *m_processes.back();
  }

  QStringList events() const {
    QFile file(user(QStringLiteral("events")));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  // The text after "<pid> <what>" of the first such event, or a null string.
  QString event(const QString& what) const {
    for (const QString& line : events()) {
      const QString rest = line.section(QLatin1Char(' '), 1);
      if (rest == what || rest.startsWith(what + QLatin1Char(' '))) return rest.mid(what.size()).trimmed();
    }
    return QString();
  }
  bool waitForEvent(const QString& what) const {
    return kelmtest::waitFor([&] { return !event(what).isNull(); }, std::chrono::seconds(60));
  }
  static bool finishes(QProcess& process) { return process.waitForFinished(60000); }

  static std::unique_ptr<QTemporaryDir> s_prefix;
  static bool s_installed;
  static QByteArray s_installLog;
  static QStringList s_filesAfterInstall;
  QTemporaryDir m_user;
  std::vector<std::unique_ptr<QProcess>> m_processes;
};

std::unique_ptr<QTemporaryDir> Installed::s_prefix;
bool Installed::s_installed = false;
QByteArray Installed::s_installLog;
QStringList Installed::s_filesAfterInstall;

TEST_F(Installed, TheLayoutIsALinuxProgramsWithALauncherAndAnIconAtEverySize) {
  for (const char* program :
       {"bin/Norvdesk", "bin/norvdesk-recordplan", "bin/norvdesk-restore", "bin/norvdesk-crashreporter"}) {
    const QFileInfo file(installed(QLatin1String(program)));
    EXPECT_TRUE(file.isFile() && file.isExecutable()) << program;
  }
  EXPECT_TRUE(QFileInfo(installed(QStringLiteral("lib/libKelmClient.so.0"))).isFile());
  EXPECT_TRUE(QFileInfo(installed(QStringLiteral("include/kelmclient/KelmClient.h"))).isFile());
  for (const char* resource :
       {"skin/default/skin.xml", "skin/dark/skin.xml", "skin/style.ss", "PlateModel", "face", "sound"})
    EXPECT_TRUE(QFileInfo::exists(installed(QStringLiteral("share/norvdesk/") + QLatin1String(resource))))
        << resource;
  // Nothing of the build tree's own beside the programs.
  EXPECT_FALSE(QFileInfo::exists(installed(QStringLiteral("bin/skin"))));

  const QString launcher = installed(QStringLiteral("share/applications/norvdesk.desktop"));
  ASSERT_TRUE(QFileInfo::exists(launcher));
  const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
  ASSERT_FALSE(validator.isEmpty()) << "desktop-file-validate (desktop-file-utils) is missing";
  QProcess validate;
  validate.setProcessChannelMode(QProcess::MergedChannels);
  validate.start(validator, {launcher});
  ASSERT_TRUE(finishes(validate));
  EXPECT_EQ(validate.exitCode(), 0) << validate.readAll().constData();
  EXPECT_EQ(validate.readAll(), QByteArray()) << "the launcher draws hints or warnings";

  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString icon = installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/norvdesk.png").arg(size));
    QImageReader reader(icon);
    EXPECT_EQ(reader.format(), QByteArray("png")) << icon.toStdString();
    EXPECT_EQ(reader.size(), QSize(size, size)) << icon.toStdString();
  }
}

// The installed program, started as a user starts it from the launcher, comes
// up to its login dialog with the skin it was installed with, and keeps the
// user's files in the user's data folder.
TEST_F(Installed, TheProgramStartsToItsLoginDialogWithItsDataInTheUsersFolder) {
  QProcess& program = start(installed(QStringLiteral("bin/Norvdesk")), {});
  ASSERT_TRUE(waitForEvent(QStringLiteral("login")));
  EXPECT_EQ(event(QStringLiteral("skin")), installed(QStringLiteral("share/norvdesk/skin/default")));
  EXPECT_TRUE(QFileInfo(dataRoot()).isDir());
  // The alarm tones reach the data root from the prefix.
  EXPECT_FALSE(filesUnder(dataRoot() + QStringLiteral("/sound")).filter(QStringLiteral(".wav")).isEmpty());
  ::kill(pid_t(program.processId()), SIGTERM);
  EXPECT_TRUE(finishes(program));
}

TEST_F(Installed, TheRestoreToolAndTheRecordPlanServiceRunFromThePrefix) {
  // The service logs the default administrator in, on the user's data root.
  QProcess& service = start(installed(QStringLiteral("bin/norvdesk-recordplan")), {QStringLiteral("admin")});
  service.write("\n");
  ASSERT_TRUE(service.waitForBytesWritten(20000));
  service.closeWriteChannel();
  const RunStatusFile status(dataRoot());
  ASSERT_TRUE(kelmtest::waitFor([&] { return status.read() == RecordPlanRunStatus::Running; },
                                std::chrono::seconds(60)));
  ::kill(pid_t(service.processId()), SIGTERM);
  ASSERT_TRUE(finishes(service));
  EXPECT_EQ(service.exitCode(), 0);

  // A user folder outside the users folder is refused, and the tool starts
  // the installed program, which says so.
  ASSERT_TRUE(QDir().mkpath(user(QStringLiteral("backup"))));
  ASSERT_TRUE(QDir().mkpath(user(QStringLiteral("elsewhere"))));
  QProcess& tool =
      start(installed(QStringLiteral("bin/norvdesk-restore")),
            {user(QStringLiteral("backup")), user(QStringLiteral("elsewhere")), QStringLiteral("Norvdesk")});
  ASSERT_TRUE(finishes(tool));
  EXPECT_EQ(tool.exitCode(), 4);
  ASSERT_TRUE(waitForEvent(QStringLiteral("restore failed")));
  EXPECT_TRUE(waitForEvent(QStringLiteral("login")));
  // That program is the tool's child, not ours: ended by its process id.
  const qint64 restarted = events().value(0).section(QLatin1Char(' '), 0, 0).toLongLong();
  ASSERT_GT(restarted, 0);
  ::kill(pid_t(restarted), SIGTERM);
  EXPECT_TRUE(kelmtest::waitFor([&] { return !QFileInfo::exists(QStringLiteral("/proc/%1").arg(restarted)); },
                                std::chrono::seconds(60)));
}

}  // namespace
