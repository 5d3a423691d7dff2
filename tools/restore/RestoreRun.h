// One restore of a backup into a user folder: the backup's top-level
// settings and databases (*.xml, *.ini, *.db) and its maps/ pictures are
// copied beside their originals as temporary files first, and only when
// every copy succeeded do they take the originals' places; a restored
// database's -wal and -shm files go with its original, so the old journal is
// not replayed over it. All or nothing: the originals are moved aside and
// deleted only once every file is in place; a failed check, copy or rename
// leaves the user folder as it was.
// Threads: any; the caller holds the program's lock while it runs.
#pragma once

#include <QString>
#include <QStringList>

#include "RenameJournal.h"

namespace RestoreRun {

struct Result {
  bool ok = false;
  QString error;         // why it was refused or failed, when !ok
  QStringList restored;  // paths relative to the user folder
};

// The user folder must be a folder (not a link) directly under
// <dataRoot>/data/users/; the record-plan service must not be running.
// renameStep: every rename of the restore (the system's rename by default).
Result run(const QString& dataRoot, const QString& backupFolder, const QString& userFolder,
           RenameJournal::Step renameStep = {});

// Why a user folder is not acceptable, empty when it is.
QString checkUserFolder(const QString& dataRoot, const QString& userFolder);

}  // namespace RestoreRun
