#include "media/GlExtensions.h"

#include <GL/glew.h>

namespace media {

namespace {
constexpr const char* kDesktopMinimum = "1.50";
constexpr const char* kEsPrefix = "OpenGL ES GLSL ES ";
constexpr const char* kEsMinimum = "3.00";
constexpr size_t kVersionChars = 4;
}  // namespace

bool initGlExtensions() {
  // Core-profile contexts list their extensions differently; load every entry point.
  glewExperimental = GL_TRUE;
  const GLenum result = glewInit();
  // An EGL context has no GLX display: the loader has loaded the context's
  // entry points before it finds that out, and only GLX's are missing.
  return result == GLEW_OK || result == GLEW_ERROR_NO_GLX_DISPLAY;
}

bool shadingVersionAccepted(const std::string& version) {
  const std::string es(kEsPrefix);
  if (version.compare(0, es.size(), es) == 0)
    return version.size() >= es.size() + kVersionChars &&
           version.compare(es.size(), kVersionChars, kEsMinimum) >= 0;
  if (version.size() < kVersionChars) return false;
  return version.compare(0, kVersionChars, kDesktopMinimum) >= 0;
}

}  // namespace media
