// Doubles for the playback module and its sessions: a device connection
// whose playbacks, downloads and searches the test drives by hand, decode
// channels that note what is done to them, a session listener, and an
// environment holding all of them with a clock the test sets.
//
// Every double keeps a journal of the calls it received, one line each,
// so a test states the exact order of device and channel calls.
#pragma once

#include <QDateTime>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "InertConnection.h"
#include "device/ISocketInterFace.h"
#include "media/CDecodeChannel.h"
#include "modules/playback/CPlaybackSession.h"
#include "modules/playback/IPlaybackListener.h"
#include "modules/playback/PlaybackEnvironment.h"

namespace playbacktest {

// Lines of calls, from any thread.
class CallJournal {
 public:
  void add(const std::string& line);
  std::vector<std::string> lines() const;
  // Lines that start with the prefix.
  std::vector<std::string> starting(const std::string& prefix) const;
  bool contains(const std::string& line) const;
  void clear();

 private:
  mutable std::mutex m_mutex;
  std::vector<std::string> m_lines;
};

class FakePlaybackConnection : public InertConnection {
 public:
  explicit FakePlaybackConnection(CallJournal& journal) : m_journal(journal) {}
  ~FakePlaybackConnection() override { joinReporters(); }

  // Scripted answers.
  std::atomic<bool> refuseTransfers{false};  // playback and download give handle 0
  std::atomic<bool> refuseSeek{false};
  std::atomic<bool> refuseControl{false};  // pause, fast, slow
  std::atomic<bool> refuseStop{false};
  std::string timeDownloadName = "ch01_1700000000.h264";
  // A time download reports this position (total, current) from a thread of
  // its own that has begun its report before DownLoadByTime returns, as a
  // device link's transfer thread may.
  std::atomic<bool> reportWhileOpening{false};
  static constexpr int32_t kOpeningTotal = 200;
  static constexpr int32_t kOpeningCurrent = 100;
  // Waits for the reports begun while opening.
  void joinReporters();

  // The device reports a position of a transfer (on the calling thread).
  void report(int32_t handle, int32_t total, int32_t current);
  // The device sends stream data of a playback; the data callback's result.
  int sendData(int32_t handle, const std::vector<uint8_t>& data);
  // The search's callback, as the connection's search thread calls it.
  void deliver(const std::vector<RecordFileItem>& items, int32_t count);
  RecordQuery lastQuery() const;
  int32_t lastHandle() const { return m_nextHandle.load() - 1; }
  bool hasTransfer(int32_t handle) const;

  int FindRecordFile(RecordQuery query, RecordSearchCallback callback, void* user) override;
  int32_t PlaybackByRecordFile(int32_t login, int channel, const LocalRecordFileEntry* entry,
                               PlaybackPosCallback position, RealPlayDataCallback data, void* user,
                               void* window) override;
  int32_t DownLoadByTime(int32_t login, int channel, int32_t begin, int32_t end, char* nameBuffer,
                         const char* folder, PlaybackPosCallback position, int reserved, void* user) override;
  int32_t DownLoadByRecordFile(int32_t login, int channel, const LocalRecordFileEntry* entry,
                               const char* path, PlaybackPosCallback position, void* user) override;
  int32_t PlaybackByTime(int32_t login, int channel, int32_t begin, int32_t end, PlaybackPosCallback position,
                         RealPlayDataCallback data, void* user, int reserved, void* window) override;
  bool PlayBackPause(int32_t play, int, int, bool pause) override;
  bool StopPlayBack(int32_t play, int, int) override;
  bool StopDownLoad(int32_t download, int, int) override;
  int64_t PlayBackPosition(int32_t) override { return 0; }
  bool PlayBackSeek(int32_t play, int value, int bytes, int, int) override;
  int PlayBackFast(int32_t play, int channel, int level) override;
  int PlayBackSlow(int32_t play, int channel, int level) override;

  // Not used by playback: as a connection without a device, except that a
  // search leaves the count alone.
  bool SearchDevice(Kelm_LanDeviceInfo*, int, int*, int) override { return false; }

 private:
  struct Transfer {
    PlaybackPosCallback position = nullptr;
    RealPlayDataCallback data = nullptr;
    void* user = nullptr;
  };
  int32_t open(const std::string& line, PlaybackPosCallback position, RealPlayDataCallback data, void* user);
  bool end(const std::string& what, int32_t handle);

