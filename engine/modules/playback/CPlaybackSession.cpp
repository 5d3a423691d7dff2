#include "modules/playback/CPlaybackSession.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <ctime>

#include "device/ISocketInterFace.h"
#include "kelmbase/LocalTime.h"
#include "kelmconf/PathSanitizer.h"
#include "media/CDecodeChannel.h"
#include "modules/ModulesLog.h"

namespace {

// The stamp of a download name counts whole seconds: a second download begun
// within the same second gets "_1", "_2" ... so it cannot overwrite the first.
std::string freePath(const std::string& folder, const QString& name) {
  const QString base = QString::fromStdString(folder) + QLatin1Char('/');
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  QString candidate = name;
  for (int n = 1; QFileInfo::exists(base + candidate); ++n)
    candidate = name.left(dot) + QStringLiteral("_%1").arg(n) + name.mid(dot);
  return (base + candidate).toStdString();
}
// The decode channel's displayed time: kind 1, six 32-bit fields.
constexpr int kDateTimeKind = 1;
constexpr int kDateTimeFields = 6;
// Displayed times before this year are not real times.
constexpr int kFirstRealYear = 1971;
constexpr int kPerMille = CPlaybackSession::kFinished;

// value × position / 1000 without overflow, truncated.
int64_t partOf(int64_t value, int position) { return value * position / kPerMille; }

int clampPosition(int position) { return std::clamp(position, 0, kPerMille); }
}  // namespace

CPlaybackSession::CPlaybackSession(IPlaybackListener* listener, IPlaybackEnvironment& environment)
    : m_listener(listener), m_env(environment) {
  reset();
}

CPlaybackSession::~CPlaybackSession() {
  stopHeartBeat();
  if (m_deviceHandle.load() != 0) stop();
}

// ---- Opening ---------------------------------------------------------------

int32_t CPlaybackSession::startByFile(bool download, const PlaybackFileRequest& request, bool byTimeInFile,
                                      int position, const std::string& folder) {
  m_download = download;
  m_doneReported = false;
  m_endReported = false;
  m_mode = kFilePlayback;
  const std::optional<PlaybackDevice> device = m_env.device(request.deviceId);
  if (!device) return 0;
  m_byTimeInFile = byTimeInFile;
  m_deviceId = request.deviceId;
  m_channel = request.channel;
  m_requestKey = request.key;
  const LocalRecordFileEntry* file = request.currentFile();
  setTexts(file ? std::string(file->FilePath, strnlen(file->FilePath, sizeof file->FilePath)) : std::string(),
           folder);
  ISocketInterFace* connection = m_env.connection(device->vendor);
  if (!connection) return 0;
  if (!download) return startFilePlayback(*device, *connection, request, position);
  return startFileDownload(*device, *connection, request, folder);
}

int32_t CPlaybackSession::startFilePlayback(const PlaybackDevice& device, ISocketInterFace& connection,
                                            const PlaybackFileRequest& request, int position) {
  if (!request.currentFile()) return 0;
  media::CDecodeChannel* channel = prepareChannel(request.windowId, request.surface, device.vendor);
  if (!channel) return 0;
  const LocalRecordFileEntry entry = *request.currentFile();
  if (const int32_t old = m_deviceHandle.exchange(0)) connection.StopPlayBack(old, 0, 0);
  m_window = request.windowId;
  m_vendor = device.vendor;
  const int32_t handle =
      connection.PlaybackByRecordFile(device.loginHandle, request.channel, &entry, &downloadPosCallback,
                                      &streamDataCallback, this, request.surface);
  if (handle <= 0) {
    endChannel(channel);
    reset();
    return 0;
  }
  // Where to start inside the file: a restart goes to its position, the first
  // file of a request to the asked start time when that lies inside it.
  int64_t offset = -1;
  const int64_t length = int64_t(entry.EndTime) - entry.StartTime;
  if (position > 0)
    offset = partOf(length, clampPosition(position));
  else if (request.currentIndex == 0 && request.startTime > entry.StartTime &&
           request.startTime < entry.EndTime)
    offset = request.startTime - entry.StartTime;
  if (offset >= 0 && !connection.PlayBackSeek(handle, int(offset),
                                              int(partOf(entry.FileSize, clampPosition(position))), 0, 0)) {
    qCWarning(lcPlayBackMdl) << "CPlaybackSession::startByFile: the device refused the start position of"
                             << request.deviceId << request.channel;
    connection.StopPlayBack(handle, 0, 0);
    endChannel(channel);
    reset();
    return 0;
  }
  // The pictures from the file's start that came before the seek are not shown.
  if (offset >= 0) dropQueuedPictures(*channel);
  m_deviceHandle = handle;
  m_env.postAppEvent(AppEvents::PlaybackOpened, request.deviceId, request.channel, request.windowId, 0, 0, 0);
  startHeartBeat();
  return handle;
}

