// Makes the best video surface this machine offers: the OpenGL one when an
// OpenGL context can be made (checked once per process), else the software one.
#pragma once

#include <QWidget>

#include "plivex/IVideoSurface.h"

namespace plivex {

struct VideoSurfaceWidget {
  QWidget* widget = nullptr;         // owned by the parent given (or the caller)
  IVideoSurface* surface = nullptr;  // the same object, as PLIVEX_Play takes it
  bool openGl = false;
};

// GUI thread. preferOpenGl = false always gives the software surface.
VideoSurfaceWidget createVideoSurface(QWidget* parent, bool preferOpenGl = true);

// GUI thread. Whether an OpenGL context can be made and made current here.
bool openGlAvailable();

}  // namespace plivex
