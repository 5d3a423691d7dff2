// The clock of local recording: file names, start and end times and the
// packaging worker's package times. The system's local time, unless a test
// puts its own clock in (tests of package times cannot wait minutes).
// Any thread.
#pragma once

#include <QDateTime>
#include <functional>

namespace RecordClock {
QDateTime now();
// Replaces the clock; an empty function gives the system clock back.
void set(std::function<QDateTime()> clock);
}  // namespace RecordClock
