#include "media/CDecodeSoftChannel.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <cstring>
#include <ctime>

#include "media/MediaLog.h"
#include "media/VendorSets.h"
#include "store/CDataCenter.h"
#include "store/SharedValues.h"

namespace media {

namespace {
// Library port modes for SetPortMode's flag 1 and any other flag.
constexpr int32_t kPortModeFlagged = 2;
constexpr int32_t kPortModeDefault = 1;
constexpr int32_t kLiveModeFlagOff = 0;
}  // namespace

CDecodeSoftChannel::CDecodeSoftChannel(int index) : CDecodeChannel(index) {}

CDecodeSoftChannel::~CDecodeSoftChannel() {
  // The player must not call into a channel that is gone.
  PLIVEX_SetDecCallBack(m_port, nullptr, nullptr);
  PLIVEX_RigisterDrawFun(m_port, nullptr, nullptr);
  PLIVEX_SetInfoFrameCallBack_V2(m_port, nullptr, nullptr);
  releaseOpenGLThread();
  // A channel released while open gives its player port back: the port
  // would otherwise keep decoding into the old surface and refuse the next
  // channel of its index.
  if (m_open) {
    PLIVEX_Stop(m_port);
    PLIVEX_CloseStream(m_port);
    m_open = false;
  }
  destroyReader();
  std::lock_guard lock(m_dumpMutex);
  if (m_dumpFile) std::fclose(m_dumpFile);
}

bool CDecodeSoftChannel::playerVendor() const { return isPlayerVendor(m_vendor); }

void CDecodeSoftChannel::createReader() {
  std::lock_guard lock(m_readerMutex);
  STRYMO_Destroy(m_reader);
  m_reader = STRYMO_CreateWithBuffer(0, kReaderBufferSize);
  m_codec = STRYMO_CODEC_UNKNOWN;
  m_keyFrameSeen = false;
}

void CDecodeSoftChannel::destroyReader() {
  std::lock_guard lock(m_readerMutex);
  STRYMO_Destroy(m_reader);
  m_reader = nullptr;
  m_codec = STRYMO_CODEC_UNKNOWN;
  m_keyFrameSeen = false;
}

bool CDecodeSoftChannel::SetPortMode(int flag) {
  return PLIVEX_SetPortMode(m_port, flag == 1 ? kPortModeFlagged : kPortModeDefault) != 0;
}

void CDecodeSoftChannel::SetDisplayRegion(void*, int x1, int y1, int x2, int y2, int, int, int enable, int) {
  if (!playerVendor()) return;
  const PLIVEX_Rect rect{x1, y1, x2, y2};
  PLIVEX_SetDisplayRegion(m_port, 0, enable ? &rect : nullptr, nullptr, enable);
}

bool CDecodeSoftChannel::open(int, int32_t vendor, int live) {
  m_vendor = vendor;
  if (m_open) return true;
  bool ok = false;
  if (isOpenVendor(vendor)) {
    ok = PLIVEX_OpenStream(m_port, nullptr, kStreamHeaderLength, kLiveBufferSize) != 0;
    if (ok)
      ok = PLIVEX_SetStreamOpenMode(
               m_port, live != kLiveModeFlagOff ? PLIVEX_STREAM_LIVE : PLIVEX_STREAM_PLAYBACK) != 0;
    createReader();
  } else if (vendor == kVendorUndecoded) {
    ok = true;
  }
  if (ok) m_open = true;
  return ok;
}

bool CDecodeSoftChannel::close(int) {
  if (!m_open) return true;
  const bool ok = PLIVEX_CloseStream(m_port) != 0;
  destroyReader();
  m_open = false;
  return ok;
}

bool CDecodeSoftChannel::OpenFile(int, int32_t vendor, const char* path) {
  m_vendor = vendor;
  if (!isPreviewVendor(vendor)) return false;
  PLIVEX_SetFileEndCallBack(m_port, nullptr, this);
  const bool ok = path && std::strlen(path) <= size_t(kMaxPath) && PLIVEX_OpenFile(m_port, path) != 0;
  if (!ok) qCDebug(lcMedia) << "file open failed, player error" << PLIVEX_GetLastError(m_port);
  m_open = ok;
  return ok;
}

bool CDecodeSoftChannel::CloseFile(int) {
  const bool ok = isPreviewVendor(m_vendor) && PLIVEX_CloseFile(m_port) != 0;
  m_open = false;
  return ok;
}

bool CDecodeSoftChannel::StartPreview(int) {
  if (m_vendor == kVendorUndecoded) return true;
  if (!isPreviewVendor(m_vendor)) return false;
  SetCallBackType(kCallbackDecoded, nullptr, nullptr);
  // The program's draw callback of the port's live page; ports past the
  // pages get none.
  AppCallbackTable::Draw draw;
  if (CDataCenter* store = CDataCenter::current()) draw = store->callbacks().drawCallbackFor(m_port);
  SetCallBackType(kCallbackDraw, draw.function, draw.user);
  SetCallBackType(kCallbackInfoFrame, nullptr, nullptr);
  PLIVEX_SetPlayParameter(m_port, kPlayParameter);
  // A window of a page the program has closed since the request is gone:
  // its surface is not touched.
  void* window = m_playWnd.load();
  bool ok = false;
  if (!window)
    ok = PLIVEX_Play(m_port, nullptr) != 0;
  else if (!SurfaceGuard::instance().use(window, [&] { ok = PLIVEX_Play(m_port, window) != 0; }))
    qCDebug(lcMedia) << "port" << m_port << "not played: its window is gone";
  probeOpenGL(m_port, window);
  m_stats.reset();
  if (!ok) qCDebug(lcMedia, "PLIVEX_Play:%d", PLIVEX_GetLastError(m_port));
  return ok;
}

bool CDecodeSoftChannel::Stop(int, int) {
  if (!isPreviewVendor(m_vendor)) return false;
  const bool ok = PLIVEX_Stop(m_port) != 0;
  releaseOpenGLThread();
  m_stats.reset();
  return ok;
}

bool CDecodeSoftChannel::InputData(int, const uint8_t* data, uint32_t length, int, int value1, int value2,
                                   int extended) {
  m_stats.addBytes(length);
  const int32_t vendor = m_vendor;
  bool ok = false;
  if (isPlayerVendor(vendor)) {
    ok = extended == 0 ? PLIVEX_InputData(m_port, data, length) != 0
                       : PLIVEX_InputDataEx(m_port, data, value1, value2) != 0;
    for (uint32_t offset = 0; data && offset < length; offset += kReaderPiece)
      feedFrameReader(data + offset, std::min(kReaderPiece, length - offset));
  } else if (vendor == kVendorUndecoded) {
    ok = true;
  }
  if (vendor == kVendorDump && data && length > 0) {
    std::lock_guard lock(m_dumpMutex);
    if (m_dumpFile) std::fwrite(data, 1, length, m_dumpFile);
  }
  // Blocks that did not pass the reader go to the plan recording as they are.
  if (!isPlayerVendor(vendor)) m_recorder.writeRaw(LocalRecorder::kPlanKind, data, length);
  return ok;
}

void CDecodeSoftChannel::feedFrameReader(const uint8_t* piece, uint32_t length) {
  bool handled = false;
  {
    std::lock_guard lock(m_readerMutex);
    const int codec = m_codec;
    if (m_reader && (codec == STRYMO_CODEC_UNKNOWN || codec == STRYMO_CODEC_H264)) {
      STRYMO_PutData(m_reader, piece, int(length));
      while (const STRYMO_FRAME_INFO* frame = STRYMO_NextFrame(m_reader)) {
        if (frame->length == 0) continue;
        if (frame->complete == 0) {
          m_keyFrameSeen = false;
          continue;
        }
        if (frame->kind == STRYMO_KIND_VIDEO) {
          m_codec = frame->codec;
          if (frame->keyFlag == 0) m_keyFrameSeen = true;
        }
        if (!m_keyFrameSeen) continue;
        if (m_codec == STRYMO_CODEC_H264 && m_recorder.writeFrame(*frame)) handled = true;
      }
    }
  }
  const int codec = m_codec;
  if (codec == STRYMO_CODEC_UNKNOWN) return;
  for (int kind = 0; kind < LocalRecorder::kKinds; ++kind) {
    // AVI here carries H.264 only: an H.265 stream is recorded raw.
    if (codec == STRYMO_CODEC_H265 && !handled) m_recorder.switchToRaw(kind);
    m_recorder.writeRaw(kind, piece, length);
  }
}

bool CDecodeSoftChannel::OpenSound(int) { return playerVendor() && PLIVEX_PlaySound(m_port) != 0; }
bool CDecodeSoftChannel::CloseSound(int) { return playerVendor() && PLIVEX_StopSoundShare(m_port) != 0; }

bool CDecodeSoftChannel::CapturePicture(int, const char* path) {
  return isOpenVendor(m_vendor) && path && PLIVEX_CatchPic(m_port, path, PLIVEX_PIC_BY_NAME) != 0;
}

bool CDecodeSoftChannel::SetColor(int, int brightness, int contrast, int saturation, int hue) {
  return playerVendor() && PLIVEX_SetColor(m_port, 0, brightness, contrast, saturation, hue) != 0;
}

bool CDecodeSoftChannel::GetColor(int, int* brightness, int* contrast, int* saturation, int* hue) {
  return playerVendor() && PLIVEX_GetColor(m_port, 0, brightness, contrast, saturation, hue) != 0;
}

bool CDecodeSoftChannel::PlayFast(int) { return playerVendor() && PLIVEX_Fast(m_port) != 0; }
bool CDecodeSoftChannel::PlaySlow(int) { return playerVendor() && PLIVEX_Slow(m_port) != 0; }

bool CDecodeSoftChannel::Pause(int, int pause) {
  if (!playerVendor()) return false;
  const bool ok = PLIVEX_Pause(m_port, pause) != 0;
  if (pause == 0) PLIVEX_Play(m_port, nullptr);
  return ok;
}

bool CDecodeSoftChannel::SetPlayPos(int, float position) {
  return playerVendor() && PLIVEX_SetPlayPos(m_port, position) != 0;
}
float CDecodeSoftChannel::GetPlayPos(int) { return playerVendor() ? PLIVEX_GetPlayPos(m_port) : 0.0f; }
uint64_t CDecodeSoftChannel::GetPlayTime(int) { return playerVendor() ? PLIVEX_GetPlayedTime(m_port) : 0; }
bool CDecodeSoftChannel::NextFrame(int) { return playerVendor() && PLIVEX_OneByOne(m_port) != 0; }
bool CDecodeSoftChannel::PrevFrame(int) { return playerVendor() && PLIVEX_OneByOneBack(m_port) != 0; }

int CDecodeSoftChannel::QueryPortByPointer(int, void* pointer) {
  if (!playerVendor() || !pointer) return 0;
  return PLIVEX_GetPortOption(m_port, PLIVEX_OPTION_FISHEYE, static_cast<int32_t*>(pointer));
}

int CDecodeSoftChannel::QueryPortValue(int) {
  return playerVendor() ? int(PLIVEX_GetSkippedFrames(m_port)) : 0;
}

bool CDecodeSoftChannel::ResetStreamBuffer(int) {
  return playerVendor() && PLIVEX_ResetSourceBuffer(m_port) != 0;
}

bool CDecodeSoftChannel::ClearBuffers(int) {
  if (!playerVendor()) return false;
  const bool render = PLIVEX_ResetBuffer(m_port, PLIVEX_BUF_VIDEO_RENDER) != 0;
  const bool source = PLIVEX_ResetBuffer(m_port, PLIVEX_BUF_VIDEO_SOURCE) != 0;
  return render && source;
}

bool CDecodeSoftChannel::CheckPort(int) {
  PLIVEX_FrameStats stats{};
  return playerVendor() && PLIVEX_GetFrameStats(m_port, &stats) != 0;
}

bool CDecodeSoftChannel::GetPlayDateTime(int, int kind, void* record, int size, int* needed) {
  if (!playerVendor() || kind != kDateTimeKind) return false;
  if (needed) *needed = kDateTimeSize;
  if (size < kDateTimeSize || !record) return false;
  const std::time_t seconds = std::time_t(PLIVEX_GetPlayedTime(m_port));
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return false;
  const int32_t fields[6] = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                             local.tm_hour,        local.tm_min,     local.tm_sec};
  std::memcpy(record, fields, sizeof(fields));
  return true;
}

