#include "BackupContents.h"

#include <QFileInfo>

namespace BackupContents {

namespace {
const QStringList& settingsSuffixes() {
  static const QStringList suffixes = {QStringLiteral("xml"), QStringLiteral("ini"), QStringLiteral("db")};
  return suffixes;
}

const QStringList& pictureSuffixes() {
  static const QStringList suffixes = {QStringLiteral("bmp"), QStringLiteral("png"), QStringLiteral("jpg")};
  return suffixes;
}

QStringList patternsOf(const QStringList& suffixes) {
  QStringList patterns;
  for (const QString& suffix : suffixes) patterns << QStringLiteral("*.") + suffix;
  return patterns;
}

bool hasSuffix(const QString& name, const QStringList& suffixes) {
  return suffixes.contains(QFileInfo(name).suffix().toLower());
}
}  // namespace

QStringList settingsPatterns() { return patternsOf(settingsSuffixes()); }
QStringList mapPicturePatterns() { return patternsOf(pictureSuffixes()); }
bool isSettingsFile(const QString& name) { return hasSuffix(name, settingsSuffixes()); }
bool isMapPicture(const QString& name) { return hasSuffix(name, pictureSuffixes()); }

}  // namespace BackupContents
