// Draws a decoded YUV picture with OpenGL: three plane textures and a shader
// that converts to RGB and applies the port's colour adjustment and display
// region (digital zoom) as uniforms. Used by GlVideoSurface and by the
// program's video widget when a GL context is available.
//
// Every method runs on the thread whose GL context is current (the GUI thread
// for a QOpenGLWidget); create, use and destroy within the same context.
#pragma once

#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QSize>
#include <memory>

#include "plivex/RenderParams.h"

extern "C" {
#include <libavutil/frame.h>
}

namespace plivex {

class YuvGlRenderer : protected QOpenGLFunctions {
 public:
  YuvGlRenderer() = default;
  ~YuvGlRenderer();
  YuvGlRenderer(const YuvGlRenderer&) = delete;
  YuvGlRenderer& operator=(const YuvGlRenderer&) = delete;

  // Compiles the shader in the current context. False when it cannot.
  bool initialize();
  bool isInitialized() const { return m_program != nullptr; }

  // Uploads the planes of a YUV 4:2:0 picture (other formats are refused).
  bool upload(const AVFrame& picture);
  bool hasPicture() const { return m_pictureSize.isValid(); }

  // Draws the last uploaded picture over the whole viewport.
  void render(QSize viewport, const RenderParams& params);

  // Frees the textures and the program (the context must be current).
  void release();

 private:
  void uploadPlane(int plane, const uint8_t* data, int stride, int width, int height);

  std::unique_ptr<QOpenGLShaderProgram> m_program;
  GLuint m_textures[3] = {0, 0, 0};
  QSize m_planeSizes[3];         // allocated texture sizes (stride x rows)
  float m_texScale[2] = {1, 1};  // visible width / texture width, luma and chroma
  QSize m_pictureSize;
  bool m_fullRange = false;
};

}  // namespace plivex
