#include "facade/CMonitorHandle.h"

#include <QThread>
#include <algorithm>

#include "core/CAppThread.h"
#include "core/CClientCore.h"
#include "facade/FacadeLog.h"
#include "facade/MonitorEventHandler.h"
#include "facade/MonitorRequests.h"
#include "facade/SnapshotNames.h"
#include "store/CDataCenter.h"

namespace {
// Plan recordings by channel look for the channel among the first windows
// only: the pages the record plan fills.
constexpr int kPlanWindows = 36;
// getColor's values where the player reports none.
constexpr int kNeutralColour = 64;
// The tour runner's state when idle: page from window 0, every group.
constexpr int kIdleFirstWindow = 0;
constexpr int kEveryGroup = -1;
constexpr int kTourRunning = 1;
constexpr int kTourIdle = 0;

int post(ClientEvent event) { return CAppThread::postMessage(event); }

bool isOpen(const PlayWindowInfo& w) { return w.openFlag() == 1; }
bool isLive(const PlayWindowInfo& w) { return w.playState() == PlayWindowInfo::kLive; }
bool shows(const PlayWindowInfo& w, int device, int channel) {
  return w.deviceId() == device && w.channel() == channel;
}

QByteArray local8(const QString& s) { return s.toLocal8Bit(); }
}  // namespace

CMonitorHandle::CMonitorHandle(MonitorServices services)
    : m_services(std::move(services)),
      m_events(std::make_unique<MonitorEventHandler>(*this, m_services.recordIndex.get(),
                                                     m_services.planSlots.get())) {
  if (!m_services.tourRunner && m_services.makeTourRunner)
    m_services.tourRunner = m_services.makeTourRunner(*this);
}

CMonitorHandle::~CMonitorHandle() {
  if (m_services.tourRunner) m_services.tourRunner->stopTour();
}

int32_t CMonitorHandle::surfaceHandle(const PlayWindowInfo& window) {
  return m_surfaces.handleFor(window.hwnd());
}

// ---- Preview ------------------------------------------------------------------

void CMonitorHandle::startPreview(int device, int channel, int window, int stream, int wantOpen, int spare,
                                  int tourFlag, bool closeFirst, int source) {
  (void)spare;
  auto core = CClientCore::lease();
  if (!core) return;
  PlayWindowInfo* w = core->previewWindow(window);
  for (int i = 0; !w && i < kWindowRetries; ++i) {
    QThread::msleep(kWindowRetryMs);
    w = core->previewWindow(window);
  }
  if (!w) return;
  if (isLive(*w) && closeFirst) CloseVideobyWnd(window, 0, source);

  MonitorRequests::OpenVideo open;
  open.device = device;
  open.channel = channel;
  open.window = window;
  open.stream = stream;
  open.wantOpen = wantOpen;
  open.tourFlag = tourFlag;
  open.surface = surfaceHandle(*w);
  std::lock_guard order(m_openOrder);
  open.number = ++m_lastOpen;
  // The record first: the open result may come back before post() returns.
  w->setDeviceId(device);
  w->setChannel(channel);
  w->setStreamType(stream);
  w->setOpenFlag(1);
  w->setPlayState(PlayWindowInfo::kLive);
  w->setWantOpen(wantOpen);
  w->setSessionId(open.number);
  post(MonitorRequests::openVideo(open));
}

void CMonitorHandle::CloseVideobyWnd(int window, int flag, int source) {
  (void)flag;
  auto core = CClientCore::lease();
  if (!core) return;
  PlayWindowInfo* w = core->previewWindow(window);
  std::lock_guard order(m_openOrder);
  if (!w || !isLive(*w)) return;
  qCDebug(lcFacade) << "CloseVideobyWnd nUserSource " << source << "<<<<<<<<<<<<<<<<<<<<<<<<,";
  MonitorRequests::CloseWindow close;
  close.device = w->deviceId();
  close.channel = w->channel();
  close.window = window;
  close.recording = w->recording();
  close.surface = surfaceHandle(*w);
  close.source = source;
  close.session = w->sessionId();
  post(MonitorRequests::closeWindow(close));
  w->reset();
}

