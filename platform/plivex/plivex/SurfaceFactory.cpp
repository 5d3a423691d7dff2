/*
 * Chooses between the OpenGL and the software surface for both create functions through one test,
 * openGlFits(). That test rests on a probe that makes a throwaway context once and keeps the
 * answer for the life of the process.
 */
#include "plivex/SurfaceFactory.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include "plivex/GlVideoSurface.h"
#include "plivex/SoftwareSurface.h"

namespace plivex {

namespace {
struct GlProbe {
  bool available = false;
  std::string renderer;
};

const GlProbe& glProbe() {
  // A static local is initialised once, so a failed probe is remembered as well and is not tried
  // again.
  static const GlProbe probe = [] {
    GlProbe p;
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!context.create() || !context.makeCurrent(&surface)) return p;
    p.available = true;
    if (const GLubyte* name = context.functions()->glGetString(GL_RENDERER))
      p.renderer = reinterpret_cast<const char*>(name);
    context.doneCurrent();
    return p;
  }();
  return probe;
}
}  // namespace

bool openGlAvailable() { return glProbe().available; }

std::string openGlRendererName() { return glProbe().renderer; }

bool softwareGlRenderer(const std::string& rendererName) {
  // Mesa's CPU rasterisers and the common software stand-ins.
  static const char* const kSoftware[] = {"llvmpipe", "softpipe", "swrast", "SwiftShader",
                                          "Software Rasterizer"};
  // Matches a case-sensitive part of the name, since drivers add details: "llvmpipe (LLVM ...)"
  // counts as software.
  for (const char* name : kSoftware)
    if (rendererName.find(name) != std::string::npos) return true;
  return false;
}

namespace {
bool openGlFits(bool preferOpenGl) {
  // The order matters: when OpenGL is not wanted, no context is made at all.
  return preferOpenGl && openGlAvailable() && !softwareGlRenderer(openGlRendererName());
}
}  // namespace

VideoSurfaceWidget createVideoSurface(QWidget* parent, bool preferOpenGl) {
  VideoSurfaceWidget made;
  if (openGlFits(preferOpenGl)) {
    auto* gl = new GlVideoSurface(parent);
    made = {gl, gl, true};
  } else {
    auto* software = new SoftwareSurface(parent);
    made = {software, software, false};
  }
  return made;
}

HostedVideoSurface createHostedVideoSurface(QWidget* host, bool preferOpenGl) {
  HostedVideoSurface made;
  if (openGlFits(preferOpenGl)) {
    auto* gl = new GlVideoSurface(host);
    made.widget = gl;
    made.surface = gl;
    made.openGl = true;
  } else {
    made.picture = std::make_unique<SoftwarePicture>(host);
    // Points at the object that `picture` owns, so it is valid only as long as that is; moving the
    // struct keeps it valid.
    made.surface = made.picture.get();
  }
  return made;
}

}  // namespace plivex
