// The renderer's OpenGL side: the picture textures, the dewarp shaders and
// the framebuffer it draws into, all made in the context that was current at
// create(). The picture lies in two textures: luma, and U and V side by side
// (one fetch for both in the shader).
//
// GL thread only: every method but isCurrent() needs the canvas's own context
// current on the calling thread (the Renderer checks with isCurrent()). The
// canvas leaves the caller's framebuffer binding, viewport, program, vertex
// array, active texture unit, the bindings of units 0 and 1, the pixel store
// values and the depth, blend, cull and scissor switches as it found them.
#pragma once

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QPointer>
#include <memory>
#include <vector>

#include "domelo/DewarpShader.h"
#include "domelo/PictureMailbox.h"
#include "domelo/ViewLayout.h"

namespace domelo {

class GlCanvas {
 public:
  // Makes the GL objects in the current context. Null, with `error` set to a
  // DomeloError, when there is no current context or it is too old (desktop
  // OpenGL 3.2 or OpenGL ES 3.0 needed) or the shader does not build.
  static std::unique_ptr<GlCanvas> create(int& error);
  ~GlCanvas();  // deletes no GL object: destroy() first
  GlCanvas(const GlCanvas&) = delete;
  GlCanvas& operator=(const GlCanvas&) = delete;

  // Any thread: whether the canvas's context is the current one of this thread.
  bool isCurrent() const;

  // The size of the drawn image; (re)makes the framebuffer. DOMELO_OK or DOMELO_ERR_GL.
  int resize(int width, int height);
  int width() const { return m_width; }
  int height() const { return m_height; }

  // Uploads a picture into the plane textures. False when the picture is
  // larger than the textures of this context can be (nothing is shown then).
  bool upload(const UploadPicture& picture);
  bool hasPicture() const { return m_pictureWidth > 0; }

  // Everything one draw needs, copied from the renderer's state.
  struct Pass {
    std::vector<View> views;
    Coverage coverage;
    LensCircle circle;
    bool fullRange = false;
    bool ownFramebuffer = true;  // false: into the framebuffer bound by the caller
  };
  // The circle of the uploaded picture for a lens (the picture size is the canvas's).
  LensCircle circleFor(const FecParams& params, int32_t type) const;
  void draw(const Pass& pass);

  // Copies the image of the last draw into the framebuffer: RGBA, top row first.
  int read(uint8_t* rgba, int width, int height, int stride);
  GLuint outputTexture() const { return m_colour; }

  // Deletes the GL objects (when the canvas's context is current; otherwise
  // they go with the context).
  void destroy();

 private:
  GlCanvas() = default;
  bool makeObjects(int& error);

  QOpenGLContext* m_contextId = nullptr;  // compared only, never followed off its thread
  QPointer<QOpenGLContext> m_context;     // null once the context is gone
  QOpenGLExtraFunctions* m_gl = nullptr;
  DewarpShader m_shader;
  GLuint m_vertexArray = 0;
  GLuint m_planes[2] = {0, 0};  // luma; U and V
  int m_planeWidth[2] = {0, 0}, m_planeHeight[2] = {0, 0};
  int m_pictureWidth = 0, m_pictureHeight = 0;
  GLint m_maxTextureSize = 0;
  GLuint m_framebuffer = 0, m_colour = 0;
  int m_width = 0, m_height = 0;
};

}  // namespace domelo