void CMonitorHandle::stopPreview(int device, int channel) {
  auto core = CClientCore::lease();
  if (!core) return;
  bool found = false;
  // The newest open that shows the channel: the reply leaves every record of
  // a later open alone.
  int newest = 0;
  auto match = [&](const PlayWindowInfo* w) {
    if (w && shows(*w, device, channel)) {
      found = true;
      newest = std::max(newest, w->sessionId());
    }
  };
  std::lock_guard order(m_openOrder);
  for (int id = 0; id < CClientCore::kPreviewWindows; ++id) match(core->previewWindow(id));
  for (int i = 0; i < CClientCore::kExtraWindows; ++i) match(core->extraWindow(i));
  if (found) post(MonitorRequests::closeChannel(device, channel, newest));
}

void CMonitorHandle::closeAllPreviews() {
  auto core = CClientCore::lease();
  if (!core) return;
  std::lock_guard order(m_openOrder);
  for (int id = 0; id < CClientCore::kPreviewWindows; ++id) {
    PlayWindowInfo* w = core->previewWindow(id);
    if (!w || !isLive(*w)) continue;
    MonitorRequests::CloseWindow close;
    close.device = w->deviceId();
    close.channel = w->channel();
    close.window = id;
    close.surface = surfaceHandle(*w);
    close.session = w->sessionId();
    post(MonitorRequests::closeWindow(close));
    w->reset();
  }
}

void CMonitorHandle::closeVideoByDevice(int device, bool logout) {
  if (auto core = CClientCore::lease()) {
    for (int id = 0; id < CClientCore::kPreviewWindows; ++id) {
      PlayWindowInfo* w = core->previewWindow(id);
      if (w && w->deviceId() == device) w->reset();
    }
    for (int i = 0; i < CClientCore::kExtraWindows; ++i) {
      PlayWindowInfo* w = core->extraWindow(i);
      if (w && w->deviceId() == device) w->reset();
    }
  }
  post(MonitorRequests::closeDevice(device, logout));
}

bool CMonitorHandle::onDeviceRemoved(int deviceId) {
  bool loggingOut = false;
  Kelm_DeviceInfo d;
  CDataCenter* dc = CDataCenter::current();
  if (dc && dc->deviceInfo(deviceId, &d) && d.LoginHandle > 0) {
    // The reply to 154 asks the login module for the logout, whose answer
    // ends the data centre's wait.
    closeVideoByDevice(deviceId, true);
    loggingOut = true;
  }
  stopTalk(deviceId);
  return loggingOut;
}

void CMonitorHandle::stopTalk(int device) {
  post(MonitorRequests::stopTalk(device));
  if (auto core = CClientCore::lease()) core->setTalkDevice(0);
}

void CMonitorHandle::requestDeviceLogin(int device) { post(MonitorRequests::loginDevice(device)); }

void CMonitorHandle::logoutDevice(int device) {
  onDeviceRemoved(device);
  requestDeviceLogout(device, -1);
}

void CMonitorHandle::requestDeviceLogout(int device, int mode) {
  post(MonitorRequests::logoutDevice(device, mode));
}

// ---- Recording ----------------------------------------------------------------

void CMonitorHandle::startManualRecord(const PlayWindowInfo& window, const char* folder) {
  QByteArray target = folder ? QByteArray(folder) : QByteArray();
  if (target.isEmpty()) {
    if (CDataCenter* dc = CDataCenter::current())
      target = local8(dc->folders().folder(FolderSettings::Folder::Record));
  }
  post(MonitorRequests::startManualRecord(window.deviceId(), window.channel(), window.windowId(),
                                          target.constData()));
}

void CMonitorHandle::stopManualRecord(const PlayWindowInfo& window) {
  post(MonitorRequests::stopManualRecord(window.deviceId(), window.channel(), window.windowId()));
}

void CMonitorHandle::startPlanRecordInWindow(const PlayWindowInfo& window, const QString& folder) {
  post(MonitorRequests::startPlanRecord(window.deviceId(), window.channel(), window.windowId(),
                                        local8(folder).constData()));
}

void CMonitorHandle::startRecordByWnd(int window, const QString& folder) {
  auto core = CClientCore::lease();
  const PlayWindowInfo* w = core ? core->previewWindow(window) : nullptr;
  if (!w || !isOpen(*w) || folder.isEmpty()) return;
  startPlanRecordInWindow(*w, folder);
}

void CMonitorHandle::stopRecordByWnd(int window) {
  auto core = CClientCore::lease();
  const PlayWindowInfo* w = core ? core->previewWindow(window) : nullptr;
  if (!w || !isOpen(*w)) return;
  post(MonitorRequests::stopPlanRecord(w->deviceId(), w->channel()));
}

