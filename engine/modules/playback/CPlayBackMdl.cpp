#include "modules/playback/CPlayBackMdl.h"

#include <QString>
#include <cstring>
#include <ctime>

#include "device/ISocketInterFace.h"
#include "kelmbase/LocalTime.h"
#include "media/CDecodeChannel.h"
#include "modules/ModulesLog.h"

namespace {
// Words of the playback requests.
constexpr int kKey = 4;            // request key (403, 404, 406, 407)
constexpr int kMode = 5;           // session mode
constexpr int kStopChannel = 7;    // 404 mode 0: channel
constexpr int kStopDevice = 14;    // 404 mode 0: device
constexpr int kByTimeInFile = 11;  // 403
constexpr int kRestart = 11;       // 407
constexpr int kSeekPosition = 12;  // 407
constexpr int kControlKey = 11;    // 408-411: request key
constexpr int kSkipWindow = 4;     // 405: play window
// Words of request 402.
constexpr int kSearchChannel = 4;
constexpr int kSearchPicture = 5;
constexpr int kSearchType = 6;
constexpr int kSearchPassOn = 8;
constexpr int kSearchDevice = 11;
constexpr int kSearchBegin = 13;
constexpr int kSearchEnd = 14;
// Words of notifications 412-414 (the session of device w11, channel w4, mode w12).
constexpr int kNoticeChannel = 4;
constexpr int kRegionA = 5;
constexpr int kRegionB = 6;
constexpr int kRegionEnable = 7;
constexpr int kRegionSurface = 9;
constexpr int kNoticeDevice = 11;
constexpr int kNoticeMode = 12;
// Words of the notifications the module sends.
constexpr int kStatus = 3;
constexpr int kReportKind = 4;
constexpr int kReportMode = 5;
constexpr int kReportChannel = 6;
constexpr int kReportKey = 11;
constexpr int kReportValue = 12;
constexpr int kReportDevice = 13;
constexpr int kResultDevice = 11;
constexpr int kResultChannel = 12;
// Record files found on a device come from the device.
constexpr int kOriginDevice = 1;

std::string text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

std::string textAt60(const ProcessMessage& m) { return text(m.body.payload(), ClientEvent::kTextSize); }
std::string textAt316(const ProcessMessage& m) { return text(m.body.text2(), ClientEvent::kTextSize); }

std::string currentFileName(const PlaybackFileRequest& request) {
  const LocalRecordFileEntry* file = request.currentFile();
  return file ? text(file->FilePath, sizeof file->FilePath) : std::string();
}

// A device's date and time, taken as local time, in seconds since 1970.
int64_t localSeconds(const DeviceDateTime& d) {
  const std::time_t seconds = kelmbase::localSeconds({d.year, d.month, d.day, d.hour, d.minute, d.second});
  return seconds == std::time_t(-1) ? 0 : int64_t(seconds);
}

void readInts(const char* bytes, int& a, int& b) {
  std::memcpy(&a, bytes, sizeof a);
  std::memcpy(&b, bytes + sizeof a, sizeof b);
}
}  // namespace

// The connection carries this as the search's user value; it ends with the
// search's last call.
struct CPlayBackMdl::SearchCookie {
  std::shared_ptr<kelmbase::CallbackSlot<SearchSink>> slot;
};

CPlayBackMdl::CPlayBackMdl(CProcessBase* router, std::unique_ptr<IPlaybackEnvironment> environment)
    : CProcessBase(router, false),
      m_env(std::move(environment)),
      m_searchSlot(std::make_shared<kelmbase::CallbackSlot<SearchSink>>()) {
  m_searchSlot->set(
      [](int32_t deviceId, const RecordFileItem* items, int32_t count, void* module) {
        static_cast<CPlayBackMdl*>(module)->onRecordFound(deviceId, items, count);
      },
      this);
}

