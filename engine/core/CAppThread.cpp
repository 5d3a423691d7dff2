#include "core/CAppThread.h"

#include "core/CClientCore.h"
#include "core/CLogicMdl.h"
#include "core/CoreLog.h"
#include "core/EngineVocabulary.h"
#include "core/IEngineModuleFactory.h"
#include "core/IFacadeSink.h"

namespace {
constexpr int kDecodeChannels = 512;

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
    qCDebug(lcCore) << line << "before";
    if (f) f->releaseFacade(kind);
  }
  qCDebug(lcCore) << "CDataCenter::UnInstance"
                  << "before";
  if (f) f->releaseStores();
  qCDebug(lcCore) << "CDataCenter::UnInstance"
                  << "after";
  if (f) f->stopDeviceAccess();
  qCDebug(lcCore) << "~CAppThread"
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
  if (event.kind() == MessageKind::Request) {
    if (replyOwner(event.code()))
      core->addPendingRequest(event);
    else
      core->numberRequest(event);
  }
  router->postFromApp(event);
  return 0;
}

void CAppThread::stopThread() {
  // Recordings end while this thread still delivers: their record files
  // reach the local record index instead of being dropped with the bus.
  if (isRunning() && !m_stop.load()) {
    if (CClientCore* core = CClientCore::current())
      if (CLogicMdl* router = core->existingLogicMdl()) router->endRecordings();
  }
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
      core->waitForEvent(m_stop);
    }
  }
  // What the stop's first step produced (the last record-file notices) is
  // still delivered.
  event.clear();
  while (core->takeFirstEvent(event) == 0) {
    dispatchEvent(event);
    event.clear();
  }
}

void CAppThread::dispatchEvent(const ClientEvent& event) {
  switch (event.kind()) {
    case MessageKind::Reply: dispatchReply(event); break;
    case MessageKind::Notification: dispatchNotification(event); break;
    default: break;
  }
}

std::optional<FacadeKind> CAppThread::replyOwner(int code) {
  using namespace BusCode;
  switch (code) {
    case CloseWindowVideo:
    case CloseChannelVideo:
    case CloseDeviceVideos:
    case StartManualRecord:
    case StopManualRecord:
    case ChannelSessionCall:
    case Snapshot:
    case LoginDevice:
    case ReadChannelBlock:
    case StartTalk:
    case StopTalk: return FacadeKind::Monitor;
    case ReadDeviceConfigBlock:
    case ConfigureRequest280:
    case ReadDigitalTour:
    case WriteDigitalTour:
    case ConfigureRequest283:
    case ReadWallLink:
    case ConfigureRequest285: return FacadeKind::Configure;
    // A record search (QueryRecords) is answered by its result notifications
    // alone: a started search sends no reply, so no copy may wait for one.
    case OpenSession:
    case StopSession:
    case PauseResume:
    case Seek:
    case PlaybackEcho: return FacadeKind::Playback;
    default: return std::nullopt;
  }
}

void CAppThread::dispatchReply(const ClientEvent& reply) {
  CClientCore* core = CClientCore::current();
  if (!core) return;
  ClientEvent request;
  if (core->takePendingRequest(reply.seqId(), request) != 0) return;
  const std::optional<FacadeKind> kind = replyOwner(reply.code());
  if (!kind) return;  // nobody owns it; the pending copy is consumed
  if (IFacadeSink* f = facadeFor(*kind)) f->onReply(request, reply);
}

void CAppThread::dispatchNotification(const ClientEvent& e) {
  using namespace BusCode;
  switch (e.code()) {
    case DeviceStatus:
    case VideoOpenResult:
    case AlarmLinkFinished:
    case LiveViewNotice6:
    case RecordFileNotice:
    case LiveViewNotice11:
    case LiveViewNotice12:
    case UnknownDisconnect: toFacade(FacadeKind::Monitor, e); return;
    case DeviceAlarm: toFacade(FacadeKind::Alarm, e); return;
    case AlarmEvent:
      // The event is the alarm type; the state word travels in the pointer position.
      CClientCore::postAppEvent(AppEvent{KELM_EVENT_ALARM, e.word(5)}, e.word(11), e.word(4), e.word(12),
                                e.word(13), 0, 0);
      return;
    case PlaybackProgress: toFacade(FacadeKind::Playback, e); return;
    case SaveDevice: toFacade(FacadeKind::DataCenter, e); return;
    case ConfigRead:
    case ConfigSaved:
    case QualifiedRate:
    case ChannelNames:
    case DecoderStatus:
    case FisheyeEnable:
    case OemDeviceStatus:
    case ConfigByFunctionRead:
    case ConfigByFunctionSaved:
    case EncodeBitRate: toFacade(FacadeKind::Configure, e); return;
    case RebootResult:
    case TimeSyncResult:
    case DevControlResult28:
    case ClearLogResult:
    case DevControlNotice38: toFacade(FacadeKind::DevControl, e); return;
    case PtzResultConfigure:
      // The configuration module puts the command's outcome in word 6.
      CClientCore::postAppEvent(AppEvents::PtzResultConfigure, e.word(11), e.word(4), e.word(5), e.word(6), 0,
                                0);
      return;
    case SoundSwitched:
      // The monitor module puts -1 in word 6.
      CClientCore::postAppEvent(AppEvents::PtzResultSound, e.word(11), e.word(4), e.word(5), e.word(6), 0, 0);
      return;
    case ColourChanged:
      CClientCore::postAppEvent(AppEvents::PtzResultColour, e.word(11), e.word(4), e.word(5), 0, 0, 0);
      return;
    case UpgradeProgress:
      if (e.word(11) == -1) qCDebug(lcCore) << "LOT_Notify_UpdateDeviceUpgradeProgress   lDeviceID = -1";
      CClientCore::postAppEvent(AppEvents::UpgradeProgress, e.word(11), e.word(4), e.word(5), e.word(6),
                                e.word(7), e.word(12));
      // The configure facade moves a batch upgrade on to its next device once
      // the current one ends (state 0 or 1).
      if (e.word(4) == BatchUpgradeMode && (e.word(6) == 0 || e.word(6) == 1))
        toFacade(FacadeKind::Configure, e);
      return;
    case AddressAnswer:
      toFacade(FacadeKind::Configure, e);  // it reports the answer and ends the request's copy
      return;
    case ReleaseConfigSession:
      toFacade(FacadeKind::Configure, e);  // it asks the configuration module to release the device's session
      return;
    case SubConnectionLost:
      CClientCore::postAppEvent(AppEvents::SubConnectionLost, e.word(11), e.word(12), 0, 0, 0, 0);
      return;
    case DeviceLogRecord:
      CClientCore::postAppEvent(AppEvents::DeviceLogRecord, e.word(11), 0, e.word(4), addressOf(e.payload()),
                                0, 0);
      return;
    case DeviceLogPaging:
      CClientCore::postAppEvent(AppEvents::DeviceLogPaging, e.word(11), e.word(4), e.word(5),
                                addressOf(e.payload()), 0, 0);
      return;
    case RecordSearchResult:
      CClientCore::postAppEvent(AppEvents::RecordSearchResult, e.word(11), e.word(12), e.result(),
                                e.result() < 0 ? 0 : addressOf(e.payload()), 0, 0);
      return;
    default: return;  // VolumeReport and every other code
  }
}
