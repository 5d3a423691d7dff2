#include "shell/ShellPaths.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "core/settings/CMainIni.h"
#include "kelmconf/PathSanitizer.h"

namespace ShellPaths {

QString programFile() { return QCoreApplication::applicationFilePath(); }

QString applicationName() {
  QString name = QFileInfo(programFile()).fileName();
  const int suffix = name.lastIndexOf(QStringLiteral(".exe"));
  if (suffix > 0 && suffix + 4 == name.size()) name.truncate(suffix);
  return name;
}

QString dataRoot() { return CMainIni::appDir(); }

QString userFolder(const QString& userName) {
  // The name comes from the engine's user store and becomes a folder here.
  if (!PathSanitizer::isSafeComponent(userName)) return QString();
  return dataRoot() + QStringLiteral("/data/users/") + userName;
}

}  // namespace ShellPaths
