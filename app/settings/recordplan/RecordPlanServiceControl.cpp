/*
 * Launches the record-plan service as a detached process and afterwards deals with it only through
 * the run state file under the shared root. start does not look at the run state itself, so a
 * caller that wants a single instance has to ask isRunning first.
 */
#include "settings/recordplan/RecordPlanServiceControl.h"

#include <QFileInfo>
#include <QProcess>

#include "ClientSettingsLog.h"
#include "core/services/ProgramFiles.h"
#include "kelmconf/RunStatusFile.h"
#include "settings/recordplan/SecretPipe.h"

RecordPlanServiceControl::RecordPlanServiceControl(QString dataRoot, QString program)
    : m_root(std::move(dataRoot)), m_program(std::move(program)) {}

int RecordPlanServiceControl::status() const { return RunStatusFile(m_root).read(); }

bool RecordPlanServiceControl::isRunning() const { return RunStatusFile::isRunning(status()); }

RecordPlanServiceControl::Start RecordPlanServiceControl::start(const QString& user, const QString& password,
                                                                qint64* pid) {
  const QString program =
      m_program.isEmpty() ? ProgramFiles::existingSiblingProgram(QLatin1String(kProgramName)) : m_program;
  if (program.isEmpty() || !QFileInfo(program).isExecutable()) return Start::Missing;

  // Through a pipe, never the disk: nothing is left behind whatever becomes
  // of this program, and no other local user can read it.
  QByteArray line = password.toLocal8Bit();
  const SecretPipe secret(line);
  // The pipe already holds the line, so this copy can be overwritten before the service starts.
  line.fill('\0');
  if (!secret.isValid()) {
    qCWarning(lcClientSettings) << "RecordPlanServiceControl: cannot hand the password over";
    return Start::Failed;
  }
  QProcess process;
  process.setProgram(program);
  process.setArguments({user});
  // The path is valid only while secret keeps the read end open, so secret has to live until
  // startDetached has returned.
  process.setStandardInputFile(secret.readPath());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The service inherits the whole environment; only the root is set, so that both programs use
  // the same run state file.
  environment.insert(QStringLiteral("NORVDESK_HOME"), m_root);
  process.setProcessEnvironment(environment);
  if (!process.startDetached(pid)) {
    qCWarning(lcClientSettings) << "RecordPlanServiceControl: cannot start" << program;
    return Start::Failed;
  }
  return Start::Started;
}

// True means the request was written, not that the service has ended.
bool RecordPlanServiceControl::requestStop() {
  return RunStatusFile(m_root).write(RecordPlanRunStatus::Stopped);
}
