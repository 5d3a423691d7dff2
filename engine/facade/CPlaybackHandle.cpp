#include "facade/CPlaybackHandle.h"

#include <QFileInfo>
#include <cmath>

#include "core/CAppThread.h"
#include "core/CClientCore.h"
#include "core/EngineVocabulary.h"
#include "core/util/TextRoutines.h"
#include "facade/FacadeLog.h"
#include "facade/PlaybackMessages.h"
#include "facade/SnapshotNames.h"
#include "store/CDataCenter.h"
#include "store/playback/CPlaybackSessionRegistry.h"

namespace msg = PlaybackMessages;

namespace {
// The a8 word of (3, 15) and (3, 16): which kind of playback it is.
constexpr int kRemote = 1;
constexpr int kLocal = 0;
// The a5 word of (3, 15): started or stopped.
constexpr int kStarted = 0;
constexpr int kStopped = 1;
// The progress callback's position at the end of a file or for a window
// that does not play.
constexpr int kNoPosition = -1;
constexpr int kPerMille = 1000;
// Local record files name their start time in their first characters.
constexpr int kNameTimeLength = 14;
constexpr const char* kNameTimeFormat = "yyyyMMddhhmmss";

int post(ClientEvent event) { return CAppThread::postMessage(event); }

CPlaybackSessionRegistry& registry() { return *CPlaybackSessionRegistry::Instance(); }

bool isPlayback(const PlayWindowInfo& w) {
  return w.playState() == PlayWindowInfo::kRemotePlayback || w.playState() == PlayWindowInfo::kLocalPlayback;
}
bool isRemote(const PlayWindowInfo& w) { return w.playState() == PlayWindowInfo::kRemotePlayback; }
bool isLocal(const PlayWindowInfo& w) { return w.playState() == PlayWindowInfo::kLocalPlayback; }

int lowWord(int64_t t) { return int(uint32_t(uint64_t(t) & 0xffffffffu)); }
int highWord(int64_t t) { return int(uint32_t(uint64_t(t) >> 32)); }

// Per mille of [start, end] that t has reached, 0..1000. A file without a
// span (end not after start) counts as played once t reaches its start.
int perMille(int64_t t, int64_t start, int64_t end) {
  if (end <= start) return t >= start ? kPerMille : 0;
  const double share = double(t - start) / double(end - start);
  return int(std::clamp(share, 0.0, 1.0) * kPerMille);
}

// The fraction of [start, end] at t, or a negative value when t is not
// strictly inside.
double fractionInside(int64_t t, int64_t start, int64_t end) {
  if (end <= start || t <= start || t >= end) return -1.0;
  return double(t - start) / double(end - start);
}

// The start time in a local record file's name: the first characters of the
// name after the last separator, as local time; 0 when they are no time.
int64_t timeInFileName(const char* path) {
  const QString name = QFileInfo(QString::fromLocal8Bit(path).replace(QLatin1Char('\\'), QLatin1Char('/')))
                           .fileName()
                           .left(kNameTimeLength);
  const QDateTime t = QDateTime::fromString(name, QLatin1String(kNameTimeFormat));
  return t.isValid() ? t.toSecsSinceEpoch() : 0;
}

QByteArray local8(const QString& s) { return s.toLocal8Bit(); }
}  // namespace

CPlaybackHandle::CPlaybackHandle(Services services) : m_services(std::move(services)) {
  if (m_services.startWorker) m_worker = std::thread([this] { workerLoop(); });
}

CPlaybackHandle::~CPlaybackHandle() {
  {
    std::lock_guard lock(m_workerMutex);
    m_stopWorker = true;
  }
  m_workerWake.notify_all();
  if (m_worker.joinable()) m_worker.join();
  if (m_services.media) m_services.media->cancelConversion();
  // The core has gone before the facades: only the channels are left to stop.
  std::lock_guard lock(m_controlMutex);
  if (m_services.media)
    for (int window : m_localWindows) m_services.media->stopFile(window);
  m_localWindows.clear();
}

PlayWindowInfo* CPlaybackHandle::record(int window) const {
  CClientCore* core = CClientCore::current();
  return core ? core->playbackWindow(window) : nullptr;
}

