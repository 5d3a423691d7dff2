#include "core/util/RecordPaths.h"

#include <QDir>
#include <QStringList>

#include "kelmconf/PathSanitizer.h"

namespace RecordPaths {

QString singleSeparators(QString path) {
  while (path.contains(QLatin1String("//"))) path.replace(QLatin1String("//"), QLatin1String("/"));
  return path;
}

bool isUsableFolder(const QString& folder) { return !folder.isEmpty() && QDir::isAbsolutePath(folder); }

QString channelFolder(const QString& folder, int channel, const QString& deviceName) {
  return singleSeparators(QStringLiteral("%1/Ch%2_%3")
                              .arg(folder)
                              .arg(channel + 1)
                              .arg(PathSanitizer::safeComponent(deviceName, QString())));
}

QString recordFilePath(const QString& folder, int channel, const QString& deviceName,
                       const QString& fileName) {
  return channelFolder(folder, channel, deviceName) + QLatin1Char('/') +
         PathSanitizer::safeComponent(fileName, QStringLiteral("_"));
}

QString noticePath(const QString& channelFolder, const QString& fileName) {
  const QString folder = singleSeparators(channelFolder);
  const QString name = folder.mid(folder.lastIndexOf(QLatin1Char('/')) + 1);
  return name + QLatin1Char('/') + fileName;
}

QString pathFromNotice(const QString& folder, const QString& noticePath) {
  const QStringList parts = noticePath.split(QLatin1Char('/'));
  if (parts.size() != 2 || !PathSanitizer::isSafeComponent(parts[0]) ||
      !PathSanitizer::isSafeComponent(parts[1]))
    return QString();
  return singleSeparators(folder + QLatin1Char('/') + noticePath);
}

}  // namespace RecordPaths
