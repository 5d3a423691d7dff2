#include "modules/monitor/CMonitorMdl.h"

#include <QDateTime>
#include <cstring>

#include "core/EngineVocabulary.h"
#include "core/HandleTable.h"
#include "device/ISocketInterFace.h"
#include "media/COpenGLThread.h"
#include "modules/ModulesLog.h"
#include "modules/monitor/CaptureWaits.h"
#include "modules/monitor/LiveDirectory.h"
#include "modules/monitor/MonitorRecording.h"
#include "modules/monitor/RealPlaySession.h"
#include "modules/monitor/SessionRecords.h"

namespace {
// Words that carry the same value in every message of the module.
constexpr int kChannel = 4;
constexpr int kSurface = 9;
constexpr int kDevice = 11;
// 152.
constexpr int kCloseWindow = 5;
constexpr int kCloseManual = 6;
// 168.
constexpr int kOpenStream = 5;
constexpr int kOpenDecodeFlag = 7;
constexpr int kOpenCapture = 12;
constexpr int kOpenWindow = 13;
// The facade's number of the open, which its result carries back.
constexpr int kOpenNumber = 10;
// 170.
constexpr int kCaptureWindowWord = 5;
// 173: the four colour values, in order.
constexpr int kColourWords[4] = {5, 6, 143, 2};
// 174.
constexpr int kVolume = 5;
// 177.
constexpr int kZoomEnable = 7;
// 178.
constexpr int kRenderFirst = 4;
constexpr int kRenderEnd = 5;
constexpr int kRenderFlag = 6;
constexpr int kRenderOnlyFirst = -1;
// 179, 180.
constexpr int kFluency = 4;
constexpr int kProbeWindow = 4;
// Notification 3.
constexpr int kResultResult = 4;
constexpr int kResultStream = 5;
constexpr int kResultWindow = 6;
constexpr int kResultChannel = 7;
constexpr int kResultNumber = 10;
constexpr int kResultSpare = 11;
constexpr int kResultDevice = 14;
// Notification 30, 31, 13.
constexpr int kNoticeValue = 5;
constexpr int kNoticeExtra = 6;
constexpr int kNoValue = -1;

// The text of a message (a path): at most 255 bytes, always terminated.
QString textOf(const char* field) {
  return QString::fromLocal8Bit(field, qsizetype(strnlen(field, ClientEvent::kTextSize - 1)));
}

void* surfaceOf(const ProcessMessage& message) { return HandleTable::instance().get(message.word(kSurface)); }

void readInts(const char* at, int* first, int* second) {
  std::memcpy(first, at, sizeof *first);
  std::memcpy(second, at + sizeof *first, sizeof *second);
}

QString now() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd hh:mm:ss")); }
}  // namespace

CMonitorMdl::CMonitorMdl(CProcessBase* router, LiveDirectory* directory,
                         SessionServices::ConnectionLookup connections)
    : CProcessBase(router, false), m_directory(directory) {
  m_services.directory = directory;
  m_services.connection =
      connections ? std::move(connections) : [](int vendor) { return GetSocketInterFace(0, vendor); };
  m_recording = std::make_unique<MonitorRecording>(*this, m_sessions, *m_directory);
  m_captures = std::make_unique<CaptureWaits>(*this, kCaptureWaitMs);
}

CMonitorMdl::~CMonitorMdl() {
  // The waits first: they answer their captures and close their streams
  // while the sessions and the recording part are still there.
  m_captures->stop();
  m_recording->stopAll();
  std::vector<std::unique_ptr<RealPlaySession>> sessions;
  {
    auto lock = m_sessions.lock();
    sessions = m_sessions.takeAll(lock);
  }
  sessions.clear();  // each closes its stream
}

void CMonitorMdl::setCaptureWaitMs(int ms) { m_captures->setBoundMs(ms); }

int CMonitorMdl::capturesWaiting() const { return m_captures->waiting(); }

std::unique_ptr<RealPlaySession> CMonitorMdl::newSession(int device, int channel, int window) const {
  return std::make_unique<RealPlaySession>(m_services, device, channel, window);
}

bool CMonitorMdl::knownDevice(int device) const {
  Kelm_DeviceInfo record{};
  return m_directory->device(device, &record);
}

int CMonitorMdl::isRecording(int deviceId, int channel) {
  // Asked on the GUI thread: never behind the control lock, which handlers
  // keep through device calls.
  return m_sessions.peek(SessionMap::key(deviceId, channel, 0),
                         [](const RealPlaySession* s) { return s && s->planRecordingNow() ? 1 : 0; });
}

