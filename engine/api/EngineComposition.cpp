#include "api/EngineComposition.h"

#include "api/CLumoCloudLogin.h"
#include "api/DataCenterConfigDirectory.h"
#include "api/DataCenterLoginDirectory.h"
#include "api/LanDeviceAccess.h"
#include "api/MonitorFacade.h"
#include "api/PlaybackFacade.h"
#include "core/CClientCore.h"
#include "core/CProcessBase.h"
#include "core/EngineVocabulary.h"
#include "core/IFacadeSink.h"
#include "core/ProcessMessage.h"
#include "device/ISocketInterFace.h"
#include "device/config/module/CConfigureMdl.h"
#include "device/login/CLoginDeviceMdl.h"
#include "facade/CAlarmHandle.h"
#include "facade/CConfigureHandle.h"
#include "facade/CDevCtrlHandle.h"
#include "facade/CMonitorHandle.h"
#include "facade/CPlaybackHandle.h"
#include "media/CDecodeChannelPool.h"
#include "modules/devctrl/CDevControlMdl.h"
#include "modules/monitor/CMonitorMdl.h"
#include "modules/monitor/DataCenterLiveDirectory.h"
#include "modules/playback/CPlayBackMdl.h"
#include "modules/playback/EnginePlaybackEnvironment.h"
#include "modules/record/CRecordMdl.h"
#include "store/CDataCenter.h"

namespace {
// Device kind and vendors of the two connection singletons: the device SDK
// (vendor 0) and the ONVIF client (vendor 1).
constexpr int kDeviceKind = 0;
constexpr int kSdkVendor = 0;
constexpr int kOnvifVendor = 1;

// Stands in for a module whose subsystem does not exist yet: it takes
// messages off its queue and answers none.
class IdleModule : public CProcessBase {
 public:
  explicit IdleModule(CProcessBase* router) : CProcessBase(router, false) {}
};

// The data centre as the owner of the notification that writes a device
// record back to its store.
class DataCenterSink : public IFacadeSink {
 public:
  void onReply(const ClientEvent&, const ClientEvent&) override {}
  void onNotify(const ClientEvent& event) override {
    if (CDataCenter* dc = CDataCenter::current()) dc->saveDevice(event.deviceId());
  }
};
}  // namespace

EngineComposition& EngineComposition::instance() {
  static EngineComposition composition;
  return composition;
}

void EngineComposition::startDeviceAccess() {
  // The device-SDK connection (and the SDK's set-up) exists before any module.
  GetSocketInterFace(kDeviceKind, kSdkVendor);
  // Configuration sessions read device records and login states from the data centre.
  ConfigDeviceDirectory::installEngineDirectory(&DataCenterConfigDirectory::instance());
  CConfigureHandle::setDeviceAccess(std::make_shared<LanDeviceAccess>());
  // The cloud account login, unless a test installed its own.
  if (!currentCloudLogin()) setCloudLogin(cloudLogin());
}

std::shared_ptr<ICloudLogin> EngineComposition::cloudLogin() {
  static const std::shared_ptr<ICloudLogin> login = std::make_shared<CLumoCloudLogin>();
  return login;
}

void EngineComposition::sizeDecodePool(int channels) {
  media::CDecodeChannelPool* pool = media::CDecodeChannelPool::Instance();
  pool->setChannelCount(channels);
  // A channel's state goes to the engine's events as a notification, which
  // the dispatcher passes by.
  pool->setStateSink([](int index, int value) {
    ClientEvent event;
    event.code() = BusCode::ChannelState;
    event.kind() = MessageKind::Notification;
    event.word(4) = index;
    event.word(11) = value;
    if (auto core = CClientCore::lease()) core->addEvent(event);
  });
}

CProcessBase* EngineComposition::createModule(int moduleId, CProcessBase* router) {
  if (moduleId == ModuleId::Login) return new CLoginDeviceMdl(router, &DataCenterLoginDirectory::instance());
  if (moduleId == ModuleId::Playback)
    return new CPlayBackMdl(router, std::make_unique<EnginePlaybackEnvironment>(playbackClocks()));
  if (moduleId == ModuleId::Configure)
    return new CConfigureMdl(router, &DataCenterConfigDirectory::instance());
  if (moduleId == ModuleId::Monitor) return new CMonitorMdl(router, &DataCenterLiveDirectory::instance());
  if (moduleId == ModuleId::DevControl) return new CDevControlMdl(router);
  return new IdleModule(router);
}

IRecordModule* EngineComposition::createRecordModule(CProcessBase* router) {
  CRecordMdl::Services services;
  // The live-view facade in use starts and stops the plan recordings.
  services.monitor = []() -> IRecordingControl* { return MonitorFacade::inUse(); };
  return new CRecordMdl(router, std::move(services));
}

void EngineComposition::startStores(int clientType) { CDataCenter::Instance()->setClientType(clientType); }

IFacadeSink* EngineComposition::facade(FacadeKind kind) {
  static DataCenterSink dataCenter;
  switch (kind) {
    case FacadeKind::DataCenter: return &dataCenter;
    case FacadeKind::Configure: return CConfigureHandle::Instance();
    case FacadeKind::Monitor: return MonitorFacade::instance();
    case FacadeKind::Playback: return PlaybackFacade::instance();
    case FacadeKind::DevControl: return CDevCtrlHandle::Instance();
    case FacadeKind::Alarm: return CAlarmHandle::Instance();
    default: return nullptr;
  }
}

void EngineComposition::stopStoreWork() {
  // The start-up load reports to the core and calls the router: it ends
  // before they go.
  if (CDataCenter* dc = CDataCenter::current()) dc->stopLoadThread();
}

void EngineComposition::releaseFacade(FacadeKind kind) {
  switch (kind) {
    case FacadeKind::Configure: CConfigureHandle::UnInstance(); break;
    case FacadeKind::Monitor: MonitorFacade::release(); break;
    case FacadeKind::Playback: PlaybackFacade::release(); break;
    case FacadeKind::DevControl: CDevCtrlHandle::UnInstance(); break;
    case FacadeKind::Alarm: CAlarmHandle::UnInstance(); break;
    default: break;
  }
}

void EngineComposition::releaseStores() { CDataCenter::UnInstance(); }

void EngineComposition::setPlaybackClocks(EnginePlaybackEnvironment::Clocks clocks) {
  std::lock_guard lock(m_clockMutex);
  m_playbackClocks = std::move(clocks);
}

EnginePlaybackEnvironment::Clocks EngineComposition::playbackClocks() {
  std::lock_guard lock(m_clockMutex);
  return m_playbackClocks;
}

void EngineComposition::stopDeviceAccess() {
  // A test's clocks served one run of the engine.
  setPlaybackClocks({});
  ConfigDeviceDirectory::installEngineDirectory(nullptr);
  CConfigureHandle::setDeviceAccess(nullptr);
  if (currentCloudLogin() == cloudLogin()) setCloudLogin(nullptr);
  ReleaseSocketInterFace(kDeviceKind, kOnvifVendor);
  ReleaseSocketInterFace(kDeviceKind, kSdkVendor);
}
