// Small helpers of the XML store tests: a scratch folder, files written and
// read back byte for byte.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace xmltest {

inline void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

inline QByteArray readBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file name in a folder (to see that no temporary file stays behind).
inline QStringList filesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Texts that XML must escape, and names beyond ASCII.
inline constexpr const char* kAwkwardText = "<Tür & \"Tor\" 'ß'> 東京/門 > &amp;";

}  // namespace xmltest