// ---- Bus ---------------------------------------------------------------------------

int CMonitorMdl::onRequest(const ProcessMessage& message) {
  switch (message.code()) {
    case BusCode::CloseWindowVideo: return handleCloseVideoByWndNo(message);
    case BusCode::CloseChannelVideo: return handleCloseVideoByCamera(message);
    case BusCode::CloseDeviceVideos: return handleCloseVideoByDevID(message);
    case BusCode::StartManualRecord:
    case BusCode::StopManualRecord:
    case BusCode::StartPlanRecord:
    case BusCode::StopPlanRecord:
    case BusCode::StopAllRecords:
    case BusCode::StartAlarmRecord:
    case BusCode::StopAlarmRecord:
    case BusCode::StartDevAlarmRecord:
    case BusCode::StopDevAlarmRecord: return m_recording->onRequest(message);
    case BusCode::Snapshot: return handleCapture(message);
    default: return kFailed;  // 166 too: its session operation has no purpose
  }
}

int CMonitorMdl::onNotify(const ProcessMessage& message) {
  switch (message.code()) {
    case BusCode::OpenVideo: handleOpenVideo(message); break;
    case BusCode::SoundOn: handleSound(message, true); break;
    case BusCode::SoundOff: handleSound(message, false); break;
    case BusCode::SetColour: handleColour(message); break;
    case BusCode::SetVolume: handleVolume(message, false); break;
    case BusCode::GetVolume: handleVolume(message, true); break;
    case BusCode::DrawRegion: handleRegion(message, false); break;
    case BusCode::DisplayRegion: handleRegion(message, true); break;
    case BusCode::RenderStatus: handleRenderStatus(message); break;
    case BusCode::FluencyLevel: handleFluency(message.word(kFluency)); break;
    case BusCode::OpenGLProbe: handleOpenGLProbe(message); break;
    case BusCode::MonitorDeviceGone: handleDeviceLost(message.word(kDevice)); break;
    case BusCode::MonitorEndRecordings: m_recording->stopAll(); break;
    default: return kFailed;
  }
  return kDone;
}

int CMonitorMdl::onReply(const ProcessMessage& reply, const ProcessMessage& request) {
  ProcessMessage context;
  if (request.word(143) == 0 || takeContext(request.word(143), context) != 0) return kDone;
  if (reply.code() != BusCode::LoginDevice) return kDone;
  const int device = context.word(kDevice);
  ProcessMessage status;
  status.code() = BusCode::DeviceStatus;
  status.word(kDevice) = device;
  notifyApplication(status);
  if (context.code() != BusCode::Snapshot) return kDone;
  // The capture goes on only once the device is logged in: asking for the
  // login again would never end for a device that cannot log in.
  if (m_directory->loginState(device) == LiveDirectory::kLoggedIn) {
    const int r = handleCapture(context);
    if (r != kDone) replyTo(context, r);
  } else {
    replyTo(context, kFailed);
  }
  return kDone;
}

void CMonitorMdl::replyTo(const ProcessMessage& request, int result) {
  ProcessMessage reply;
  buildReply(request, reply, result);
  postMessage(reply);
}

void CMonitorMdl::notifyApplication(ProcessMessage& message) {
  message.kind() = MessageKind::Notification;
  message.source = ModuleId::Monitor;
  message.destination = ModuleId::Application;
  postMessage(message);
}

void CMonitorMdl::askLogin(const ProcessMessage& message) {
  ProcessMessage login = message;
  login.code() = BusCode::LoginDevice;
  login.kind() = MessageKind::Request;
  login.source = ModuleId::Monitor;
  login.destination = ModuleId::Login;
  login.word(143) = saveContext(message);
  postMessage(login);
}

void CMonitorMdl::postOpenResult(const ProcessMessage& open, int result) {
  ProcessMessage m;
  m.code() = BusCode::VideoOpenResult;
  m.word(kResultResult) = result;
  m.word(kResultStream) = open.word(kOpenStream);
  m.word(kResultWindow) = open.word(kOpenWindow);
  m.word(kResultChannel) = open.word(kChannel);
  m.word(kResultNumber) = open.word(kOpenNumber);
  m.word(kResultSpare) = 0;
  m.word(kResultDevice) = open.word(kDevice);
  notifyApplication(m);
}

