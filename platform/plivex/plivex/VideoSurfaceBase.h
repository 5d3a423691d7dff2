// What every video widget of ours shares: the port's frame slot it shows
// (set and cleared from any thread), one queued repaint at a time, and the
// paint step that takes the picture, its parameters and the overlay together
// (FrameSlot::paint).
//
// Threads: attachSlot/detachSlot come from API threads, frameReady from the
// port's decode thread; they touch only this part and the widget's update(),
// queued to the GUI thread. drawPicture and all conversion and painting run
// in the widget's paint handler on the GUI thread. A hidden widget gets no
// paint events, so it converts nothing.
#pragma once

#include <QWidget>
#include <atomic>
#include <memory>
#include <mutex>

#include "plivex/FrameSlot.h"
#include "plivex/IVideoSurface.h"

namespace plivex {

class VideoSurfaceBase : public IVideoSurface, protected PaintTarget {
 public:
  // Ports stop calling before this part goes; they never reach the derived
  // widget's own members.
  ~VideoSurfaceBase() override { disconnectFromPlayer(); }

  // Final: what ports call touches this part only.
  void attachSlot(std::shared_ptr<FrameSlot> slot) final;
  void detachSlot(const FrameSlot* slot) final;
  void frameReady() final;

  // Any thread: the port's slot shown now, or null.
  std::shared_ptr<FrameSlot> slot() const;

 protected:
  // widget: the derived widget itself, which repaints.
  explicit VideoSurfaceBase(QWidget* widget) : m_widget(widget) {}

  // GUI thread, from the widget's paint handler: the port's newest picture
  // through drawPicture(), then its overlay; the empty surface without a port.
  void paintPort();
  // The widget that repaints and whose size a picture takes.
  QWidget* widget() const { return m_widget; }

 private:
  QWidget* const m_widget;
  mutable std::mutex m_mutex;
  std::shared_ptr<FrameSlot> m_slot;  // the port shown
  std::atomic<bool> m_repaintQueued{false};
};

}  // namespace plivex
