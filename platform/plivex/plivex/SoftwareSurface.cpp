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
  } else if (state.frame && m_converter.convert(*state.frame.picture, size(), state.params, m_image)) {
    ++m_converted;
    m_painter->drawImage(0, 0, m_image);
    result.shown = true;
  } else {
    m_painter->fillRect(rect(), Qt::black);
  }
  return result;
}

}  // namespace plivex