bool CDecodeSoftChannel::StartPlayerRecord(int realPlayHandle, const char* path, int recorderType) {
  const int32_t vendor = m_vendor;
  if (vendor == kVendorUndecoded) return false;  // nothing of such a stream is recorded here
  (void)realPlayHandle;
  if (!m_open || !path) return false;
  if (isPlayerVendor(vendor)) return PLIVEX_StartDataRecord(m_port, path, recorderType) != 0;
  if (vendor == kVendorDump) {
    std::lock_guard lock(m_dumpMutex);
    if (m_dumpFile) std::fclose(m_dumpFile);
    m_dumpFile = std::fopen(path, "ab+");
    return m_dumpFile != nullptr;
  }
  return false;
}

bool CDecodeSoftChannel::StopPlayerRecord(int) {
  const int32_t vendor = m_vendor;
  if (isPlayerVendor(vendor)) return PLIVEX_StopDataRecord(m_port) != 0;
  if (vendor == kVendorDump) {
    std::lock_guard lock(m_dumpMutex);
    if (!m_dumpFile) return false;
    std::fclose(m_dumpFile);
    m_dumpFile = nullptr;
    return true;
  }
  return false;
}

int CDecodeSoftChannel::SetVendor(int32_t vendor) {
  m_vendor = vendor;
  return 1;
}

