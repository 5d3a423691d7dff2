// The validity periods of a camera channel's two colour sections (the
// colour entry of the camera parameter record): section 2 is the operator's
// period, section 1 always covers the rest of the day, from the end of
// section 2 to its start, or the whole day while section 2 is off.
//
// Times in the record are hour, minute and second words; hour 24 (minute 0)
// is the end of the day, which a time edit shows as 23:59 and which a shown
// 23:59 is saved as. Plain functions on the entry's bytes; any thread.
#pragma once

#include <QTime>

namespace CameraColourPeriod {

// Section k (0 or 1) of the 120-byte entry starts at kSectionBytes * k.
constexpr int kSectionBytes = 60;
constexpr int kStartHour = 4;
constexpr int kEndHour = 16;  // then minute and second
constexpr int kEnable = 56;
constexpr int kEntryBytes = 120;

// The time edit's time of a stored hour and minute: 24 is 23:59, a time no
// clock has shows 0:00.
QTime shown(int hour, int minute);
// The stored hour and minute of a shown time.
void stored(const QTime& time, int* hour, int* minute);

// The start and end section (0 or 1) stores, as shown times.
QTime start(const char* entry, int size, int section);
QTime end(const char* entry, int size, int section);

// Writes section 2's period from the shown times (seconds 0) and section
// 1's: with section 2 on, from section 2's end to its start (an end at 0:00
// becomes 24:00), its enable and seconds kept; with it off, 0:00:00 to
// 24:00:00, enabled. Nothing for an entry of another size.
void store(char* entry, int size, bool section2On, const QTime& start2, const QTime& end2);

}  // namespace CameraColourPeriod
