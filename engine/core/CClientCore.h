// The engine core: what the engine's threads share about the application
// side.
//
// Holds the store of events waiting for the delivery thread (dispatched in
// ascending id order), the copies of application requests waiting for their
// replies, the play-window records (preview 0-255 and playback 0-127 created
// with the core, others when the program registers them, never removed), the
// alarm-link contexts, and the router, created on first use. Each store has
// its own mutex, held only for the copy.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>

#include "KelmClient.h"
#include "core/DropTally.h"
#include "core/EngineVocabulary.h"
#include "core/LockedIdMap.h"
#include "core/PlayWindowInfo.h"
#include "core/ProcessMessage.h"
#include "kelmbase/ExplicitSingleton.h"

class CLogicMdl;

struct AlarmLinkContext {
  int id = 0;
  int deviceId = 0;
  int channel = 0;
  int alarmType = 0;
  std::shared_ptr<void> linkage;  // owned by the context
};

class CClientCore {
 public:
  static constexpr int kPreviewWindows = KELM_WND_LIVE_COUNT;
  static constexpr int kPresetPlaybackWindows = 128;
  static constexpr int kExtraWindows = 9;

  using Lease = kelmbase::ExplicitSingleton<CClientCore>::Lease;

  // Creates the core on first use (Kelm_Client_Init).
  static CClientCore* Instance();
  // The core when it exists, else null; never creates it. For exports (the
  // engine gate keeps the core alive under them) and the threads that the
  // stop sequence ends before it deletes the core.
  static CClientCore* current();
  // The core kept alive while the lease lasts; empty when there is none or
  // the stop sequence is deleting it. For any other thread.
  static Lease lease();
  // Deletes the core after the leases in flight have ended.
  static void UnInstance();

  // Reports an event to the program through its callback, on the calling
  // thread; nothing happens when no callback is stored.
  static void postAppEvent(int category, int event, int a3, int a4, int a5, intptr_t pointer, intptr_t a7,
                           int a8);
  static void postAppEvent(AppEvent e, int a3, int a4, int a5, intptr_t pointer, intptr_t a7, int a8) {
    postAppEvent(e.category, e.event, a3, a4, a5, pointer, a7, a8);
  }
  // Category 7, event 0 with the text's length and bytes (UTF-8).
  static void postTextMessage(const char* text);

  // Alarms in the event store at once at most: devices feed them, so a
  // flood beyond this is dropped and counted; replies and other
  // notifications are never dropped.
  static constexpr size_t kMaxQueuedAlarms = 4096;

  // Event store for the delivery thread. The event's id; 0 when an alarm
  // was dropped because kMaxQueuedAlarms wait already.
  int addEvent(const ClientEvent& event);
  int takeFirstEvent(ClientEvent& out);
  int takeEvent(int id, ClientEvent& out);
  // Waits until an event is stored or stop is set; whoever sets stop then
  // calls wakeEventWaiters. Returns at once when either already holds.
  void waitForEvent(const std::atomic<bool>& stop);
  // Wakes a thread in waitForEvent without storing anything.
  void wakeEventWaiters();
  size_t eventCount() const;
  uint64_t droppedAlarms() const { return m_alarmDrops.count(); }

  // Pending application requests. Every request gets a fresh sequence id
  // (written into it); addPendingRequest also keeps a copy until its reply,
  // numberRequest keeps none (a request that no facade awaits a reply of).
  void addPendingRequest(ClientEvent& request);
  void numberRequest(ClientEvent& request);
  int takePendingRequest(int seqId, ClientEvent& out);
  size_t pendingRequestCount() const { return m_pending.size(); }

  // Alarm-link contexts.
  int addAlarmLinkContext(AlarmLinkContext& context);
  int takeAlarmLinkContext(int id, AlarmLinkContext& out);
  void clearAlarmLinkContexts();

  // The router, created (with its module threads) on the first call.
  CLogicMdl* logicMdl();
  // The router when it exists, else null.
  CLogicMdl* existingLogicMdl();

  // Play windows. Giving a window a surface (or none) takes its earlier
  // surface back (SurfaceGuard).
  void createPreviewWindow(void* hwnd, int windowId);
  void createPlaybackWindow(void* hwnd, int windowId);
  PlayWindowInfo* previewWindow(int windowId) const;
  PlayWindowInfo* playbackWindow(int windowId) const;
  PlayWindowInfo* extraWindow(int index) const;
  // Iteration in ascending window id; one iteration at a time.
  PlayWindowInfo* firstPreviewWindow();
  PlayWindowInfo* nextPreviewWindow();
  // The first live window (play state 1) showing this device channel.
  PlayWindowInfo* findPreviewWindow(int deviceId, int channel) const;

  int tourFlag() const { return m_tourFlag.load(); }
  void setTourFlag(int v) { m_tourFlag.store(v); }
  int talkDevice() const { return m_talkDevice.load(); }
  void setTalkDevice(int v) { m_talkDevice.store(v); }

 private:
  friend class kelmbase::ExplicitSingleton<CClientCore>;
  CClientCore();
  ~CClientCore();
  CClientCore(const CClientCore&) = delete;
  CClientCore& operator=(const CClientCore&) = delete;

  using WindowMap = std::map<int, std::unique_ptr<PlayWindowInfo>>;
  static PlayWindowInfo* findIn(const WindowMap& map, int windowId);
  void giveSurface(WindowMap& map, int windowId, void* hwnd);
  // Moves the event out of the store; with m_eventMutex held.
  void eraseEvent(std::map<int, ClientEvent>::iterator it, ClientEvent& out);

  mutable std::mutex m_eventMutex;
  std::condition_variable m_eventWake;
  std::map<int, ClientEvent> m_events;
  std::atomic<int> m_eventCounter{0};
  size_t m_queuedAlarms = 0;  // alarms in m_events; guarded by m_eventMutex
  DropTally m_alarmDrops{"the engine's event store (alarms)"};

  std::mutex m_pendingCounterMutex;
  LockedIdMap<ClientEvent> m_pending;
  int m_pendingCounter = 0;

  std::mutex m_routerMutex;
  std::atomic<CLogicMdl*> m_router{nullptr};

  mutable std::shared_mutex m_windowLock;
  WindowMap m_previewWindows;
  WindowMap m_playbackWindows;
  std::array<std::unique_ptr<PlayWindowInfo>, kExtraWindows> m_extraWindows;
  int m_previewCursor = -1;

  LockedIdMap<AlarmLinkContext> m_alarmContexts;
  std::atomic<int> m_alarmCounter{0};

  std::atomic<int> m_tourFlag{0};
  std::atomic<int> m_talkDevice{0};
};
