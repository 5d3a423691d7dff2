// The record disk check's choice among the configured record disks: the
// first disk with comfortably more free space than the reserve, else the
// margin that tells whether any disk has room at all. Pure: any thread.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace RecordDiskChoice {

// A disk is chosen only with more than this many MB above the reserve:
// enough for a few record files before the next check, so a recording never
// starts on a disk that fills within seconds.
constexpr int64_t kComfortMarginMb = 1024;

struct Result {
  QString disk;        // the chosen disk entry, empty when none
  int64_t margin = 0;  // MB above the reserve that decided (see choose)
  bool sawDisks = false;
};

// Free MB of a disk entry (mount point or folder); 0 when it cannot be asked.
using FreeSpace = std::function<int64_t(const QString& disk)>;

// Walks the disks in order: the first with a margin above kComfortMarginMb
// is chosen. Without one, the margin is the last disk's margin from 1 to
// kComfortMarginMb seen (a disk nearly full but not yet at its reserve),
// else the margin of the last disk walked. Empty entries name no disk; the
// file-system root is never chosen.
Result choose(const QStringList& disks, int64_t reserveMb, const FreeSpace& freeMb);

// The record folder on a disk entry: the entry, a separator when it has none
// at its end, then the folder name.
QString recordFolder(const QString& disk, const QString& folderName);

// Free MB for the current user on the file system of path; 0 when the query
// fails (a missing or unmounted disk has no room).
int64_t freeSpaceMb(const QString& path);

}  // namespace RecordDiskChoice
