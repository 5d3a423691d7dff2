// The latest-frame slot between one port's decode thread and its surface.
//
// The decode thread publishes each frame; the surface takes the newest one
// when it paints on the GUI thread. A frame replaced before the surface took
// it is counted as skipped, so a slow surface always shows the newest picture
// and nothing is lost silently. The slot also carries what the surface
// applies at conversion time (colour, display region, draw callback), set by
// the API from any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "plivex/RenderParams.h"
#include "plivex/VideoFrame.h"

class QPainter;

namespace plivex {

class IVideoSurface;
class SurfaceLink;

using DrawFunction = void (*)(int32_t port, void* painter, void* user);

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
  void setDrawFunction(DrawFunction function, void* user);

  // --- decode thread ---
  void publish(VideoFrame frame);

  // --- surface (GUI thread) ---
  // The newest frame; `fresh` tells whether it was not taken before. A fresh
  // frame counts as presented.
  VideoFrame take(bool* fresh);
  // Called once a fresh frame's image reached the surface.
  void notePresented(const VideoFrame& frame);
  // Calls the draw function with the surface's painter, after the picture.
  void drawOverlay(QPainter* painter);

  // --- any thread ---
  VideoFrame latest() const;
  uint64_t published() const { return m_published.load(); }
  uint64_t presented() const { return m_presented.load(); }
  uint64_t skipped() const { return m_skipped.load(); }
  void resetCounters();
  // Input-to-surface latencies (ns) of the last presented frames.
  std::vector<int64_t> latencies() const;

 private:
  static constexpr size_t kLatencyHistory = 4096;  // about 3 minutes at 25 fps

  const int m_port;
  mutable std::mutex m_mutex;
  std::shared_ptr<SurfaceLink> m_surface;
  VideoFrame m_latest;
  bool m_fresh = false;
  RenderParams m_params;
  DrawFunction m_draw = nullptr;
  void* m_drawUser = nullptr;
  std::vector<int64_t> m_latencies;
  size_t m_latencyNext = 0;
  std::atomic<uint64_t> m_published{0};
  std::atomic<uint64_t> m_presented{0};
  std::atomic<uint64_t> m_skipped{0};
};

// Monotonic clock in nanoseconds, the time base of VideoFrame::inputNs.
int64_t monotonicNs();

}  // namespace plivex
