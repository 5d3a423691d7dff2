/*
 * Builds the path of a program beside the running executable; existingSiblingProgram() returns it
 * only for an executable file, and otherwise logs a warning and returns an empty text.
 */
#include "ProgramFiles.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "ServicesLog.h"

namespace ProgramFiles {

QString siblingProgram(const QString& name) {
  return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}

QString existingSiblingProgram(const QString& name) {
  const QString path = siblingProgram(name);
  const QFileInfo file(path);
  if (file.isFile() && file.isExecutable()) return path;
  qCWarning(lcServices) << "ProgramFiles: no program" << name << "beside the executable";
  return QString();
}

}  // namespace ProgramFiles
