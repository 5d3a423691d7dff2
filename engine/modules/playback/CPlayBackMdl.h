// The playback module, bus module 3: every message with a code from 402 to
// 499 comes here.
//
//   Bus thread (one message at a time): record searches (402), the opening,
//   stopping and control of playback and download sessions (403-411, 415),
//   the skip of a window's file playback to its next file (405)
//   and the sound and zoom notifications (412-414). The facade prepares each
//   playback or download as a request record in the shared session registry
//   and sends only its key; the module copies the record out.
//   Sessions: one CPlaybackSession per key "device:channel:mode", owned by
//   the session map (guarded by its mutex); created by the first open of its
//   key and destroyed by a stop of it or with the module.
//   Search threads of the device connection deliver the files found; the
//   module posts one notification 402 per file (the program's event (1,12)
//   with a Kelm_RecordInfo) and one per answer without files, paced so the
//   program is not flooded.
//   Session threads (device callbacks, heartbeats) report through
//   OnRuntimeNotify, which posts notification 7 to the application side and
//   touches nothing of the module but the reporting session's transfer state.
//
// Everything outside (devices, connections, decode channels, the registry,
// events, clocks) comes through the IPlaybackEnvironment the module owns.
#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "core/CProcessBase.h"
#include "device/DeviceConnectionTypes.h"
#include "kelmbase/CallbackSlot.h"
#include "modules/playback/CPlaybackSession.h"
#include "modules/playback/IPlaybackListener.h"
#include "modules/playback/PlaybackEnvironment.h"

class CPlayBackMdl : public CProcessBase, public IPlaybackListener {
 public:
  // Replies of the handlers that are not plain success (0) or failure (-1).
  static constexpr int kReplyBusy = 2;
  static constexpr int kReplyUnknownDevice = 5;
  static constexpr int kReplyRefused = 1;
  static constexpr int kReplyNoSearch = 1;
  // Device id of a search that is not to run.
  static constexpr int kNoSearchDevice = -101;
  // Files asked for per search page.
  static constexpr int kSearchPageFiles = 512;
  // Pacing of the search results: after each file and after each answer.
  static constexpr int kRecordPacingMs = 10;
  static constexpr int kPagePacingMs = 100;
  // Status words of notification 402.
  static constexpr int kSearchOneRecord = 1;
  static constexpr int kSearchNoFiles = -1;
  // The (3,12)/(3,13) states.
  static constexpr int kTransferRefused = -1;
  static constexpr int kTransferStopped = -2;
  // Position the progress callback is given when a window's file is skipped.
  static constexpr int kSkippedPosition = -1;

  CPlayBackMdl(CProcessBase* router, std::unique_ptr<IPlaybackEnvironment> environment);
  ~CPlayBackMdl() override;

  // IPlaybackListener: any session thread.
  void OnRuntimeNotify(int kind, CPlaybackSession* session, int value) override;

  static std::string sessionKey(int deviceId, int channel, int mode);
  // Any thread (tests): whether a session of that key exists and its device handle.
  bool hasSession(int deviceId, int channel, int mode) const;
  int32_t sessionHandle(int deviceId, int channel, int mode) const;
  size_t sessionCount() const;

 protected:
  int onRequest(const ProcessMessage& message) override;
  int onNotify(const ProcessMessage& message) override;
  int onReply(const ProcessMessage& reply, const ProcessMessage& request) override;

 private:
  // One search's link to the module: the cookie the connection carries.
  struct SearchCookie;
  using SearchSink = void (*)(int32_t deviceId, const RecordFileItem* items, int32_t count, void* module);

  int HandleQueryRecord(const ProcessMessage& m);
  int HandleOpenByFile(const ProcessMessage& m);
  int HandleOpenByTime(const ProcessMessage& m);
  int HandleStopByFile(const ProcessMessage& m);
  int HandleStopByTime(const ProcessMessage& m);
  int HandlePause(const ProcessMessage& m);
  int HandleSeek(const ProcessMessage& m);
  int HandleSpeedOrStep(const ProcessMessage& m);
  int HandleSkipFile(const ProcessMessage& m);

  static void recordSearchCallback(int32_t deviceId, const RecordFileItem* items, int32_t count, void* user);
  void onRecordFound(int32_t deviceId, const RecordFileItem* items, int32_t count);
  void postSearchResult(int status, int32_t deviceId, int channel, const Kelm_RecordInfo* record);
  // Waits ms unless the module is going; false when it is.
  bool pace(int ms);

  // The session map; pointers stay valid on the bus thread until it erases them.
  CPlaybackSession* findSession(const std::string& key) const;
  CPlaybackSession* findOrCreateSession(const std::string& key);
  void eraseSession(const std::string& key);

  void answer(const ProcessMessage& request);
  void raiseTransferState(AppEvent event, int deviceId, int channel, int state, const std::string& text);
  void postToApplication(ProcessMessage& message);

  std::unique_ptr<IPlaybackEnvironment> m_env;

  mutable std::mutex m_sessionMutex;
  std::map<std::string, std::unique_ptr<CPlaybackSession>> m_sessions;

  // Searches in flight call the module only through this slot; the
  // destructor clears it and waits for the calls in progress.
  std::shared_ptr<kelmbase::CallbackSlot<SearchSink>> m_searchSlot;
  std::atomic<bool> m_closing{false};
  std::mutex m_closingMutex;
  std::condition_variable m_closingWake;
};
