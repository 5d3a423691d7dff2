// What a software video surface does, for a host widget that paints it: the
// port's pictures converted in software at the host's size, then the port's
// draw callback. The port's slot converts them ahead of the paint, off the
// GUI thread; a picture that comes unconverted for this size and colour while
// the host shows one of the same stream is not converted here: the last
// picture stays (scaled to a new size) until its conversion arrives. Only a
// stream's first picture, or one that cannot be converted elsewhere, is
// converted in the paint. A repaint without a new picture (a hover, an
// overlay change, a window moved over it) paints the picture shown last.
// While the port's rendering is off it keeps showing the port's picture it
// painted last, converting nothing, until rendering is back on or another
// renderer's picture comes.
//
// A host that shows video among other things (a grid cell's frame) paints
// the picture itself instead of carrying a child widget for it: a page of 64
// windows then shows, hides and paints 64 widgets fewer.
//
// Threads: see VideoSurfaceBase; paint() runs in the host's paint handler on
// the GUI thread, and the host must outlive this object.
#pragma once

#include <QImage>
#include <cstdint>
#include <memory>

#include "plivex/VideoSurfaceBase.h"
#include "plivex/YuvConverter.h"

class QPainter;
class QWidget;

namespace plivex {

class SoftwarePicture : public VideoSurfaceBase {
 public:
  // host: the widget that repaints for new pictures and whose size they take.
  explicit SoftwarePicture(QWidget* host);

  // GUI thread, in the host's paint handler: the picture over the host's
  // whole rectangle, then the overlay.
  void paint(QPainter& painter);

  // GUI thread: the picture shown last (without the overlay).
  QImage lastImage() const { return m_shown ? *m_shown : QImage(); }
  // GUI thread: pictures converted for this surface and shown so far, here
  // or ahead of the paint.
  uint64_t convertedCount() const { return m_converted; }
  // GUI thread: of these, the ones converted in the paint.
  uint64_t convertedHere() const { return m_convertedHere; }

 protected:
  Result drawPicture(const PaintState& state) override;

 private:
  enum class Prepared { Shown, Deferred, Failed };
  // Makes m_shown state's picture at the host's size, converting here only
  // when it has to; Deferred: m_shown stays the last picture.
  Prepared prepareImage(const PaintState& state);
  // Draws m_shown over the whole host.
  void drawShown();

  QPainter* m_painter = nullptr;  // during paint()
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