// ---- Playback -----------------------------------------------------------------------

bool CPlaybackHandle::playRemoteFile(const PlaybackFileRequest& request) {
  std::lock_guard lock(m_controlMutex);
  stopLocked(request.windowId);
  PlayWindowInfo* w = record(request.windowId);
  if (!w || !request.currentFile()) return false;
  PlaybackFileRequest stored = request;
  stored.key = request.windowId;
  stored.surface = w->hwnd();
  registry().addFileSession(stored);
  // The record first: the module's reports may come back before post() returns.
  w->setDeviceId(request.deviceId);
  w->setChannel(request.channel);
  w->setPlaybackHandle(stored.key);
  w->setTimeMode(false);
  w->setSpeed(kNormalSpeed);
  w->setPlayState(PlayWindowInfo::kRemotePlayback);
  w->setOpenFlag(kPlaying);
  addProgress(request.windowId, request.windowId);
  openRemoteFile(stored.key);
  CClientCore::postAppEvent(AppEvents::PlaybackStartedOrStopped, request.deviceId, request.channel, kStarted,
                            0, request.windowId, kRemote);
  return true;
}

bool CPlaybackHandle::playLocalFile(const PlaybackFileRequest& request, bool stopFirst) {
  std::lock_guard lock(m_controlMutex);
  return playLocalLocked(request, stopFirst);
}

bool CPlaybackHandle::playLocalLocked(const PlaybackFileRequest& request, bool stopFirst) {
  const LocalRecordFileEntry* file = request.currentFile();
  PlayWindowInfo* w = record(request.windowId);
  if (!file || !w || !m_services.media) return false;
  stopLocked(request.windowId);
  PlaybackFileRequest stored = request;
  stored.key = request.windowId;
  if (stopFirst) registry().addFileSession(stored);

  IPlaybackMedia& media = *m_services.media;
  const int window = request.windowId;
  if (!media.openFile(window, request.provider, file->FilePath)) return false;
  seekToStart(stored, *file);
  if (!media.play(window, w->hwnd())) {
    media.stopFile(window);
    return false;
  }
  media.watchFileEnd(window, [this](int endedWindow) { queueFileEnd(endedWindow); });
  w->setDeviceId(request.deviceId);
  w->setChannel(request.channel);
  w->setSound(false);
  w->setTimeMode(false);
  w->setPlaybackHandle(stored.key);
  w->setPlayState(PlayWindowInfo::kLocalPlayback);
  w->setOpenFlag(kPlaying);
  m_localWindows.insert(window);
  addProgress(window, window);
  CClientCore::postAppEvent(AppEvents::PlaybackStartedOrStopped, request.deviceId, request.channel, kStarted,
                            0, window, kLocal);
  return true;
}

void CPlaybackHandle::seekToStart(const PlaybackFileRequest& request, const LocalRecordFileEntry& file) {
  const int64_t wanted = request.startTime;
  if (wanted <= 0) return;
  double fraction = -1.0;
  if (request.currentIndex == 0) fraction = fractionInside(wanted, file.StartTime, file.EndTime);
  if (fraction < 0 && file.RecordType == kTimedNameType && m_services.findRecordSpan) {
    // A file named after its start: the index knows its real span.
    const int64_t named = timeInFileName(file.FilePath);
    int64_t start = 0;
    int64_t end = 0;
    if (named > 0 && m_services.findRecordSpan(request.deviceId, request.channel, named, &start, &end) &&
        start < wanted)
      fraction = fractionInside(wanted, start, end);
  }
  if (fraction >= 0) m_services.media->setPosition(request.windowId, float(fraction));
}

void CPlaybackHandle::stopPlayback(int window) {
  std::lock_guard lock(m_controlMutex);
  stopLocked(window);
}

