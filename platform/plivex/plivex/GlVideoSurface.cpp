#include "plivex/GlVideoSurface.h"

#include <QOpenGLContext>
#include <QPainter>

#include "plivex/FrameSlot.h"

namespace plivex {

GlVideoSurface::GlVideoSurface(QWidget* parent) : QOpenGLWidget(parent) {}

GlVideoSurface::~GlVideoSurface() {
  disconnectFromPlayer();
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

void GlVideoSurface::attachSlot(std::shared_ptr<FrameSlot> slot) { m_source.attach(std::move(slot)); }

void GlVideoSurface::detachSlot(const FrameSlot* slot) { m_source.detach(slot); }

void GlVideoSurface::frameReady() {
  if (!m_source.claimRepaint()) return;
  QMetaObject::invokeMethod(
      this, [this] { update(); }, Qt::QueuedConnection);
}

void GlVideoSurface::initializeGL() {
  m_renderer.initialize();
  // The context goes away with the window (re-parenting, closing): free the
  // GL objects while it is still current.
  connect(
      context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] { releaseGl(); }, Qt::DirectConnection);
}

void GlVideoSurface::paintGL() {
  m_source.painting();
  auto source = m_source.get();
  RenderParams params;
  bool fresh = false;
  VideoFrame frame;
  if (source) {
    params = source->params();
    frame = source->take(&fresh);
  }
  const QSize viewport = size() * devicePixelRatioF();
  bool useFallback = false;
  if (!frame || !params.renderEnabled) {
    m_renderer.render(viewport, RenderParams{{}, {}, false});
  } else if ((fresh || !m_renderer.hasPicture()) && !m_renderer.upload(*frame.picture)) {
    useFallback = m_fallback.convert(*frame.picture, size(), params, m_fallbackImage);
    m_renderer.render(viewport, RenderParams{{}, {}, false});
  } else {
    m_renderer.render(viewport, params);
    ++m_drawn;
    if (fresh) source->notePresented(frame);
  }
  if (source || useFallback) {
    QPainter painter(this);
    if (useFallback) {
      painter.drawImage(0, 0, m_fallbackImage);
      ++m_drawn;
      if (fresh) source->notePresented(frame);
    }
    if (source) source->drawOverlay(&painter);
  }
}

}  // namespace plivex
