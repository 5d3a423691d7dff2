// The operator's names of the alarm type codes 0-9, shared by the alarm list
// and the alarm preview table so both say the same thing for one alarm.
#pragma once

#include <QString>

namespace AlarmTypeNames {
// The translated name of an alarm type code; empty outside 0-9.
QString name(int alarmType);
}  // namespace AlarmTypeNames