void CPlaybackHandle::stopLocked(int window) {
  PlayWindowInfo* w = record(window);
  if (!w) return;
  const int device = w->deviceId();
  const int channel = w->channel();
  if (isRemote(*w)) {
    removeProgress(window);
    if (w->timeMode())
      stopTimeSession(*w);
    else
      stopFileSession(*w, true);
    CClientCore::postAppEvent(AppEvents::PlaybackStartedOrStopped, device, channel, kStopped, 0, window,
                              kRemote);
  } else if (isLocal(*w)) {
    if (m_services.media) m_services.media->stopFile(window);
    removeProgress(window);
    m_localWindows.erase(window);
    w->reset();
    CClientCore::postAppEvent(AppEvents::PlaybackStartedOrStopped, device, channel, kStopped, 0, window,
                              kLocal);
  }
}

void CPlaybackHandle::stopFileSession(PlayWindowInfo& w, bool endPlayback) {
  const int32_t key = w.playbackHandle();
  auto session = registry().fileSession(key);
  if (!session || session->windowId != w.windowId()) {
    // Nothing of this window's is stored: only the window goes idle.
    if (endPlayback) w.reset();
    return;
  }
  msg::StopFilePlayback stop;
  stop.key = key;
  stop.device = session->deviceId;
  stop.channel = session->channel;
  stop.window = w.windowId();
  stop.endPlayback = endPlayback;
  post(msg::stopFilePlayback(stop));
  if (endPlayback) {
    w.reset();
    return;
  }
  // On with the next file: the module has the stop before the new open.
  registry().updateFileSession(key, [](PlaybackFileRequest& r) { ++r.currentIndex; });
  w.setSpeed(kNormalSpeed);
  openRemoteFile(key);
}

void CPlaybackHandle::openRemoteFile(int32_t key) {
  ClientEvent open = msg::openSession(key, msg::kFilePlayback);
  CAppThread::postMessage(open);
  // Its answer waits for the control lock, which the caller holds: the id is in place first.
  m_lastOpen[key] = open.seqId();
}

void CPlaybackHandle::stopTimeSession(PlayWindowInfo& w) {
  post(msg::stopTimePlayback(w.playbackHandle(), w.windowId()));
  w.reset();
  m_timeSessions.fetch_sub(1);
}

void CPlaybackHandle::stopAllPlayback() {
  std::lock_guard lock(m_controlMutex);
  for (int window = kFirstPlaybackWindow; window <= kLastPlaybackWindow; ++window) stopLocked(window);
}

void CPlaybackHandle::onFileEnd(int window) {
  {
    std::lock_guard lock(m_controlMutex);
    fileEndLocked(window);
  }
  m_outbox.deliver();
}

void CPlaybackHandle::fileEndLocked(int window) {
  PlayWindowInfo* w = record(window);
  if (!w || !isLocal(*w) || w->openFlag() == kIdle) return;
  const int32_t key = w->playbackHandle();
  auto session = registry().fileSession(key);
  if (!session) return;
  m_outbox.post({session->callback, window, kNoPosition, 0, 0, session->user});
  const int ended = session->currentIndex;
  registry().updateFileSession(key, [](PlaybackFileRequest& r) { ++r.currentIndex; });
  if (size_t(ended) + 1 >= session->files.size()) {
    stopLocked(window);
    return;
  }
  const int speed = w->speed();
  stopLocked(window);
  auto next = registry().fileSession(key);
  if (!next || !playLocalLocked(*next, false)) return;
  // The next file plays at the speed the last one had.
  for (int s = kNormalSpeed; s < speed && s < kFastestSpeed; s *= 2) changeSpeed(window, true);
  for (int s = kNormalSpeed; s > speed && s > kSlowestSpeed; s /= 2) changeSpeed(window, false);
}

// ---- Control ------------------------------------------------------------------------

