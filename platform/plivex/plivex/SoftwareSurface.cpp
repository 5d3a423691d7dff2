#include "plivex/SoftwareSurface.h"

#include <QPainter>

namespace plivex {

SoftwareSurface::SoftwareSurface(QWidget* parent) : QWidget(parent), VideoSurfaceBase(this) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
}

void SoftwareSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  m_painter = &painter;
  paintPort();
  m_painter = nullptr;
}

PaintTarget::Result SoftwareSurface::drawPicture(const PaintState& state) {
  Result result;
  result.overlayPainter = m_painter;
  result.size = size();
  if (state.image) {
    m_painter->drawImage(rect(), *state.image);
    result.shown = true;
    m_imageShown = false;
  } else if (state.frame && prepareImage(state)) {
    m_painter->drawImage(0, 0, m_image);
    result.shown = true;
    m_imageShown = true;
  } else if (state.hold && m_imageShown) {
    // Rendering is off: the picture as painted last, converted before (scaled
    // only when the surface was resized meanwhile).
    if (m_image.size() == size())
      m_painter->drawImage(0, 0, m_image);
    else
      m_painter->drawImage(rect(), m_image);
    result.shown = true;
  } else {
    m_painter->fillRect(rect(), Qt::black);
    m_imageShown = false;
  }
  return result;
}

bool SoftwareSurface::prepareImage(const PaintState& state) {
  const bool converted = !state.fresh && m_convertedFrom.lock() == state.frame.picture &&
                         m_image.size() == size() && m_convertedParams == state.params;
  if (converted) return true;
  m_convertedFrom.reset();
  if (!m_converter.convert(*state.frame.picture, size(), state.params, m_image)) return false;
  ++m_converted;
  m_convertedFrom = state.frame.picture;
  m_convertedParams = state.params;
  return true;
}

}  // namespace plivex