  CallJournal& m_journal;
  std::atomic<int32_t> m_nextHandle{100};
  mutable std::mutex m_mutex;
  std::map<int32_t, Transfer> m_transfers;
  std::vector<std::thread> m_reporters;  // only the test's thread touches them
  RecordQuery m_query{};
  RecordSearchCallback m_search = nullptr;
  void* m_searchUser = nullptr;
};

class FakeDecodeChannel : public media::CDecodeChannel {
 public:
  FakeDecodeChannel(int index, CallJournal& journal) : CDecodeChannel(index), m_journal(journal) {}

  std::atomic<bool> refuseOpen{false};
  std::atomic<bool> refuseStart{false};
  std::atomic<bool> refuseFrames{false};  // NextFrame, PrevFrame
  // The displayed time (local date and time); year 0: none.
  void setDisplayed(const QDateTime& t);
  std::atomic<int> bytesIn{0};

  void SetPlayWnd(void* window) override;
  void SetDisplayRegion(void* window, int x1, int y1, int x2, int y2, int a, int b, int enable,
                        int handle) override;
  bool open(int, int32_t vendor, int live) override;
  bool close(int) override;
  bool StartPreview(int) override;
  bool Stop(int, int) override;
  bool InputData(int, const uint8_t* data, uint32_t length, int kind, int, int, int) override;
  bool Pause(int, int pause) override;
  bool NextFrame(int) override;
  bool PrevFrame(int) override;
  bool OpenSound(int) override;
  bool CloseSound(int) override;
  bool ResetStreamBuffer(int) override;
  bool ClearBuffers(int) override;
  bool GetPlayDateTime(int, int kind, void* record, int size, int* needed) override;

  // Nothing below is used by remote playback.
  bool SetPortMode(int) override { return true; }
  bool OpenFile(int, int32_t, const char*) override { return false; }
  // Local playback only; noted for the skip of a file.
  bool CloseFile(int) override {
    note("close file");
    return true;
  }
  bool CapturePicture(int, const char*) override { return false; }
  bool SetColor(int, int, int, int, int) override { return false; }
  bool GetColor(int, int*, int*, int*, int*) override { return false; }
  bool PlayFast(int) override { return false; }
  bool PlaySlow(int) override { return false; }
  bool SetPlayPos(int, float) override { return false; }
  float GetPlayPos(int) override { return 0; }
  uint64_t GetPlayTime(int) override { return 0; }
  int QueryPortByPointer(int, void*) override { return 0; }
  int QueryPortValue(int) override { return 0; }
  bool CheckPort(int) override { return false; }
  bool StartPlayerRecord(int, const char*, int) override { return false; }
  bool StopPlayerRecord(int) override { return false; }
  int SetVendor(int32_t) override { return 0; }
  bool StartLocalRecord(int, const char*) override { return false; }
  bool StopLocalRecord(int, int*) override { return false; }
  bool IsLocalRecording() override { return false; }
  bool StartMotionRecord(int, const char*) override { return false; }
  bool StopMotionRecord(int, int*) override { return false; }
  bool IsMotionRecording() override { return false; }
  bool StartAlarmRecord(int, const char*) override { return false; }
  bool StopAlarmRecord(int, int*) override { return false; }
  bool IsAlarmRecording() override { return false; }
  bool SetVolume(int, uint16_t) override { return false; }
  uint16_t GetVolume(int) override { return 0; }
  bool GetPictureSize(int, int*, int*) override { return false; }
  int SetPortParameter(int, int) override { return 0; }
  bool GetExtraInfo(int, int, int) override { return false; }
  bool SetFishEyeValue(int) override { return false; }
  bool SetFluencyLevel(int, int) override { return false; }
  bool SetFileEndCallBack(int, KelmFileEndCallback, void*) override { return false; }
  bool SetStateCallBack(int, media::StateCallback, void*) override { return false; }
  int SetCallBackType(int, KelmDrawCallback, void*) override { return 0; }
  int SetFrameBufferSize(int, int, int, int, int, int, int) override { return 0; }
  int GetFrameBuffer() override { return 0; }
  bool SetRenderStatus(int) override { return false; }
  int OpenFrameReader(int) override { return 0; }
  int CloseFrameReader(int) override { return 0; }

 protected:
  std::string kindZeroName() const override { return {}; }

 private:
  void note(const std::string& what);

  CallJournal& m_journal;
  std::mutex m_timeMutex;
  int32_t m_displayed[6] = {};
};

// One report of a session.
struct Report {
  int kind;
  int value;
  CPlaybackSession* session;
  std::string path;  // the session's path as the report came
};

class FakeListener : public IPlaybackListener {
 public:
  void OnRuntimeNotify(int kind, CPlaybackSession* session, int value) override;
  std::vector<Report> reports() const;
  // The values of one kind, in order.
  std::vector<int> values(int kind) const;
  void clear();