CPlayBackMdl::~CPlayBackMdl() {
  {
    std::lock_guard lock(m_closingMutex);
    m_closing = true;
  }
  m_closingWake.notify_all();
  // Searches still running deliver nowhere from here on.
  m_searchSlot->clear();
  std::map<std::string, std::unique_ptr<CPlaybackSession>> sessions;
  {
    std::lock_guard lock(m_sessionMutex);
    for (auto& [key, session] : m_sessions) {
      if (session->deviceHandle() == 0) continue;
      session->stop();
      session->stopDownloadByTime();
    }
    sessions.swap(m_sessions);
  }
  sessions.clear();
}

std::string CPlayBackMdl::sessionKey(int deviceId, int channel, int mode) {
  return QStringLiteral("%1:%2:%3").arg(deviceId).arg(channel).arg(mode).toStdString();
}

// ---- Requests --------------------------------------------------------------

int CPlayBackMdl::onRequest(const ProcessMessage& m) {
  switch (m.code()) {
    case BusCode::QueryRecords: return HandleQueryRecord(m);
    case BusCode::OpenSession:
      return m.word(kMode) == CPlaybackSession::kFilePlayback ||
                     m.word(kMode) == CPlaybackSession::kFileDownload
                 ? HandleOpenByFile(m)
                 : HandleOpenByTime(m);
    case BusCode::StopSession:
      return m.word(kMode) == CPlaybackSession::kFilePlayback ||
                     m.word(kMode) == CPlaybackSession::kFileDownload
                 ? HandleStopByFile(m)
                 : HandleStopByTime(m);
    case BusCode::PauseResume: return HandlePause(m);
    case BusCode::Seek: return HandleSeek(m);
    case BusCode::PlayFaster:
    case BusCode::PlaySlower:
    case BusCode::NextFrame:
    case BusCode::PrevFrame: return HandleSpeedOrStep(m);
    case BusCode::SkipFile: return HandleSkipFile(m);
    case BusCode::PlaybackEcho: answer(m); return 0;
    default: return -1;
  }
}

int CPlayBackMdl::onReply(const ProcessMessage&, const ProcessMessage&) { return -1; }

void CPlayBackMdl::answer(const ProcessMessage& request) {
  ProcessMessage reply;
  buildReply(request, reply, 0);
  postMessage(reply);
}

int CPlayBackMdl::HandleOpenByFile(const ProcessMessage& m) {
  const int mode = m.word(kMode);
  PlaybackFileRequest request;
  // An unknown request opened nothing: it is a failure, not "opened".
  if (!m_env->fileRequest(m.word(kKey), request)) return -1;
  if (!m_env->device(request.deviceId)) return kReplyUnknownDevice;
  const int device = request.deviceId;
  const int channel = request.channel;
  if (mode == CPlaybackSession::kFileDownload) {
    CPlaybackSession* byTime = findSession(sessionKey(device, channel, CPlaybackSession::kTimeDownload));
    if (byTime && byTime->deviceHandle() != 0) {
      raiseTransferState(AppEvents::FileDownloadState, device, channel, kTransferRefused,
                         currentFileName(request));
      return kReplyBusy;
    }
  }
  CPlaybackSession* session = findOrCreateSession(sessionKey(device, channel, mode));
  if (session->deviceHandle() != 0) {
    if (mode == CPlaybackSession::kFilePlayback) return kReplyBusy;
    if (session->transferState() == CPlaybackSession::kTransferRunning && request.currentFile()) {
      raiseTransferState(AppEvents::FileDownloadState, device, channel, kTransferRefused,
                         currentFileName(request));
      return kReplyBusy;
    }
  }
  const int32_t handle = session->startByFile(mode != CPlaybackSession::kFilePlayback, request,
                                              m.word(kByTimeInFile) != 0, 0, textAt60(m));
  if (handle == 0) return -1;
  if (mode == CPlaybackSession::kFilePlayback) m_env->setWindowSession(request.windowId, handle);
  answer(m);
  return 0;
}

