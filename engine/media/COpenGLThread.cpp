/*
 * Draws a port's picture through the fisheye renderer while its device reports a fisheye lens, and
 * gives the window back to the player when it no longer does. A lens frame starts the thread and
 * posts create, resize and apply, in that order because each later step needs the renderer the
 * first one makes. After that, pictures wait in m_picture and gestures in the queue until run
 * takes their command. A draw uploads the picture, renders it, reads the pixels back and presents
 * them to the port. Steps that find no renderer return without doing anything.
 */
#include "media/COpenGLThread.h"

#include <QDeadlineTimer>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <algorithm>
#include <cstring>

#include "domelo/Domelo.h"
#include "media/GlExtensions.h"
#include "media/MediaLog.h"
#include "media/RenderContext.h"
#include "plivex/PlivexApi.h"

namespace media {

namespace {

constexpr const char* kPlatformName = "Linux";
// Display rectangles are given in the device's grid over the whole picture.
constexpr int32_t kRectGrid = framehead::kRectGrid;
// Pinch steps: one wheel step or pinch in, or out.
constexpr float kPinchIn = 1.06f;
constexpr float kPinchOut = 0.89f;
// A fling's speeds are distances per `value` milliseconds.
constexpr float kMsPerSecond = 1000.0f;

// A steady clock, so that setting the system time can neither stretch nor cut short the redraw
// period after a gesture.
int64_t nowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// 0 leaves the window to the render thread, 1 lets the player draw it again.
void setPortRender(int port, int32_t value) { PLIVEX_SetPortOption(port, PLIVEX_OPTION_RENDER, &value); }

// The fixed state the render thread starts with.
void initGlState(QOpenGLContext& context) {
  QOpenGLFunctions* gl = context.functions();
  gl->glClearColor(0.6f, 0.2f, 0.0f, 0.5f);
  gl->glClearDepthf(1.0f);
  gl->glEnable(GL_DEPTH_TEST);
  gl->glDepthFunc(GL_LEQUAL);
}

}  // namespace

COpenGLThread::COpenGLThread(int port, void* window, QObject* parent)
    : QThread(parent), m_port(port), m_window(window) {}

COpenGLThread::~COpenGLThread() {
  StopRender(m_port);
  Reset();
}

// m_stop has to be false before start, since run tests it first and would otherwise end at once. A
// null window keeps the one already known.
int COpenGLThread::StartRender(int, void* window) {
  if (isRunning()) return 1;
  if (window) m_window = window;
  m_stop = false;
  start(QThread::InheritPriority);
  return 1;
}

// The release overtakes waiting commands, so pending draws do not delay the end. Must not be
// called on the render thread itself: wait fails there and the loop would never finish. With no
// thread running nothing is posted, so no release is left behind to end the next run.
int COpenGLThread::StopRender(int) {
  if (!isRunning()) return 1;
  m_queue.postFirst({kRelease});
  // A running thread is never left behind: wait for it to end, saying so
  // when a draw takes unusually long.
  while (!wait(QDeadlineTimer(kStopPatience.count())))
    qCWarning(lcMedia) << "COpenGLThread::StopRender: render thread of port" << m_port << "still busy";
  return 1;
}

int COpenGLThread::postCommand(int command) {
  m_queue.post({command});
  return 1;
}

int COpenGLThread::Reset() {
  qCDebug(lcMedia) << "COpenGLThread::Reset before";
  m_queue.clear();
  m_picture.clear();
  {
    std::lock_guard lock(m_infoMutex);
    m_fisheyeInfo.fill(0);
  }
  qCDebug(lcMedia) << "COpenGLThread::Reset after";
  return 1;
}

// The kind byte is signed: 1 to 127 starts the thread, 0 stops it, and a byte such as 255 reads as
// -1 and changes neither. The lens bytes are stored after the switch because Reset, on the way to
// 0, would wipe them, and the apply is posted last so that it runs behind the create.
void COpenGLThread::onInfoFrame(int port, int, int kind, const uint8_t* data, int length) {
  if (port < 0 || port != m_port || !data) return;
  if (kind == framehead::kInfoKindDisplayRects) {
    // The device's data is checked before use: a short frame is dropped.
    if (length < int(framehead::kDisplayRectInfoSize)) return;
    {
      std::lock_guard lock(m_infoMutex);
      std::memcpy(m_rectInfo.data(), data, framehead::kDisplayRectInfoSize);
    }
    if (isRunning()) postCommand(kApplyRects);
    return;
  }
  if (kind != framehead::kInfoKindFisheye || length < int(framehead::kFisheyeInfoSize)) return;
  const int8_t fisheyeKind = int8_t(data[framehead::kFisheyeKindAt]);
  if (fisheyeKind > 0 && !isRunning()) {
    // The render thread draws the window from now on.
    setPortRender(m_port, 0);
    StopRender(m_port);
    StartRender(m_port, m_window.load());
    postCommand(kCreate);
    postCommand(kResize);
  } else if (fisheyeKind == 0 && isRunning()) {
    StopRender(m_port);
    Reset();
    setPortRender(m_port, 1);
  }
  {
    std::lock_guard lock(m_infoMutex);
    std::memcpy(m_fisheyeInfo.data(), data, framehead::kFisheyeInfoSize);
  }
  postCommand(kApplyFisheye);
}

void COpenGLThread::setYuvTexture(int port, const uint8_t* y, const uint8_t* u, const uint8_t* v,
                                  intptr_t size, int32_t yStride, int32_t uvStride) {
  // Pictures that arrive before the renderer exists are dropped, not kept for later.
  if (port < 0 || !m_rendererReady) return;
  if (m_picture.put(y, u, v, size, yStride, uvStride)) postCommand(kDrawPicture);
}

// A fling without a positive duration is refused here because applyTouch divides by it. The time
// is noted before posting, so the loop already counts as moving when it next waits.
void COpenGLThread::touchEvent(int type, int x, int y, int value) {
  if (!m_rendererReady) return;
  if (type == kTouchFling && value <= 0) return;
  m_lastGestureNs = nowNs();
  m_queue.post({kTouch, type, x, y, value});
  postCommand(kRedraw);
}

void COpenGLThread::onSetVRMountAndShapeType(int nMount, int nShape) {
  // Taken while the thread runs, applied once the renderer exists.
  if (!isRunning()) return;
  m_queue.post({kMountAndShape, nMount, nShape});
  postCommand(kRedraw);
}

void COpenGLThread::onVRMouseEventType(int type, int x, int y, int value) { touchEvent(type, x, y, value); }

// The context must be made first: loading the extensions and reading the version string both
// depend on it. It is local, so nothing of the probe remains afterwards.
bool COpenGLThread::CheckOpenGL() {
  RenderContext context;
  if (!context.make()) return false;
  if (!initGlExtensions()) return false;
  const char* version =
      reinterpret_cast<const char*>(context.context()->functions()->glGetString(GL_SHADING_LANGUAGE_VERSION));
  return version && shadingVersionAccepted(version);
}

void COpenGLThread::run() {
  RenderContext context;  // lives and dies on this thread
  while (!m_stop) {
    // One second after a gesture the loop waits at most 40 ms and redraws on each timeout. From
    // 2.5 seconds on it waits 500 ms and a timeout draws nothing.
    const bool moving = nowNs() - m_lastGestureNs.load() <
                        std::chrono::duration_cast<std::chrono::nanoseconds>(kGestureMotion).count();
    RenderCommand command;
    if (!m_queue.take(command, moving ? kRedrawInterval : kIdleWait)) {
      if (moving) draw(false);
      continue;
    }
    switch (command.code) {
      case kCreate: createRenderer(context); break;
      case kResize: resizeRenderer(); break;
      case kDrawPicture: draw(true); break;
      case kRedraw: draw(false); break;
      case kApplyFisheye: applyFisheye(); break;
      case kApplyRects: applyRects(); break;
      case kMountAndShape:
        if (m_handle > 0) {
          // A mount of 4 or more is skipped, but the shape that came with it is still set.
          if (command.a < kMounts) Domelo_SetCameraMount(m_handle, command.a);
          Domelo_SetShape(m_handle, command.b);
        }
        break;
      case kTouch: applyTouch(command); break;
      case kRelease:
        releaseRenderer();
        // Drops the commands the release overtook, so they cannot run against the renderer of a
        // later start.
        Reset();
        m_stop = true;
        break;
      default: break;
    }
  }
  // The renderer goes with the context, on this thread.
  releaseRenderer();
}

// m_handle is set only after Domelo_Prepare succeeds; until then a failure releases the local
// handle, and a later kCreate may try again. m_rendererReady comes last, once the size is set,
// because other threads start sending pictures and gestures as soon as they see it.
void COpenGLThread::createRenderer(RenderContext& context) {
  if (m_handle > 0) return;
  qCDebug(lcMedia) << "COpenGLThread::run DomeloType_Create before";
  if (!context.context() && !context.make()) {
    qCWarning(lcMedia) << "COpenGLThread: no OpenGL context for port" << m_port;
    return;
  }
  if (!initGlExtensions()) {
    qCWarning(lcMedia) << "glewInit error!";
    return;
  }
  initGlState(*context.context());
  DomeloHandle handle = 0;
  if (Domelo_Create(&handle) != DOMELO_OK) return;
  Domelo_SetAttribute(handle, "PLATFORM", kPlatformName);
  if (Domelo_Prepare(handle) != DOMELO_OK) {
    qCWarning(lcMedia) << "COpenGLThread: the fisheye renderer cannot draw in this context";
    Domelo_Release(handle);
    return;
  }
  m_handle = handle;
  checkWindowRect();
  Domelo_Init(m_handle, m_width, m_height);
  m_rendererReady = true;
  qCDebug(lcMedia) << "CDisplayView::StartDrawOpenGL DomeloType_Create after";
}

void COpenGLThread::resizeRenderer() {
  if (m_handle <= 0) return;
  qCDebug(lcMedia) << "COpenGLThread DomeloType_Create before";
  checkWindowRect();
  Domelo_Init(m_handle, m_width, m_height);
  qCDebug(lcMedia) << "COpenGLThread DomeloType_Create after";
}

// Returns true only when the size changed, which tells draw to initialise the renderer again.
// Without a usable window size the last one stays, or 1280 x 720 at first. The limit is applied
// before the comparison, so an oversized window does not count as changed on each draw.
bool COpenGLThread::checkWindowRect() {
  int32_t width = 0, height = 0;
  if (!PLIVEX_GetWindowSize(m_port, &width, &height) || width <= 0 || height <= 0) {
    width = m_width > 0 ? m_width : kDefaultWidth;
    height = m_height > 0 ? m_height : kDefaultHeight;
  }
  width = std::min<int32_t>(width, DOMELO_MAX_OUTPUT_SIZE);
  height = std::min<int32_t>(height, DOMELO_MAX_OUTPUT_SIZE);
  if (width == m_width && height == m_height) return false;
  m_width = width;
  m_height = height;
  return true;
}

void COpenGLThread::draw(bool newPicture) {
  if (m_handle <= 0) return;
  // A new window size takes effect before this draw.
  if (checkWindowRect()) Domelo_Init(m_handle, m_width, m_height);
  // A plain redraw leaves a waiting picture alone and renders the last uploaded one again, with
  // the view as it now stands.
  if (newPicture && m_picture.take(m_drawing))
    Domelo_SetYUV420PTexture(m_handle, m_drawing.y.data(), m_drawing.u.data(), m_drawing.v.data(),
                             m_drawing.sizeWord());
  if (Domelo_Drawself(m_handle) != DOMELO_OK) return;
  // Four bytes a pixel: 1280 x 720 gives a stride of 5120 and a buffer of 3,686,400 bytes.
  const int32_t stride = m_width * 4;
  m_rgba.resize(size_t(stride) * size_t(m_height));
  if (Domelo_ReadPixels(m_handle, m_rgba.data(), m_width, m_height, stride) != DOMELO_OK) return;
  if (PLIVEX_PresentImage(m_port, m_rgba.data(), m_width, m_height, stride)) ++m_presented;
}

void COpenGLThread::applyFisheye() {
  if (m_handle <= 0) return;
  std::array<uint8_t, framehead::kFisheyeInfoSize> info;
  {
    // Copied out so that the decode thread is not held up by the lock during renderer calls.
    std::lock_guard lock(m_infoMutex);
    info = m_fisheyeInfo;
  }
  const int8_t kind = int8_t(info[framehead::kFisheyeKindAt]);
  const int type = Domelo_GetType(m_handle);
  // The type is set only when it differs; other kinds leave it as it is.
  if ((kind == framehead::kFisheyeCircle || kind == framehead::kFisheyeCircleToo) &&
      type != DOMELO_TYPE_CIRCLE)
    Domelo_SetType(m_handle, DOMELO_TYPE_CIRCLE);
  else if (kind == framehead::kFisheyeFullWidth && type != DOMELO_TYPE_FULL_WIDTH)
    Domelo_SetType(m_handle, DOMELO_TYPE_FULL_WIDTH);
  const int mount = Domelo_GetCameraMount(m_handle);
  const int shape = Domelo_GetShape(m_handle);
  // Emitted on the render thread, with the mount and shape the renderer holds at this moment.
  emit setVRFishType(kind, mount, shape);
  int32_t params[framehead::kFisheyeParams];
  for (int i = 0; i < framehead::kFisheyeParams; ++i)
    params[i] = framehead::getLe16s(&info[framehead::kFisheyeParamsAt + 2 * size_t(i)]);
  // Five values are passed, so kFisheyeParams must not drop below 5.
  Domelo_SetFecParams(m_handle, params[0], params[1], params[2], params[3], params[4]);
}

void COpenGLThread::applyRects() {
  if (m_handle <= 0) return;
  std::array<uint8_t, framehead::kDisplayRectInfoSize> info;
  {
    std::lock_guard lock(m_infoMutex);
    info = m_rectInfo;
  }
  // The count comes from the device: never more rectangles than the 64 bytes hold.
  const int count = std::clamp<int>(int8_t(info[framehead::kRectCountAt]), 0, framehead::kMaxDisplayRects);
  // The count is read as signed: a byte of 200 becomes -56, is clamped to 0 and sets no rectangle.
  for (int j = 0; j < count; ++j) {
    const uint8_t* at = &info[framehead::kRectsAt + framehead::kRectSize * size_t(j)];
    Domelo_DisplayRect(m_handle, framehead::getLe16(at), framehead::getLe16(at + 2),
                       framehead::getLe16(at + 4), framehead::getLe16(at + 6), kRectGrid, kRectGrid);
  }
}

void COpenGLThread::applyTouch(const RenderCommand& command) {
  if (m_handle <= 0) return;
  const float x = float(command.b), y = float(command.c);
  switch (command.a) {
    case kTouchDown: Domelo_OnTouchDown(m_handle, x, y); break;
    case kTouchUp:
      Domelo_OnTouchUp(m_handle, x, y);
      // Only a plain release adjusts the view; a fling goes on moving instead.
      Domelo_AutoAdjust(m_handle);
      break;
    case kTouchMove: Domelo_OnTouchMove(m_handle, x, y); break;
    case kTouchFling:
      Domelo_OnTouchUp(m_handle, x, y);
      // For a fling x and y are distances, not a position: 120 in 200 ms becomes 600 per second.
      Domelo_OnTouchFling(m_handle, x * kMsPerSecond / float(command.d), y * kMsPerSecond / float(command.d));
      break;
    case kTouchPinch:
      Domelo_OnTouchDown(m_handle, x, y);
      // Only the sign of the value counts, and 0 scales out like a negative one.
      Domelo_OnTouchPinchScale(m_handle, command.d > 0 ? kPinchIn : kPinchOut);
      break;
    default: break;
  }
}

// Runs twice on a normal stop, at the release command and after the loop; the zeroed handle makes
// the second call harmless. The flag falls first so that other threads stop feeding the renderer,
// and the cleared size makes the next create measure the window afresh.
void COpenGLThread::releaseRenderer() {
  m_rendererReady = false;
  if (m_handle > 0) Domelo_Release(m_handle);
  m_handle = 0;
  m_width = m_height = 0;
}

}  // namespace media