bool CPlaybackHandle::pause(int window) {
  std::lock_guard lock(m_controlMutex);
  PlayWindowInfo* w = record(window);
  if (!w || !isPlayback(*w)) return true;
  channelToNormalSpeed(window, w->speed());
  w->setSpeed(kNormalSpeed);
  const int state = w->openFlag();
  if (isRemote(*w)) {
    const int mode = w->timeMode() ? msg::kTimePlayback : msg::kFilePlayback;
    bool pauseIt = true;
    bool leavingStep = false;
    if (state == kPaused) {
      pauseIt = false;
      w->setOpenFlag(kPlaying);
    } else if (state == kPlaying) {
      w->setOpenFlag(kPaused);
    } else if (state == kStepping) {
      pauseIt = false;
      leavingStep = true;
      w->setOpenFlag(kPlaying);
    }
    post(msg::pause(w->playbackHandle(), mode, pauseIt, leavingStep, window));
    return true;
  }
  IPlaybackMedia* media = m_services.media.get();
  if (media && media->hasChannel(window)) {
    if (state == kStepping) {
      media->play(window, w->hwnd());
      w->setOpenFlag(kPlaying);
    } else if (state == kPlaying) {
      media->pause(window, true);
      w->setOpenFlag(kPaused);
    } else {
      media->pause(window, false);
      w->setOpenFlag(kPlaying);
    }
  }
  CClientCore::postAppEvent(AppEvents::PlaybackPaused, w->deviceId(), w->channel(),
                            w->openFlag() == kPaused ? 1 : 0, 0, 0, 0);
  return true;
}

void CPlaybackHandle::channelToNormalSpeed(int window, int speed) {
  IPlaybackMedia* media = m_services.media.get();
  if (!media || !media->hasChannel(window)) return;
  for (int s = speed; s > kNormalSpeed; s /= 2) media->slower(window);
  for (int s = speed; s < kNormalSpeed; s *= 2) media->faster(window);
}

int CPlaybackHandle::faster(int window) {
  std::lock_guard lock(m_controlMutex);
  return changeSpeed(window, true);
}

int CPlaybackHandle::slower(int window) {
  std::lock_guard lock(m_controlMutex);
  return changeSpeed(window, false);
}

int CPlaybackHandle::changeSpeed(int window, bool up) {
  constexpr int kUnchanged = 0;
  constexpr int kChanged = 1;
  PlayWindowInfo* w = record(window);
  if (!w || !isPlayback(*w) || w->openFlag() == kPaused) return kUnchanged;
  const int speed = w->speed();
  if ((up && speed >= kFastestSpeed) || (!up && speed <= kSlowestSpeed)) return kUnchanged;
  IPlaybackMedia* media = m_services.media.get();
  if (!media || !media->hasChannel(window)) return kUnchanged;
  const int next = up ? speed * 2 : speed / 2;
  w->setSpeed(next);
  const bool remote = isRemote(*w);
  if (remote) post(msg::speed(up, w->playbackHandle(), next, w->sessionId(), window));
  if (up)
    media->faster(window);
  else
    media->slower(window);
  CClientCore::postAppEvent(AppEvents::PlaybackSpeedChanged, w->deviceId(), w->channel(), next, 0, 0,
                            remote ? kRemote : kLocal);
  return kChanged;
}

bool CPlaybackHandle::seek(int window, int position) {
  std::lock_guard lock(m_controlMutex);
  PlayWindowInfo* w = record(window);
  if (!w || !isPlayback(*w)) return true;
  if (isRemote(*w)) {
    const int mode = w->timeMode() ? msg::kTimePlayback : msg::kFilePlayback;
    post(msg::seek(w->playbackHandle(), mode, position, window));
  } else if (m_services.media) {
    m_services.media->setPosition(window, float(std::clamp(position, 0, kPerMille)) / kPerMille);
  }
  return true;
}

bool CPlaybackHandle::nextFrame(int window) { return frameStep(window, true); }

bool CPlaybackHandle::prevFrame(int window) { return frameStep(window, false); }

bool CPlaybackHandle::frameStep(int window, bool forward) {
  std::lock_guard lock(m_controlMutex);
  PlayWindowInfo* w = record(window);
  if (!w || !isPlayback(*w)) return true;
  if (isRemote(*w)) {
    w->setOpenFlag(kStepping);
    post(msg::step(forward, w->playbackHandle(), window));
  } else if (m_services.media && m_services.media->step(window, forward)) {
    w->setOpenFlag(kPaused);
  }
  return true;
}

int CPlaybackHandle::status(int window, int* state) {
  const PlayWindowInfo* w = record(window);
  if (!w) return kIdle;
  if (state) *state = w->playState();
  return w->openFlag();
}