int CPlayBackMdl::HandleOpenByTime(const ProcessMessage& m) {
  const int mode = m.word(kMode);
  TimeRangeRequest request;
  if (!m_env->timeRequest(m.word(kKey), request)) return -1;
  if (!m_env->device(request.deviceId)) return kReplyUnknownDevice;
  const int device = request.deviceId;
  const int channel = request.channel;
  const std::string name = textAt316(m);
  if (mode == CPlaybackSession::kTimeDownload) {
    CPlaybackSession* byFile = findSession(sessionKey(device, channel, CPlaybackSession::kFileDownload));
    if (byFile && byFile->deviceHandle() != 0) {
      raiseTransferState(AppEvents::TimeDownloadState, device, channel, kTransferRefused, name);
      return kReplyBusy;
    }
  }
  CPlaybackSession* session = findOrCreateSession(sessionKey(device, channel, mode));
  if (session->deviceHandle() != 0) {
    raiseTransferState(AppEvents::TimeDownloadState, device, channel, kTransferRefused, name);
    return kReplyBusy;
  }
  const int32_t handle =
      session->startByTime(mode != CPlaybackSession::kTimePlayback, request, 0, textAt60(m), name);
  if (handle == 0) return -1;
  if (mode == CPlaybackSession::kTimePlayback) m_env->setWindowSession(request.windowId, handle);
  answer(m);
  return 0;
}

int CPlayBackMdl::HandleStopByFile(const ProcessMessage& m) {
  const int mode = m.word(kMode);
  PlaybackFileRequest request;
  if (!m_env->fileRequest(m.word(kKey), request)) return -1;
  const bool playback = mode == CPlaybackSession::kFilePlayback;
  const int device = playback ? m.word(kStopDevice) : request.deviceId;
  const int channel = playback ? m.word(kStopChannel) : request.channel;
  // No device record needed: a removed device's playback or download must
  // still end, or its session, heartbeat and decode channel run on.
  const std::string key = sessionKey(device, channel, mode);
  CPlaybackSession* session = findSession(key);
  // The channel's session may be another request's (a second window or
  // download that the busy channel refused): that one is not this stop's.
  if (!session || session->requestKey() != m.word(kKey)) return -1;
  if (session->stop() && mode == CPlaybackSession::kFileDownload)
    raiseTransferState(AppEvents::FileDownloadState, device, channel, kTransferStopped,
                       currentFileName(request));
  eraseSession(key);
  answer(m);
  return 0;
}

int CPlayBackMdl::HandleStopByTime(const ProcessMessage& m) {
  TimeRangeRequest request;
  if (!m_env->timeRequest(m.word(kKey), request)) return -1;
  if (request.windowId > 0) {
    const std::string key = sessionKey(request.deviceId, request.channel, CPlaybackSession::kTimePlayback);
    CPlaybackSession* session = findSession(key);
    if (!session) return -1;
    session->stop();
    eraseSession(key);
    answer(m);
    return 0;
  }
  const std::string key = sessionKey(request.deviceId, request.channel, CPlaybackSession::kTimeDownload);
  CPlaybackSession* session = findSession(key);
  if (!session) return -1;
  session->stopDownloadByTime();
  raiseTransferState(AppEvents::TimeDownloadState, request.deviceId, request.channel, kTransferStopped,
                     session->fileName());
  eraseSession(key);
  answer(m);
  return 0;
}

int CPlayBackMdl::HandlePause(const ProcessMessage& m) {
  const int mode = m.word(kMode);
  int device = 0, channel = 0;
  if (mode == CPlaybackSession::kFilePlayback || mode == CPlaybackSession::kFileDownload) {
    PlaybackFileRequest request;
    if (!m_env->fileRequest(m.word(kKey), request)) return -1;
    device = request.deviceId;
    channel = request.channel;
  } else {
    TimeRangeRequest request;
    if (!m_env->timeRequest(m.word(kKey), request)) return -1;
    device = request.deviceId;
    channel = request.channel;
  }
  CPlaybackSession* session = findSession(sessionKey(device, channel, mode));
  if (!session) return -1;
  if (!session->togglePause()) return kReplyRefused;
  answer(m);
  return 0;
}

