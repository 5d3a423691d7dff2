#include "RecordPlanService.h"

#include <QDebug>
#include <QThread>

#include "kelmconf/RunStatusFile.h"

RecordPlanService::RecordPlanService(Engine engine, RunStatusFile& status, std::chrono::milliseconds poll)
    : m_engine(std::move(engine)), m_status(status), m_poll(poll) {}

int RecordPlanService::run(const QString& user, const QString& password) {
  // Over whatever the last run left, its stop included.
  m_status.write(RecordPlanRunStatus::Starting);
  if (m_engine.init(kServiceClientType) != 0) {
    qWarning() << "norvdesk-recordplan: the engine did not start";
    m_status.write(RecordPlanRunStatus::Stopped);
    return EngineFailed;
  }
  m_engineUp = true;
  // From here on a stop request the program stores stays stored: each later
  // state is written only while there is none.
  if (!m_status.advance(RecordPlanRunStatus::LoggingIn)) {
    stop();
    return Ended;
  }
  if (m_engine.login(user.toLocal8Bit(), password.toLocal8Bit()) != 1) {
    qWarning() << "norvdesk-recordplan: the login was refused";
    m_status.advance(RecordPlanRunStatus::LoginFailed);
    uninitEngine();
    return LoginRefused;
  }
  // The engine's record-plan mode starts recording as soon as the user is
  // logged in. A user without the right must record nothing: the engine goes
  // before the state says so, and the service only waits for its stop. A stop
  // request that came during the login stays and ends the wait at once.
  if (m_engine.hasRight(kRecordRight) == 1) {
    m_status.advance(RecordPlanRunStatus::Running);
  } else {
    uninitEngine();
    m_status.advance(RecordPlanRunStatus::RunningWithoutRight);
  }
  while (!m_stop.load() && m_status.read() != RecordPlanRunStatus::Stopped)
    QThread::msleep(static_cast<unsigned long>(m_poll.count()));
  stop();
  return Ended;
}

void RecordPlanService::stop() {
  m_status.write(RecordPlanRunStatus::Stopping);
  uninitEngine();
  m_status.write(RecordPlanRunStatus::Stopped);
}

void RecordPlanService::uninitEngine() {
  if (!m_engineUp) return;
  m_engine.uninit();
  m_engineUp = false;
}
