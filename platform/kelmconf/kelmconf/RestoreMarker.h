// The note a failed restore leaves in the data root for the program's next
// start: the restore tool writes it, the program shows it once and removes
// it. The file lies in a folder other processes may write: it is read only
// as a regular file of bounded size.
// Threads: any; every call opens the file anew.
#pragma once

#include <QString>

namespace RestoreMarker {

// Longest reason kept; a longer file is cut there.
constexpr qint64 kMaxBytes = 4096;

QString path(const QString& dataRoot);
bool write(const QString& dataRoot, const QString& reason);
// The stored reason, and the marker is gone; empty when there is none.
// A marker that is not a regular file is removed without being read.
QString take(const QString& dataRoot);
void clear(const QString& dataRoot);

}  // namespace RestoreMarker
