// Starting and stopping the record-plan service (norvdesk-recordplan beside
// the program) and reading its run state. The password reaches the service
// only through its standard input, a pipe that holds the one line (never a
// file, the arguments or the environment, which other local users can
// read). The service runs in a session of its own and outlives the program.
// Threads: GUI thread (start blocks only until the service is executed).
#pragma once

#include <QString>

class RecordPlanServiceControl {
 public:
  static constexpr const char* kProgramName = "norvdesk-recordplan";
  enum class Start { Started, Missing, Failed };

  // dataRoot: the root the program and the service share; program: the
  // service's path, empty for the one beside the program.
  explicit RecordPlanServiceControl(QString dataRoot, QString program = QString());

  int status() const;
  bool isRunning() const;
  Start start(const QString& user, const QString& password, qint64* pid = nullptr);
  // Asks a running service to stop (RunStatus 7); false when it cannot be written.
  bool requestStop();

 private:
  QString m_root;
  QString m_program;
};
