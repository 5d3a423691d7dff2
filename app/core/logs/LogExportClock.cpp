/*
 * The exports' time comes from one shared clock, built on first use, with local system time
 * whenever it is empty.
 */
#include "core/logs/LogExportClock.h"

namespace LogExportClock {

namespace {
Clock& current() {
  static Clock clock;
  return clock;
}
}  // namespace

void setClock(Clock clock) { current() = std::move(clock); }

QDateTime now() { return current() ? current()() : QDateTime::currentDateTime(); }

QString stamp() { return now().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss")); }

}  // namespace LogExportClock
