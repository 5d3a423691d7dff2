#include "plivex/SoftwareSurface.h"

#include <QPainter>

#include "plivex/FrameSlot.h"

namespace plivex {

SoftwareSurface::SoftwareSurface(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
}

SoftwareSurface::~SoftwareSurface() { disconnectFromPlayer(); }

void SoftwareSurface::attachSlot(std::shared_ptr<FrameSlot> slot) { m_source.attach(std::move(slot)); }

void SoftwareSurface::detachSlot(const FrameSlot* slot) { m_source.detach(slot); }

void SoftwareSurface::frameReady() {
  // One queued repaint at a time; later frames are picked up by that paint.
  if (!m_source.claimRepaint()) return;
  QMetaObject::invokeMethod(
      this, [this] { update(); }, Qt::QueuedConnection);
}

void SoftwareSurface::paintEvent(QPaintEvent*) {
  m_source.painting();
  QPainter painter(this);
  auto source = m_source.get();
  bool fresh = false;
  RenderParams params;
  if (source) {
    params = source->params();
    m_frame = source->take(&fresh);
  } else {
    m_frame = {};
  }
  if (!params.renderEnabled) return;  // another renderer owns this window
  if (m_frame && m_converter.convert(*m_frame.picture, size(), params, m_image)) {
    ++m_converted;
    painter.drawImage(0, 0, m_image);
    if (fresh) source->notePresented(m_frame);
  } else {
    painter.fillRect(rect(), Qt::black);
  }
  if (source) source->drawOverlay(&painter);
}

}  // namespace plivex