 private:
  mutable std::mutex m_mutex;
  std::vector<Report> m_reports;
};

// One event the module or a session raised for the program.
struct RaisedEvent {
  int category, event, a3, a4, a5;
  std::string text;  // the pointer argument read as text, when not null
  intptr_t a7;
  int a8;
};

class FakeEnvironment : public IPlaybackEnvironment {
 public:
  static constexpr int32_t kLogin = 77;
  static constexpr int32_t kVendor = 0;

  FakeEnvironment();

  CallJournal journal;
  FakePlaybackConnection link{journal};
  std::atomic<bool> noConnection{false};
  std::atomic<int64_t> now{1000};
  QDateTime local;

  void addDevice(int32_t id, const std::string& name, int32_t login = kLogin);
  void removeDevice(int32_t id);
  void putFileRequest(const PlaybackFileRequest& request);
  void putTimeRequest(const TimeRangeRequest& request);
  FakeDecodeChannel* channelOf(int windowId);
  std::vector<RaisedEvent> events() const;
  int32_t windowSession(int windowId) const;
  void addSurface(int32_t handle, void* surface);
  // A play window that plays record files; resetWindow() forgets it.
  void setFilePlaybackWindow(int windowId, const PlaybackWindow& window);
  std::vector<int> resetWindows() const;
  int32_t currentIndex(int32_t key) const;

  bool fileRequest(int32_t key, PlaybackFileRequest& out) override;
  bool timeRequest(int32_t key, TimeRangeRequest& out) override;
  std::optional<PlaybackDevice> device(int32_t deviceId) override;
  ISocketInterFace* connection(int32_t vendor) override;
  media::CDecodeChannel* decodeChannel(int windowId) override;
  void postAppEvent(AppEvent event, int a3, int a4, int a5, intptr_t pointer, intptr_t a7, int a8) override;
  void setWindowSession(int windowId, int32_t handle) override;
  std::optional<PlaybackWindow> filePlaybackWindow(int windowId) override;
  bool advanceFileRequest(int32_t key) override;
  void resetWindow(int windowId) override;
  void* surface(int32_t handle) override;
  int64_t nowSeconds() override { return now.load(); }
  QDateTime localNow() override;

 private:
  mutable std::mutex m_mutex;
  std::map<int32_t, PlaybackDevice> m_devices;
  std::map<int32_t, PlaybackFileRequest> m_files;
  std::map<int32_t, TimeRangeRequest> m_times;
  std::map<int, std::unique_ptr<FakeDecodeChannel>> m_channels;
  std::vector<RaisedEvent> m_events;
  std::map<int, int32_t> m_windowSessions;
  std::map<int32_t, void*> m_surfaces;
  std::map<int, PlaybackWindow> m_playbackWindows;
  std::vector<int> m_resetWindows;
};

// Hands a module the test's environment while the test keeps it, so what
// the module did can be read after the module has gone.
class EnvironmentRef : public IPlaybackEnvironment {
 public:
  explicit EnvironmentRef(IPlaybackEnvironment& target) : m_target(target) {}
  bool fileRequest(int32_t key, PlaybackFileRequest& out) override { return m_target.fileRequest(key, out); }
  bool timeRequest(int32_t key, TimeRangeRequest& out) override { return m_target.timeRequest(key, out); }
  std::optional<PlaybackDevice> device(int32_t id) override { return m_target.device(id); }
  ISocketInterFace* connection(int32_t vendor) override { return m_target.connection(vendor); }
  media::CDecodeChannel* decodeChannel(int windowId) override { return m_target.decodeChannel(windowId); }
  void postAppEvent(AppEvent e, int a3, int a4, int a5, intptr_t p, intptr_t a7, int a8) override {
    m_target.postAppEvent(e, a3, a4, a5, p, a7, a8);
  }
  void setWindowSession(int windowId, int32_t handle) override {
    m_target.setWindowSession(windowId, handle);
  }
  std::optional<PlaybackWindow> filePlaybackWindow(int windowId) override {
    return m_target.filePlaybackWindow(windowId);
  }
  bool advanceFileRequest(int32_t key) override { return m_target.advanceFileRequest(key); }
  void resetWindow(int windowId) override { m_target.resetWindow(windowId); }
  void* surface(int32_t handle) override { return m_target.surface(handle); }
  int64_t nowSeconds() override { return m_target.nowSeconds(); }
  QDateTime localNow() override { return m_target.localNow(); }

 private:
  IPlaybackEnvironment& m_target;
};

// A record file entry of a device: channel, begin, end, size (KiB) and name.
LocalRecordFileEntry fileEntry(int channel, int32_t begin, int32_t end, int32_t sizeKb,
                               const std::string& name);

}  // namespace playbacktest
