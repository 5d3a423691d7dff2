// An OpenGL context made current on the calling thread, on an offscreen
// surface of its own: what the fisheye render thread draws with (the
// renderer draws into a framebuffer of its own, so no window is needed) and
// what the OpenGL probe tries. The context that was current on the thread
// before is current again when this goes.
//
// Threads: made, used and destroyed on one thread.
#pragma once

#include <memory>

class QOffscreenSurface;
class QOpenGLContext;
class QSurface;

namespace media {

class RenderContext {
 public:
  RenderContext();
  ~RenderContext();
  RenderContext(const RenderContext&) = delete;
  RenderContext& operator=(const RenderContext&) = delete;

  // False without a GUI application or where no context can be made current.
  bool make();
  QOpenGLContext* context() const { return m_context.get(); }

 private:
  QOpenGLContext* m_previous = nullptr;
  QSurface* m_previousSurface = nullptr;
  std::unique_ptr<QOffscreenSurface> m_surface;
  std::unique_ptr<QOpenGLContext> m_context;
};

}  // namespace media
