/*
 * Makes the program's path absolute and starts it with its own folder as working directory.
 */
#include "ProgramStarter.h"

#include <QFileInfo>
#include <QProcess>

bool ProgramStarter::startDetached(const QString& program, const QStringList& arguments) {
  const QFileInfo info(program);
  return QProcess::startDetached(info.absoluteFilePath(), arguments, info.absolutePath());
}
