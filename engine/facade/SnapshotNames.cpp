#include "facade/SnapshotNames.h"

#include <QSet>
#include <mutex>

#include "kelmconf/UniqueFilePath.h"

namespace SnapshotNames {

namespace {
// The paths handed out for the latest millisecond: an earlier one's
// pictures can no longer meet a new name.
struct HandedOut {
  std::mutex mutex;
  QString stem;
  QSet<QString> paths;
};
HandedOut& handedOut() {
  static HandedOut h;
  return h;
}
}  // namespace

QString next(const QString& folder, const QDateTime& now) {
  const QString stem = now.toString(QLatin1String(kFormat));
  HandedOut& h = handedOut();
  std::lock_guard lock(h.mutex);
  if (stem != h.stem) {
    h.stem = stem;
    h.paths.clear();
  }
  const QString path = UniqueFilePath::make(folder, stem, QStringLiteral(".bmp"),
                                            [&h](const QString& p) { return h.paths.contains(p); });
  h.paths.insert(path);
  return path;
}

}  // namespace SnapshotNames