int32_t CPlaybackSession::startFileDownload(const PlaybackDevice& device, ISocketInterFace& connection,
                                            const PlaybackFileRequest& request, const std::string& folder) {
  if (!folder.empty()) QDir().mkpath(QString::fromStdString(folder));
  int32_t handle = m_deviceHandle.load();
  if (handle == 0 && request.currentFile()) {
    m_mode = kFileDownload;
    m_vendor = device.vendor;
    const LocalRecordFileEntry entry = *request.currentFile();
    const QString name = downloadName(device, entry);
    const std::string path =
        entry.IsPicture && entry.TempPicture ? folder + "/" + name.toStdString() : freePath(folder, name);
    setPath(path);
    if (!entry.IsPicture) qCDebug(lcPlayBackMdl) << "pInterFace->DownLoadByRecordFile" << device.loginHandle;
    m_lastProgressTime = m_env.nowSeconds();
    handle = connection.DownLoadByRecordFile(device.loginHandle, request.channel, &entry, path.c_str(),
                                             &downloadPosCallback, this);
    if (entry.IsPicture) qCDebug(lcPlayBackMdl) << "pInterFace->DownLoadByRecordFile Result" << handle;
    if (handle > 0) {
      m_deviceHandle = handle;
      startHeartBeat();
    } else {
      handle = 0;
    }
  }
  m_lastProgressTime = m_env.nowSeconds();
  return handle;
}

QString CPlaybackSession::downloadName(const PlaybackDevice& device, const LocalRecordFileEntry& entry) {
  if (entry.IsPicture && entry.TempPicture) return QStringLiteral("Temp.jpg");
  const QDateTime now = m_env.localNow();
  const QString stamp = QStringLiteral("%1%2%3%4%5%6")
                            .arg(now.date().year())
                            .arg(now.date().month())
                            .arg(now.date().day())
                            .arg(now.time().hour())
                            .arg(now.time().minute())
                            .arg(now.time().second());
  // The device name is the user's or the device's text: it must not leave the folder.
  const QString deviceName =
      PathSanitizer::safeComponent(QString::fromStdString(device.name), QString::fromLatin1(kUnnamedDevice));
  return QStringLiteral("%1_%2_%3%4")
      .arg(deviceName)
      .arg(m_channel.load() + 1)
      .arg(stamp, entry.IsPicture ? QStringLiteral(".jpg") : QStringLiteral(".h265x"));
}