void CMonitorHandle::startRecordByChannel(int device, int channel, const QString& folder) {
  if (folder.isEmpty()) return;
  auto core = CClientCore::lease();
  if (!core) return;
  for (int id = 0; id < kPlanWindows; ++id) {
    const PlayWindowInfo* w = core->previewWindow(id);
    if (w && isOpen(*w) && shows(*w, device, channel)) {
      startPlanRecordInWindow(*w, folder);
      return;
    }
  }
}

void CMonitorHandle::stopRecordByChannel(int device, int channel) {
  auto core = CClientCore::lease();
  if (!core) return;
  for (int id = 0; id < kPlanWindows; ++id) {
    const PlayWindowInfo* w = core->previewWindow(id);
    if (w && isOpen(*w) && shows(*w, device, channel)) {
      post(MonitorRequests::stopPlanRecord(device, channel));
      return;
    }
  }
}

void CMonitorHandle::stopAllRecord() { post(MonitorRequests::stopAllRecords()); }

void CMonitorHandle::startAlarmRecord(int a1, int a2, int a3, int a4, int a5) {
  post(MonitorRequests::alarmRecord(true, a1, a2, a3, a4, a5));
}

void CMonitorHandle::stopAlarmRecord(int a1, int a2, int a3, int a4, int a5) {
  post(MonitorRequests::alarmRecord(false, a1, a2, a3, a4, a5));
}

void CMonitorHandle::startDevAlarmRecord(int device, int channel, int alarmType, int a4, int a5, int a6) {
  post(MonitorRequests::startDevAlarmRecord(device, channel, alarmType, a4, a5, a6));
}

void CMonitorHandle::stopDevAlarmRecord(int device, int channel, int alarmType, int a4) {
  post(MonitorRequests::stopDevAlarmRecord(device, channel, alarmType, a4));
}

// ---- Pictures, sound, colour, zoom, PTZ, rendering ------------------------------

bool CMonitorHandle::displayRegion(int window, int a2, int a3, int a4, int a5, int a6, int a7, bool enable) {
  auto core = CClientCore::lease();
  PlayWindowInfo* w = core ? core->previewWindow(window) : nullptr;
  if (!w) return false;
  MonitorRequests::Region r;
  r.device = w->deviceId();
  r.channel = w->channel();
  r.surface = surfaceHandle(*w);
  r.a2 = a2;
  r.a3 = a3;
  r.a4 = a4;
  r.a5 = a5;
  r.a6 = a6;
  r.a7 = a7;
  r.enable = enable;
  post(MonitorRequests::displayRegion(r));
  return true;
}

bool CMonitorHandle::getVideoSize(int window, int* width, int* height) {
  auto core = CClientCore::lease();
  const PlayWindowInfo* w = core ? core->previewWindow(window) : nullptr;
  // Open flag 3 is a playback state of its own: no live picture to measure.
  constexpr int kClosed = 0;
  constexpr int kOtherState = 3;
  if (!w || w->openFlag() == kClosed || w->openFlag() == kOtherState) return false;
  if (!m_services.media || !width || !height) return false;
  return m_services.media->pictureSize(window, width, height);
}

QString CMonitorHandle::defaultSnapshotPath() const {
  const QDateTime now = m_services.clock ? m_services.clock() : QDateTime::currentDateTime();
  QString folder;
  if (CDataCenter* dc = CDataCenter::current())
    folder = dc->folders().writableFolder(FolderSettings::Folder::Capture);
  return SnapshotNames::next(folder, now);
}

bool CMonitorHandle::capture(int device, int channel, int window, int wantOpen, const char* path,
                             int option) {
  const bool callerPath = path && *path;
  const QByteArray target = callerPath ? QByteArray(path) : local8(defaultSnapshotPath());
  MonitorRequests::Snapshot s;
  s.device = device;
  s.channel = channel;
  s.window = window;
  s.wantOpen = wantOpen;
  s.callerPath = callerPath;
  s.option = option;
  s.path = target.constData();
  // True only once the request is on the bus: from there the module answers
  // it, written or failed; one the bus never took would never be.
  return post(MonitorRequests::snapshot(s)) == 0;
}

