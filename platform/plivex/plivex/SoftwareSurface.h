// A video surface that converts in software: swscale straight to the widget's
// size, then the picture and the port's draw callback are painted.
//
// Threads: see VideoSurfaceBase; conversion and painting happen in
// paintEvent on the GUI thread.
#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>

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
  QPainter* m_painter = nullptr;  // during paintEvent
  YuvConverter m_converter;
  QImage m_image;
  uint64_t m_converted = 0;
};

}  // namespace plivex