int32_t CPlaybackSession::startByTime(bool download, const TimeRangeRequest& request, int position,
                                      const std::string& folder, const std::string& name) {
  m_download = download;
  m_doneReported = false;
  m_endReported = false;
  const std::optional<PlaybackDevice> device = m_env.device(request.deviceId);
  if (!device) return 0;
  m_mode = kTimePlayback;
  m_deviceId = request.deviceId;
  m_channel = request.channel;
  m_requestKey = request.handle;
  setFileName(name);
  ISocketInterFace* connection = m_env.connection(device->vendor);
  if (!connection) return 0;
  m_vendor = device->vendor;
  if (!download) {
    media::CDecodeChannel* channel = prepareChannel(request.windowId, request.surface, device->vendor);
    if (!channel) return 0;
    int64_t start = request.begin;
    if (request.end > request.begin)
      start = request.begin + partOf(request.end - request.begin, clampPosition(position));
    m_window = request.windowId;
    m_begin = int32_t(request.begin);
    m_end = int32_t(request.end);
    const int32_t handle =
        connection->PlaybackByTime(device->loginHandle, request.channel, int32_t(start), int32_t(request.end),
                                   &downloadPosCallback, &streamDataCallback, this, 0, request.surface);
    if (handle <= 0) {
      endChannel(channel);
      reset();
      return 0;
    }
    m_deviceHandle = handle;
    m_env.postAppEvent(AppEvents::PlaybackOpened, request.deviceId, request.channel, request.windowId, 0, 0,
                       0);
    startHeartBeat();
    return handle;
  }
  m_mode = kTimeDownload;
  setPath(std::string());
  if (!folder.empty()) QDir().mkpath(QString::fromStdString(folder));
  char deviceName[kDeviceFileNameBytes + 1] = {};
  // A download that never sends a position is stalled too.
  m_lastProgressTime = m_env.nowSeconds();
  // The device names the file as the transfer opens, and the transfer may
  // report before this call returns: its reports wait here for the name.
  std::lock_guard nameGate(m_startGate);
  const int32_t handle = connection->DownLoadByTime(device->loginHandle, request.channel,
                                                    int32_t(request.begin), int32_t(request.end), deviceName,
                                                    folder.c_str(), &downloadPosCallback, 0, this);
  setPath(std::string(deviceName, strnlen(deviceName, sizeof deviceName - 1)));
  if (handle <= 0) return 0;
  m_deviceHandle = handle;
  startHeartBeat();
  return handle;
}

media::CDecodeChannel* CPlaybackSession::prepareChannel(int windowId, void* surface, int32_t vendor) {
  media::CDecodeChannel* channel = m_env.decodeChannel(windowId);
  if (!channel) return nullptr;
  channel->SetPlayWnd(surface);
  if (!channel->open(0, vendor, 0)) return nullptr;
  if (!channel->StartPreview(0)) {
    channel->close(0);
    return nullptr;
  }
  return channel;
}

void CPlaybackSession::endChannel(media::CDecodeChannel* channel) {
  channel->Stop(0, 0);
  channel->close(0);
}

// ---- Closing ---------------------------------------------------------------

ISocketInterFace* CPlaybackSession::connection() { return m_env.connection(m_vendor.load()); }

bool CPlaybackSession::stop() {
  bool result = true;
  const int32_t handle = m_deviceHandle.load();
  // A transfer is ended even when its device record has gone meanwhile: its
  // callbacks carry this session and must end before it does.
  ISocketInterFace* link = handle != 0 ? connection() : nullptr;
  if (link) {
    if (!m_download) {
      result = link->StopPlayBack(handle, 0, 0);
      if (media::CDecodeChannel* channel = m_env.decodeChannel(m_window.load())) {
        stopHeartBeat();
        channel->SetDisplayRegion(channel->GetPlayWnd(), 0, 0, 0, 0, 0, 0, 0, 0);
        endChannel(channel);
      }
      if (result)
        m_env.postAppEvent(AppEvents::PlaybackClosed, m_deviceId.load(), m_channel.load(), m_window.load(), 0,
                           0, 0);
    } else {
      result = link->StopDownLoad(handle, 0, 0);
    }
  }
  stopHeartBeat();
  reset();
  return result;
}

bool CPlaybackSession::stopDownloadByTime() {
  const int32_t handle = m_deviceHandle.load();
  ISocketInterFace* link = handle != 0 ? connection() : nullptr;
  if (!link) return true;
  const bool result = link->StopDownLoad(handle, m_deviceId.load(), m_channel.load());
  if (result) m_deviceHandle = 0;
  return result;
}

void CPlaybackSession::reset() {
  m_download = false;
  m_paused = false;
  m_byTimeInFile = false;
  m_doneReported = false;
  m_endForced = false;
  m_mode = kFilePlayback;
  m_requestKey = 0;
  m_deviceHandle = 0;
  m_deviceId = 0;
  m_channel = 0;
  m_total = 0;
  m_current = 0;
  m_begin = 0;
  m_end = 0;
  m_lastProgressTime = 0;
  m_lastPosition = 0;
  m_positionSince = 0;
  m_lastReportedSecond = 0;
  m_window = kNoWindow;
}

// ---- Control ---------------------------------------------------------------

