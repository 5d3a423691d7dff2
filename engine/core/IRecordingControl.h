// What the record settings ask of the monitor facade when a plan starts or
// ends a recording: local recording of a device channel (the record-plan
// service's week plans) or of a preview window (the client's window plans).
// The record module's plan scheduler passes the facade in; tests pass a
// recorder. Called on the scheduler's thread; a start of a channel or window
// that already records, and a stop of one that does not, change nothing.
#pragma once

#include <QString>

class IRecordingControl {
 public:
  virtual ~IRecordingControl() = default;
  // Records the channel into folder; nothing happens for an empty folder.
  virtual void startChannelRecord(int deviceId, int channel, const QString& folder) = 0;
  virtual void stopChannelRecord(int deviceId, int channel) = 0;
  // Records what the preview window shows into folder.
  virtual void startWindowRecord(int window, const QString& folder) = 0;
  virtual void stopWindowRecord(int window) = 0;
  // Stops the plan recordings (and the record-plan service's alarm
  // recordings) everywhere: no record disk has room.
  virtual void stopAllRecordings() = 0;
};
