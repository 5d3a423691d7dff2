#include "core/util/RecordPaths.h"

#include "kelmconf/PathSanitizer.h"

namespace RecordPaths {

QString singleSeparators(QString path) {
  while (path.contains(QLatin1String("//"))) path.replace(QLatin1String("//"), QLatin1String("/"));
  return path;
}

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

}  // namespace RecordPaths
