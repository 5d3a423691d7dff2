#include "plivex/FrameSlot.h"

#include <chrono>

#include "plivex/IVideoSurface.h"

namespace plivex {

int64_t monotonicNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

FrameSlot::FrameSlot(int port) : m_port(port) { m_timings.reserve(kLatencyHistory); }

void FrameSlot::setSurface(IVideoSurface* surface) {
  std::shared_ptr<SurfaceLink> link = surface ? surface->link() : nullptr;
  std::lock_guard lock(m_mutex);
  if (m_surface == link) return;
  // The surface it leaves stops taking this port's pictures.
  if (m_surface) m_surface->detach(this);
  m_surface = std::move(link);
  m_fresh = m_latest.picture != nullptr;
  m_shown = false;
  if (m_surface) {
    m_surface->attach(shared_from_this());
    m_surface->notify();
  }
}

bool FrameSlot::hasSurface() const {
  std::lock_guard lock(m_mutex);
  return m_surface && m_surface->alive();
}

void FrameSlot::detach() {
  std::lock_guard lock(m_mutex);
  m_latest = {};
  m_fresh = false;
  m_shown = false;
  m_image.reset();
  m_imageFresh = false;
  if (m_surface) m_surface->detach(this);
  m_surface = nullptr;
}

void FrameSlot::clearFrames() {
  std::lock_guard lock(m_mutex);
  m_latest = {};
  m_fresh = false;
  m_shown = false;
  m_image.reset();
  m_imageFresh = false;
  if (m_surface) m_surface->notify();
}

void FrameSlot::setParams(const RenderParams& params) {
  std::lock_guard lock(m_mutex);
  if (params.color == m_params.color && params.region == m_params.region &&
      params.renderEnabled == m_params.renderEnabled)
    return;
  m_params = params;
  // Another renderer's picture belongs to the time rendering was off.
  if (m_params.renderEnabled) {
    m_image.reset();
    m_imageFresh = false;
  }
  if (m_surface) m_surface->notify();
}

RenderParams FrameSlot::params() const {
  std::lock_guard lock(m_mutex);
  return m_params;
}

void FrameSlot::setDrawFunction(DrawFunction function, void* user) {
  m_draw.set(function, user);
  // The overlay changes without a new frame: repaint.
  std::lock_guard lock(m_mutex);
  if (m_surface) m_surface->notify();
}

void FrameSlot::publish(VideoFrame frame) {
  std::lock_guard lock(m_mutex);
  ++m_published;
  // A frame the surface never took is skipped; without a surface (or with
  // rendering off) nothing is shown, so nothing is skipped either.
  if (m_fresh && m_surface && m_params.renderEnabled && m_surface->alive()) ++m_skipped;
  m_latest = std::move(frame);
  m_fresh = true;
  if (m_surface && m_params.renderEnabled) m_surface->notify();
}

void FrameSlot::presentImage(std::shared_ptr<const QImage> image) {
  std::lock_guard lock(m_mutex);
  if (m_params.renderEnabled) return;  // the surface shows the decoded pictures
  ++m_published;
  if (m_imageFresh && m_surface && m_surface->alive()) ++m_skipped;
  m_image = std::move(image);
  m_imageFresh = true;
  if (m_surface) m_surface->notify();
}

QSize FrameSlot::paintSize() const {
  std::lock_guard lock(m_mutex);
  return m_paintSize;
}

void FrameSlot::paint(PaintTarget& target) {
  auto paintWith = [&](DrawFunction draw, void* user) {
    const PaintState state = takeForPaint(draw != nullptr);
    const PaintTarget::Result result = target.drawPicture(state);
    if (!result.size.isEmpty()) {
      std::lock_guard lock(m_mutex);
      m_paintSize = result.size;
    }
    if (result.shown && state.fresh) notePresented(state.frame);
    if (draw && result.overlayPainter) draw(m_port, result.overlayPainter, user);
  };
  if (!m_draw.call(paintWith)) paintWith(nullptr, nullptr);
}

PaintState FrameSlot::takeForPaint(bool overlay) {
  std::lock_guard lock(m_mutex);
  PaintState state;
  state.params = m_params;
  state.overlay = overlay;
  // With rendering off nothing is converted, and the newest frame waits for
  // rendering to come back on; another renderer's picture shows instead or,
  // until one comes, the picture the surface painted last, so a window shown
  // again before its rendering is back on is not black meanwhile.
  if (!m_params.renderEnabled) {
    state.image = m_image;
    state.hold = !m_image && m_shown;
    state.fresh = m_imageFresh;
    if (m_imageFresh) ++m_presented;
    m_imageFresh = false;
    return state;
  }
  state.frame = m_latest;
  state.fresh = m_fresh;
  if (state.frame) m_shown = true;
  if (m_fresh) ++m_presented;
  m_fresh = false;
  return state;
}

void FrameSlot::notePresented(const VideoFrame& frame) {
  if (frame.inputNs <= 0) return;
  const PresentedTiming timing{frame.inputNs, frame.decodeStartNs, frame.decodedNs, monotonicNs(),
                               frame.picture && frame.picture->key_frame != 0};
  std::lock_guard lock(m_mutex);
  if (m_timings.size() < kLatencyHistory) {
    m_timings.push_back(timing);
  } else {
    m_timings[m_timingNext] = timing;
    m_timingNext = (m_timingNext + 1) % kLatencyHistory;
  }
}

VideoFrame FrameSlot::latest() const {
  std::lock_guard lock(m_mutex);
  return m_latest;
}

void FrameSlot::resetCounters() {
  std::lock_guard lock(m_mutex);
  m_published = 0;
  m_presented = 0;
  m_skipped = 0;
  m_timings.clear();
  m_timingNext = 0;
}

std::vector<int64_t> FrameSlot::latencies() const {
  std::lock_guard lock(m_mutex);
  std::vector<int64_t> out;
  out.reserve(m_timings.size());
  for (const PresentedTiming& t : m_timings) out.push_back(t.latency());
  return out;
}

std::vector<PresentedTiming> FrameSlot::timings() const {
  std::lock_guard lock(m_mutex);
  return m_timings;
}

}  // namespace plivex
