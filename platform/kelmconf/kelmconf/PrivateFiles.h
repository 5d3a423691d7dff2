// The folders and files of the data root that hold passwords or a device's
// address book belong to the local user alone: folders the program makes
// for its data are 0700, the stores (with their -wal and -shm files),
// config.ini files, backups and device-list exports 0600. Made so when
// created, and set so again when an existing data root is opened, since
// earlier versions left them readable by every local user. The data root
// itself is left as it is: it may be the executable's folder.
//
// Only the modes change: the stored forms and their keys stay as they are,
// so existing data roots keep working.
//
// Thread safety: every function may be called from any thread.
#pragma once

#include <QString>

class PrivateFiles {
 public:
  // Makes the folder and any missing parent (as QDir::mkpath), each folder
  // made here 0700 whatever the umask. A folder that exists keeps its mode
  // (config.ini's folder is the data root); protectDataRoot closes the data
  // folders of an existing root. False when it cannot be made.
  static bool makeFolder(const QString& path);
  // Sets an existing file 0600; true when missing or done.
  static bool protectFile(const QString& path);
  // A SQLite store about to be opened: creates the file empty and 0600 when
  // missing (SQLite gives its -wal and -shm files the database's mode), and
  // sets an existing file, -wal and -shm 0600.
  static void prepareStore(const QString& databasePath);
  // The data root in use (KelmPaths): every folder under its data/ and log
  // folders made 0700 and every file under them 0600, and its config.ini
  // 0600. Symbolic links are not followed. The root's own mode and the
  // folders the user chose elsewhere stay as they are.
  static void protectDataRoot();

  static constexpr int kFolderMode = 0700;
  static constexpr int kFileMode = 0600;
};
