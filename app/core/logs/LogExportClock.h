// The time that names the log exports' files ("..._<yyyy-MM-dd-hh-mm-ss>.csv"),
// from a clock that tests may replace so the name is known in advance.
// GUI thread (the name is made before an export starts).
#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

namespace LogExportClock {
using Clock = std::function<QDateTime()>;
// An empty clock restores the local time.
void setClock(Clock clock);
QDateTime now();
// The current time as a file name shows it.
QString stamp();
}  // namespace LogExportClock