bool CDecodeSoftChannel::startKind(int kind, const char* path) {
  return path && std::strlen(path) <= size_t(kMaxPath) && m_recorder.start(kind, path);
}

bool CDecodeSoftChannel::stopKind(int kind, int* isH265) {
  return m_recorder.stop(kind, m_codec == STRYMO_CODEC_H265, isH265);
}

bool CDecodeSoftChannel::StartLocalRecord(int, const char* path) { return startKind(0, path); }
bool CDecodeSoftChannel::StopLocalRecord(int, int* isH265) { return stopKind(0, isH265); }
bool CDecodeSoftChannel::IsLocalRecording() { return m_recorder.isRecording(0); }
bool CDecodeSoftChannel::StartMotionRecord(int, const char* path) { return startKind(1, path); }
bool CDecodeSoftChannel::StopMotionRecord(int, int* isH265) { return stopKind(1, isH265); }
bool CDecodeSoftChannel::IsMotionRecording() { return m_recorder.isRecording(1); }
bool CDecodeSoftChannel::StartAlarmRecord(int, const char* path) { return startKind(2, path); }
bool CDecodeSoftChannel::StopAlarmRecord(int, int* isH265) { return stopKind(2, isH265); }
bool CDecodeSoftChannel::IsAlarmRecording() { return m_recorder.isRecording(2); }