// ---- Open --------------------------------------------------------------------------

void CMonitorMdl::handleOpenVideo(const ProcessMessage& message) {
  qCDebug(lcMonitorMdl) << "CMonitorMdl::HandleOpenVideo() before";
  const int device = message.word(kDevice);
  if (!knownDevice(device)) {
    qCDebug(lcMonitorMdl) << "CMonitorMdl::HandleOpenVideo() after";
    return;
  }
  const int channel = message.word(kChannel), stream = message.word(kOpenStream);
  const int decodeFlag = message.word(kOpenDecodeFlag), window = message.word(kOpenWindow);
  const bool capture = message.word(kOpenCapture) != 0;
  const QString picture = textOf(message.body.payload());
  void* surface = surfaceOf(message);
  const int state = m_directory->loginState(device);
  qCDebug(lcMonitorMdl).noquote() << QStringLiteral("Open video -lDevId: %1---nChannlNo %2,nWndNo %3,hwnd %4")
                                         .arg(device)
                                         .arg(channel)
                                         .arg(window)
                                         .arg(message.word(kSurface));
  if (state == LiveDirectory::kNotLoggedIn) {
    askLogin(message);
    return;
  }
  if (state != LiveDirectory::kLoggedIn) return;

  const int kind = SessionMap::windowKind(window);
  const QString key = SessionMap::key(device, channel, kind);
  auto lock = m_sessions.lock();
  RealPlaySession* s = m_sessions.find(lock, key);
  if (!s) s = m_sessions.insert(lock, key, newSession(device, channel, window));

  if (s->isOpen() && s->streamType() == stream && s->window() == window) {
    s->SetPlayWnd(surface);
    if (capture && !picture.isEmpty()) s->CapturePicture(picture);
    postOpenResult(message, kDone);
    qCDebug(lcMonitorMdl) << "CMonitorMdl::HandleOpenVideo() Mid after";
    return;
  }
  // One window shows one stream: a session that plays in it now goes first.
  closeOthersInWindow(lock, window, key);
  // A stream that moves to another window ends the recordings of the window
  // it leaves, with their files announced.
  if (s->isOpen() && !s->showsIn(window)) m_recording->endForClose(lock, *s, true);
  s->setStreamType(stream);
  s->setDecodeFlag(decodeFlag);
  const bool opened = s->OpenVideo(surface, window);
  qCDebug(lcMonitorMdl) << "MonitorMdl pRealsession->OpenVideo() bRet = " << opened
                        << "nchannel = " << channel << "nWndNo= " << window << " time " << now();
  if (opened) {
    if (capture && !picture.isEmpty()) s->CapturePicture(picture);
    m_directory->setChannelOpenState(device, channel, kind, 1, stream);
  }
  // A failure with a known reason reports that reason (still negative), so
  // the window can say it; any other failure stays -1.
  const int failure = s->openError() < 0 ? s->openError() : kFailed;
  postOpenResult(message, opened ? kDone : failure);
  qCDebug(lcMonitorMdl) << "CMonitorMdl::HandleOpenVideo() after";
}

// ---- Close -------------------------------------------------------------------------

int CMonitorMdl::handleCloseVideoByWndNo(const ProcessMessage& request) {
  qCDebug(lcMonitorMdl) << "CMonitorMdl::HandleCloseVideoByWndNo() before";
  const int device = request.word(kDevice), channel = request.word(kChannel);
  if (!knownDevice(device)) return kFailed;
  const int kind = SessionMap::windowKind(request.word(kCloseWindow));
  const QString key = SessionMap::key(device, channel, kind);
  auto lock = m_sessions.lock();
  RealPlaySession* s = m_sessions.find(lock, key);
  // The channel's stream may have moved to another window since: a close of
  // the window it left must not end it there.
  if (!s || !s->showsIn(request.word(kCloseWindow))) return kFailed;
  m_recording->endForClose(lock, *s, request.word(kCloseManual) != 0);
  s->CloseVideo(surfaceOf(request));
  m_sessions.take(lock, key).reset();
  m_directory->setChannelOpenState(device, channel, kind, 0, 0);
  lock.unlock();
  replyTo(request, kDone);
  qCDebug(lcMonitorMdl) << "CMonitorMdl::HandleCloseVideoByWndNo() after";
  return kDone;
}