// ---- Downloads ----------------------------------------------------------------------

int32_t CPlaybackHandle::downloadByFile(PlaybackFileRequest request, const char* folder) {
  request.key = registry().newHandle();
  request.windowId = -1;
  request.surface = nullptr;
  registry().addFileSession(request);
  post(msg::openSession(request.key, msg::kFileDownload, folder));
  return request.key;
}

int32_t CPlaybackHandle::downloadByTime(TimeRangeRequest request, const char* folder, const char* name) {
  request.handle = registry().newHandle();
  registry().addTimeDownload(request);
  post(msg::openSession(request.handle, msg::kTimeDownload, folder, name));
  return request.handle;
}

bool CPlaybackHandle::stopFileDownload(int32_t handle) {
  post(msg::stopDownload(handle, msg::kFileDownload));
  return true;
}

bool CPlaybackHandle::stopTimeDownload(int32_t handle) {
  post(msg::stopDownload(handle, msg::kTimeDownload));
  return true;
}

// ---- Pictures and sound -------------------------------------------------------------

QString CPlaybackHandle::defaultSnapshotPath() const {
  const QDateTime now = m_services.clock ? m_services.clock() : QDateTime::currentDateTime();
  QString folder;
  if (CDataCenter* dc = CDataCenter::current())
    folder = dc->folders().writableFolder(FolderSettings::Folder::Capture);
  return SnapshotNames::next(folder, now);
}

bool CPlaybackHandle::captureByWnd(int window, const char* path) {
  const PlayWindowInfo* w = record(window);
  if (!w) return false;
  const bool callerPath = path && *path;
  const QByteArray target = callerPath ? QByteArray(path) : local8(defaultSnapshotPath());
  if (isRemote(*w)) {
    Kelm_DeviceInfo device;
    CDataCenter* dc = CDataCenter::current();
    if (dc && dc->deviceInfo(w->deviceId(), &device) && device.Vendor == kRemoteSnapshotVendor)
      post(msg::remoteSnapshot(w->playbackHandle(), w->speed(), w->sessionId(), callerPath,
                               target.constData()));
  }
  const bool taken = m_services.media && m_services.media->snapshot(window, target.constData());
  CClientCore::postAppEvent(AppEvents::SnapshotResult, w->deviceId(), w->channel(), window,
                            taken ? reinterpret_cast<intptr_t>(target.constData()) : 0, 0, 0);
  return taken;
}

bool CPlaybackHandle::openSound(int window) {
  PlayWindowInfo* w = record(window);
  if (!w || w->openFlag() != kPlaying) return false;
  if (isLocal(*w)) return m_services.media && m_services.media->sound(window, true);
  post(msg::sound(true, w->deviceId(), w->channel(), w->playState()));
  return true;
}

bool CPlaybackHandle::closeSound(int window) {
  PlayWindowInfo* w = record(window);
  if (!w || w->openFlag() != kPlaying) return false;
  if (isLocal(*w)) return m_services.media && m_services.media->sound(window, false);
  post(msg::sound(false, w->deviceId(), w->channel(), w->playState()));
  return true;
}

bool CPlaybackHandle::getVideoSize(int window, int* width, int* height) {
  const PlayWindowInfo* w = record(window);
  // Open flag 3 is a state of its own: no picture to measure.
  constexpr int kOtherState = 3;
  if (!w || w->openFlag() == kIdle || w->openFlag() == kOtherState) return false;
  if (!m_services.media || !width || !height) return false;
  return m_services.media->pictureSize(window, width, height);
}

bool CPlaybackHandle::displayRegion(int window, const int values[6], bool enable) {
  PlayWindowInfo* w = record(window);
  if (!w || !values || !m_services.media || !m_services.media->hasChannel(window)) return false;
  if (isRemote(*w)) {
    msg::Region r;
    r.device = w->deviceId();
    r.channel = w->channel();
    r.surface = m_surfaces.handleFor(w->hwnd());
    std::copy(values, values + 6, r.values);
    r.enable = enable;
    r.mode = w->timeMode() ? msg::kTimePlayback : msg::kFilePlayback;
    post(msg::displayRegion(r));
  } else {
    m_services.media->displayRegion(window, w->hwnd(), values, enable);
  }
  return true;
}