bool CMonitorHandle::captureByWnd(int window, const char* path) {
  auto core = CClientCore::lease();
  const PlayWindowInfo* w = core ? core->previewWindow(window) : nullptr;
  if (!w || !isOpen(*w)) return false;
  return capture(w->deviceId(), w->channel(), window, w->wantOpen(), path, 0);
}

bool CMonitorHandle::captureByChannel(int device, int channel, const char* path, int option) {
  constexpr int kByChannel = -1;
  return capture(device, channel, kByChannel, 0, path, option);
}

void CMonitorHandle::sound(int window, bool on, bool* result) {
  auto core = CClientCore::lease();
  const PlayWindowInfo* w = core ? core->previewWindow(window) : nullptr;
  *result = w && isOpen(*w);
  if (*result) post(MonitorRequests::sound(on, w->deviceId(), w->channel()));
}

bool CMonitorHandle::openSound(int window) {
  bool done = false;
  sound(window, true, &done);
  return done;
}

bool CMonitorHandle::closeSound(int window) {
  bool done = false;
  sound(window, false, &done);
  return done;
}

bool CMonitorHandle::setColor(int window, int v1, int v2, int v3, int v4) {
  auto core = CClientCore::lease();
  const PlayWindowInfo* w = core ? core->previewWindow(window) : nullptr;
  if (!w || w->openFlag() == 0) return false;
  post(MonitorRequests::colour(w->deviceId(), w->channel(), v1, v2, v3, v4));
  return true;
}

bool CMonitorHandle::getColor(int window, int* v1, int* v2, int* v3, int* v4) {
  auto core = CClientCore::lease();
  const PlayWindowInfo* w = core ? core->previewWindow(window) : nullptr;
  if (!w) return true;
  if (w->openFlag() == 0) return false;
  if (!m_services.media || !m_services.media->hasChannel(window)) return true;
  int values[4] = {kNeutralColour, kNeutralColour, kNeutralColour, kNeutralColour};
  m_services.media->colour(window, values);
  int* out[4] = {v1, v2, v3, v4};
  for (int i = 0; i < 4; ++i)
    if (out[i]) *out[i] = values[i];
  return true;
}

void CMonitorHandle::sendPtzCommand(int window, int command, int value, int parameter) {
  if (window < 0) return;
  auto core = CClientCore::lease();
  const PlayWindowInfo* w = core ? core->previewWindow(window) : nullptr;
  if (!w || !isLive(*w)) return;
  if (auto request = MonitorRequests::ptzCommand(w->deviceId(), w->channel(), command, value, parameter))
    post(*request);
}

bool CMonitorHandle::setPlayRenderStatus(int window, int value, bool flag) {
  post(MonitorRequests::renderStatus(window, value, flag));
  return true;
}

int CMonitorHandle::setFluencyLevel(int level) {
  post(MonitorRequests::fluencyLevel(level));
  return 1;
}

int CMonitorHandle::isSupportOpenGL() {
  auto core = CClientCore::lease();
  PlayWindowInfo* w = core ? core->previewWindow(0) : nullptr;
  if (!w) return 0;
  post(MonitorRequests::openGLProbe(surfaceHandle(*w)));
  return 1;
}

// ---- Tours ----------------------------------------------------------------------

bool CMonitorHandle::startTour(int firstWindow, int group) {
  if (!m_services.tourRunner) {
    qCWarning(lcFacade) << "startTour: the engine has no tour runner";
    return false;
  }
  stopTour();
  m_services.tourRunner->setFirstWindow(firstWindow);
  m_services.tourRunner->setGroup(group);
  m_services.tourRunner->startTour();
  if (auto core = CClientCore::lease()) core->setTourFlag(kTourRunning);
  return true;
}

bool CMonitorHandle::stopTour() {
  if (m_services.tourRunner) {
    m_services.tourRunner->stopTour();
    m_services.tourRunner->setFirstWindow(kIdleFirstWindow);
    m_services.tourRunner->setGroup(kEveryGroup);
  }
  closeAllPreviews();
  if (auto core = CClientCore::lease()) core->setTourFlag(kTourIdle);
  return true;
}

int CMonitorHandle::tourState() const {
  auto core = CClientCore::lease();
  return core ? core->tourFlag() : 0;
}

// ---- Delivery thread -------------------------------------------------------------

void CMonitorHandle::onReply(const ClientEvent& request, const ClientEvent& reply) {
  m_events->onReply(request, reply);
}

void CMonitorHandle::onNotify(const ClientEvent& event) { m_events->onNotify(event); }