bool CPlaybackSession::seekByFile(int position, const PlaybackFileRequest& request, bool restart) {
  const int32_t handle = m_deviceHandle.load();
  if (handle == 0) return false;
  if (restart) {
    const bool byTimeInFile = m_byTimeInFile.load();
    stop();
    return startByFile(false, request, byTimeInFile, position, std::string()) != 0;
  }
  m_mode = kFilePlayback;
  const std::optional<PlaybackDevice> device = m_env.device(request.deviceId);
  if (!device) return false;
  m_channel = request.channel;
  m_requestKey = request.key;
  ISocketInterFace* link = m_env.connection(device->vendor);
  // The offset lies in the file that is playing now, not the request's first one.
  const LocalRecordFileEntry* file = request.currentFile();
  if (!link || !file) return false;
  const int p = clampPosition(position);
  const int64_t offset = partOf(int64_t(file->EndTime) - file->StartTime, p);
  const int64_t bytes = partOf(file->FileSize, p);
  // A seek may take the playback away from its end again.
  m_endReported = false;
  if (!link->PlayBackSeek(handle, int(offset), int(bytes), 0, 0)) return false;
  // After the seek: the connection delivers nothing from before it any more,
  // so what the channel still holds is all that is left of the old position.
  if (media::CDecodeChannel* channel = m_env.decodeChannel(request.windowId)) dropQueuedPictures(*channel);
  return true;
}

void CPlaybackSession::dropQueuedPictures(media::CDecodeChannel& channel) {
  channel.ClearBuffers(0);
  channel.ResetStreamBuffer(0);
}

bool CPlaybackSession::seekByTime(int position, const TimeRangeRequest& request, bool restart) {
  if (m_deviceHandle.load() == 0 || !restart) return false;
  stop();
  return startByTime(false, request, position, std::string(), std::string()) != 0;
}

bool CPlaybackSession::togglePause() {
  const int32_t handle = m_deviceHandle.load();
  ISocketInterFace* link = handle != 0 && m_env.device(m_deviceId.load()) ? connection() : nullptr;
  if (!link) return false;
  const bool pause = !m_paused.load();
  const bool accepted = link->PlayBackPause(handle, 0, 0, pause);
  if (accepted) m_paused = pause;
  if (m_download || !accepted) return accepted;
  media::CDecodeChannel* channel = m_env.decodeChannel(m_window.load());
  if (!channel) return accepted;
  const bool paused = channel->Pause(0, pause ? 1 : 0);
  if (paused) {
    // The program counts a pause as a return to normal speed: so does the device.
    if (m_speedState.exchange(kSpeedNormal) != kSpeedNormal) link->PlayBackFast(handle, m_channel.load(), 0);
    m_speedLevel = 0;
  }
  return paused;
}

bool CPlaybackSession::changeSpeed(int change) {
  const int32_t handle = m_deviceHandle.load();
  ISocketInterFace* link = handle != 0 && m_env.device(m_deviceId.load()) ? connection() : nullptr;
  if (!link) return false;
  const int channel = m_channel.load();
  int state = m_speedState.load();
  int level = m_speedLevel.load();
  bool faster;  // which device call carries the new level
  switch (change) {
    case kToNormal:
      state = kSpeedNormal;
      level = 0;
      faster = true;
      break;
    case kStepDown:
      if (state == kSpeedFaster) {
        faster = true;
        if (--level == 0) state = kSpeedNormal;
      } else if (level < kMaxSpeedLevel) {
        faster = false;
        state = kSpeedSlower;
        ++level;
      } else {
        return false;  // already at the slowest
      }
      break;
    case kStepUp:
      if (state == kSpeedSlower) {
        faster = false;
        if (--level == 0) state = kSpeedNormal;
      } else if (level < kMaxSpeedLevel) {
        faster = true;
        state = kSpeedFaster;
        ++level;
      } else {
        return false;  // already at the fastest
      }
      break;
    default: return false;
  }
  m_speedState = state;
  m_speedLevel = level;
  const int result =
      faster ? link->PlayBackFast(handle, channel, level) : link->PlayBackSlow(handle, channel, level);
  return result > 0;
}