void CPlaybackHandle::convertToAvi(const char* source, const char* target, int keepPath) {
  if (!m_services.media || !source || !target) return;
  {
    std::lock_guard lock(m_conversionMutex);
    m_conversionPath = keepPath ? QByteArray(source) : QByteArray();
  }
  const bool started = m_services.media->convertToAvi(source, target, [this](int64_t done, int64_t total) {
    if (done != total) return;
    // (-1, -1): failed or cancelled, and the converter has removed what it
    // wrote; the source is all that is left of the recording, so the report
    // names none for removal.
    if (done < 0) return reportConversion(false, QByteArray());
    QByteArray path;
    {
      std::lock_guard lock(m_conversionMutex);
      path = m_conversionPath;
    }
    reportConversion(true, path);
  });
  if (!started) {
    qCWarning(lcFacade) << "CPlaybackHandle::convertToAvi the conversion did not start";
    reportConversion(false, QByteArray());
  }
}

void CPlaybackHandle::reportConversion(bool converted, const QByteArray& source) {
  CClientCore::postAppEvent(AppEvents::AviConverted, converted ? 0 : kConversionFailed, 0, 0,
                            reinterpret_cast<intptr_t>(source.constData()), 0, 0);
}

// ---- Delivery thread ----------------------------------------------------------------

void CPlaybackHandle::onReply(const ClientEvent& request, const ClientEvent& reply) {
  if (request.code() == BusCode::OpenSession) {
    onOpenReply(request, reply.result());
    return;
  }
  // A finished or stopped download's request is no longer needed once the
  // module has had its stop (playbacks keep theirs: the window's next
  // playback replaces it).
  if (request.code() != BusCode::StopSession) return;
  const int32_t key = msg::requestKey(request);
  switch (msg::requestMode(request)) {
    case msg::kFileDownload: registry().removeFileSession(key); break;
    case msg::kTimeDownload: registry().removeTimeDownload(key); break;
    default: break;
  }
}

void CPlaybackHandle::onOpenReply(const ClientEvent& request, int result) {
  constexpr int kOpened = 0;
  // The module has reported a busy channel itself (state -1).
  constexpr int kBusy = 2;
  // The state of (3, 12) and (3, 13) for a download that has ended without its file.
  constexpr int kEnded = -2;
  const int32_t key = msg::requestKey(request);
  if (result == kOpened) {
    if (msg::requestMode(request) == msg::kFilePlayback) {
      std::lock_guard lock(m_controlMutex);
      const auto last = m_lastOpen.find(key);
      if (last != m_lastOpen.end() && last->second == request.seqId()) m_lastOpen.erase(last);
    }
    return;
  }
  switch (msg::requestMode(request)) {
    case msg::kFileDownload: {
      auto session = registry().fileSession(key);
      if (!session) return;
      const LocalRecordFileEntry* file = session->currentFile();
      if (result != kBusy && file) {
        const QByteArray name = fieldBytes(file->FilePath, sizeof file->FilePath);
        CClientCore::postAppEvent(AppEvents::FileDownloadState, session->deviceId, session->channel, kEnded,
                                  reinterpret_cast<intptr_t>(name.constData()), 0, 0);
      }
      registry().removeFileSession(key);
      return;
    }
    case msg::kFilePlayback: {
      // A file playback's key is its window.
      std::lock_guard lock(m_controlMutex);
      const auto last = m_lastOpen.find(key);
      // An answer to an older open concerns a playback the window no longer has.
      if (last == m_lastOpen.end() || last->second != request.seqId()) return;
      m_lastOpen.erase(last);
      PlayWindowInfo* w = record(key);
      if (!w || !isRemote(*w) || w->timeMode() || w->playbackHandle() != key) return;
      // The channel plays in another window, or the device refused: the
      // window ends here. The module is not asked to stop anything: the
      // channel's session, if there is one, is another window's.
      removeProgress(key);
      const int device = w->deviceId();
      const int channel = w->channel();
      w->reset();
      CClientCore::postAppEvent(AppEvents::PlaybackStartedOrStopped, device, channel, kStopped, 0, key,
                                kRemote);
      return;
    }
    case msg::kTimeDownload: {
      auto session = registry().timeDownload(key);
      if (!session) return;
      if (result != kBusy) {
        const QByteArray name = fieldBytes(request.text2(), ClientEvent::kTextSize);
        CClientCore::postAppEvent(AppEvents::TimeDownloadState, session->deviceId, session->channel, kEnded,
                                  reinterpret_cast<intptr_t>(name.constData()), 0, 0);
      }
      registry().removeTimeDownload(key);
      return;
    }
    default: return;
  }
}

