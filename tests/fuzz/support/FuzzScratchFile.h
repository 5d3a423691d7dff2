// A file for fuzz targets whose parser reads a path: one per target and
// name, in a folder that lives as long as the process, memory-backed when
// the system has /dev/shm (every run writes the file, and a corpus replay
// runs thousands of times). Header-only; Qt Core.
#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>

namespace kelmfuzz {

// The path of `name` in the process's scratch folder (created on first use).
inline QString scratchFile(const QString& name) {
  static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                               ? QStringLiteral("/dev/shm/kelm-fuzz-XXXXXX")
                               : QDir::tempPath() + QStringLiteral("/kelm-fuzz-XXXXXX"));
  return dir.path() + QLatin1Char('/') + name;
}

}  // namespace kelmfuzz