int CPlayBackMdl::HandleSeek(const ProcessMessage& m) {
  const int mode = m.word(kMode);
  const bool restart = m.word(kRestart) != 0;
  bool done = false;
  if (mode == CPlaybackSession::kFilePlayback || mode == CPlaybackSession::kFileDownload) {
    PlaybackFileRequest request;
    if (!m_env->fileRequest(m.word(kKey), request)) return -1;
    CPlaybackSession* session = findSession(sessionKey(request.deviceId, request.channel, mode));
    done = session && session->seekByFile(m.word(kSeekPosition), request, restart);
  } else {
    TimeRangeRequest request;
    if (!m_env->timeRequest(m.word(kKey), request)) return -1;
    CPlaybackSession* session = findSession(sessionKey(request.deviceId, request.channel, mode));
    done = session && session->seekByTime(m.word(kSeekPosition), request, restart);
  }
  if (!done) return -1;
  answer(m);
  return 0;
}

int CPlayBackMdl::HandleSpeedOrStep(const ProcessMessage& m) {
  PlaybackFileRequest request;
  if (!m_env->fileRequest(m.word(kControlKey), request)) return -1;
  CPlaybackSession* session = findSession(sessionKey(request.deviceId, request.channel, m.word(kMode)));
  if (!session) return -1;
  bool done = false;
  switch (m.code()) {
    case BusCode::PlayFaster: done = session->changeSpeed(CPlaybackSession::kStepUp); break;
    case BusCode::PlaySlower: done = session->changeSpeed(CPlaybackSession::kStepDown); break;
    case BusCode::NextFrame: done = session->stepForward(); break;
    case BusCode::PrevFrame: done = session->stepBackward(); break;
    default: break;
  }
  if (!done) return kReplyRefused;
  answer(m);
  return 0;
}

// Ends what plays in a window that plays record files and moves its request
// on to the next file; opening that file is the sender's. Answered like
// every request (0 skipped, -1 not a window that plays files), so no request
// copy waits for an answer that never comes.
int CPlayBackMdl::HandleSkipFile(const ProcessMessage& m) {
  const int window = m.word(kSkipWindow);
  const std::optional<PlaybackWindow> playing = m_env->filePlaybackWindow(window);
  PlaybackFileRequest request;
  if (!playing || !m_env->fileRequest(playing->requestKey, request)) return -1;
  if (request.callback) request.callback(window, kSkippedPosition, 0, 0, request.user);
  m_env->advanceFileRequest(playing->requestKey);
  if (playing->remote) {
    // The device's stream into the window ends too: nothing else would stop it.
    const std::string key = sessionKey(playing->deviceId, playing->channel, CPlaybackSession::kFilePlayback);
    CPlaybackSession* session = findSession(key);
    if (session && session->requestKey() == playing->requestKey) {
      session->stop();
      eraseSession(key);
    }
  }
  if (media::CDecodeChannel* channel = m_env->decodeChannel(window)) {
    channel->CloseSound(0);
    channel->Stop(0, 0);
    channel->CloseFile(0);
  }
  m_env->resetWindow(window);
  answer(m);
  return 0;
}

// ---- Notifications ---------------------------------------------------------

