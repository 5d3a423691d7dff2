// The fisheye render thread of one decode channel.
//
// When a device announces a fisheye picture (an information frame of kind 4,
// framehead/InfoFrame.h), the player stops drawing the window itself and this
// thread draws it instead: it owns an OpenGL context (made on the thread, on
// an offscreen surface), feeds the decoded YUV 4:2:0 pictures to a fisheye
// renderer (domelo/Domelo.h), applies the lens information, display
// rectangles, camera mount, view shape and touch gestures, and hands each
// dewarped image to the port's surface (PLIVEX_PresentImage), at the size the
// surface last painted.
//
// Threads and ownership:
// - the render thread (run) alone makes renderer calls and uses the context;
//   every other thread posts commands (RenderQueue) with their arguments, and
//   pictures go through a copy (LatestPicture);
// - onInfoFrame and setYuvTexture: the player's decode thread, serialised by
//   the channel (which also creates and releases this object under its lock);
// - the two slots: the window widget's thread, through direct connections;
// - StopRender waits until the thread has ended; the destructor stops it too,
//   so a running thread is never destroyed.
// The decode channel owns the object; the probe instance (CheckOpenGL) is
// never started.
#pragma once

#include <QThread>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <vector>

#include "framehead/InfoFrame.h"
#include "media/LatestPicture.h"
#include "media/RenderQueue.h"

namespace media {

class RenderContext;

class COpenGLThread : public QThread {
  Q_OBJECT
 public:
  // The queue's commands.
  enum Command {
    kCreate = 0,         // create the renderer (when none exists)
    kResize = 1,         // size the renderer to the window
    kDrawPicture = 2,    // draw: a new picture arrived
    kRedraw = 3,         // draw: periodic or after a gesture
    kApplyFisheye = 4,   // apply the lens information
    kApplyRects = 5,     // apply the display rectangles
    kRelease = 6,        // release the renderer and end the loop
    kMountAndShape = 7,  // camera mount (a) and view shape (b)
    kTouch = 8           // gesture: type (a), x (b), y (c), value (d)
  };
  // Gesture types of touchEvent.
  enum Touch { kTouchDown = 0, kTouchUp = 1, kTouchMove = 2, kTouchFling = 3, kTouchPinch = 4 };
  // Mounts the renderer knows (ceiling, wall, floor); larger ones are left alone.
  static constexpr int kMounts = 4;
  // The size drawn at before the surface has painted once.
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  // window: the port's video surface (plivex::IVideoSurface*), not owned.
  COpenGLThread(int port, void* window, QObject* parent = nullptr);
  // Stops the thread and waits for it.
  ~COpenGLThread() override;

  // Starts the thread (a thread that runs is left as it is); returns 1.
  int StartRender(int port, void* window);
  // Puts the release command first and waits until the thread has ended; returns 1.
  int StopRender(int port);
  int postCommand(int command);
  // Empties the queue and forgets the lens information; returns 1.
  int Reset();
  void onInfoFrame(int port, int value, int kind, const uint8_t* data, int length);
  void setYuvTexture(int port, const uint8_t* y, const uint8_t* u, const uint8_t* v, intptr_t size,
                     int32_t yStride, int32_t uvStride);
  void touchEvent(int type, int x, int y, int value);
  // The probe, on the calling thread: a context can be made and its shading
  // language is recent enough for the renderer.
  bool CheckOpenGL();

  int port() const { return m_port; }
  // Any thread: a renderer exists (made by the render thread).
  bool hasRenderer() const { return m_rendererReady.load(); }
  // Any thread: dewarped images handed to the surface so far.
  uint64_t presentedCount() const { return m_presented.load(); }

 signals:
  // Fisheye kind, camera mount and shape after the lens information was applied.
  void setVRFishType(int nType, int nMount, int nShape);
  void sig_setVRMountAndShapeType(int nMount, int nShape);

 public slots:
  void onSetVRMountAndShapeType(int nMount, int nShape);
  void onVRMouseEventType(int type, int x, int y, int value);

 protected:
  void run() override;

 private:
  using Clock = std::chrono::steady_clock;
  // While a gesture may still move the view (a fling slows down over about
  // a second), the picture is redrawn at this interval without new pictures.
  static constexpr std::chrono::milliseconds kRedrawInterval{40};
  static constexpr std::chrono::milliseconds kGestureMotion{2500};
  // How long the loop waits for a command when nothing moves; only bounds
  // how late a missed wake-up would be noticed.
  static constexpr std::chrono::milliseconds kIdleWait{500};
  // StopRender logs each time the thread takes longer than this to end.
  static constexpr std::chrono::milliseconds kStopPatience{2000};

  // Render thread.
  void createRenderer(RenderContext& context);
  void resizeRenderer();
  void draw(bool newPicture);
  void applyFisheye();
  void applyRects();
  void applyTouch(const RenderCommand& command);
  void releaseRenderer();
  bool checkWindowRect();

  const int m_port;
  std::atomic<void*> m_window;
  std::atomic<bool> m_stop{true};
  RenderQueue m_queue;
  LatestPicture m_picture;

  std::mutex m_infoMutex;  // the information of the last info frames
  std::array<uint8_t, framehead::kFisheyeInfoSize> m_fisheyeInfo{};
  std::array<uint8_t, framehead::kDisplayRectInfoSize> m_rectInfo{};

  std::atomic<bool> m_rendererReady{false};
  std::atomic<uint64_t> m_presented{0};
  std::atomic<int64_t> m_lastGestureNs{0};  // Clock time of the last gesture

  // Render thread only.
  int32_t m_handle = 0;
  int m_width = 0, m_height = 0;  // the size the renderer draws at
  LatestPicture::Picture m_drawing;
  std::vector<uint8_t> m_rgba;
};

}  // namespace media
