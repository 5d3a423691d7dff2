// Alarm events of the device SDK and the engine's alarm types.
#pragma once

class SdkAlarmEventMap {
 public:
  // Alarm type for other events.
  static constexpr int kOtherAlarm = 12;
  // Alarm type of device notices (message kind 2).
  static constexpr int kDeviceNotice = 11;

  // 1-3 external input (1), 4 motion (2), 5 video loss (0), 6 blind (4),
  // 25 video analysis (3), 11 disk error (6), 12 disk full (5), 34 blur (7),
  // 39 human (8), 40 face (9); any other event 12.
  static int alarmType(int sdkEvent);
};
