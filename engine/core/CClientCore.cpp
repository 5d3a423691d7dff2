#include "core/CClientCore.h"

#include <cstring>

#include "core/CLogicMdl.h"
#include "core/EventCallback.h"
#include "core/SurfaceGuard.h"

namespace {
kelmbase::ExplicitSingleton<CClientCore> g_core;
}  // namespace

CClientCore* CClientCore::Instance() {
  return g_core.instance([] { return new CClientCore(); });
}

CClientCore* CClientCore::current() { return g_core.current(); }

CClientCore::Lease CClientCore::lease() { return g_core.lease(); }

void CClientCore::UnInstance() { g_core.release(); }

CClientCore::CClientCore() {
  for (int id = 0; id < kPreviewWindows; ++id)
    m_previewWindows.emplace(id, std::make_unique<PlayWindowInfo>(id));
  for (int id = 0; id < kPresetPlaybackWindows; ++id)
    m_playbackWindows.emplace(id, std::make_unique<PlayWindowInfo>(id));
  for (int i = 0; i < kExtraWindows; ++i) m_extraWindows[i] = std::make_unique<PlayWindowInfo>(i);
}

CClientCore::~CClientCore() {
  // The router first: it stops and deletes every module thread, so nothing
  // touches the stores below any more.
  delete m_router.exchange(nullptr);
  clearAlarmLinkContexts();
  // The windows go with the engine: their surfaces are no longer given.
  for (const WindowMap* map : {&m_previewWindows, &m_playbackWindows})
    for (const auto& [id, w] : *map) SurfaceGuard::instance().remove(w->hwnd());
}

void CClientCore::postAppEvent(int category, int event, int a3, int a4, int a5, intptr_t pointer, intptr_t a7,
                               int a8) {
  EventCallback::instance().post(category, event, a3, a4, a5, pointer, a7, a8);
}

void CClientCore::postTextMessage(const char* text) {
  if (!text) text = "";
  postAppEvent(AppEvents::EngineText, 0, 0, static_cast<int>(std::strlen(text)),
               reinterpret_cast<intptr_t>(text), 0, 0);
}

namespace {
// Alarms come from devices at any rate: the only events the store may drop.
bool isAlarm(const ClientEvent& e) {
  return e.kind() == MessageKind::Notification &&
         (e.code() == BusCode::DeviceAlarm || e.code() == BusCode::AlarmEvent);
}
}  // namespace

int CClientCore::addEvent(const ClientEvent& event) {
  int id = 0;
  {
    std::lock_guard lock(m_eventMutex);
    if (isAlarm(event)) {
      if (m_queuedAlarms >= kMaxQueuedAlarms) {
        m_alarmDrops.drop();
        return 0;
      }
      ++m_queuedAlarms;
    }
    id = m_eventCounter.fetch_add(1) + 1;
    m_events.emplace(id, event);
  }
  m_eventWake.notify_all();
  return id;
}

void CClientCore::eraseEvent(std::map<int, ClientEvent>::iterator it, ClientEvent& out) {
  out = it->second;
  if (isAlarm(out)) --m_queuedAlarms;
  m_events.erase(it);
}

int CClientCore::takeFirstEvent(ClientEvent& out) {
  std::lock_guard lock(m_eventMutex);
  if (m_events.empty()) return -1;
  eraseEvent(m_events.begin(), out);
  return 0;
}

int CClientCore::takeEvent(int id, ClientEvent& out) {
  std::lock_guard lock(m_eventMutex);
  auto it = m_events.find(id);
  if (it == m_events.end()) return -1;
  eraseEvent(it, out);
  return 0;
}

void CClientCore::waitForEvent(const std::atomic<bool>& stop) {
  std::unique_lock lock(m_eventMutex);
  m_eventWake.wait(lock, [&] { return !m_events.empty() || stop.load(); });
}

void CClientCore::wakeEventWaiters() {
  { std::lock_guard lock(m_eventMutex); }
  m_eventWake.notify_all();
}

size_t CClientCore::eventCount() const {
  std::lock_guard lock(m_eventMutex);
  return m_events.size();
}