int CMonitorMdl::handleCloseVideoByCamera(const ProcessMessage& request) {
  qCDebug(lcMonitorMdl) << "CMonitorMdl::HandleCloseVideoByCamera() before";
  const int device = request.word(kDevice), channel = request.word(kChannel);
  if (!knownDevice(device)) return kFailed;
  const QString key = SessionMap::key(device, channel, 0);
  auto lock = m_sessions.lock();
  RealPlaySession* s = m_sessions.find(lock, key);
  const int result = s ? kDone : kFailed;
  if (s && s->decodeChannelIndex() != -1) {
    m_recording->endForClose(lock, *s, true);
    s->CloseVideo(nullptr);
    m_directory->setChannelOpenState(device, channel, 0, 0, 0);
  }
  m_sessions.take(lock, key).reset();
  lock.unlock();
  if (result == kDone) replyTo(request, kDone);
  qCDebug(lcMonitorMdl) << "CMonitorMdl::HandleCloseVideoByCamera() after";
  return result;
}

int CMonitorMdl::handleCloseVideoByDevID(const ProcessMessage& request) {
  qCDebug(lcMonitorMdl) << "CMonitorMdl::HandleCloseVideoByDevID() before";
  const int device = request.word(kDevice);
  auto lock = m_sessions.lock();
  for (const QString& key : m_sessions.keys(lock)) {
    RealPlaySession* s = m_sessions.find(lock, key);
    if (!s || s->deviceId() != device || !s->isOpen()) continue;
    const int channel = s->channel(), window = s->window();
    qCDebug(lcMonitorMdl) << "close channel " << ++m_closedByDevice;
    closeDeviceSession(lock, key);
    m_directory->setChannelOpenState(device, channel, 0, 0, 0);
    m_directory->appEvent(AppEvents::LiveClosed, device, channel, window, 0, 0, 0);
    m_directory->appEvent(AppEvents::VideoRemoved, device, channel, window, 0, 0, 0);
  }
  replyTo(request, kDone);
  lock.unlock();
  qCDebug(lcMonitorMdl) << "CMonitorMdl::HandleCloseVideoByDevID() after";
  return kDone;
}

void CMonitorMdl::handleDeviceLost(int device) {
  auto lock = m_sessions.lock();
  for (const QString& key : m_sessions.keys(lock)) {
    RealPlaySession* s = m_sessions.find(lock, key);
    if (s && s->deviceId() == device && s->isOpen()) closeDeviceSession(lock, key);
  }
}

void CMonitorMdl::closeDeviceSession(const SessionMap::Lock& held, const QString& key) {
  RealPlaySession* s = m_sessions.find(held, key);
  if (!s) return;
  m_recording->endForClose(held, *s, true);
  s->CloseVideo(nullptr);
  m_sessions.take(held, key).reset();
}

void CMonitorMdl::closeOthersInWindow(const SessionMap::Lock& held, int window, const QString& keep) {
  for (const QString& key : m_sessions.keys(held)) {
    RealPlaySession* other = key == keep ? nullptr : m_sessions.find(held, key);
    if (!other || other->decodeChannelIndex() != window) continue;
    const int device = other->deviceId(), channel = other->channel();
    qCDebug(lcMonitorMdl) << "window" << window << "now shows another stream: closing" << key;
    closeDeviceSession(held, key);
    m_directory->setChannelOpenState(device, channel, SessionMap::windowKind(window), 0, 0);
  }
}

// ---- Capture -----------------------------------------------------------------------

int CMonitorMdl::handleCapture(const ProcessMessage& request) {
  const int device = request.word(kDevice), channel = request.word(kChannel);
  const bool loggedIn = m_directory->loginState(device) == LiveDirectory::kLoggedIn;
  qCDebug(lcMonitorMdl) << "capture of device" << device << "channel" << channel << "window"
                        << request.word(kCaptureWindowWord) << (loggedIn ? "" : "after the device's login");
  if (!loggedIn) {
    askLogin(request);
    return kDone;  // answered after the login
  }
  const QString key =
      SessionMap::key(device, channel, SessionMap::windowKind(request.word(kCaptureWindowWord)));
  const QString path = textOf(request.body.payload());
  bool taken = false, waits = false;
  if (!path.isEmpty()) {
    auto lock = m_sessions.lock();
    RealPlaySession* s = m_sessions.find(lock, key);
    const RealPlaySession* playing = s && s->isOpen() ? s : nullptr;
    taken = playing && s->CapturePicture(path) == 1;
    // A stream that no window shows is opened for the capture, and one that
    // plays but has not shown its first picture yet (a snapshot asked right
    // after the video was opened) is waited for, both off this thread, so the
    // module's other messages do not queue behind the picture.
    waits = !taken && m_captures->add(lock, key, device, channel, request, path, playing);
  }
  // Every capture is answered, so the program learns of a failed one too.
  if (!waits) replyTo(request, taken ? kDone : kFailed);
  return kDone;
}

