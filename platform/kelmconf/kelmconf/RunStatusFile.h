// The record-plan service's run state, shared with the program through
// RecordPlan/RunStatus of the global config.ini in the data root: the
// service writes every state, the program writes only Stopped (a stop
// request), which the service's later states never overwrite. Key-level
// writes, so neither side overwrites the other's keys.
// Threads: any; every call opens the file anew. Shared by the record-plan
// service and the program's record plan page.
#pragma once

#include <QString>

namespace RecordPlanRunStatus {
enum : int {
  NotStarted = 0,
  Starting = 1,
  LoggingIn = 2,
  LoginFailed = 3,
  RunningWithoutRight = 4,
  Running = 5,
  Stopping = 6,
  Stopped = 7,
};
}  // namespace RecordPlanRunStatus

class RunStatusFile {
 public:
  // The global config.ini of a data root.
  explicit RunStatusFile(const QString& dataRoot);

  // The stored state; NotStarted when missing or not a state.
  int read() const;
  bool write(int status);
  // A service state, unless a stop request (Stopped) is stored: it stays, so
  // the program's request is never lost to a state the service was about to
  // write. False only when the stop request stands; a failed write is
  // logged and the service carries on, as with write().
  bool advance(int status);

  // Whether a state means the service runs (neither not started nor stopped).
  static bool isRunning(int status);

 private:
  QString m_path;
};