void CClientCore::addPendingRequest(ClientEvent& request) {
  // The id is taken and the copy stored under one lock, so a reply can never
  // find its id before its request.
  std::lock_guard lock(m_pendingCounterMutex);
  request.seqId() = ++m_pendingCounter;
  m_pending.put(request.seqId(), request);
}

void CClientCore::numberRequest(ClientEvent& request) {
  std::lock_guard lock(m_pendingCounterMutex);
  request.seqId() = ++m_pendingCounter;
}

int CClientCore::takePendingRequest(int seqId, ClientEvent& out) { return m_pending.take(seqId, out); }

int CClientCore::addAlarmLinkContext(AlarmLinkContext& context) {
  context.id = m_alarmCounter.fetch_add(1) + 1;
  m_alarmContexts.put(context.id, context);
  return context.id;
}

int CClientCore::takeAlarmLinkContext(int id, AlarmLinkContext& out) { return m_alarmContexts.take(id, out); }

void CClientCore::clearAlarmLinkContexts() { m_alarmContexts.clear(); }

CLogicMdl* CClientCore::logicMdl() {
  CLogicMdl* r = m_router.load(std::memory_order_acquire);
  if (r) return r;
  std::lock_guard lock(m_routerMutex);
  r = m_router.load(std::memory_order_relaxed);
  if (!r) {
    r = new CLogicMdl();
    m_router.store(r, std::memory_order_release);
  }
  return r;
}

CLogicMdl* CClientCore::existingLogicMdl() { return m_router.load(std::memory_order_acquire); }

void CClientCore::createPreviewWindow(void* hwnd, int windowId) {
  giveSurface(m_previewWindows, windowId, hwnd);
}

void CClientCore::createPlaybackWindow(void* hwnd, int windowId) {
  if (windowId < 0) return;
  giveSurface(m_playbackWindows, windowId, hwnd);
}

void CClientCore::giveSurface(WindowMap& map, int windowId, void* hwnd) {
  SurfaceGuard::instance().add(hwnd);
  void* previous = nullptr;
  {
    std::unique_lock lock(m_windowLock);
    auto& slot = map[windowId];
    if (slot) {
      previous = slot->hwnd();
      slot->setHwnd(hwnd);
    } else {
      slot = std::make_unique<PlayWindowInfo>(windowId, hwnd);
    }
  }
  // Outside the window lock: a use in progress may read the windows.
  SurfaceGuard::instance().remove(previous);
}

PlayWindowInfo* CClientCore::findIn(const WindowMap& map, int windowId) {
  auto it = map.find(windowId);
  return it == map.end() ? nullptr : it->second.get();
}

PlayWindowInfo* CClientCore::previewWindow(int windowId) const {
  std::shared_lock lock(m_windowLock);
  return findIn(m_previewWindows, windowId);
}

PlayWindowInfo* CClientCore::playbackWindow(int windowId) const {
  if (windowId < 0) return nullptr;
  std::shared_lock lock(m_windowLock);
  return findIn(m_playbackWindows, windowId);
}

PlayWindowInfo* CClientCore::extraWindow(int index) const {
  if (index < 0 || index >= kExtraWindows) return nullptr;
  return m_extraWindows[index].get();
}

PlayWindowInfo* CClientCore::firstPreviewWindow() {
  std::unique_lock lock(m_windowLock);
  if (m_previewWindows.empty()) {
    m_previewCursor = -1;
    return nullptr;
  }
  auto it = m_previewWindows.begin();
  m_previewCursor = it->first;
  return it->second.get();
}

PlayWindowInfo* CClientCore::nextPreviewWindow() {
  std::unique_lock lock(m_windowLock);
  auto it = m_previewWindows.upper_bound(m_previewCursor);
  if (it == m_previewWindows.end()) return nullptr;
  m_previewCursor = it->first;
  return it->second.get();
}

PlayWindowInfo* CClientCore::findPreviewWindow(int deviceId, int channel) const {
  std::shared_lock lock(m_windowLock);
  for (const auto& [id, w] : m_previewWindows) {
    if (w->playState() == PlayWindowInfo::kLive && w->deviceId() == deviceId && w->channel() == channel)
      return w.get();
  }
  return nullptr;
}
