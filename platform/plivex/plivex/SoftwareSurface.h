// A video surface that converts in software: swscale straight to the widget's
// size, then the picture and the port's draw callback are painted. A repaint
// without a new picture (a hover, an overlay change, a window moved over it)
// paints the picture as converted last, unless the size or the colour and
// region changed since. While the port's rendering is off it keeps showing
// the port's picture it painted last, converting nothing, until rendering is
// back on or another renderer's picture comes.
//
// Threads: see VideoSurfaceBase; conversion and painting happen in
// paintEvent on the GUI thread.
#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "plivex/VideoSurfaceBase.h"
#include "plivex/YuvConverter.h"

class QPainter;

namespace plivex {

class SoftwareSurface : public QWidget, public VideoSurfaceBase {
  Q_OBJECT
 public:
  explicit SoftwareSurface(QWidget* parent = nullptr);

  // GUI thread: the picture as last converted (without the overlay).
  QImage lastImage() const { return m_image; }
  // GUI thread: number of pictures converted so far.
  uint64_t convertedCount() const { return m_converted; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  Result drawPicture(const PaintState& state) override;

 private:
  // Makes m_image show state's picture at the widget's size, converting only
  // when the last conversion does not; false when it cannot be converted.
  bool prepareImage(const PaintState& state);

  QPainter* m_painter = nullptr;  // during paintEvent
  YuvConverter m_converter;
  QImage m_image;
  // What m_image was converted from; weak, so the decoder's picture is not
  // held, and a picture that is gone never matches.
  std::weak_ptr<const AVFrame> m_convertedFrom;
  RenderParams m_convertedParams;
  // m_image is what the surface painted last: the picture a hold shows.
  bool m_imageShown = false;
  uint64_t m_converted = 0;
};

}  // namespace plivex
