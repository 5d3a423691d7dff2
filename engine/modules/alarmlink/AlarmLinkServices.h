// What the alarm-link poller and the alarm window driver reach outside
// themselves. Every member has the engine's default except the two that
// only their creator can give: the alarm window's live video (a real-play
// session) and the close of a window through the live-view facade.
//
// Threads: every function is called on the poller's (or driver's) thread.
#pragma once

#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "KelmRecords.h"
#include "modules/alarmlink/IAlarmRecordSource.h"
#include "modules/alarmlink/IAlarmWindowVideo.h"

struct AlarmLinkServices {
  // The live video of a window for a channel (counted from 0); null: none.
  std::function<std::unique_ptr<IAlarmWindowVideo>(int channel, int window)> makeVideo;
  // Closes a program window's live video (the live-view facade); null: nothing.
  std::function<void(int window)> closeWindow;
  // Logs a device in; the login handle (> 0) or a failure. Default: the
  // device-SDK connection.
  std::function<int32_t(const Kelm_DeviceInfo& device)> login;
  // Logs a handle out. Default: the device-SDK connection.
  std::function<void(int32_t login)> logout;
  // The settings file. Default: config.ini in the data root.
  std::function<QString()> configPath;
  // The alarm records' source, made on the poller's thread. Default: the web
  // service (HttpGet).
  std::function<std::unique_ptr<IAlarmRecordSource>()> recordSource;
  // Reports a change of the alarm windows' layout, event (3, 17). Default:
  // the engine's event.
  std::function<void(int windowCount)> layoutChanged;
  // Between two polls, and between two tries to open a window.
  std::chrono::milliseconds pollInterval{0};
  std::chrono::milliseconds retryInterval{500};

  // Fills every empty member with the engine's default; pollInterval 0
  // becomes defaultPoll.
  AlarmLinkServices withDefaults(std::chrono::milliseconds defaultPoll) const;
};
