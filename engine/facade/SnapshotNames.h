// The names of pictures taken into the capture folder without a path of
// their own: the local time to the millisecond, "yyyyMMddhhmmsszzz.bmp",
// with "_2", "_3"... before ".bmp" when a picture of the same millisecond
// was named already or a file holds the name. A live picture is written
// after its request (by the monitor module, maybe once the device logged
// in) and a playback one by the player, so the folder alone cannot tell a
// name handed out a moment ago: the names of the current millisecond are
// kept, for live and playback windows alike, since both write into one
// folder.
//
// Threads: any (the exports' callers); one process-wide record under a mutex.
#pragma once

#include <QDateTime>
#include <QString>

namespace SnapshotNames {
// The capture folder's file name format: local time, to the millisecond.
constexpr const char* kFormat = "yyyyMMddhhmmsszzz";

// A path in folder for a picture taken at now that no other picture has.
QString next(const QString& folder, const QDateTime& now);
}  // namespace SnapshotNames
