// norvdesk-restore <backup folder> <user folder> <program name>
// Started by the backup page, which quits once this has started: it waits
// for the program's lock (the program is on its way out), restores the
// backup while holding it, and starts the program again. On a failure the
// originals stay, and the reason goes to an error log and a marker the
// program reports at its next start.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <cstdio>

#include "RestoreRun.h"
#include "kelmconf/KelmPaths.h"
#include "kelmconf/PathSanitizer.h"
#include "kelmconf/PrivateFiles.h"
#include "kelmconf/RestoreMarker.h"

namespace {

constexpr int kDefaultLockWaitMs = 30000;
// The longest wait the environment may ask for (tests ask for far less).
constexpr int kMaxLockWaitMs = 10 * 60 * 1000;

// The program whose lock is waited for and which is started again: always
// the executable beside the tool, whatever name the caller passes.
const QString kProgram = QStringLiteral("Norvdesk");

enum Exit { Done = 0, Usage = 64, Busy = 3, Failed = 4 };

int lockWaitMs() {
  bool ok = false;
  const int ms = qEnvironmentVariableIntValue("NORVDESK_RESTORE_LOCK_WAIT_MS", &ok);
  return ok && ms >= 0 && ms <= kMaxLockWaitMs ? ms : kDefaultLockWaitMs;
}

void reportFailure(const QString& root, const QString& error) {
  std::fprintf(stderr, "norvdesk-restore: %s\n", qPrintable(error));
  const QString line = QDateTime::currentDateTime().toString(Qt::ISODate) +
                       QStringLiteral(" restore failed: ") + error + QLatin1Char('\n');
  PrivateFiles::makeFolder(KelmPaths::errorLogDir());
  QFile log(KelmPaths::errorLogDir() + QStringLiteral("/restore.txt"));
  if (log.open(QIODevice::Append | QIODevice::Text)) log.write(line.toUtf8());
  RestoreMarker::write(root, error);
}

void startProgram() {
  // Tests run the tool beside a built program they do not want started.
  if (qEnvironmentVariable("NORVDESK_TEST_NO_RESTART") == QLatin1String("1")) return;
  const QString program = QCoreApplication::applicationDirPath() + QLatin1Char('/') + kProgram;
  if (!QFileInfo(program).isExecutable() || !QProcess::startDetached(program, {}))
    std::fprintf(stderr, "norvdesk-restore: cannot start %s again\n", qPrintable(program));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 4) {
    std::fprintf(stderr, "usage: norvdesk-restore <backup folder> <user folder> <program name>\n");
    return Usage;
  }
  // The caller's name for the program: checked, but the lock and the
  // program started are the executable's own name (the two may differ).
  const QString appName = args.at(3);
  if (!PathSanitizer::isSafeComponent(appName)) {
    std::fprintf(stderr, "norvdesk-restore: not a program name: %s\n", qPrintable(appName));
    return Usage;
  }
  const QString root = KelmPaths::appDir();

  QLockFile lock(root + QLatin1Char('/') + kProgram + QStringLiteral(".lock"));
  lock.setStaleLockTime(0);
  // Said once, so whoever watches knows the tool waits for the program.
  if (!lock.tryLock(0)) {
    std::fprintf(stderr, "norvdesk-restore: waiting for %s to close\n", qPrintable(kProgram));
    std::fflush(stderr);
  }
  if (!lock.isLocked() && !lock.tryLock(lockWaitMs())) {
    reportFailure(root, QStringLiteral("%1 is still running").arg(kProgram));
    return Busy;
  }
  const RestoreRun::Result result = RestoreRun::run(root, args.at(1), args.at(2));
  if (!result.ok)
    reportFailure(root, result.error);
  else
    RestoreMarker::clear(root);
  // The program takes this lock as it starts.
  lock.unlock();
  startProgram();
  return result.ok ? Done : Failed;
}
