#include "kelmconf/RestoreMarker.h"

#include <QFile>
#include <QFileInfo>

namespace RestoreMarker {

QString path(const QString& dataRoot) { return dataRoot + QStringLiteral("/restore-failed.marker"); }

bool write(const QString& dataRoot, const QString& reason) {
  clear(dataRoot);  // never write through a link left in its place
  QFile file(path(dataRoot));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return file.write(reason.toUtf8().left(kMaxBytes)) >= 0;
}

QString take(const QString& dataRoot) {
  const QFileInfo info(path(dataRoot));
  if (!info.exists() && !info.isSymLink()) return {};
  QString reason;
  if (info.isFile() && !info.isSymLink()) {
    QFile file(info.filePath());
    if (file.open(QIODevice::ReadOnly)) reason = QString::fromUtf8(file.read(kMaxBytes)).trimmed();
  }
  clear(dataRoot);
  // A marker without a readable reason still says the restore failed.
  if (reason.isEmpty()) reason = QStringLiteral("unknown reason");
  return reason;
}

void clear(const QString& dataRoot) { QFile::remove(path(dataRoot)); }

}  // namespace RestoreMarker
