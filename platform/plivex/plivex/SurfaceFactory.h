// Makes the best video surface this machine offers: the OpenGL one when an
// OpenGL context can be made and its renderer is a graphics processor
// (checked once per process), else the software one. A renderer that
// rasterises on the CPU (Mesa's llvmpipe and the like) costs more CPU per
// picture than the software surface's scaling (bench_player surfaces).
#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "plivex/IVideoSurface.h"
#include "plivex/SoftwarePicture.h"

namespace plivex {

struct VideoSurfaceWidget {
  QWidget* widget = nullptr;         // owned by the parent given (or the caller)
  IVideoSurface* surface = nullptr;  // the same object, as PLIVEX_Play takes it
  bool openGl = false;
};

// GUI thread. preferOpenGl = false always gives the software surface.
VideoSurfaceWidget createVideoSurface(QWidget* parent, bool preferOpenGl = true);

// The video of a host widget that shows other things too: the OpenGL surface
// as a child widget (owned by the host, which places and shows it), or, in
// software, the picture the host paints itself (no widget of its own).
struct HostedVideoSurface {
  QWidget* widget = nullptr;                 // the OpenGL child, or null
  std::unique_ptr<SoftwarePicture> picture;  // or the software picture
  IVideoSurface* surface = nullptr;          // either, as PLIVEX_Play takes it
  bool openGl = false;
};

// GUI thread. As createVideoSurface chooses.
HostedVideoSurface createHostedVideoSurface(QWidget* host, bool preferOpenGl = true);

// GUI thread. Whether an OpenGL context can be made and made current here.
bool openGlAvailable();
// GUI thread. The OpenGL renderer's name; empty without a context.
std::string openGlRendererName();
// Whether a renderer of that name rasterises on the CPU.
bool softwareGlRenderer(const std::string& rendererName);

}  // namespace plivex