int CPlayBackMdl::onNotify(const ProcessMessage& m) {
  if (m.code() != BusCode::PlaybackRegion && m.code() != BusCode::PlaybackSoundOn &&
      m.code() != BusCode::PlaybackSoundOff)
    return 0;
  CPlaybackSession* session =
      findSession(sessionKey(m.word(kNoticeDevice), m.word(kNoticeChannel), m.word(kNoticeMode)));
  if (!session) return 0;
  switch (m.code()) {
    case BusCode::PlaybackRegion: {
      int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      readInts(m.body.payload(), x1, y1);
      readInts(m.body.text2(), x2, y2);
      session->setDisplayRegion(m_env->surface(m.word(kRegionSurface)), x1, y1, x2, y2, m.word(kRegionA),
                                m.word(kRegionB), m.word(kRegionEnable));
      break;
    }
    case BusCode::PlaybackSoundOn: session->soundOn(); break;
    case BusCode::PlaybackSoundOff: session->soundOff(); break;
    default: break;
  }
  return 0;
}

void CPlayBackMdl::OnRuntimeNotify(int kind, CPlaybackSession* session, int value) {
  if (!session) return;
  ProcessMessage m;
  m.code() = BusCode::PlaybackProgress;
  m.word(kReportKind) = kind;
  m.word(kReportMode) = session->mode();
  m.word(kReportKey) = session->requestKey();
  if (kind == kPosition) {
    m.word(kReportValue) = value;
  } else if (kind == kProgress) {
    if (value == CPlaybackSession::kFinished)
      session->setTransferState(CPlaybackSession::kTransferFinished);
    else if (value >= 0 && value < CPlaybackSession::kFinished)
      session->setTransferState(CPlaybackSession::kTransferRunning);
    m.word(kReportChannel) = session->channel();
    m.word(kReportValue) = value;
    m.word(kReportDevice) = session->deviceId();
    m.body.setText1(session->fileName().c_str());
    m.body.setText2(session->path().c_str());
  }
  postToApplication(m);
}

void CPlayBackMdl::postToApplication(ProcessMessage& message) {
  message.kind() = MessageKind::Notification;
  message.source = ModuleId::Playback;
  message.destination = ModuleId::Application;
  postMessage(message);
}

void CPlayBackMdl::raiseTransferState(AppEvent event, int deviceId, int channel, int state,
                                      const std::string& name) {
  // The text lives until the program's callback has returned.
  m_env->postAppEvent(event, deviceId, channel, state, reinterpret_cast<intptr_t>(name.c_str()), 0, 0);
}

// ---- Record search ---------------------------------------------------------

int CPlayBackMdl::HandleQueryRecord(const ProcessMessage& m) {
  const int device = m.word(kSearchDevice);
  if (device == kNoSearchDevice) return kReplyNoSearch;
  // Result pages are not kept between searches (nothing reads them), so a
  // new owner (word 7) has nothing to drop.
  RecordQuery query;
  std::memset(&query, 0, sizeof query);
  query.pictureFlag = m.word(kSearchPicture) != 0 ? 1 : 0;
  query.deviceId = device;
  query.channel = m.word(kSearchChannel);
  query.begin = m.word(kSearchBegin);
  query.end = m.word(kSearchEnd);
  query.nRecordType = m.word(kSearchType);
  query.pageCapacity = kSearchPageFiles;
  // The caller's pass-on word goes into the query's last word.
  const int32_t passOn = m.word(kSearchPassOn);
  std::memcpy(reinterpret_cast<char*>(&query) + sizeof query - sizeof passOn, &passOn, sizeof passOn);
  const std::optional<PlaybackDevice> record = m_env->device(device);
  if (!record || record->loginHandle <= 0) return -1;
  query.loginHandle = record->loginHandle;
  query.deviceId = record->id;
  ISocketInterFace* connection = m_env->connection(record->vendor);
  if (!connection) return -1;
  auto* cookie = new SearchCookie{m_searchSlot};
  if (connection->FindRecordFile(query, &CPlayBackMdl::recordSearchCallback, cookie) != 0) {
    qCWarning(lcPlayBackMdl) << "CPlayBackMdl::HandleQueryRecord: the search of" << device << "did not start";
    return -1;
  }
  return 0;  // the answers come as notifications; no reply
}

