#include "kelmconf/UniqueFilePath.h"

#include <QFile>

#include "kelmbase/UniquePath.h"

namespace UniqueFilePath {

QString make(const QString& folder, const QString& stem, const QString& ending, const Taken& taken) {
  kelmbase::PathTaken bytesTaken;
  if (taken)
    bytesTaken = [&taken](const std::string& path) { return taken(QFile::decodeName(path.c_str())); };
  return QFile::decodeName(kelmbase::uniquePath(QFile::encodeName(folder).toStdString(),
                                                QFile::encodeName(stem).toStdString(),
                                                QFile::encodeName(ending).toStdString(), bytesTaken)
                               .c_str());
}

}  // namespace UniqueFilePath
