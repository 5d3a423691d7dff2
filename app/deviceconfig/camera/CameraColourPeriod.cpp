#include "camera/CameraColourPeriod.h"

#include "binding/RecordBytes.h"

namespace CameraColourPeriod {
namespace {

constexpr int kEndOfDay = 24;
constexpr int kWord = 4;

int word(const char* entry, int size, int at) {
  return int(RecordBytes::readInt(entry, size, at, kWord, true));
}
void put(char* entry, int size, int at, int value) { RecordBytes::writeInt(entry, size, at, kWord, value); }

QTime timeAt(const char* entry, int size, int at) {
  return shown(word(entry, size, at), word(entry, size, at + kWord));
}

}  // namespace

QTime shown(int hour, int minute) {
  if (hour == kEndOfDay) return QTime(23, 59);
  const QTime time(hour, minute);
  return time.isValid() ? time : QTime(0, 0);
}

void stored(const QTime& time, int* hour, int* minute) {
  if (time == QTime(23, 59)) {
    *hour = kEndOfDay;
    *minute = 0;
    return;
  }
  *hour = time.isValid() ? time.hour() : 0;
  *minute = time.isValid() ? time.minute() : 0;
}

QTime start(const char* entry, int size, int section) {
  return timeAt(entry, size, kSectionBytes * section + kStartHour);
}

QTime end(const char* entry, int size, int section) {
  return timeAt(entry, size, kSectionBytes * section + kEndHour);
}

void store(char* entry, int size, bool section2On, const QTime& start2, const QTime& end2) {
  if (size != kEntryBytes) return;
  int startHour = 0, startMinute = 0, endHour = 0, endMinute = 0;
  stored(start2, &startHour, &startMinute);
  stored(end2, &endHour, &endMinute);
  const int second = kSectionBytes;
  const int values2[] = {startHour, startMinute, 0, endHour, endMinute, 0};
  for (int i = 0; i < 6; ++i) put(entry, size, second + kStartHour + kWord * i, values2[i]);
  if (!section2On) {
    const int whole[] = {1, 0, 0, 0, kEndOfDay, 0, 0};
    for (int i = 0; i < 7; ++i) put(entry, size, kWord * i, whole[i]);
    return;
  }
  // The rest of the day: section 2's end to its start. A start of section 1
  // at the end of the day is its beginning; an end at 0:00 is the end of
  // the day (only a whole hour: 24:30 is no time).
  put(entry, size, kStartHour, endHour == kEndOfDay ? 0 : endHour);
  put(entry, size, kStartHour + kWord, endMinute);
  put(entry, size, kEndHour, startHour == 0 && startMinute == 0 ? kEndOfDay : startHour);
  put(entry, size, kEndHour + kWord, startMinute);
}

}  // namespace CameraColourPeriod
