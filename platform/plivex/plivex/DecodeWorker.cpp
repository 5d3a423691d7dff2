#include "plivex/DecodeWorker.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <string>

#include "plivex/BackgroundPriority.h"
#include "plivex/FrameSlot.h"
#include "plivex/PacketQueue.h"
#include "plivex/PortAudio.h"
#include "plivex/PortCallbacks.h"
#include "plivex/StreamFile.h"

namespace plivex {

namespace {
// Longest the decode thread sleeps without looking at its controls again.
constexpr auto kIdleWait = std::chrono::milliseconds(200);
// A playback that fell this many frame intervals behind restarts its clock
// instead of rushing the backlog through.
constexpr int64_t kLateResyncFrames = 3;
constexpr unsigned kDefaultFrameRate = 25;
constexpr int64_t kNsPerSecond = 1000000000;
// Under a fluency level, a live picture that has to wait makes the next ones
// due earlier by at most a frame interval divided by this times the level
// (level 4: 1/16 of an interval, 2.5 ms at 25 fps), so the delay a late
// picture left wears off within a few pictures without a visible jump.
constexpr int64_t kCatchUpShare = 4;
// Info-frame payload: kind, value, then the data.
constexpr size_t kInfoHeader = 2;

std::chrono::steady_clock::time_point timePointOf(int64_t ns) {
  return std::chrono::steady_clock::time_point(std::chrono::nanoseconds(ns));
}
}  // namespace

DecodeWorker::DecodeWorker(WorkerContext context) : m_ctx(std::move(context)) {
  if (m_ctx.file) m_frameRate = std::max(1u, m_ctx.file->frameRate());
  if (m_ctx.live)
    m_decoder.setBandSink([this](const AVFrame& picture, int width, int height, int y, int rows) {
      m_bands.addBand(picture, width, height, y, rows);
    });
}

DecodeWorker::~DecodeWorker() { stop(); }

void DecodeWorker::start() {
  if (m_thread.joinable()) return;
  m_stop = false;
  m_thread = std::thread([this] { run(); });
}

void DecodeWorker::requestStop() {
  m_stop = true;
  wake();
}

void DecodeWorker::join() {
  if (m_thread.joinable() && !onWorkerThread()) m_thread.join();
}

void DecodeWorker::stop() {
  requestStop();
  join();
}

double DecodeWorker::cpuSeconds() const { return m_cpuSeconds.load(); }

void DecodeWorker::noteCpuTime() {
  timespec ts{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts) == 0)
    m_cpuSeconds = double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

void DecodeWorker::wake() {
  {
    std::lock_guard lock(m_mutex);
    m_cv.notify_all();
  }
  if (m_ctx.queue) m_ctx.queue->interrupt();
}

void DecodeWorker::setPaused(bool paused) {
  {
    std::lock_guard lock(m_mutex);
    m_paused = paused;
    if (!paused) m_steps = 0;
    ++m_generation;
  }
  wake();
}

bool DecodeWorker::paused() const {
  std::lock_guard lock(m_mutex);
  return m_paused;
}

int DecodeWorker::changeSpeed(int delta) {
  int level;
  {
    std::lock_guard lock(m_mutex);
    m_speed = std::clamp(m_speed + delta, kMinSpeed, kMaxSpeed);
    ++m_generation;
    level = m_speed;
  }
  wake();
  return level;
}

int DecodeWorker::speed() const {
  std::lock_guard lock(m_mutex);
  return m_speed;
}

void DecodeWorker::setFluency(int level) {
  std::lock_guard lock(m_mutex);
  m_fluency = std::max(0, level);
  m_cv.notify_all();  // a picture waiting for its time goes at once when smoothing goes off
}

void DecodeWorker::stepForward() {
  {
    std::lock_guard lock(m_mutex);
    m_paused = true;
    ++m_steps;
    ++m_generation;
  }
  wake();
}

bool DecodeWorker::stepBack() {
  if (!m_ctx.file) return false;
  {
    std::lock_guard lock(m_mutex);
    const int64_t from = m_seekTarget >= 0 ? m_seekTarget : m_current.load();
    if (from <= 0) return false;
    m_paused = true;
    m_steps = 0;
    m_seekTarget = from - 1;
    ++m_generation;
  }
  wake();
  return true;
}

bool DecodeWorker::seek(double fraction) {
  if (!m_ctx.file) return false;
  const int64_t last = m_ctx.file->videoCount() - 1;
  const int64_t target =
      std::clamp<int64_t>(std::llround(std::clamp(fraction, 0.0, 1.0) * double(last)), 0, last);
  {
    std::lock_guard lock(m_mutex);
    m_seekTarget = target;
    ++m_generation;
  }
  wake();
  return true;
}

void DecodeWorker::resetDecoder() {
  {
    std::lock_guard lock(m_mutex);
    m_resetPending = true;
    ++m_generation;
  }
  wake();
}

DecodeWorker::Step DecodeWorker::nextStep() {
  std::unique_lock lock(m_mutex);
  // Checked under the lock that wake() takes: a stop that came just before
  // one of the waits below would otherwise sleep through its wake-up.
  if (m_stop) return {Step::Wait};
  if (m_resetPending) {
    m_resetPending = false;
    return {Step::Reset};
  }
  if (m_seekTarget >= 0) {
    const int64_t target = m_seekTarget;
    m_seekTarget = -1;
    return {Step::Seek, target};
  }
  const bool stepping = m_steps > 0;
  if (m_paused && !stepping && !m_showNext) {
    m_cv.wait_for(lock, kIdleWait);
    return {Step::Wait};
  }
  int64_t deadline = monotonicNs() + std::chrono::nanoseconds(kIdleWait).count();
  if (!m_ready.empty() && !m_showNext) {
    if (stepping) return {Step::Present};
    const int64_t due = dueLocked(m_ready.front().frame.index);
    if (due <= monotonicNs()) return {Step::Present};
    if (m_ready.size() >= kReadyFrames || m_sourceDone) {
      m_cv.wait_until(lock, timePointOf(due));
      return {Step::Wait};
    }
    deadline = due;  // decode ahead meanwhile, but not past the next picture's time
  }
  if (m_sourceDone) {
    if (!m_atEnd) return {Step::End};
    m_steps = 0;
    m_cv.wait_for(lock, kIdleWait);
    return {Step::Wait};
  }
  return {Step::Decode, deadline};
}

void DecodeWorker::run() {
  // Named per port so that a profiler or top shows which camera costs what.
  pthread_setname_np(pthread_self(), ("plivex-" + std::to_string(m_ctx.port)).c_str());
  // Before the decoder opens: its helper threads take this priority too.
  BackgroundPriority::lowerThisThread();
  Packet packet;
  while (!m_stop) {
    const Step step = nextStep();
    switch (step.kind) {
      case Step::Reset:
        m_decoder.flush();
        m_discardBefore = -1;
        m_ready.clear();
        break;
      case Step::Seek: seekToVideo(step.value); break;
      case Step::Present: presentReady(); break;
      case Step::Decode:
        if (nextPacket(packet, step.value)) process(packet);
        noteCpuTime();
        break;
      case Step::End: finishFile(); break;
      case Step::Wait: break;
    }
  }
}

bool DecodeWorker::nextPacket(Packet& out, int64_t deadlineNs) {
  if (m_ctx.file) {
    if (m_readPos >= m_ctx.file->entryCount() || !m_ctx.file->read(m_readPos, out)) {
      // Everything is read: the decoder gives up what it still holds.
      m_decoder.drain([this](AVFrame* f, int64_t tag) { deliver(f, tag); });
      std::lock_guard lock(m_mutex);
      m_sourceDone = true;
      return false;
    }
    ++m_readPos;
    return true;
  }
  return m_ctx.queue->pop(out, timePointOf(deadlineNs));
}

void DecodeWorker::finishFile() {
  m_atEnd = true;
  {
    std::lock_guard lock(m_mutex);
    m_showNext = false;
    m_steps = 0;
  }
  m_ctx.callbacks->fileEnd.invoke(int32_t(m_ctx.port));
}

void DecodeWorker::process(Packet& packet) {
  using framehead::FrameKind;
  switch (packet.kind) {
    case FrameKind::KeyFrame:
    case FrameKind::DeltaFrame: {
      if (packet.isKey()) {
        if (packet.frameRate) m_frameRate = packet.frameRate;
        m_streamKeyMs = keyFrameEpochMs(packet.packedTime, m_streamKeyMs, m_streamSinceKey + 1, m_frameRate);
        m_streamSinceKey = 0;
      } else {
        ++m_streamSinceKey;
      }
      const int64_t tag = m_nextTag++;
      const int64_t epochMs =
          m_streamKeyMs < 0 ? -1 : m_streamKeyMs + m_streamSinceKey * 1000 / int64_t(m_frameRate.load());
      m_tags[size_t(tag) % kTagRing] = {packet.inputNs, monotonicNs(), packet.index, epochMs};
      if (m_ctx.live) {
        const QSize size = m_ctx.slot->aheadSize();
        m_bands.begin(size.width(), size.height());
      }
      m_decoder.decode(packet, tag, [this](AVFrame* f, int64_t t) { deliver(f, t); });
      break;
    }
    case FrameKind::Audio: {
      bool playing;
      {
        std::lock_guard lock(m_mutex);
        playing = !m_paused && m_speed == 0;
      }
      if (playing && m_discardBefore < 0)
        m_ctx.audio->play(packet.audioCodec, packet.payload.data(), packet.payload.size());
      break;
    }
    case FrameKind::Extra: {
      if (packet.payload.size() >= kInfoHeader)
        m_ctx.callbacks->infoFrame.invoke(int32_t(m_ctx.port), int32_t(packet.payload[1]),
                                          int32_t(packet.payload[0]),
                                          static_cast<const uint8_t*>(packet.payload.data() + kInfoHeader),
                                          int32_t(packet.payload.size() - kInfoHeader));
      break;
    }
    default: break;
  }
}

void DecodeWorker::deliver(AVFrame* frame, int64_t tag) {
  const TagInfo info = tag >= 0 ? m_tags[size_t(tag) % kTagRing] : TagInfo{};
  ++m_decoded;
  const int64_t index = m_ctx.file ? info.index : m_streamIndex++;
  if (m_discardBefore >= 0) {
    if (index < m_discardBefore) return;  // decoded only as a reference for the target
    m_discardBefore = -1;
  }
  m_ctx.callbacks->decoded.invoke(int32_t(m_ctx.port), static_cast<const uint8_t*>(frame->data[0]),
                                  static_cast<const uint8_t*>(frame->data[1]),
                                  static_cast<const uint8_t*>(frame->data[2]),
                                  intptr_t(frame->width) << 16 | intptr_t(frame->height),
                                  int32_t(frame->linesize[0]), int32_t(frame->linesize[1]));

  VideoFrame out;
  out.picture = ffmpegutil::shareFrame(frame);
  out.inputNs = info.inputNs;
  out.decodeStartNs = info.decodeStartNs;
  out.decodedNs = monotonicNs();
  out.index = index;
  if (m_ctx.live) {
    if (pace(index, info.inputNs)) publish({std::move(out), info.epochMs}, &m_bands);
    return;
  }
  bool showNow;
  {
    std::lock_guard lock(m_mutex);
    showNow = m_showNext;  // the picture a seek asked for: at once, paused or not
    if (showNow) {
      m_showNext = false;
      m_anchorGeneration = ~0ull;  // the clock restarts at the next picture
    }
  }
  if (showNow) {
    publish({std::move(out), info.epochMs});
  } else {
    m_ready.push_back({std::move(out), info.epochMs});
  }
}

void DecodeWorker::publish(ReadyFrame ready, const BandShrinker* bands) {
  m_current = ready.frame.index;
  m_currentEpochMs = ready.epochMs;
  const int width = ready.frame.width(), height = ready.frame.height();
  m_ctx.slot->publish(std::move(ready.frame), bands);
  // The size is told once its picture can be had: a caller that sees a size
  // takes a snapshot of that picture (a capture right after an open).
  m_width = width;
  m_height = height;
}

void DecodeWorker::presentReady() {
  ReadyFrame ready = std::move(m_ready.front());
  m_ready.pop_front();
  publish(std::move(ready));
  std::lock_guard lock(m_mutex);
  if (m_steps > 0) {
    --m_steps;
    m_anchorGeneration = ~0ull;
  }
}

int64_t DecodeWorker::dueLocked(int64_t index) {
  const int64_t now = monotonicNs();
  if (m_anchorGeneration != m_generation) {
    m_anchorGeneration = m_generation;
    m_anchorNs = now;
    m_anchorIndex = index;
    return now;
  }
  const int64_t interval = kNsPerSecond / std::max(1u, m_frameRate.load());
  const double scaled = double(interval) / std::ldexp(1.0, m_speed);
  const int64_t due = m_anchorNs + int64_t(double(index - m_anchorIndex) * scaled);
  if (double(now - due) > double(kLateResyncFrames) * scaled) {
    m_anchorNs = now;
    m_anchorIndex = index;
    return now;
  }
  return due;
}

bool DecodeWorker::pace(int64_t index, int64_t inputNs) {
  // Live pictures are shown as they come; a fluency level buys smoothness
  // with up to that many frames of delay: pictures that arrive in a burst
  // keep their spacing, paced by their arrival (never by the decoder's time,
  // which would hold every later picture back by the first one's delay).
  std::unique_lock lock(m_mutex);
  if (m_fluency == 0) return true;
  if (m_ctx.queue && m_ctx.queue->videoCount() > size_t(m_fluency)) {
    m_liveClock.restart();
    return true;
  }
  if (m_liveGeneration != m_generation) {
    m_liveGeneration = m_generation;
    m_liveClock.restart();
  }
  const int64_t interval = kNsPerSecond / std::max(1u, m_frameRate.load());
  const int64_t scaled = int64_t(double(interval) / std::ldexp(1.0, m_speed));
  // A higher level keeps the delay of a late picture longer (smoother), a
  // lower one wears it off sooner (less delay).
  const int64_t catchUp = scaled / (kCatchUpShare * m_fluency);
  const int64_t due = m_liveClock.due(index, inputNs > 0 ? inputNs : monotonicNs(), scaled, catchUp);
  for (;;) {
    if (m_stop || m_resetPending) return false;
    // A pause, a change of speed or of the level meanwhile: shown now, and
    // the clock starts again at the next picture.
    if (due <= monotonicNs() || m_liveGeneration != m_generation || m_fluency == 0) return true;
    m_cv.wait_until(lock, timePointOf(due));
  }
}

void DecodeWorker::seekToVideo(int64_t target) {
  StreamFile& file = *m_ctx.file;
  target = std::clamp<int64_t>(target, 0, file.videoCount() - 1);
  m_decoder.flush();
  m_readPos = file.keyEntryAtOrBefore(target);
  m_discardBefore = target;
  m_atEnd = false;
  m_ready.clear();
  std::lock_guard lock(m_mutex);
  m_sourceDone = false;
  m_showNext = true;
  ++m_generation;
}

}  // namespace plivex
