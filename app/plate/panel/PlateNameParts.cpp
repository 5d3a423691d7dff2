#include "PlateNameParts.h"

#include <QStringList>

namespace {
// ".jpg" and the like.
constexpr int kExtensionLength = 4;
constexpr int kTimePart = 2;
constexpr int kPlatePart = 3;
}  // namespace

PlateNameParts PlateNameParts::fromPicturePath(const QString& path) {
  QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
  name.chop(kExtensionLength);
  const QStringList parts = name.split(QLatin1Char('_'));
  PlateNameParts result;
  if (parts.size() > kTimePart)
    result.time = QDateTime::fromString(parts.at(kTimePart), QStringLiteral("yyyyMMddhhmmsszzz"));
  if (parts.size() > kPlatePart) result.plate = parts.at(kPlatePart);
  return result;
}
