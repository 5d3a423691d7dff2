// One restore of a backup into a user folder: the backup's top-level
// settings and databases (*.xml, *.ini, *.db) and its maps/ pictures are
// copied beside their originals as temporary files first, and only when
// every copy succeeded are they renamed over the originals; a restored
// database's -wal and -shm files are removed so the old journal is not
// replayed over it. Nothing is touched when a check or a copy fails.
// Threads: any; the caller holds the program's lock while it runs.
#pragma once

#include <QString>
#include <QStringList>

namespace RestoreRun {

struct Result {
  bool ok = false;
  QString error;         // why it was refused or failed, when !ok
  QStringList restored;  // paths relative to the user folder
};

// The user folder must be a folder (not a link) directly under
// <dataRoot>/data/users/; the record-plan service must not be running.
Result run(const QString& dataRoot, const QString& backupFolder, const QString& userFolder);

// Why a user folder is not acceptable, empty when it is.
QString checkUserFolder(const QString& dataRoot, const QString& userFolder);

}  // namespace RestoreRun
