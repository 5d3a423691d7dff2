// Builds the operation and alarm log entries the facade writes.
// Threads: reentrant.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "KelmRecords.h"

// Operation kinds of the operation log.
enum OperateLogType {
  kLogLogin = 1,
  kLogStartPreview = 5,
  kLogStopPreview = 6,
  kLogStartRecord = 7,
  kLogStopRecord = 8,
  kLogStartPlayback = 9,
  kLogStopPlayback = 10,
  kLogDownloadRecord = 11,
  kLogOpenSound = 12,
  kLogCloseSound = 13,
  kLogStartTalk = 14,
  kLogStopTalk = 15,
  kLogPtzControl = 16,
  kLogVideoColor = 17,
  kLogSaveView = 18,
  kLogRemoveView = 19,
  kLogCallView = 20,
  kLogAddressChange = 26,
};

// Alarm types of the alarm log (the event number of category 8).
enum AlarmEventType {
  kAlarmVideoLoss = 0,
  kAlarmExternalInput = 1,
  kAlarmMotion = 2,
  kAlarmVideoAnalysis = 3,
  kAlarmCameraMasking = 4,
  kAlarmDiskFull = 5,
  kAlarmDiskError = 6,
  kAlarmBlur = 7,
  kAlarmHuman = 8,
  kAlarmFace = 9,
};

namespace LogEntry {

// Log type of operation and alarm entries.
constexpr int kOperation = 0;
constexpr int kAlarm = 1;
// Info of most entries is cut to 64 bytes; the whole field holds 255 and a
// terminator.
constexpr size_t kShortInfo = 64;
constexpr size_t kFullInfo = sizeof(Kelm_LogInfo::Info) - 1;

// An operation entry at the given local time: all zero, then type, kind, time,
// device and channel, the user's name, row -1, info cut to infoLimit bytes.
Kelm_LogInfo operation(int subType, int device, int channel, const QString& userName, const QByteArray& info,
                       size_t infoLimit, const QDateTime& localTime);

// An alarm entry: all zero, type 1, the alarm type, the alarm time (seconds
// since 1970) as local time, device, channel, row -1 and status.
Kelm_LogInfo alarm(int alarmType, int device, int channel, int64_t time, int status);

}  // namespace LogEntry