// ---- Per-window controls -------------------------------------------------------------

RealPlaySession* CMonitorMdl::liveSession(const SessionMap::Lock& held, const ProcessMessage& message) {
  return m_sessions.find(held, SessionMap::key(message.word(kDevice), message.word(kChannel), 0));
}

void CMonitorMdl::handleSound(const ProcessMessage& message, bool on) {
  auto lock = m_sessions.lock();
  RealPlaySession* s = liveSession(lock, message);
  if (!s) return;
  on ? s->OpenSound() : s->CloseSound();
  lock.unlock();
  ProcessMessage notice;
  notice.code() = BusCode::SoundSwitched;
  notice.word(kDevice) = message.word(kDevice);
  notice.word(kChannel) = message.word(kChannel);
  notice.word(kNoticeValue) = on ? 1 : 0;
  notice.word(kNoticeExtra) = kNoValue;
  notifyApplication(notice);
}

void CMonitorMdl::handleColour(const ProcessMessage& message) {
  auto lock = m_sessions.lock();
  RealPlaySession* s = liveSession(lock, message);
  if (!s) return;
  s->SetColor(message.word(kColourWords[0]), message.word(kColourWords[1]), message.word(kColourWords[2]),
              message.word(kColourWords[3]));
  lock.unlock();
  ProcessMessage notice;
  notice.code() = BusCode::ColourChanged;
  notice.word(kDevice) = message.word(kDevice);
  notice.word(kChannel) = message.word(kChannel);
  notice.word(kNoticeValue) = kNoValue;
  notifyApplication(notice);
}

void CMonitorMdl::handleVolume(const ProcessMessage& message, bool read) {
  auto lock = m_sessions.lock();
  RealPlaySession* s = liveSession(lock, message);
  if (!read) {
    if (s) s->SetVolume(message.word(kVolume));
    return;
  }
  int volume = 0;
  if (s) s->GetVolume(&volume);
  lock.unlock();
  ProcessMessage notice;
  notice.code() = BusCode::VolumeReport;
  notice.word(kDevice) = message.word(kDevice);
  notice.word(kChannel) = message.word(kChannel);
  notice.word(kNoticeValue) = volume;
  notifyApplication(notice);
}

void CMonitorMdl::handleRegion(const ProcessMessage& message, bool zoom) {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  readInts(message.body.payload(), &x1, &y1);
  readInts(message.body.text2(), &x2, &y2);
  auto lock = m_sessions.lock();
  RealPlaySession* s = liveSession(lock, message);
  if (!s) return;
  if (zoom)
    s->SetDisplayRegion(surfaceOf(message), x1, y1, x2, y2, message.word(kZoomEnable));
  else
    s->SetDrawRegion(surfaceOf(message), x1, y1, x2, y2);
}

void CMonitorMdl::handleRenderStatus(const ProcessMessage& message) {
  const int first = message.word(kRenderFirst), end = message.word(kRenderEnd);
  const int flag = message.word(kRenderFlag);
  auto lock = m_sessions.lock();
  m_sessions.forEach(lock, [&](const QString&, RealPlaySession& s) {
    const int index = s.decodeChannelIndex();
    const bool chosen = end == kRenderOnlyFirst ? index == first : index >= first && index < end;
    if (chosen) s.SetRenderStatus(flag);
  });
}

void CMonitorMdl::handleFluency(int level) {
  m_directory->setFluencyLevel(level);
  auto lock = m_sessions.lock();
  m_sessions.forEach(lock, [&](const QString&, RealPlaySession& s) { s.SetFluencyLevel(level); });
}

void CMonitorMdl::handleOpenGLProbe(const ProcessMessage& message) {
  if (m_directory->openGLState() != LiveDirectory::kOpenGLUnknown) return;
  media::COpenGLThread probe(message.word(kProbeWindow), surfaceOf(message));
  const bool works = probe.CheckOpenGL();
  m_directory->setOpenGLState(works ? 1 : 0);
  qCDebug(lcMonitorMdl) << "OpenGL probe:" << works;
}
