#include "modules/devctrl/CDevControlMdl.h"

#include "KelmRecords.h"
#include "core/CClientCore.h"
#include "core/EngineVocabulary.h"
#include "device/config/ConfigDeviceDirectory.h"
#include "modules/ModulesLog.h"

CDevControlMdl::CDevControlMdl(CProcessBase* router, DevControlContext context)
    : CProcessBase(router, false), m_context(std::move(context)) {}

CDevControlMdl::~CDevControlMdl() {
  // The thread has ended: sessions close their talks here.
  std::lock_guard lock(m_mutex);
  m_sessions.clear();
}

CDevControlSession* CDevControlMdl::sessionFor(const QString& key, int32_t deviceId) {
  std::lock_guard lock(m_mutex);
  if (!key.isEmpty()) {
    auto it = m_sessions.find(key);
    return it == m_sessions.end() ? nullptr : it->second.get();
  }
  for (const auto& [k, session] : m_sessions)
    if (session->GetDeviceId() == deviceId) return session.get();
  const QString made = QString::number(deviceId);
  auto session = std::make_unique<CDevControlSession>(made, deviceId, m_context);
  CDevControlSession* found = session.get();
  m_sessions[made] = std::move(session);
  return found;
}

void CDevControlMdl::removeSession(const QString& key) {
  std::unique_ptr<CDevControlSession> gone;
  std::lock_guard lock(m_mutex);
  auto it = m_sessions.find(key);
  if (it == m_sessions.end()) return;
  gone = std::move(it->second);
  m_sessions.erase(it);
}

void CDevControlMdl::dropIdle(CDevControlSession* session) {
  std::unique_ptr<CDevControlSession> gone;
  std::lock_guard lock(m_mutex);
  auto it = m_sessions.find(session->key());
  if (it == m_sessions.end() || it->second.get() != session || session->talking()) return;
  gone = std::move(it->second);
  m_sessions.erase(it);
}

int CDevControlMdl::onRequest(const ProcessMessage& message) {
  switch (message.code()) {
    case BusCode::StartTalk: return openTalk(message);
    case BusCode::StopTalk: return stopTalk(message, true);
    case BusCode::RebootDevice:
      return deviceOperation(message, &CDevControlSession::rebootDevice, BusCode::RebootResult);
    case BusCode::SyncDeviceTime:
      return deviceOperation(message, &CDevControlSession::syncDeviceTime, BusCode::TimeSyncResult);
    case BusCode::ClearDeviceLog:
      return deviceOperation(message, &CDevControlSession::clearDeviceLog, BusCode::ClearLogResult);
    default: return kUnknownRequest;
  }
}

int CDevControlMdl::onNotify(const ProcessMessage& message) {
  switch (message.code()) {
    case BusCode::StopTalk: stopTalk(message, false); break;
    case BusCode::DevControlDeviceGone: quietClose(message); break;
    default: break;
  }
  return 0;
}

int CDevControlMdl::onReply(const ProcessMessage&, const ProcessMessage&) { return 0; }

int CDevControlMdl::openTalk(const ProcessMessage& request) {
  const int32_t deviceId = request.word(11);
  const int channel = request.word(5);
  Kelm_DeviceInfo record{};
  if (!m_context.deviceDirectory().device(deviceId, &record)) return kUnknownRequest;
  CDevControlSession* session = sessionFor(QString(), deviceId);
  if (!session) return kUnknownRequest;

  if (record.DeviceType != CDevControlSession::kWholeDeviceType &&
      channel != CDevControlSession::kWholeDevice && !session->isIpcTalkSupported(channel)) {
    qCDebug(lcDevControlMdl)
        << "********************Open Talk******************** result = channel not support";
    CClientCore::postAppEvent(AppEvents::TalkOpened, deviceId, channel, kTalkNotSupported, 0, 0, 0);
    dropIdle(session);
    return kUnknownRequest;
  }
  session->setTalkFormat(request.word(4));
  const bool opened = session->openTalk(channel);
  // The microphone's own reason rides along, so the program can say why
  // instead of a bare failure.
  const int captureError = opened ? 0 : session->captureError();
  if (!opened) dropIdle(session);
  qCDebug(lcDevControlMdl) << "********************Open Talk******************** result = " << opened;
  const int result = opened ? kTalkOpened : kTalkOpenFailed;
  CClientCore::postAppEvent(AppEvents::TalkOpened, deviceId, channel, result, 0, 0, captureError);
  if (result != kTalkOpened) return result;
  replyDone(request);
  return 0;
}

int CDevControlMdl::stopTalk(const ProcessMessage& message, bool asRequest) {
  const int32_t deviceId = message.word(11);
  CDevControlSession* session = sessionFor(QString(), deviceId);
  if (!session) {
    if (asRequest) replyDone(message);
    return 0;
  }
  const int result = session->closeTalk() ? 1 : 0;
  dropIdle(session);
  qCDebug(lcDevControlMdl) << "********************CDevControlMdl Stop Talk******************** result = "
                           << result;
  CClientCore::postAppEvent(AppEvents::TalkStopped, deviceId, message.word(4), result, 0, 0, 0);
  if (result == 0) {
    if (asRequest) replyDone(message);
    return 0;
  }
  return asRequest ? result : 0;
}

int CDevControlMdl::quietClose(const ProcessMessage& message) {
  CDevControlSession* session = sessionFor(QString(), message.word(11));
  if (!session) return kUnknownRequest;
  const int result = session->closeTalk() ? 1 : 0;
  dropIdle(session);
  return result;
}

int CDevControlMdl::deviceOperation(const ProcessMessage& request, bool (CDevControlSession::*operation)(),
                                    int notification) {
  const int32_t deviceId = request.word(11);
  CDevControlSession* session = sessionFor(QString(), deviceId);
  if (!session) return kUnknownRequest;
  const int result = (session->*operation)() ? 1 : 0;
  dropIdle(session);
  postResult(notification, deviceId, result);
  if (result == 0) {
    replyDone(request);
    return 0;
  }
  return result;
}

void CDevControlMdl::replyDone(const ProcessMessage& request) {
  ProcessMessage reply;
  buildReply(request, reply, 0);
  postMessage(reply);
}

void CDevControlMdl::postResult(int code, int32_t deviceId, int result) {
  ProcessMessage m;
  m.code() = code;
  m.kind() = MessageKind::Notification;
  m.result() = result;
  m.word(11) = deviceId;
  m.source = ModuleId::DevControl;
  m.destination = ModuleId::Application;
  postMessage(m);
}