void CPlaybackHandle::onNotify(const ClientEvent& event) {
  if (event.code() != BusCode::PlaybackProgress) return;
  const msg::Progress p = msg::readProgress(event);
  if (p.kind == msg::Progress::kPosition || p.kind == msg::Progress::kDownloadProgress)
    onProgress(event);
  else if (p.kind == msg::Progress::kSessionError)
    onSessionError(event);
  m_outbox.deliver();
}

void CPlaybackHandle::onProgress(const ClientEvent& event) {
  const msg::Progress p = msg::readProgress(event);
  const bool finished = p.value == msg::Progress::kFinished;
  switch (p.mode) {
    case msg::kTimePlayback: {
      auto session = registry().timeDownload(p.key);
      if (!session || !finished) return;
      std::lock_guard lock(m_controlMutex);
      PlayWindowInfo* w = record(session->windowId);
      if (w && isRemote(*w) && w->timeMode() && w->playbackHandle() == p.key) stopLocked(session->windowId);
      return;
    }
    case msg::kTimeDownload:
      if (!registry().timeDownload(p.key)) return;
      CClientCore::postAppEvent(AppEvents::TimeDownloadProgress, p.device, p.channel, p.key,
                                reinterpret_cast<intptr_t>(p.fileName.c_str()),
                                reinterpret_cast<intptr_t>(p.path.c_str()), p.value);
      if (finished) stopTimeDownload(p.key);
      return;
    case msg::kFileDownload:
      if (!registry().fileSession(p.key)) return;
      // The last position goes out before the stop: the stop's end report
      // (posted by the module's thread) must not overtake it, or the program
      // takes a complete download for a failed one.
      CClientCore::postAppEvent(AppEvents::FileDownloadProgress, p.device, p.channel, p.key,
                                reinterpret_cast<intptr_t>(p.fileName.c_str()),
                                reinterpret_cast<intptr_t>(p.path.c_str()), p.value);
      if (finished) {
        qCDebug(lcFacade) << "CPlaybackHandle::Instance()->StopNetSeriesDownLoad";
        stopFileDownload(p.key);
      }
      return;
    case msg::kFilePlayback: {
      auto session = registry().fileSession(p.key);
      if (!session || !finished) return;
      std::lock_guard lock(m_controlMutex);
      PlayWindowInfo* w = record(session->windowId);
      if (!w || !isRemote(*w) || w->timeMode() || w->playbackHandle() != p.key) return;
      // The end of a file reaches the progress callback as for a local file.
      m_outbox.post({session->callback, session->windowId, kNoPosition, 0, 0, session->user});
      const bool last = size_t(session->currentIndex) + 1 >= session->files.size();
      if (last) {
        stopLocked(session->windowId);
      } else {
        stopFileSession(*w, false);
      }
      return;
    }
    default: return;
  }
}

