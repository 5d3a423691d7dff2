// The latest-frame slot between one port's decode thread and its surface.
//
// The decode thread publishes each frame; the surface takes the newest one
// when it paints on the GUI thread. For a surface that draws RGB pictures the
// slot converts each frame as it is published, at the size of the surface's
// last paint, so the GUI thread only draws; a paint that finds its frame not
// converted for it (rendering just came back on, a new size or colour) keeps
// its last picture and has the frame converted on a pool thread. A frame replaced before the surface took
// it is counted as skipped, so a slow surface always shows the newest picture
// and nothing is lost silently. The slot also carries what the surface
// applies at conversion time (colour, display region, draw callback), set by
// the API from any thread. A paint takes the frame and these parameters in
// one locked step and holds the draw callback until the paint is over, so
// picture, parameters and overlay always belong together. A paint never
// waits for the slot's lock, which lower-priority decode and pool threads
// take: when it is held, the surface keeps its last picture and paints again
// (the newest frame stays in the slot until a paint takes it).
#pragma once

#include <QImage>
#include <QSize>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "kelmbase/CallbackSlot.h"
#include "plivex/RenderParams.h"
#include "plivex/VideoFrame.h"
#include "plivex/YuvConverter.h"

class QPainter;

namespace plivex {

class BandShrinker;
class IVideoSurface;
class SurfaceLink;

using DrawFunction = void (*)(int32_t port, void* painter, void* user);

// What one paint shows, taken in one step under the slot's lock.
struct PaintState {
  VideoFrame frame;  // the newest picture; empty when there is none or rendering is off
  // While rendering is off: another renderer's newest picture (RGBA), or none.
  std::shared_ptr<const QImage> image;
  // While rendering is off with no such picture: the surface keeps the
  // picture of this port it painted last (a page shown again before its
  // windows' rendering is back on shows no black in between). False when the
  // surface has painted none of the port's present stream.
  bool hold = false;
  bool fresh = false;  // not shown by an earlier paint (counted as presented)
  // The surface may keep the picture of the present stream it painted last
  // while `frame` is converted for it off the GUI thread (Result::deferred).
  bool mayDefer = false;
  RenderParams params;   // colour, display region, whether the surface shows the picture
  bool overlay = false;  // a draw callback paints over the picture afterwards
};

// Where a presented picture spent its time (monotonic ns): waiting for the
// decode thread, in the decoder, and from the decoder to the surface.
struct PresentedTiming {
  int64_t inputNs = 0;
  int64_t decodeStartNs = 0;  // 0: not known
  int64_t decodedNs = 0;      // 0: not known
  int64_t presentedNs = 0;
  bool key = false;  // a key frame (decodes several times slower than the others)

  int64_t latency() const { return presentedNs - inputNs; }
};

// The surface's side of one paint (GUI thread).
class PaintTarget {
 public:
  struct Result {
    QPainter* overlayPainter = nullptr;  // what the draw callback paints with; null: no overlay
    bool shown = false;                  // the picture reached the surface
    QSize size;                          // the size painted, in pixels
    // The surface draws converted pictures: the slot converts the next ones
    // at `size` with the port's parameters as they are published.
    bool convertsAhead = false;
    // With state.mayDefer: the surface showed its last picture instead of
    // state.frame, which is converted on a pool thread and painted then.
    bool deferred = false;
  };
  // Draws state.frame with state.params, state.image, the picture it painted
  // last for state.hold, or the empty surface when there is none of these.
  // Must not call back into the slot.
  virtual Result drawPicture(const PaintState& state) = 0;

 protected:
  ~PaintTarget() = default;
};

class FrameSlot : public std::enable_shared_from_this<FrameSlot> {
 public:
  explicit FrameSlot(int port);

  int port() const { return m_port; }

  // --- any thread (player side) ---
  // Connects the surface (nullptr: none) and attaches this slot to it.
  void setSurface(IVideoSurface* surface);
  bool hasSurface() const;
  // Forgets the frames and the surface; the surface repaints empty.
  void detach();
  // Forgets the frames; the surface repaints empty.
  void clearFrames();
  void setParams(const RenderParams& params);
  RenderParams params() const;
  // Once this returns, the previous draw function is not running and will
  // not be called (a paint using it is waited for).
  void setDrawFunction(DrawFunction function, void* user);

  // --- decode thread ---
  // Converts the frame for the surface first when it shows converted
  // pictures and keeps up (see convertAhead); `bands` may hold the picture
  // box-filtered while it was decoded (see BandShrinker).
  void publish(VideoFrame frame, const BandShrinker* bands = nullptr);
  // The size the next frame is likely converted at as it is published:
  // the surface's, while it shows converted pictures of the whole frame and
  // takes them; empty otherwise.
  QSize aheadSize() const;

  // --- any thread: another renderer draws this port (rendering off) ---
  // Its newest picture; forgotten when rendering comes back on.
  void presentImage(std::shared_ptr<const QImage> image);
  // The size of the surface's last paint; empty before the first.
  QSize paintSize() const;

  // --- surface (GUI thread) ---
  // One paint: the newest frame with its parameters to target.drawPicture(),
  // then the draw function with the painter it returns. False when the slot
  // was busy: the surface was asked to keep its last picture (state.hold),
  // or what it showed is recorded by the next paint; the caller paints
  // again soon.
  bool paint(PaintTarget& target);

