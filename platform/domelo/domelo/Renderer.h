// One fisheye renderer, behind one Domelo handle.
//
// Threads. The state calls (attributes, lens, mount, shape, display
// rectangles, the picture, gestures, the view queries) may come from any
// thread at any time: they take m_mutex for a moment, and the picture is
// copied outside it (PictureMailbox). The GL calls (prepare, init, draw,
// readPixels, outputTexture) run on the thread where the renderer's context
// is current; m_glMutex keeps them and release() apart, and the context check
// refuses any other thread. A draw takes the newest picture, copies the state
// under m_mutex and draws without it, so the decode and GUI threads never
// wait for the GPU.
//
// Ownership: the registry (RendererRegistry) holds renderers by shared
// pointer; a call in progress keeps its renderer alive across a release.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "domelo/Domelo.h"
#include "domelo/GlCanvas.h"
#include "domelo/LensGeometry.h"
#include "domelo/PictureMailbox.h"
#include "domelo/ViewState.h"

namespace domelo {

class Renderer {
 public:
  // Seconds on a monotonic clock; gestures move on by its steps.
  using Clock = std::function<double()>;
  static double steadySeconds();

  explicit Renderer(Clock clock = steadySeconds);
  ~Renderer();  // no GL: release() first on the GL thread to delete the GL objects
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Any thread. Each returns DOMELO_OK or a DomeloError (see Domelo.h).
  int setAttribute(const std::string& key, const std::string& value);
  int type() const;
  int setType(int32_t type);
  int mount() const;
  int setMount(int32_t mount);
  int shape() const;
  int setShape(int32_t shape);
  int setFecParams(const FecParams& params);
  int displayRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t referenceWidth,
                  int32_t referenceHeight);
  int setPicture(const uint8_t* y, const uint8_t* u, const uint8_t* v, intptr_t size, int32_t yStride,
                 int32_t uvStride);
  int viewCount() const;
  int viewInfo(int32_t index, DomeloViewInfo* info) const;
  int touchDown(float x, float y);
  int touchUp(float x, float y);
  int touchMove(float x, float y);
  int fling(float speedX, float speedY);
  int pinch(float factor);
  int autoAdjust();

  // GL thread.
  int prepare();
  int init(int32_t width, int32_t height);
  int draw();
  int readPixels(uint8_t* rgba, int32_t width, int32_t height, int32_t stride);
  int outputTexture(uint32_t* texture);
  // Any thread; see Domelo_Release.
  int release();

 private:
  // A device's region of interest, in its reference grid.
  struct Region {
    int32_t left, top, right, bottom, referenceWidth, referenceHeight;
  };
  // Regions kept to aim the PTZ views of a shape chosen later.
  static constexpr size_t kKeptRegions = DOMELO_MAX_VIEWS;

  // Callers hold m_mutex.
  void applyCoverageLocked();
  void aimLocked(const Region& region);
  void aimKeptRegionsLocked();
  int touchReadyLocked(float x, float y) const;
  // Callers hold m_glMutex: DOMELO_OK when the canvas exists and its context is current.
  int canvasReady() const;

  const Clock m_clock;
  PictureMailbox m_pictures;

  std::mutex m_glMutex;
  std::unique_ptr<GlCanvas> m_canvas;  // guarded by m_glMutex

  mutable std::mutex m_mutex;  // guards everything below
  int32_t m_type = DOMELO_TYPE_CIRCLE;
  int32_t m_mount = DOMELO_MOUNT_CEILING;
  FecParams m_fec;
  bool m_fullRange = false;
  bool m_ownFramebuffer = true;
  std::string m_platform;
  int m_width = 0, m_height = 0;                // of the drawn image; 0 before init()
  int m_pictureWidth = 0, m_pictureHeight = 0;  // of the newest picture
  ViewState m_views;
  std::deque<Region> m_regions;
  int m_regionsAimed = 0;         // regions used since the shape's views were laid out
  bool m_regionsWaiting = false;  // regions came before the first picture
  double m_lastTick = -1;         // clock at the last draw; < 0 before the first
};

}  // namespace domelo
