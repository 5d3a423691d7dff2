// The shader that dewarps: for each pixel of a view it works out the
// direction in the room (panorama, PTZ), the point of a solid (dome,
// cylinder) or the spot of the circle (circle view) it shows, follows the
// equidistant lens model (LensGeometry.h) to a picture position and converts
// the YUV there to RGB. One draw per view, the view's rectangle as viewport.
//
// GL thread only, with the context current that create() ran in.
#pragma once

#include <QOpenGLShaderProgram>
#include <memory>

#include "domelo/LensGeometry.h"
#include "domelo/ViewLimits.h"

class QOpenGLExtraFunctions;

namespace domelo {

// What every view of one draw shares.
struct LensUniforms {
  int pictureWidth = 0, pictureHeight = 0;
  LensCircle circle;
  LensFrame frame;
  bool fullRange = false;
  bool topRowFirst = true;  // the image's top row at framebuffer row 0 (for reading back)
};

class DewarpShader {
 public:
  // Compiles and links in the current context: GLSL 1.50 on desktop OpenGL,
  // GLSL ES 3.00 on OpenGL ES. False when it cannot (logged).
  bool create(bool openGlEs);
  bool isCreated() const { return m_programs[0].program != nullptr; }
  void destroy();

  // Starts a draw with the lens values; the luma texture goes on unit 0, U and V on unit 1.
  void begin(const LensUniforms& lens);
  // Draws one view over the current viewport (a triangle that covers it).
  void drawView(QOpenGLExtraFunctions& gl, const View& view, const ViewUniforms& values);
  void end();

 private:
  static constexpr int kKinds = DOMELO_VIEW_CYLINDER + 1;
  struct Program {
    std::unique_ptr<QOpenGLShaderProgram> program;
    int viewSize = -1, first = -1, second = -1, third = -1;
    bool lensSet = false;  // the lens values of this draw are set
  };
  void setLens(QOpenGLShaderProgram& program) const;

  Program m_programs[kKinds];
  LensUniforms m_lens;
  QOpenGLShaderProgram* m_bound = nullptr;
};

}  // namespace domelo
