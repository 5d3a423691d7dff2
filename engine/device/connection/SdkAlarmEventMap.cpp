#include "device/connection/SdkAlarmEventMap.h"

int SdkAlarmEventMap::alarmType(int sdkEvent) {
  switch (sdkEvent) {
    case 1:
    case 2:
    case 3: return 1;
    case 4: return 2;
    case 5: return 0;
    case 6: return 4;
    case 25: return 3;
    case 11: return 6;
    case 12: return 5;
    case 34: return 7;
    case 39: return 8;
    case 40: return 9;
    default: return kOtherAlarm;
  }
}
