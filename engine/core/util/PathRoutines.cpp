#include "core/util/PathRoutines.h"

#include <QDir>
#include <QFileInfo>

bool makePath(const QString& path) {
  if (path.isEmpty() || path.toUtf8().size() > kMaxPathBytes) return false;
  QString work = path;
  if (!work.endsWith(QLatin1Char('/')) && !work.endsWith(QLatin1Char('\\'))) work += QLatin1Char('/');
  for (int i = 0; i < work.size(); ++i) {
    const QChar c = work.at(i);
    if (c != QLatin1Char('/') && c != QLatin1Char('\\')) continue;
    const QString prefix = work.left(i);
    if (prefix.isEmpty()) continue;  // the root of an absolute path
    const QFileInfo info(prefix);
    if (info.isDir()) continue;
    if (info.exists() || !QDir().mkdir(prefix)) return false;
  }
  return true;
}

QString textBeforeColon(const QString& text) {
  const int colon = text.indexOf(QLatin1Char(':'));
  return colon < 0 ? QString() : text.left(colon);
}

void splitPath(const QString& path, QString& folder, QString& name) {
  const int slash = path.lastIndexOf(QLatin1Char('/'));
  folder = path.left(slash + 1);
  name = path.mid(slash + 1);
}

QString pathFromAppParent(const QString& path, const QString& appParent) {
  QString rest = path;
  if (!appParent.isEmpty()) rest.remove(appParent, Qt::CaseSensitive);
  return QStringLiteral("..") + rest;
}