bool CDecodeSoftChannel::SetVolume(int, uint16_t volume) {
  return playerVendor() && PLIVEX_SetVolume(m_port, volume) != 0;
}
uint16_t CDecodeSoftChannel::GetVolume(int) { return playerVendor() ? PLIVEX_GetVolume(m_port) : 0; }

bool CDecodeSoftChannel::GetPictureSize(int, int* width, int* height) {
  if (!width || !height || !isSdkVendor(m_vendor)) return false;
  return PLIVEX_GetPictureSize(m_port, width, height) != 0;
}

int CDecodeSoftChannel::SetPortParameter(int, int value) { return PLIVEX_SetPlayParameter(m_port, value); }
bool CDecodeSoftChannel::GetExtraInfo(int, int, int) { return false; }

bool CDecodeSoftChannel::SetFishEyeValue(int value) {
  if (!playerVendor()) return true;
  const int32_t v = value;
  return PLIVEX_SetPortOption(m_port, PLIVEX_OPTION_FISHEYE, &v) != 0;
}

bool CDecodeSoftChannel::SetFluencyLevel(int, int level) {
  return playerVendor() && PLIVEX_SetFluency(m_port, level) != 0;
}

bool CDecodeSoftChannel::SetFileEndCallBack(int, KelmFileEndCallback function, void* user) {
  return playerVendor() && PLIVEX_SetFileEndCallBack(m_port, function, user) != 0;
}

