#include "plivex/SurfaceFactory.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>

#include "plivex/GlVideoSurface.h"
#include "plivex/SoftwareSurface.h"

namespace plivex {

bool openGlAvailable() {
  static const bool available = [] {
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!context.create() || !context.makeCurrent(&surface)) return false;
    context.doneCurrent();
    return true;
  }();
  return available;
}

VideoSurfaceWidget createVideoSurface(QWidget* parent, bool preferOpenGl) {
  VideoSurfaceWidget made;
  if (preferOpenGl && openGlAvailable()) {
    auto* gl = new GlVideoSurface(parent);
    made = {gl, gl, true};
  } else {
    auto* software = new SoftwareSurface(parent);
    made = {software, software, false};
  }
  return made;
}

}  // namespace plivex