void CPlaybackHandle::onSessionError(const ClientEvent& event) {
  const msg::Progress p = msg::readProgress(event);
  switch (p.mode) {
    case msg::kFilePlayback: {
      auto session = registry().fileSession(p.key);
      if (!session) return;
      std::lock_guard lock(m_controlMutex);
      PlayWindowInfo* w = record(session->windowId);
      if (w && isRemote(*w) && !w->timeMode() && w->playbackHandle() == p.key) stopLocked(session->windowId);
      return;
    }
    case msg::kFileDownload:
      if (registry().fileSession(p.key)) stopFileDownload(p.key);
      return;
    case msg::kTimePlayback: {
      auto session = registry().timeDownload(p.key);
      if (!session) return;
      std::lock_guard lock(m_controlMutex);
      PlayWindowInfo* w = record(session->windowId);
      if (w && isRemote(*w) && w->timeMode() && w->playbackHandle() == p.key) stopLocked(session->windowId);
      return;
    }
    // A stalled time download is stopped like a file download: waiting for
    // it would only keep the device's transfer open.
    case msg::kTimeDownload:
      if (registry().timeDownload(p.key)) stopTimeDownload(p.key);
      return;
    default: return;
  }
}

// ---- Worker -------------------------------------------------------------------------

void CPlaybackHandle::addProgress(int channel, int window) {
  std::lock_guard lock(m_progressMutex);
  m_progress[channel] = window;
}

void CPlaybackHandle::removeProgress(int channel) {
  std::lock_guard lock(m_progressMutex);
  m_progress.erase(channel);
}

void CPlaybackHandle::queueFileEnd(int window) {
  {
    std::lock_guard lock(m_workerMutex);
    m_fileEnds.push_back(window);
  }
  m_workerWake.notify_all();
}

void CPlaybackHandle::reportProgress() {
  {
    auto core = CClientCore::lease();
    if (core && m_services.media) {
      // One round at a time with the starts, stops and ends of playbacks: a
      // playback that has just ended (its -1 given) gets no position after it.
      std::lock_guard control(m_controlMutex);
      progressLocked(*core.get());
    }
  }
  m_outbox.deliver();
}

void CPlaybackHandle::progressLocked(CClientCore& core) {
  std::map<int, int> entries;
  {
    std::lock_guard lock(m_progressMutex);
    entries = m_progress;
  }
  IPlaybackMedia& media = *m_services.media;
  for (const auto& [channel, window] : entries) {
    auto session = registry().fileSession(channel);
    if (!media.hasChannel(channel) || !session || !session->callback) continue;
    const PlayWindowInfo* w = core.playbackWindow(session->windowId);
    if (!w) continue;
    if (w->openFlag() == kIdle) {
      m_outbox.post({session->callback, channel, kNoPosition, 0, 0, session->user});
      continue;
    }
    const int64_t t = media.currentTime(channel);
    if (isLocal(*w)) {
      const float fraction = media.position(channel);
      const int position = std::isfinite(fraction) ? int(std::clamp(fraction, 0.0f, 1.0f) * kPerMille) : 0;
      m_outbox.post({session->callback, channel, position, lowWord(t), highWord(t), session->user});
      const LocalRecordFileEntry* only = session->files.size() == 1 ? &session->files.front() : nullptr;
      if (only && only->RecordType == kTimedNameType && t >= only->EndTime) stopPlayback(window);
      continue;
    }
    // Against the file that plays now: in a playback of several files the
    // first file's span says nothing about the later ones.
    const LocalRecordFileEntry* file = session->currentFile();
    if (!file || t < file->StartTime) continue;
    m_outbox.post({session->callback, channel, perMille(t, file->StartTime, file->EndTime), lowWord(t),
                   highWord(t), session->user});
  }
}

void CPlaybackHandle::workerLoop() {
  std::unique_lock lock(m_workerMutex);
  auto nextReport = std::chrono::steady_clock::now() + kProgressInterval;
  while (!m_stopWorker) {
    m_workerWake.wait_until(lock, nextReport, [this] { return m_stopWorker || !m_fileEnds.empty(); });
    if (m_stopWorker) break;
    while (!m_fileEnds.empty()) {
      const int window = m_fileEnds.front();
      m_fileEnds.pop_front();
      lock.unlock();
      {
        auto core = CClientCore::lease();
        if (core) onFileEnd(window);
      }
      lock.lock();
    }
    if (std::chrono::steady_clock::now() >= nextReport) {
      lock.unlock();
      reportProgress();
      lock.lock();
      nextReport = std::chrono::steady_clock::now() + kProgressInterval;
    }
  }
}
