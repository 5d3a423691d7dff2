// A record file the page holds by its path (a local recording, a finished
// download) may have been moved or deleted since the search: before playing
// or showing it, the page checks it is still there and tells the operator
// when it is not, instead of asking the engine for a file that is gone.
#pragma once

#include <QList>
#include <QString>

#include "KelmRecords.h"

namespace RecordFilePresence {

// True when the file exists; otherwise shows the notice naming it.
bool check(const QString& path);
// The local records (origin 0) of a list: true when every file exists;
// otherwise the notice names the first one missing.
bool checkLocal(const QList<Kelm_RecordInfo>& records);

}  // namespace RecordFilePresence
