// What a plate picture's file name says: "<a>_<b>_<yyyyMMddhhmmsszzz>_<plate>"
// plus a three-letter extension. Names from a camera are untrusted: a part
// that is missing stays empty and a time that does not parse gives no time.
#pragma once

#include <QDateTime>
#include <QString>

struct PlateNameParts {
  QDateTime time;  // invalid when the name has no valid time part
  QString plate;   // empty when the name has no plate part

  static PlateNameParts fromPicturePath(const QString& path);
};
