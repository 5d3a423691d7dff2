#include "plivex/GlVideoSurface.h"

#include <QOpenGLContext>

namespace plivex {

GlVideoSurface::GlVideoSurface(QWidget* parent) : QOpenGLWidget(parent), VideoSurfaceBase(this) {}

GlVideoSurface::~GlVideoSurface() {
  // The base class destroys the context later; this part is gone by then.
  if (context()) disconnect(context(), nullptr, this, nullptr);
  releaseGl();
}

void GlVideoSurface::releaseGl() {
  if (!context()) return;
  makeCurrent();
  m_renderer.release();
  doneCurrent();
}

void GlVideoSurface::initializeGL() {
  m_renderer.initialize();
  // The context goes away with the window (re-parenting, closing): free the
  // GL objects while it is still current.
  connect(
      context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] { releaseGl(); }, Qt::DirectConnection);
}

void GlVideoSurface::paintGL() {
  paintPort();
  m_painter.reset();
}

PaintTarget::Result GlVideoSurface::drawPicture(const PaintState& state) {
  static const RenderParams kBlack{{}, {}, false};
  const QSize viewport = size() * devicePixelRatioF();
  Result result;
  result.size = size();
  bool fallback = false;
  if (state.image) {
    // Another renderer's picture: drawn with the painter below.
    m_renderer.render(viewport, kBlack);
    m_lastShown = Shown::Nothing;
  } else if (!state.frame && state.hold && m_lastShown == Shown::Texture) {
    // Rendering is off: the picture uploaded last, with the parameters it had.
    RenderParams held = m_lastParams;
    held.renderEnabled = true;
    m_renderer.render(viewport, held);
    result.shown = true;
  } else if (!state.frame && state.hold && m_lastShown == Shown::Fallback) {
    m_renderer.render(viewport, kBlack);
    fallback = true;
  } else if (!state.frame) {
    m_renderer.render(viewport, kBlack);
    m_lastShown = Shown::Nothing;
  } else if ((state.fresh || !m_renderer.hasPicture()) && !m_renderer.upload(*state.frame.picture)) {
    fallback = m_fallback.convert(*state.frame.picture, size(), state.params, m_fallbackImage);
    m_renderer.render(viewport, kBlack);
    m_lastShown = fallback ? Shown::Fallback : Shown::Nothing;
  } else {
    m_renderer.render(viewport, state.params);
    result.shown = true;
    m_lastShown = Shown::Texture;
    m_lastParams = state.params;
  }
  // A painter on a GL widget costs a state switch: only when something is drawn with it.
  if (state.image || fallback || state.overlay) {
    m_painter.emplace(this);
    if (state.image) {
      m_painter->drawImage(rect(), *state.image);
      result.shown = true;
    } else if (fallback) {
      m_painter->drawImage(0, 0, m_fallbackImage);
      result.shown = true;
    }
    result.overlayPainter = &*m_painter;
  }
  if (result.shown) ++m_drawn;
  return result;
}

}  // namespace plivex
