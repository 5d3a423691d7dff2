// The copy behind the backup page: the user's data folder's top-level
// settings, XML files and databases and its map pictures into a backup
// folder. Every file goes to a temporary name first and is renamed over the
// old copy only when whole and flushed to the disk, so a failed backup
// leaves the earlier one as it was (a run writes every copy, flushes them
// all at once, renames them and then flushes the folders that hold the new
// names). Databases are copied as consistent snapshots through SQLite, also
// while the program writes them (byte for byte when the database file alone
// holds the snapshot, page by page through SQLite's online backup
// otherwise). Failures are counted, never hidden.
// Threads: any one thread per run (the page runs it on a worker), which
// flushes on a few threads of its own that end with the run.
#pragma once

#include <QString>
#include <QStringList>

namespace BackupCopy {

struct Result {
  bool userFolderFound = false;
  int copied = 0;
  QStringList failures;  // the file names that were not copied
  bool ok() const { return userFolderFound && failures.isEmpty(); }
};

// Copies userFolder into target (which exists); creates target/maps.
Result run(const QString& userFolder, const QString& target);

// source to target through target + ".tmp"; false (target untouched) on failure.
bool copyFile(const QString& source, const QString& target);
// A consistent snapshot of the SQLite database source into target, the same way.
bool snapshotDatabase(const QString& source, const QString& target);

}  // namespace BackupCopy
