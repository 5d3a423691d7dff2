/*
 * Moves bus messages between the application side and the modules on one router thread.
 * postFromApp and the modules push into the router's queue; onRouteMessage then passes each
 * message to a module's queue, to the application function, or to onNotify when it is meant for
 * the router itself. The module pointers are set in the constructor and cleared in the destructor,
 * so the calls between read them without a lock. A stop goes in order: endRecordings while the
 * threads still run, then the destructor, which ends the router before the modules.
 */
#include "core/CLogicMdl.h"

#include <QDateTime>

#include "core/CoreLog.h"
#include "core/EngineVocabulary.h"
#include "core/IEngineModuleFactory.h"
#include "core/ILoginControl.h"
#include "core/IMonitorControl.h"
#include "core/IRecordModule.h"

namespace {
QString stamp() { return QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss.zzz "); }

// noquote keeps Qt from putting quotation marks around the QString time stamp, which follows the
// text.
void logStep(const char* line) { qCDebug(lcCore).noquote() << line << stamp(); }
}  // namespace

// Without a factory the module pointers stay null and the router still runs, so later code has to
// test each pointer before use.
CLogicMdl::CLogicMdl() : CProcessBase(nullptr, true) {
  if (IEngineModuleFactory* f = engineModuleFactory()) {
    m_monitorMdl = f->createModule(ModuleId::Monitor, this);
    m_logDevMdl = f->createModule(ModuleId::Login, this);
    m_cfgMdl = f->createModule(ModuleId::Configure, this);
    m_devCtrlMdl = f->createModule(ModuleId::DevControl, this);
    m_playbackMdl = f->createModule(ModuleId::Playback, this);
    m_recordMdl = f->createRecordModule(this);
  }
  // The threads start only once all modules exist. What a module pushes to the router before the
  // router's own thread starts waits in its queue.
  for (CProcessBase* m : {m_monitorMdl, m_logDevMdl, m_cfgMdl, m_devCtrlMdl, m_playbackMdl}) {
    if (m) m->startThread(kInheritPriority);
  }
  startThread(kInheritPriority);
}

CLogicMdl::~CLogicMdl() {
  logStep("StopThread() before");
  // The router's thread has to end here and not in the base destructor: its loop calls
  // onRouteMessage, which uses this class's members and the modules deleted below.
  if (!StopThread(-1)) waitStopped();
  logStep("StopAllThread() before");
  StopAllThread();
  const std::pair<CProcessBase**, const char*> order[] = {
      {&m_monitorMdl, "SAFE_DELETE(m_monitorMdl) before"},
      {&m_logDevMdl, "SAFE_DELETE(m_logDevMdl) before"},
      {&m_cfgMdl, "SAFE_DELETE(m_cfgMdl) before"},
      {&m_devCtrlMdl, "SAFE_DELETE(m_devCtrlMdl) before"},
      {&m_playbackMdl, "SAFE_DELETE(m_playbackMdl) before"}};
  for (const auto& [field, line] : order) {
    logStep(line);
    delete *field;
    *field = nullptr;
  }
  delete m_recordMdl;
  m_recordMdl = nullptr;
}

// The ranges leave gaps, and a code in a gap or outside them goes to the router. So 204 goes to
// the login module and 286 to the configuration module, while 200, 101 (DeviceGone) and 701
// (ConnectionLost) stay with the router, where onNotify handles the last two.
int CLogicMdl::destinationForCode(int code) {
  using namespace BusCode;
  if (code >= MonitorFirst && code <= MonitorLast) return ModuleId::Monitor;
  if (code >= LoginFirst && code <= LoginLast) return ModuleId::Login;
  if (code >= ConfigureFirst && code <= ConfigureLast) return ModuleId::Configure;
  if (code >= DevControlFirst && code <= DevControlLast) return ModuleId::DevControl;
  if (code >= PlaybackFirst && code <= PlaybackLast) return ModuleId::Playback;
  return ModuleId::Router;
}

void CLogicMdl::setAppCallback(AppFunction function, void* user) {
  std::lock_guard lock(m_appMutex);
  m_appFunction = function;
  m_appUser = user;
}

// Only queues the event: the result tells nothing about its handling, and a reply comes later
// through the application function.
int CLogicMdl::postFromApp(const ClientEvent& event) {
  ProcessMessage message(event, ModuleId::Application, destinationForCode(event.code()));
  return pushMessage(message);
}

CProcessBase* CLogicMdl::module(int moduleId) const {
  switch (moduleId) {
    case ModuleId::Monitor: return m_monitorMdl;
    case ModuleId::DevControl: return m_devCtrlMdl;
    case ModuleId::Playback: return m_playbackMdl;
    case ModuleId::Configure: return m_cfgMdl;
    case ModuleId::Login: return m_logDevMdl;
    default: return nullptr;
  }
}

// The cast gives null both for a missing login module and for one without this interface; the
// delegations below then do nothing.
ILoginControl* CLogicMdl::loginControl() const { return dynamic_cast<ILoginControl*>(m_logDevMdl); }

void CLogicMdl::addLoginDevice(int deviceId) {
  if (ILoginControl* l = loginControl()) l->queueLoginNow(deviceId);
}

void CLogicMdl::addDelayedLoginDevice(int deviceId) {
  if (ILoginControl* l = loginControl()) l->queueLoginLater(deviceId);
}

void CLogicMdl::reconnectDevice(int deviceId) {
  if (ILoginControl* l = loginControl()) l->relogin(deviceId);
}

bool CLogicMdl::isRecording(int deviceId, int channel) {
  auto* m = dynamic_cast<IMonitorControl*>(m_monitorMdl);
  // Only an answer of exactly 1 counts as recording; another value, or no monitor module, gives
  // false.
  return m && m->isRecording(deviceId, channel) == 1;
}

void CLogicMdl::enableAutoModifyIP(bool on) {
  if (ILoginControl* l = loginControl()) l->setAutoModifyIP(on);
}

void CLogicMdl::startLoginThread() {
  if (ILoginControl* l = loginControl()) l->startInitialLoginThread();
}

void CLogicMdl::startRecordThread() {
  if (m_recordMdl) m_recordMdl->startRecordThread();
}

void CLogicMdl::stopModule(CProcessBase* module, const char* logLine) {
  logStep(logLine);
  if (!module) return;
  // A handler that does not return within the stop time is waited for: the
  // module is deleted right after, and a running thread must never be.
  if (!module->StopThread(-1)) module->waitStopped();
}

// Call it before StopAllThread: a module whose stop flag is set takes no further message from its
// queue, so the end message would be left there.
void CLogicMdl::endRecordings() {
  if (m_recordMdl) m_recordMdl->stopRecordThread();
  if (!m_monitorMdl) return;
  ProcessMessage end;
  end.code() = BusCode::MonitorEndRecordings;
  end.kind() = MessageKind::Notification;
  end.source = ModuleId::Router;
  end.destination = ModuleId::Monitor;
  m_monitorMdl->pushMessage(end);
  // The order follows the notices: the monitor pushes them to the router, which hands them on.
  // Waiting for the router first could find it idle before the last notice arrives. Each wait has
  // its own bound, so both together take at most 20 seconds; if the first runs out, the second is
  // skipped.
  if (!m_monitorMdl->waitUntilIdle(kEndRecordingsWait) || !waitUntilIdle(kEndRecordingsWait))
    qCWarning(lcCore) << "CLogicMdl::endRecordings: the bus is still busy; the last record files may be lost";
}

void CLogicMdl::StopAllThread() {
  logStep("m_recordMdl->stopRecordThread() before");
  // The record workers stop before the monitor module does. After endRecordings this is a second
  // call to stopRecordThread.
  if (m_recordMdl) m_recordMdl->stopRecordThread();
  stopModule(m_monitorMdl, "m_monitorMdl->StopThread() before");
  stopModule(m_logDevMdl, " m_logDevMdl->StopThread before");
  stopModule(m_cfgMdl, "m_cfgMdl->StopThread() before");
  stopModule(m_devCtrlMdl, "m_devCtrlMdl->StopThread() before");
  stopModule(m_playbackMdl, "  m_playbackMdl->StopThread() before");
  logStep("  m_playbackMdl->StopThread() after");
}

// Runs on the router's thread and only queues for modules, so a slow module does not hold up the
// others. The application function, however, runs right here and delays all routing until it
// returns.
int CLogicMdl::onRouteMessage(const ProcessMessage& message) {
  switch (message.destination) {
    case ModuleId::Monitor:
    case ModuleId::DevControl:
    case ModuleId::Playback:
    case ModuleId::Configure:
    case ModuleId::Login:
      if (CProcessBase* m = module(message.destination)) {
        m->pushMessage(message);
      } else if (message.kind() == MessageKind::Request && message.source == ModuleId::Application) {
        // No module to answer: the application still gets its reply, so
        // nothing waits for one that never comes.
        ProcessMessage reply;
        // The reply goes from the missing module's id back to the application. Notifications to a
        // missing module, and requests from other modules, are dropped without an answer.
        buildReply(message, reply, kNoModule);
        toApplication(reply);
      }
      return 0;
    case ModuleId::Application: toApplication(message); return 0;
    default: break;
  }
  handleByKind(message, false);  // the router answers no request
  return 0;
}

// The lock is held during the call, so once setAppCallback returns, the previous function is no
// longer running and is not called again. The function must therefore not call setAppCallback
// itself, and the message pointer holds only until it returns.
void CLogicMdl::toApplication(const ProcessMessage& message) {
  std::lock_guard lock(m_appMutex);
  if (m_appFunction) m_appFunction(&message, m_appUser);
}

int CLogicMdl::onNotify(const ProcessMessage& message) {
  if (message.code() == BusCode::DeviceGone) {
    // One object serves both messages, since pushMessage queues a copy. For device 5, the monitor
    // module gets code 181 and the device-control module code 354, both with 5 in word 11.
    ProcessMessage out;
    out.kind() = MessageKind::Notification;
    out.source = ModuleId::Router;
    out.word(11) = message.word(11);
    out.code() = BusCode::MonitorDeviceGone;
    out.destination = ModuleId::Monitor;
    if (m_monitorMdl) m_monitorMdl->pushMessage(out);
    out.code() = BusCode::DevControlDeviceGone;
    out.destination = ModuleId::DevControl;
    if (m_devCtrlMdl) m_devCtrlMdl->pushMessage(out);
  } else if (message.code() == BusCode::ConnectionLost) {
    if (ILoginControl* l = loginControl()) l->onDisconnect(message.word(12));
  }
  return 0;
}
