// A video surface that shows pictures converted in software at the widget's
// size, then the port's draw callback. The port's slot converts them ahead
// of the paint, off the GUI thread; a picture that comes unconverted for this
// size and colour while the surface shows one of the same stream is not
// converted here: the last picture stays (scaled to a new size) until its
// conversion arrives. Only a stream's first picture, or one that cannot be
// converted elsewhere, is converted in paintEvent. A repaint without a new
// picture (a hover, an overlay change, a window moved over it) paints the
// picture shown last. While the port's rendering is off it keeps showing the
// port's picture it painted last, converting nothing, until rendering is
// back on or another renderer's picture comes.
//
// Threads: see VideoSurfaceBase; painting happens in paintEvent on the GUI
// thread.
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

  // GUI thread: the picture shown last (without the overlay).
  QImage lastImage() const { return m_shown ? *m_shown : QImage(); }
  // GUI thread: pictures converted for this surface and shown so far, here
  // or ahead of the paint.
  uint64_t convertedCount() const { return m_converted; }
  // GUI thread: of these, the ones converted in paintEvent.
  uint64_t convertedHere() const { return m_convertedHere; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  Result drawPicture(const PaintState& state) override;

 private:
  enum class Prepared { Shown, Deferred, Failed };
  // Makes m_shown state's picture at the widget's size, converting here only
  // when it has to; Deferred: m_shown stays the last picture.
  Prepared prepareImage(const PaintState& state);
  // Draws m_shown over the whole widget.
  void drawShown();

  QPainter* m_painter = nullptr;  // during paintEvent
  YuvConverter m_converter;
  std::shared_ptr<const QImage> m_shown;
  // What m_shown was converted from; weak, so the decoder's picture is not
  // held, and a picture that is gone never matches.
  std::weak_ptr<const AVFrame> m_shownFrom;
  RenderParams m_shownParams;
  // m_shown is what the surface painted last: the picture a hold shows.
  bool m_imageShown = false;
  uint64_t m_converted = 0;
  uint64_t m_convertedHere = 0;
};

}  // namespace plivex
