// A video surface that converts on the GPU: the YUV planes go up as textures
// and a shader draws them (YuvGlRenderer), then the port's draw callback
// paints over the picture with a QPainter. While the port's rendering is off
// it keeps showing the port's picture it drew last (see SoftwareSurface).
//
// Threads: see VideoSurfaceBase; uploading and drawing happen in paintGL on
// the GUI thread.
#pragma once

#include <QImage>
#include <QOpenGLWidget>
#include <QPainter>
#include <cstdint>
#include <optional>

#include "plivex/VideoSurfaceBase.h"
#include "plivex/YuvConverter.h"
#include "plivex/YuvGlRenderer.h"

namespace plivex {

class GlVideoSurface : public QOpenGLWidget, public VideoSurfaceBase {
  Q_OBJECT
 public:
  explicit GlVideoSurface(QWidget* parent = nullptr);
  ~GlVideoSurface() override;

  // GUI thread: pictures uploaded and drawn so far; false when the shader
  // could not be built (the surface then stays black).
  uint64_t drawnCount() const { return m_drawn; }
  bool rendererReady() const { return m_renderer.isInitialized(); }

 protected:
  void initializeGL() override;
  void paintGL() override;
  Result drawPicture(const PaintState& state) override;

 private:
  void releaseGl();

  YuvGlRenderer m_renderer;
  // Pictures the shader does not take (not 8-bit 4:2:0, e.g. 10-bit H.265)
  // are converted in software and drawn as an image.
  YuvConverter m_fallback;
  QImage m_fallbackImage;
  std::optional<QPainter> m_painter;  // during paintGL, for a fallback image or an overlay
  // What the surface drew last of a port's stream, which a hold draws again.
  enum class Shown { Nothing, Texture, Fallback };
  Shown m_lastShown = Shown::Nothing;
  RenderParams m_lastParams;
  uint64_t m_drawn = 0;
};

}  // namespace plivex
