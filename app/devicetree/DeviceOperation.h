// The codes of the device tree's operations (DeviceOperation): the data of
// each context-menu entry and what double clicks produce. For a group the id
// an operation gets is the group's, otherwise the device's.
#pragma once

enum DeviceOperation {
  OpPlayMain = 0,            // realPlay(id, channel, 0, source)
  OpPlaySub = 1,             // realPlay(id, channel, 1, source)
  OpStopPlay = 2,            // stopRealPlay
  OpPlayDeviceMain = 3,      // playDevice(id, 0)
  OpPlayDeviceSub = 4,       // playDevice(id, 1)
  OpStopDevice = 5,          // stopDevice
  OpResetConfig = 8,         // resetConfig
  OpReboot = 9,              // rebootDevice
  OpDeleteDevice = 10,       // removeDevice after a question
  OpSyncTime = 11,           // synDeviceTime
  OpRemoveGroup = 12,        // removeGroup
  OpEditGroupName = 13,      // in-place group renaming
  OpEditDeviceName = 14,     // in-place device renaming
  OpEditChannelName = 15,    // editChannelName
  OpTalkChannel = 16,        // talk(id, channel)
  OpTalkDevice = 17,         // talk(id, -1)
  OpRemoteConfig = 18,       // config(id) or the device's web page
  OpSyncGroupTime = 19,      // syncDeviceTimeByGroup
  OpNothing = 20,            // a double click in the record-plan selection
  OpAutoPlayGroupMain = 21,  // autoRealPlayByGroup(id, 0)
  OpAutoPlayGroupSub = 22,   // autoRealPlayByGroup(id, 1)
  OpLogin = 23,              // loginDevice
  OpLogout = 24,             // logoutDevice
  OpSortAscending = 25,      // sort the group's devices
  OpSortDescending = 26,
  OpNetDetect = 27,  // netDetect
  OpAlarmOut = 28,   // devAlarmOut(id, channel); codes above carry channel = code - 28
};

// Where an operation came from (handed on as realPlay's source).
enum Triggered_Source {
  TriggeredByDoubleClick = 0,
  TriggeredByMenu = 1,
};