void CPlayBackMdl::recordSearchCallback(int32_t deviceId, const RecordFileItem* items, int32_t count,
                                        void* user) {
  auto* cookie = static_cast<SearchCookie*>(user);
  if (!cookie) return;
  cookie->slot->invoke(deviceId, items, count);
  // Pages come with a positive count; anything else is the search's last call.
  if (count < 1) delete cookie;
}

void CPlayBackMdl::onRecordFound(int32_t deviceId, const RecordFileItem* items, int32_t count) {
  const bool known = deviceId > 0 && m_env->device(deviceId).has_value();
  if (count < 1) {
    if (known)
      postSearchResult(count == 0 ? kSearchNoFiles : count, deviceId, items ? items[0].channel : 0, nullptr);
    return;
  }
  if (!known || !items) return;
  for (int32_t i = 0; i < count; ++i) {
    const RecordFileItem& item = items[i];
    Kelm_RecordInfo record;
    std::memset(&record, 0, sizeof record);
    record.DeviceID = deviceId;
    record.Channel = item.channel;
    record.Origin = kOriginDevice;
    record.RecordType = item.recordType;
    record.FileSize = item.size;
    std::memcpy(record.FileName, item.fileName, std::min(sizeof record.FileName, sizeof item.fileName));
    record.FileName[sizeof record.FileName - 1] = '\0';
    record.StartTime = localSeconds(item.begin);
    record.EndTime = localSeconds(item.end);
    postSearchResult(kSearchOneRecord, deviceId, item.channel, &record);
    if (!pace(kRecordPacingMs)) return;
  }
  pace(kPagePacingMs);
}

void CPlayBackMdl::postSearchResult(int status, int32_t deviceId, int channel,
                                    const Kelm_RecordInfo* record) {
  ProcessMessage m;
  m.code() = BusCode::RecordSearchResult;
  m.word(kStatus) = status;
  m.word(kResultDevice) = deviceId;
  m.word(kResultChannel) = channel;
  if (record) std::memcpy(m.body.payload(), record, sizeof *record);
  postToApplication(m);
}

bool CPlayBackMdl::pace(int ms) {
  std::unique_lock lock(m_closingMutex);
  return !m_closingWake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_closing.load(); });
}

// ---- Session map -----------------------------------------------------------

CPlaybackSession* CPlayBackMdl::findSession(const std::string& key) const {
  std::lock_guard lock(m_sessionMutex);
  auto it = m_sessions.find(key);
  return it == m_sessions.end() ? nullptr : it->second.get();
}

CPlaybackSession* CPlayBackMdl::findOrCreateSession(const std::string& key) {
  std::lock_guard lock(m_sessionMutex);
  std::unique_ptr<CPlaybackSession>& slot = m_sessions[key];
  if (!slot) slot = std::make_unique<CPlaybackSession>(this, *m_env);
  return slot.get();
}

void CPlayBackMdl::eraseSession(const std::string& key) {
  std::unique_ptr<CPlaybackSession> gone;
  {
    std::lock_guard lock(m_sessionMutex);
    auto it = m_sessions.find(key);
    if (it == m_sessions.end()) return;
    gone = std::move(it->second);
    m_sessions.erase(it);
  }
  // Destroyed outside the lock: it waits for its heartbeat and device callbacks.
}

bool CPlayBackMdl::hasSession(int deviceId, int channel, int mode) const {
  return findSession(sessionKey(deviceId, channel, mode)) != nullptr;
}

int32_t CPlayBackMdl::sessionHandle(int deviceId, int channel, int mode) const {
  std::lock_guard lock(m_sessionMutex);
  auto it = m_sessions.find(sessionKey(deviceId, channel, mode));
  return it == m_sessions.end() ? 0 : it->second->deviceHandle();
}

size_t CPlayBackMdl::sessionCount() const {
  std::lock_guard lock(m_sessionMutex);
  return m_sessions.size();
}
