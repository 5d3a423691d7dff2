#include "core/CAppThread.h"

#include <QDebug>

#include "core/CClientCore.h"
#include "core/CLogicMdl.h"
#include "core/IEngineModuleFactory.h"
#include "core/IFacadeSink.h"

namespace {
constexpr int kDecodeChannels = 512;
// An empty store is looked at again after this long at the latest.
constexpr int kIdlePollMs = 10;

IFacadeSink* facadeFor(FacadeKind kind) {
  IEngineModuleFactory* f = engineModuleFactory();
  return f ? f->facade(kind) : nullptr;
}

void toFacade(FacadeKind kind, const ClientEvent& event) {
  if (IFacadeSink* f = facadeFor(kind)) f->onNotify(event);
}

intptr_t addressOf(const char* p) { return reinterpret_cast<intptr_t>(p); }
}  // namespace

CAppThread::CAppThread() {
  if (IEngineModuleFactory* f = engineModuleFactory()) {
    f->startDeviceAccess();
    f->sizeDecodePool(kDecodeChannels);
  }
  CClientCore::Instance()->logicMdl()->setAppCallback(&CAppThread::messageCallback, this);
  m_stop = false;
  start(QThread::InheritPriority);
}

CAppThread::~CAppThread() {
  stopThread();
  IEngineModuleFactory* f = engineModuleFactory();
  if (f) f->stopStoreWork();
  CClientCore::UnInstance();
  const std::pair<FacadeKind, const char*> facades[] = {
      {FacadeKind::Monitor, "CMonitorHandle::UnInstance"},
      {FacadeKind::Playback, "CPlaybackHandle::UnInstance"},
      {FacadeKind::Alarm, "CAlarmHandle::UnInstance"},
      {FacadeKind::Configure, "CConfigureHandle::UnInstance"},
      {FacadeKind::DevControl, "CDevCtrlHandle::UnInstance"}};
  for (const auto& [kind, line] : facades) {
    qDebug() << line << "before";
    if (f) f->releaseFacade(kind);
  }
  qDebug() << "CDataCenter::UnInstance"
           << "before";
  if (f) f->releaseStores();
  qDebug() << "CDataCenter::UnInstance"
           << "after";
  if (f) f->stopDeviceAccess();
  qDebug() << "~CAppThread"
           << "after";
}

int CAppThread::messageCallback(const ProcessMessage* message, void* user) {
  if (!user || !message) return 0;
  if (auto core = CClientCore::lease()) core->addEvent(message->body);
  return 0;
}

int CAppThread::postMessage(ClientEvent& event) {
  // A facade's own thread may post while the engine stops: the lease keeps
  // the core (and the router it owns) until the post is done.
  auto core = CClientCore::lease();
  if (!core) return -1;
  CLogicMdl* router = core->existingLogicMdl();
  if (!router) return -1;
  if (event.kind() == MessageKind::Request) core->addPendingRequest(event);
  router->postFromApp(event);
  return 0;
}

void CAppThread::stopThread() {
  m_stop = true;
  if (CClientCore* core = CClientCore::current()) core->wakeEventWaiters();
  wait();
}

void CAppThread::run() {
  // The stop sequence ends this thread before it deletes the core.
  CClientCore* core = CClientCore::current();
  if (!core) return;
  ClientEvent event;
  while (!m_stop.load()) {
    event.clear();
    if (core->takeFirstEvent(event) == 0) {
      dispatchEvent(event);
    } else {
      core->waitForEvent(kIdlePollMs);
    }
  }
}

void CAppThread::dispatchEvent(const ClientEvent& event) {
  switch (event.kind()) {
    case MessageKind::Reply: dispatchReply(event); break;
    case MessageKind::Notification: dispatchNotification(event); break;
    default: break;
  }
}

void CAppThread::dispatchReply(const ClientEvent& reply) {
  CClientCore* core = CClientCore::current();
  if (!core) return;
  ClientEvent request;
  if (core->takePendingRequest(reply.seqId(), request) != 0) return;
  FacadeKind kind;
  switch (reply.code()) {
    case 152:
    case 153:
    case 154:
    case 157:
    case 158:
    case 166:
    case 170:
    case 202:
    case 286:
    case 352:
    case 353: kind = FacadeKind::Monitor; break;
    case 279:
    case 280:
    case 281:
    case 282:
    case 283:
    case 284:
    case 285: kind = FacadeKind::Configure; break;
    case 402:
    case 403:
    case 404:
    case 406:
    case 407:
    case 415: kind = FacadeKind::Playback; break;
    default: return;  // nobody owns it; the pending copy is consumed
  }
  if (IFacadeSink* f = facadeFor(kind)) f->onReply(request, reply);
}

void CAppThread::dispatchNotification(const ClientEvent& e) {
  const int code = e.code();
  switch (code) {
    case 1:
    case 3:
    case 4:
    case 6:
    case 10:
    case 11:
    case 12:
    case 35: toFacade(FacadeKind::Monitor, e); return;
    case 2: toFacade(FacadeKind::Alarm, e); return;
    case 5:
      // An alarm: the state word travels in the pointer position.
      CClientCore::postAppEvent(8, e.word(5), e.word(11), e.word(4), e.word(12), e.word(13), 0, 0);
      return;
    case 7: toFacade(FacadeKind::Playback, e); return;
    case 8: toFacade(FacadeKind::DataCenter, e); return;
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
    case 25: toFacade(FacadeKind::Configure, e); return;
    case 26:
    case 27:
    case 28:
    case 36:
    case 38: toFacade(FacadeKind::DevControl, e); return;
    case 29: CClientCore::postAppEvent(3, 18, e.word(11), e.word(4), e.word(5), e.word(13), 0, 0); return;
    case 30: CClientCore::postAppEvent(3, 19, e.word(11), e.word(4), e.word(5), e.word(13), 0, 0); return;
    case 31: CClientCore::postAppEvent(3, 20, e.word(11), e.word(4), e.word(5), 0, 0, 0); return;
    case 32:
      if (e.word(11) == -1) qDebug() << "LOT_Notify_UpdateDeviceUpgradeProgress   lDeviceID = -1";
      CClientCore::postAppEvent(4, 10, e.word(11), e.word(4), e.word(5), e.word(6), e.word(7), e.word(12));
      // The configure facade moves a batch upgrade on to its next device.
      if (e.word(4) == 2 && (e.word(6) == 0 || e.word(6) == 1)) toFacade(FacadeKind::Configure, e);
      return;
    case 34:
      toFacade(FacadeKind::Configure, e);  // it sends request 274 for device w11
      return;
    case 37: CClientCore::postAppEvent(2, 4, e.word(11), e.word(12), 0, 0, 0, 0); return;
    case 276:
      CClientCore::postAppEvent(1, 10, e.word(11), 0, e.word(4), addressOf(e.payload()), 0, 0);
      return;
    case 277:
      CClientCore::postAppEvent(1, 11, e.word(11), e.word(4), e.word(5), addressOf(e.payload()), 0, 0);
      return;
    case 402:
      CClientCore::postAppEvent(1, 12, e.word(11), e.word(12), e.result(),
                                e.result() < 0 ? 0 : addressOf(e.payload()), 0, 0);
      return;
    default: return;  // 9, 13, 14, 15, 33 and every other code
  }
}