bool CDecodeSoftChannel::SetStateCallBack(int, StateCallback, void*) { return true; }

int CDecodeSoftChannel::SetCallBackType(int type, KelmDrawCallback function, void* user) {
  switch (type) {
    case kCallbackDecoded: return PLIVEX_SetDecCallBack(m_port, &CDecodeSoftChannel::yuvCallBack, this);
    case kCallbackDraw: {
      {
        std::lock_guard lock(m_drawMutex);
        m_drawFunction = function;
        m_drawUser = user;
      }
      return PLIVEX_RigisterDrawFun(m_port, &CDecodeSoftChannel::drawCallBack, this);
    }
    case kCallbackInfoFrame:
      return PLIVEX_SetInfoFrameCallBack_V2(m_port, &CDecodeSoftChannel::infoFrameCallBack, this);
    default: return 0;
  }
}

void CDecodeSoftChannel::yuvCallBack(int32_t port, const uint8_t* y, const uint8_t* u, const uint8_t* v,
                                     intptr_t size, int32_t yStride, int32_t uvStride, void* user) {
  auto* self = static_cast<CDecodeSoftChannel*>(user);
  self->m_stats.addDecodedFrame();
  if (!fisheyeOn(port)) return;
  std::lock_guard lock(self->m_renderMutex);
  if (COpenGLThread* thread = self->openGLThreadLocked())
    thread->setYuvTexture(port, y, u, v, size, yStride, uvStride);
}

void CDecodeSoftChannel::drawCallBack(int32_t port, void* painter, void* user) {
  auto* self = static_cast<CDecodeSoftChannel*>(user);
  if (port >= kDrawPorts) return;
  KelmDrawCallback function;
  void* drawUser;
  int width, height;
  {
    std::lock_guard lock(self->m_drawMutex);
    function = self->m_drawFunction;
    drawUser = self->m_drawUser;
    width = self->m_pictureWidth;
    height = self->m_pictureHeight;
  }
  if (!function) return;
  const RateStatistics::Rates rates = self->m_stats.update();
  function(port, painter, self->m_playWnd.load(), width, height, rates.frameRate, rates.bitRate, drawUser);
}

void CDecodeSoftChannel::infoFrameCallBack(int32_t port, int32_t value, int32_t kind, const uint8_t* data,
                                           int32_t length, void* user) {
  auto* self = static_cast<CDecodeSoftChannel*>(user);
  if (!fisheyeOn(port)) return;
  std::lock_guard lock(self->m_renderMutex);
  // Unlike a picture, the lens information may come only once: the frame
  // that makes the render thread is handed to it as well.
  COpenGLThread* thread = self->openGLThreadLocked();
  if (!thread) thread = self->m_renderThread;
  if (thread) thread->onInfoFrame(port, value, kind, data, length);
}

bool CDecodeSoftChannel::fisheyeOn(int port) {
  const CDataCenter* store = CDataCenter::current();
  return port >= 0 && port < kFisheyePorts && store && store->openGLState() > SharedValues::kOpenGLMissing;
}

