#include "kelmconf/KelmPaths.h"

#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString executableDir() {
  QFileInfo exe(QStringLiteral("/proc/self/exe"));
  return exe.exists() ? QFileInfo(exe.canonicalFilePath()).absolutePath() : QString();
}

// Where an installed program's resources lie, from its bin/ folder.
constexpr char kInstalledResources[] = "/../share/norvdesk";

QString installedResources(const QString& exeDir) {
  if (exeDir.isEmpty()) return {};
  const QFileInfo folder(exeDir + QLatin1String(kInstalledResources));
  return folder.isDir() ? folder.canonicalFilePath() : QString();
}

QString userDataDir() {
  QString base = qEnvironmentVariable("XDG_DATA_HOME");
  if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
  return base + QStringLiteral("/Norvdesk");
}
}  // namespace

QString KelmPaths::appDir() {
  const QString env = qEnvironmentVariable("NORVDESK_HOME");
  if (!env.isEmpty()) {
    QDir().mkpath(env);
    return QDir(env).absolutePath();
  }
  const QString exeDir = executableDir();
  if (!exeDir.isEmpty() && installedResources(exeDir).isEmpty() &&
      ::access(QFile::encodeName(exeDir).constData(), W_OK) == 0)
    return exeDir;
  const QString user = userDataDir();
  QDir().mkpath(user);
  return user;
}

QString KelmPaths::resourceDir() {
  const QString exeDir = executableDir();
  const QString installed = installedResources(exeDir);
  return installed.isEmpty() ? exeDir : installed;
}

QString KelmPaths::dataDir() { return appDir() + QStringLiteral("/data"); }

QString KelmPaths::userStoreFile() { return dataDir() + QStringLiteral("/users/users.db"); }

QString KelmPaths::errorLogDir() { return appDir() + QStringLiteral("/ErrorLog"); }
