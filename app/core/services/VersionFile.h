// version.txt of the application folder: the program's and the record-plan
// service's version information (sections "info" and "RecordPlanInfo").
// The file is installation data, read as outside input: a missing file or
// key gives empty texts, zero numbers, an invalid date and false.
// Any thread may call these.
#pragma once

#include <QDateTime>
#include <QString>
#include <array>

struct AppVersionRecord {
  QString appName;
  QString version;
  std::array<unsigned, 5> versionNumbers{};
  QDateTime releaseDate;
  QString email;
  QString homepage;
  QString updateName;
  QString techSupport;
  QString whatsNew;
  bool updatable = false;
};

namespace VersionFile {
// Five numbers from "V2.1.3.4.5" (the V is optional, upper-case only; a part
// that is not a number gives 0); all zero when the text has fewer than five
// parts.
std::array<unsigned, 5> versionNumbers(const QString& version);
// One section of the file ("info" or "RecordPlanInfo"); the application name
// is decoded from GB2312.
AppVersionRecord read(const QString& path, const QString& section);
// GB2312 bytes as text (Latin-1 when they do not convert).
QString fromGb2312(const QByteArray& bytes);
}  // namespace VersionFile
