#include "plivex/FrameSlot.h"

#include <chrono>

#include "plivex/ConversionPool.h"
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
  m_convertAhead = false;  // until the new surface paints and says
  m_conversionWanted = false;
  m_paintSize = {};  // the size of the window it left
  if (m_surface) {
    m_surface->attach(shared_from_this());
    m_surface->notify();
  }
}

bool FrameSlot::hasSurface() const {
  std::lock_guard lock(m_mutex);
  return m_surface && m_surface->alive();
}

void FrameSlot::forgetFramesLocked() {
  m_latest = {};
  m_fresh = false;
  m_shown = false;
  m_conversionWanted = false;
  m_image.reset();
  m_imageFresh = false;
}

void FrameSlot::detach() {
  {
    std::lock_guard lock(m_mutex);
    forgetFramesLocked();
    m_paintSize = {};
    if (m_surface) m_surface->detach(this);
    m_surface = nullptr;
  }
  // Ports outlive their streams: the converter's images go with the stream.
  std::lock_guard lock(m_convertMutex);
  m_converter.release();
}

void FrameSlot::clearFrames() {
  std::lock_guard lock(m_mutex);
  forgetFramesLocked();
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

bool FrameSlot::convertsAheadLocked() const {
  return m_convertAhead && m_params.renderEnabled && !m_paintSize.isEmpty() && m_surface &&
         m_surface->alive();
}

QSize FrameSlot::aheadSize() const {
  std::lock_guard lock(m_mutex);
  if (!convertsAheadLocked() || m_params.region.enabled) return {};
  // A surface that has not taken the last frame nor painted lately is hidden.
  if (m_fresh && !m_conversionWanted && monotonicNs() - m_lastPaintNs > kPaintGoneNs) return {};
  return m_paintSize;
}

void FrameSlot::convertAhead(VideoFrame& frame, const BandShrinker* bands) {
  QSize size;
  RenderParams params;
  {
    std::lock_guard lock(m_mutex);
    if (!convertsAheadLocked()) return;
    // A paint that deferred waits, unless the surface stopped painting
    // (hidden) since: then nobody does.
    if (m_conversionWanted && monotonicNs() - m_lastPaintNs > kPaintGoneNs) m_conversionWanted = false;
    if (m_fresh && !m_conversionWanted) return;
    size = m_paintSize;
    params = m_params;
  }
  std::lock_guard lock(m_convertMutex);
  frame.shown = m_converter.convertShared(*frame.picture, size, params, bands);
  if (frame.shown) frame.shownWith = params;
}

void FrameSlot::convertLatest() {
  VideoFrame frame;
  QSize size;
  RenderParams params;
  {
    std::lock_guard lock(m_mutex);
    if (!convertsAheadLocked() || !m_latest || m_latest.shownAs(m_paintSize, m_params)) {
      m_conversionQueued = false;
      return;
    }
    frame = m_latest;
    size = m_paintSize;
    params = m_params;
  }
  std::shared_ptr<const QImage> shown;
  {
    std::lock_guard lock(m_convertMutex);
    shown = m_converter.convertShared(*frame.picture, size, params);
  }
  std::unique_lock lock(m_mutex);
  // A newer frame came meanwhile: it was converted as it came, if a paint
  // still waited then.
  if (m_latest.picture == frame.picture) {
    if (shown) {
      m_latest.shown = std::move(shown);
      m_latest.shownWith = params;
    } else {
      m_unconvertible = frame.picture;  // the surface converts it itself, or shows why not
    }
    if (m_surface) m_surface->notify();
  }
  // The mark stayed until now, so a paint that deferred meanwhile waited for
  // this picture instead of asking for a second conversion of it; one that
  // wants what this conversion did not make (a new size or colour, a newer
  // frame not converted as it came) gets it now.
  const bool again = conversionWantedLocked();
  m_conversionQueued = again;
  lock.unlock();
  if (again) postConversion();
}

void FrameSlot::publish(VideoFrame frame, const BandShrinker* bands) {
  if (frame.picture) convertAhead(frame, bands);
  std::shared_ptr<SurfaceLink> surface;
  std::unique_lock lock(m_mutex);
  ++m_published;
  // A frame the surface never took is skipped; without a surface (or with
  // rendering off) nothing is shown, so nothing is skipped either.
  if (m_fresh && m_surface && m_params.renderEnabled && m_surface->alive()) {
    ++m_skipped;
    if (frame.inputNs > 0 && m_latest.inputNs > 0 && frame.inputNs - m_latest.inputNs < kTogetherNs)
      ++m_skippedTogether;
    else if (frame.decodedNs > 0 && m_latest.decodedNs > 0 &&
             frame.decodedNs - m_latest.decodedNs < kTogetherNs)
      ++m_skippedCaughtUp;
  }
  m_latest = std::move(frame);
  m_fresh = true;
  if (m_surface && m_params.renderEnabled) surface = m_surface;
  lock.unlock();
  // Outside the lock: the repaint request posts to the GUI thread, and a
  // paint must not find the slot held meanwhile.
  if (surface) surface->notify();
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

bool FrameSlot::paint(PaintTarget& target) {
  std::lock_guard paintLock(m_paintMutex);
  bool taken = false;
  auto paintWith = [&](DrawFunction draw, void* user) {
    std::optional<PaintState> state = takeForPaint(draw != nullptr);
    taken = state.has_value();
    if (!state) {
      // The slot is held (by a decode thread, say, that lost its core to
      // this one): the surface keeps its last picture, and the caller paints
      // again soon for the newest one, which stays in the slot.
      state.emplace();
      state->params = m_paintedParams;
      state->overlay = draw != nullptr;
      // Another renderer's picture is drawn again; a decoded one the
      // surface keeps itself.
      state->image = m_paintedImage;
      state->hold = !m_paintedImage;
    }
    const PaintTarget::Result result = target.drawPicture(*state);
    if (taken) taken = finishPaint(*state, result);
    if (draw && result.overlayPainter) draw(m_port, result.overlayPainter, user);
  };
  if (!m_draw.call(paintWith)) paintWith(nullptr, nullptr);
  return taken;
}

bool FrameSlot::finishPaint(const PaintState& state, const PaintTarget::Result& result) {
  const bool deferred = result.deferred && state.mayDefer && state.frame;
  if (!deferred && result.shown && state.fresh) notePresented(state.frame);
  std::unique_lock lock(m_mutex, std::try_to_lock);
  if (!lock.owns_lock()) {
    // Recorded by the next paint, which the caller asks for.
    m_pendingFinish = PendingFinish{state, result};
    return false;
  }
  recordPaintLocked(state, result, lock);
  return true;
}

void FrameSlot::recordPaintLocked(const PaintState& state, const PaintTarget::Result& result,
                                  std::unique_lock<std::mutex>& lock) {
  const bool deferred = result.deferred && state.mayDefer && state.frame;
  bool queue = false;
  if (!result.size.isEmpty()) m_paintSize = result.size;
  m_convertAhead = result.convertsAhead;
  m_lastPaintNs = monotonicNs();
  if (deferred) {
    m_conversionWanted = true;
    // Looked at again under the lock: a conversion under way, or one that
    // stored the picture while this paint drew, serves this paint too.
    queue = !m_conversionQueued && conversionWantedLocked();
    m_conversionQueued = m_conversionQueued || queue;
    // Not shown: still fresh, or replaced meanwhile without being shown.
    if (state.fresh) {
      if (m_latest.picture == state.frame.picture)
        m_fresh = true;
      else
        ++m_skipped;
    }
  } else if (state.frame) {
    if (result.shown) m_conversionWanted = false;
    if (state.fresh) ++m_presented;
  }
  lock.unlock();
  if (queue) postConversion();
}

void FrameSlot::postConversion() {
  ++m_conversionsAsked;
  ConversionPool::post([weak = weak_from_this()] {
    if (const auto slot = weak.lock()) slot->convertLatest();
  });
}

bool FrameSlot::conversionWantedLocked() const {
  return m_conversionWanted && convertsAheadLocked() && m_latest &&
         !m_latest.shownAs(m_paintSize, m_params) && m_unconvertible.lock() != m_latest.picture;
}

std::optional<PaintState> FrameSlot::takeForPaint(bool overlay) {
  std::unique_lock lock(m_mutex, std::try_to_lock);
  if (!lock.owns_lock()) return std::nullopt;
  if (m_pendingFinish) {
    const PendingFinish pending = std::move(*m_pendingFinish);
    m_pendingFinish.reset();
    recordPaintLocked(pending.state, pending.result, lock);
    lock.lock();
  }
  PaintState state;
  state.params = m_params;
  m_paintedParams = m_params;
  state.overlay = overlay;
  // With rendering off nothing is converted, and the newest frame waits for
  // rendering to come back on; another renderer's picture shows instead or,
  // until one comes, the picture the surface painted last, so a window shown
  // again before its rendering is back on is not black meanwhile.
  if (!m_params.renderEnabled) {
    state.image = m_image;
    m_paintedImage = m_image;
    state.hold = !m_image && m_shown;
    state.fresh = m_imageFresh;
    if (m_imageFresh) ++m_presented;
    m_imageFresh = false;
    return state;
  }
  m_paintedImage.reset();
  state.frame = m_latest;
  state.fresh = m_fresh;
  state.mayDefer = m_shown && m_convertAhead && m_latest && m_unconvertible.lock() != m_latest.picture;
  if (state.frame) m_shown = true;
  // Counted as presented once the paint is over (it may defer).
  m_fresh = false;
  return state;
}

void FrameSlot::notePresented(const VideoFrame& frame) {
  if (frame.inputNs <= 0) return;
  const PresentedTiming timing{frame.inputNs, frame.decodeStartNs, frame.decodedNs, monotonicNs(),
                               frame.picture && frame.picture->key_frame != 0};
  std::lock_guard lock(m_timingMutex);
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
  {
    std::lock_guard lock(m_mutex);
    m_published = 0;
    m_presented = 0;
    m_skipped = 0;
    m_skippedTogether = 0;
    m_skippedCaughtUp = 0;
    m_conversionsAsked = 0;
  }
  std::lock_guard lock(m_timingMutex);
  m_timings.clear();
  m_timingNext = 0;
}

std::vector<int64_t> FrameSlot::latencies() const {
  std::lock_guard lock(m_timingMutex);
  std::vector<int64_t> out;
  out.reserve(m_timings.size());
  for (const PresentedTiming& t : m_timings) out.push_back(t.latency());
  return out;
}

std::vector<PresentedTiming> FrameSlot::timings() const {
  std::lock_guard lock(m_timingMutex);
  return m_timings;
}

}  // namespace plivex