  // --- any thread ---
  VideoFrame latest() const;
  uint64_t published() const { return m_published.load(); }
  uint64_t presented() const { return m_presented.load(); }
  uint64_t skipped() const { return m_skipped.load(); }
  // Of the skipped frames, those replaced by one that arrived within
  // kTogetherNs of them: sent together (a source catching up after a
  // stall), so no paint could have shown both.
  uint64_t skippedTogether() const { return m_skippedTogether.load(); }
  // Of the others, those replaced by one the decode thread finished within
  // kTogetherNs after them: the thread was catching up on pictures that
  // had waited for it. The rest waited for a paint longer than the next
  // picture took to come.
  uint64_t skippedCaughtUp() const { return m_skippedCaughtUp.load(); }
  static constexpr int64_t kTogetherNs = 10'000'000;
  // Conversions asked of the conversion pool for paints that deferred: one
  // per frame, size and parameters at most.
  uint64_t conversionsAsked() const { return m_conversionsAsked.load(); }
  void resetCounters();
  // Input-to-surface latencies (ns) of the last presented frames.
  std::vector<int64_t> latencies() const;
  // The same frames' stages.
  std::vector<PresentedTiming> timings() const;

 private:
  static constexpr size_t kLatencyHistory = 4096;  // about 3 minutes at 25 fps

  // The frames, another renderer's picture and what was shown of them go.
  void forgetFramesLocked();
  // Nothing when the slot's lock is held: the paint does not wait for it.
  std::optional<PaintState> takeForPaint(bool overlay);
  // After a paint: what it showed, and what it asks to be converted; left
  // for the next paint when the slot's lock is held (false).
  bool finishPaint(const PaintState& state, const PaintTarget::Result& result);
  // The same under the lock, which it releases.
  void recordPaintLocked(const PaintState& state, const PaintTarget::Result& result,
                         std::unique_lock<std::mutex>& lock);
  // The surface shows converted pictures at a known size, and shows this port now.
  bool convertsAheadLocked() const;
  // Publishing thread: `frame` converted for the surface, unless the surface
  // did not take the frame before (it is hidden or cannot keep up, and
  // converting every frame would be wasted) and no paint waits for one.
  void convertAhead(VideoFrame& frame, const BandShrinker* bands);
  // Pool thread: the newest frame converted for the surface, for a paint
  // that deferred; nothing when it already is.
  void convertLatest();
  // Asks the pool for convertLatest (m_conversionQueued is set).
  void postConversion();
  // A paint deferred for a picture that no conversion under way or done makes.
  bool conversionWantedLocked() const;
  // A fresh frame's image reached the surface: its input-to-surface latency.
  void notePresented(const VideoFrame& frame);

  const int m_port;
  mutable std::mutex m_mutex;
  // One paint at a time; only painting threads take it, never a publisher.
  std::mutex m_paintMutex;
  struct PendingFinish {
    PaintState state;
    PaintTarget::Result result;
  };
  std::optional<PendingFinish> m_pendingFinish;  // under m_paintMutex
  // Under m_paintMutex: what the last paint that took the slot's state showed.
  RenderParams m_paintedParams;
  std::shared_ptr<const QImage> m_paintedImage;  // another renderer's picture, or none
  std::shared_ptr<SurfaceLink> m_surface;
  VideoFrame m_latest;
  bool m_fresh = false;
  // The surface has painted a picture of the present stream since it was
  // connected or the frames were forgotten: it has one to keep while
  // rendering is off.
  bool m_shown = false;
  bool m_convertAhead = false;      // the surface's last paint asked for converted pictures
  bool m_conversionWanted = false;  // a paint deferred: convert what comes even if not taken
  // A pool thread is asked to convert the newest frame, until it stored the picture.
  bool m_conversionQueued = false;
  // A surface that has not painted for this long is taken as hidden.
  static constexpr int64_t kPaintGoneNs = 250'000'000;
  int64_t m_lastPaintNs = 0;
  std::weak_ptr<const AVFrame> m_unconvertible;  // the conversion of this picture failed
  std::mutex m_convertMutex;                     // the converter; never held with m_mutex
  YuvConverter m_converter;
  std::shared_ptr<const QImage> m_image;  // another renderer's picture
  bool m_imageFresh = false;
  QSize m_paintSize;
  RenderParams m_params;
  kelmbase::CallbackSlot<DrawFunction> m_draw;  // its own lock: held through a paint
  mutable std::mutex m_timingMutex;             // the presented history; never held with m_mutex
  std::vector<PresentedTiming> m_timings;
  size_t m_timingNext = 0;
  std::atomic<uint64_t> m_published{0};
  std::atomic<uint64_t> m_presented{0};
  std::atomic<uint64_t> m_skipped{0};
  std::atomic<uint64_t> m_skippedTogether{0};
  std::atomic<uint64_t> m_skippedCaughtUp{0};
  std::atomic<uint64_t> m_conversionsAsked{0};
};

// Monotonic clock in nanoseconds, the time base of VideoFrame::inputNs.
int64_t monotonicNs();

}  // namespace plivex
