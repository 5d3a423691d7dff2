// A video surface that converts in software: swscale straight to the widget's
// size, then the picture and the port's draw callback are painted.
//
// Threads: frameReady() comes from the port's decode thread and only queues
// one repaint (coalesced); all conversion and painting happen in paintEvent
// on the GUI thread. A hidden widget gets no paint events, so it converts
// nothing.
#pragma once

#include <QImage>
#include <QWidget>
#include <atomic>
#include <memory>
#include <mutex>

#include "plivex/IVideoSurface.h"
#include "plivex/SurfaceSlot.h"
#include "plivex/VideoFrame.h"
#include "plivex/YuvConverter.h"

namespace plivex {

class SoftwareSurface : public QWidget, public IVideoSurface {
  Q_OBJECT
 public:
  explicit SoftwareSurface(QWidget* parent = nullptr);
  ~SoftwareSurface() override;

  void attachSlot(std::shared_ptr<FrameSlot> slot) override;
  void detachSlot(const FrameSlot* slot) override;
  void frameReady() override;

  // GUI thread: the picture as last converted (without the overlay).
  QImage lastImage() const { return m_image; }
  // GUI thread: number of pictures converted so far.
  uint64_t convertedCount() const { return m_converted; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SurfaceSlot m_source;  // the port shown, and the repaint queued for it
  VideoFrame m_frame;    // the picture on screen, kept for repaints without a new frame
  YuvConverter m_converter;
  QImage m_image;
  uint64_t m_converted = 0;
};

}  // namespace plivex