void CPlaybackSession::holdForSteps() {
  // The device holds its stream while the pictures go one by one, so nothing
  // it sends meanwhile is lost; the next pause toggle resumes both.
  if (!m_paused.exchange(true)) {
    if (ISocketInterFace* link = connection(); link && m_deviceHandle.load() != 0)
      link->PlayBackPause(m_deviceHandle.load(), 0, 0, true);
  }
  m_speedState = kSpeedNormal;
  m_speedLevel = 0;
}

bool CPlaybackSession::stepForward() {
  media::CDecodeChannel* channel = openChannel();
  if (!channel) return false;
  holdForSteps();
  return channel->NextFrame(0);
}

bool CPlaybackSession::stepBackward() {
  media::CDecodeChannel* channel = openChannel();
  if (!channel) return false;
  holdForSteps();
  return channel->PrevFrame(0);
}

bool CPlaybackSession::soundOn() {
  media::CDecodeChannel* channel = openChannel();
  return channel && channel->OpenSound(0);
}

bool CPlaybackSession::soundOff() {
  media::CDecodeChannel* channel = openChannel();
  return channel && channel->CloseSound(0);
}

void CPlaybackSession::setDisplayRegion(void* window, int x1, int y1, int x2, int y2, int a, int b,
                                        int enable) {
  if (media::CDecodeChannel* channel = openChannel())
    channel->SetDisplayRegion(window, x1, y1, x2, y2, a, b, enable, m_deviceHandle.load());
}

media::CDecodeChannel* CPlaybackSession::openChannel() {
  media::CDecodeChannel* channel = m_env.decodeChannel(m_window.load());
  return channel && channel->isOpen() ? channel : nullptr;
}

// ---- Reports ---------------------------------------------------------------

void CPlaybackSession::downloadPosCallback(int32_t, int32_t total, int32_t current, void* user) {
  if (user) static_cast<CPlaybackSession*>(user)->DealWithDownPosCallback(total, current);
}

int CPlaybackSession::streamDataCallback(int32_t, int32_t dataKind, const uint8_t* data, uint32_t length,
                                         void* user) {
  return user ? static_cast<CPlaybackSession*>(user)->onStreamData(dataKind, data, length) : 0;
}

void CPlaybackSession::DealWithDownPosCallback(int32_t total, int32_t current) {
  if (!m_listener || total == 0) return;
  // Not before the opening call has the device's name for a time download.
  { std::lock_guard opened(m_startGate); }
  const int64_t now = m_env.nowSeconds();
  if (total < 0 || (current < 0 && current != kPositionEnd)) {
    // The transfer ended early (a lost connection, a file that cannot be
    // written): whatever arrived is not the whole recording.
    qCWarning(lcPlayBackMdl) << "CPlaybackSession: the transfer of" << m_deviceId.load() << m_channel.load()
                             << "failed with" << total;
    if (!m_download) return;
    m_lastProgressTime = now;
    m_listener->OnRuntimeNotify(IPlaybackListener::kStalled, this, 0);
    return;
  }
  m_lastProgressTime = now;
  m_total = total;
  m_current = current;
  int position;
  if (current == kPositionEnd) {
    position = kFinished;
    m_current = total;
    m_lastProgressTime = 0;
  } else {
    // Only the device's end mark finishes a transfer; an estimate that ran
    // ahead of the bytes must not.
    position = int(std::clamp<int64_t>(int64_t(current) * kPerMille / total, 0, kFinished - 1));
  }
  if (!m_download) {
    reportPosition(position);
    return;
  }
  if (m_doneReported.load()) return;
  if (position >= kFinished) {
    if (m_doneReported.exchange(true)) return;
    qCDebug(lcPlayBackMdl) << "DealWithDownPosCallback pos = " << position;
  }
  m_listener->OnRuntimeNotify(IPlaybackListener::kProgress, this, position);
}

void CPlaybackSession::reportPosition(int position) {
  if (position >= kFinished && m_endReported.exchange(true)) return;
  m_listener->OnRuntimeNotify(IPlaybackListener::kPosition, this, position);
}

int CPlaybackSession::onStreamData(int32_t dataKind, const uint8_t* data, uint32_t length) {
  if (m_download) return 0;
  media::CDecodeChannel* channel = openChannel();
  return channel && channel->InputData(0, data, length, dataKind, 0, 0, 0) ? 1 : 0;
}

