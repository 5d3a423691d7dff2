// The OpenGL extension loader of the fisheye render thread, kept apart from
// Qt's OpenGL headers (the loader's header must come before any other GL
// header). Render thread, or the probe's thread, with a context current.
#pragma once

#include <string>

namespace media {

// Loads the extension entry points for the current context (GLX or EGL).
bool initGlExtensions();

// Whether a shading-language version text is one the fisheye renderer can
// use: desktop GLSL 1.50 or later, or GLSL ES 3.00 or later. Desktop texts
// are compared by their first four characters, as text, with "1.50".
bool shadingVersionAccepted(const std::string& version);

}  // namespace media