COpenGLThread* CDecodeSoftChannel::openGLThreadLocked() {
  if (m_renderThread) return m_renderThread;
  void* window = m_playWnd.load();
  m_renderThread = new COpenGLThread(m_port, window);
  // The widget's slots reach the thread object directly on the GUI thread;
  // it is deleted there too (releaseOpenGLThread).
  if (QCoreApplication* app = QCoreApplication::instance()) m_renderThread->moveToThread(app->thread());
  withWidget(window, [&](QObject* widget) {
    // String-based: the widget's class lives in the program.
    m_renderConnections.push_back(connect(m_renderThread, SIGNAL(setVRFishType(int, int, int)), widget,
                                          SIGNAL(sig_setVRFishType(int, int, int))));
    if (widget->metaObject()->indexOfSignal("sig_setVRMountAndShapeType(int,int)") >= 0)
      m_renderConnections.push_back(connect(widget, SIGNAL(sig_setVRMountAndShapeType(int, int)),
                                            m_renderThread, SLOT(onSetVRMountAndShapeType(int, int)),
                                            Qt::DirectConnection));
    if (widget->metaObject()->indexOfSignal("sig_vrMouseEventType(int,int,int,int)") >= 0)
      m_renderConnections.push_back(connect(widget, SIGNAL(sig_vrMouseEventType(int, int, int, int)),
                                            m_renderThread, SLOT(onVRMouseEventType(int, int, int, int)),
                                            Qt::DirectConnection));
  });
  m_renderThread->Reset();
  return nullptr;
}

void CDecodeSoftChannel::releaseOpenGLThread() {
  COpenGLThread* thread;
  std::vector<QMetaObject::Connection> connections;
  {
    // Taken under the lock that creation holds: a callback either finds the
    // thread whole or makes a new one, never a half-released one.
    std::lock_guard lock(m_renderMutex);
    thread = m_renderThread;
    if (!thread) return;
    m_renderThread = nullptr;
    connections.swap(m_renderConnections);
  }
  // Outside the lock: the window's slots may call back into the channel.
  emit sig_setVRFishType(0, 0, 0);
  // By connection: the widget may be gone, and with it these connections.
  for (const QMetaObject::Connection& c : connections) QObject::disconnect(c);
  // Stopped and waited for before anything of the channel goes.
  thread->StopRender(m_port);
  thread->Reset();
  // The player draws the window again (a later stream in it may not be a fisheye one).
  const int32_t render = 1;
  PLIVEX_SetPortOption(m_port, PLIVEX_OPTION_RENDER, &render);
  // A slot of the widget's thread may still be inside the object: it goes on that thread.
  QCoreApplication* app = QCoreApplication::instance();
  if (app && QThread::currentThread() != app->thread())
    thread->deleteLater();
  else
    delete thread;
}

void CDecodeSoftChannel::probeOpenGL(int port, void* window) {
  // Channels start their first previews together: one probe decides.
  static std::mutex probeMutex;
  std::lock_guard lock(probeMutex);
  CDataCenter* store = CDataCenter::current();
  if (!store || store->openGLState() != SharedValues::kOpenGLUnknown) return;
  COpenGLThread probe(port, window);
  store->setOpenGLState(probe.CheckOpenGL() ? SharedValues::kOpenGLWorks : SharedValues::kOpenGLMissing);
}

COpenGLThread* CDecodeSoftChannel::renderThread() {
  std::lock_guard lock(m_renderMutex);
  return m_renderThread;
}

int CDecodeSoftChannel::SetFrameBufferSize(int, int, int, int width, int height, int, int) {
  if (width <= 0 || height <= 0) return 0;
  std::lock_guard lock(m_drawMutex);
  if (!m_frameBuffer.empty() && width == m_pictureWidth && height == m_pictureHeight) return 0;
  m_frameBuffer.assign(size_t(width) * size_t(height) * 3, 0);
  m_pictureWidth = width;
  m_pictureHeight = height;
  return 0;
}

int CDecodeSoftChannel::GetFrameBuffer() { return 0; }

bool CDecodeSoftChannel::SetRenderStatus(int flag) {
  if (!isPreviewVendor(m_vendor)) return false;
  const int32_t value = flag & 0xff;
  return PLIVEX_SetPortOption(m_port, PLIVEX_OPTION_RENDER, &value) != 0;
}

int CDecodeSoftChannel::OpenFrameReader(int) {
  createReader();
  return 1;
}

int CDecodeSoftChannel::CloseFrameReader(int) {
  destroyReader();
  return 1;
}

}  // namespace media