bool CPlaybackSession::displayedTime(int64_t& seconds) {
  media::CDecodeChannel* channel = openChannel();
  int32_t fields[kDateTimeFields] = {};
  int needed = 0;
  if (!channel || !channel->GetPlayDateTime(0, kDateTimeKind, fields, int(sizeof fields), &needed))
    return false;
  if (fields[0] < kFirstRealYear || fields[1] == 0 || fields[2] == 0) return false;
  const std::time_t t =
      kelmbase::localSeconds({fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]});
  if (t == std::time_t(-1)) return false;
  seconds = t;
  return true;
}

bool CPlaybackSession::currentPosition(int& position) {
  const int64_t begin = m_begin.load();
  const int64_t end = m_end.load();
  if (begin == 0 || end == 0 || begin >= end || !openChannel()) return false;
  int64_t t = 0;
  if (!displayedTime(t)) return false;
  if (t <= begin)
    position = 0;
  else if (t < end)
    position = int((t - begin) * kPerMille / (end - begin));
  else
    position = kFinished;
  return true;
}

int CPlaybackSession::forceEndNearFinish(int position, int64_t now) {
  if (position != m_lastPosition.load() || position <= kNearEnd || m_endForced.load()) {
    m_lastPosition = position;
    m_positionSince = now;
    return position;
  }
  if (now - m_positionSince.load() > kEndAfterSeconds) {
    m_endForced = true;
    m_lastPosition = 0;
    m_positionSince = 0;
    return kFinished;
  }
  return position;
}

void CPlaybackSession::HeartBeat() {
  std::lock_guard pass(m_passMutex);
  if (m_deviceHandle.load() == 0 || !m_listener) return;
  const int64_t now = m_env.nowSeconds();
  if (now == m_lastReportedSecond.load()) return;
  if (m_download) {
    const int64_t last = m_lastProgressTime.load();
    if (last != 0 && now - last >= kStallSeconds) {
      m_lastProgressTime = now;
      m_listener->OnRuntimeNotify(IPlaybackListener::kStalled, this, 0);
    }
    return;
  }
  if (m_paused.load()) {
    // Paused time does not count towards the end detection.
    m_positionSince = now;
    return;
  }
  int position = 0;
  if (!currentPosition(position)) return;
  reportPosition(forceEndNearFinish(position, now));
  m_lastReportedSecond = now;
}

// ---- Heartbeat worker ------------------------------------------------------

void CPlaybackSession::startHeartBeat() {
  if (m_heartbeat.joinable()) return;
  {
    std::lock_guard lock(m_heartbeatMutex);
    m_heartbeatStop = false;
  }
  m_heartbeat = std::thread([this] { heartBeatLoop(); });
}

void CPlaybackSession::stopHeartBeat() {
  if (!m_heartbeat.joinable()) return;
  {
    std::lock_guard lock(m_heartbeatMutex);
    m_heartbeatStop = true;
  }
  m_heartbeatWake.notify_all();
  m_heartbeat.join();
}

void CPlaybackSession::heartBeatLoop() {
  std::unique_lock lock(m_heartbeatMutex);
  while (!m_heartbeatWake.wait_for(lock, std::chrono::milliseconds(kHeartbeatMs),
                                   [this] { return m_heartbeatStop; })) {
    lock.unlock();
    HeartBeat();
    lock.lock();
  }
}

// ---- Texts -----------------------------------------------------------------

std::string CPlaybackSession::fileName() const {
  std::lock_guard lock(m_textMutex);
  return m_fileName;
}

std::string CPlaybackSession::path() const {
  std::lock_guard lock(m_textMutex);
  return m_path;
}

void CPlaybackSession::setTexts(const std::string& fileName, const std::string& path) {
  std::lock_guard lock(m_textMutex);
  m_fileName = fileName;
  m_path = path;
}

void CPlaybackSession::setFileName(const std::string& fileName) {
  std::lock_guard lock(m_textMutex);
  m_fileName = fileName;
}

void CPlaybackSession::setPath(const std::string& path) {
  std::lock_guard lock(m_textMutex);
  m_path = path;
}
