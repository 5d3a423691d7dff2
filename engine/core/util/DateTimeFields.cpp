#include "core/util/DateTimeFields.h"

#include <QDateTime>
#include <QTimeZone>

namespace {
void fromDateTime(const QDateTime& dt, DateTimeFields* out) {
  out->year = dt.date().year();
  out->month = dt.date().month();
  out->day = dt.date().day();
  out->hour = dt.time().hour();
  out->minute = dt.time().minute();
  out->second = dt.time().second();
}
}  // namespace

void localTimeFields(DateTimeFields* out, int64_t time) {
  if (!out) return;
  fromDateTime(QDateTime::fromSecsSinceEpoch(time, Qt::LocalTime), out);
}

int64_t timeFromFields(const DateTimeFields& f) {
  const QDateTime dt(QDate(f.year, f.month, f.day), QTime(f.hour, f.minute, f.second), Qt::LocalTime);
  return dt.toSecsSinceEpoch();
}

int nextDayFields(DateTimeFields in, DateTimeFields* out) {
  if (!out) return 0;
  const QDate next = QDate(in.year, in.month, in.day).addDays(1);
  *out = in;
  out->year = next.year();
  out->month = next.month();
  out->day = next.day();
  return 0;
}
