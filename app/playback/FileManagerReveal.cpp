#include "FileManagerReveal.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

void revealInFileManager(const QString& path) {
  const QString sender = QStandardPaths::findExecutable(QStringLiteral("dbus-send"));
  const QString uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString();
  if (!sender.isEmpty() && qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS") &&
      QProcess::startDetached(sender, {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                                       QStringLiteral("--dest=org.freedesktop.FileManager1"),
                                       QStringLiteral("/org/freedesktop/FileManager1"),
                                       QStringLiteral("org.freedesktop.FileManager1.ShowItems"),
                                       QStringLiteral("array:string:") + uri, QStringLiteral("string:")}))
    return;
  QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}
