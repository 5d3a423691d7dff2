#include "kelmconf/UniqueFilePath.h"

#include <QDir>
#include <QFileInfo>

namespace UniqueFilePath {

namespace {
// A link that leads nowhere would be followed by the writer's open and
// create its target: it takes the name as much as a file does.
bool inUse(const QString& path, const Taken& taken) {
  const QFileInfo entry(path);
  return entry.exists() || entry.isSymLink() || (taken && taken(path));
}
}  // namespace

QString make(const QString& folder, const QString& stem, const QString& ending, const Taken& taken) {
  const QDir dir(folder);
  QString path = dir.filePath(stem + ending);
  for (int n = 2; inUse(path, taken); ++n) path = dir.filePath(stem + QStringLiteral("_%1").arg(n) + ending);
  return path;
}

}  // namespace UniqueFilePath
