#include "plivex/SoftwarePicture.h"

#include <QPainter>
#include <QWidget>

namespace plivex {

SoftwarePicture::SoftwarePicture(QWidget* host) : VideoSurfaceBase(host) {}

void SoftwarePicture::paint(QPainter& painter) {
  m_painter = &painter;
  paintPort();
  m_painter = nullptr;
}

PaintTarget::Result SoftwarePicture::drawPicture(const PaintState& state) {
  Result result;
  result.overlayPainter = m_painter;
  result.size = widget()->size();
  result.convertsAhead = true;
  if (state.image) {
    m_painter->drawImage(widget()->rect(), *state.image);
    result.shown = true;
    m_imageShown = false;
  } else if (state.frame) {
    const Prepared prepared = prepareImage(state);
    if (prepared == Prepared::Failed) {
      m_painter->fillRect(widget()->rect(), Qt::black);
      m_imageShown = false;
    } else {
      drawShown();
      result.shown = true;
      result.deferred = prepared == Prepared::Deferred;
      m_imageShown = true;
    }
  } else if (state.hold && m_imageShown && m_shown) {
    // Rendering is off: the picture as painted last, converted before (scaled
    // only when the surface was resized meanwhile).
    drawShown();
    result.shown = true;
  } else {
    m_painter->fillRect(widget()->rect(), Qt::black);
    m_imageShown = false;
    m_shown.reset();  // nothing to keep: its memory goes
  }
  return result;
}

void SoftwarePicture::drawShown() {
  if (m_shown->size() == widget()->size())
    m_painter->drawImage(0, 0, *m_shown);
  else
    m_painter->drawImage(widget()->rect(), *m_shown);
}

SoftwarePicture::Prepared SoftwarePicture::prepareImage(const PaintState& state) {
  const QSize target = widget()->size();
  // Converted ahead for this paint.
  if (state.frame.shownAs(target, state.params)) {
    if (m_shown != state.frame.shown) ++m_converted;
    m_shown = state.frame.shown;
    m_shownFrom = state.frame.picture;
    m_shownParams = state.params;
    return Prepared::Shown;
  }
  // Converted here before, for a repaint without a new picture.
  const bool converted = !state.fresh && m_shown && m_shownFrom.lock() == state.frame.picture &&
                         m_shown->size() == target && m_shownParams == state.params;
  if (converted) return Prepared::Shown;
  // The last picture of this stream stays while this one is converted elsewhere.
  if (state.mayDefer && m_imageShown && m_shown) return Prepared::Deferred;
  QImage image;
  if (!m_converter.convert(*state.frame.picture, target, state.params, image)) return Prepared::Failed;
  m_shown = std::make_shared<const QImage>(std::move(image));
  m_shownFrom = state.frame.picture;
  m_shownParams = state.params;
  ++m_converted;
  ++m_convertedHere;
  return Prepared::Shown;
}

}  // namespace plivex
