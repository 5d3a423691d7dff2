#include "plivex/DecodeWorker.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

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
// Info-frame payload: kind, value, then the data.
constexpr size_t kInfoHeader = 2;

std::chrono::steady_clock::time_point timePointOf(int64_t ns) {
  return std::chrono::steady_clock::time_point(std::chrono::nanoseconds(ns));
}
}  // namespace

DecodeWorker::DecodeWorker(WorkerContext context) : m_ctx(std::move(context)) {
  if (m_ctx.file) m_frameRate = std::max(1u, m_ctx.file->frameRate());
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

double DecodeWorker::cpuSeconds() const {
  if (!m_thread.joinable()) return 0.0;
  clockid_t clock;
  if (pthread_getcpuclockid(const_cast<std::thread&>(m_thread).native_handle(), &clock) != 0) return 0.0;
  timespec ts{};
  if (clock_gettime(clock, &ts) != 0) return 0.0;
  return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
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
  const int64_t target = std::clamp<int64_t>(std::llround(std::clamp(fraction, 0.0, 1.0) * double(last)), 0, last);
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

void DecodeWorker::run() {
  Packet packet;
  while (!m_stop) {
    {
      std::unique_lock lock(m_mutex);
      if (m_resetPending) {
        m_resetPending = false;
        lock.unlock();
        m_decoder.flush();
        m_discardBefore = -1;
        continue;
      }
      if (m_seekTarget >= 0) {
        const int64_t target = m_seekTarget;
        m_seekTarget = -1;
        lock.unlock();
        seekToVideo(target);
        continue;
      }
      const bool mayRun = !m_paused || m_steps > 0 || m_showNext;
      if (!mayRun || (m_ctx.file && m_atEnd)) {
        if (m_atEnd) m_steps = 0;
        m_cv.wait_for(lock, kIdleWait);
        continue;
      }
    }
    if (!nextPacket(packet)) continue;
    process(packet);
  }
}

bool DecodeWorker::nextPacket(Packet& out) {
  if (m_ctx.file) {
    if (m_readPos >= m_ctx.file->entryCount() || !m_ctx.file->read(m_readPos, out)) {
      reachedEnd();
      return false;
    }
    ++m_readPos;
    return true;
  }
  return m_ctx.queue->pop(out, std::chrono::steady_clock::now() + kIdleWait);
}

void DecodeWorker::reachedEnd() {
  m_decoder.drain([this](AVFrame* f, int64_t tag) { deliver(f, tag); });
  m_atEnd = true;
  {
    std::lock_guard lock(m_mutex);
    m_showNext = false;
  }
  const auto end = m_ctx.callbacks->get(m_ctx.callbacks->fileEnd);
  if (end.function) end.function(m_ctx.port, end.user);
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
      m_tags[size_t(tag) % kTagRing] = {packet.inputNs, packet.index, epochMs};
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
      const auto info = m_ctx.callbacks->get(m_ctx.callbacks->infoFrame);
      if (info.function && packet.payload.size() >= kInfoHeader)
        info.function(m_ctx.port, packet.payload[1], packet.payload[0], packet.payload.data() + kInfoHeader,
                      int32_t(packet.payload.size() - kInfoHeader), info.user);
      break;
    }
    default: break;
  }
}

void DecodeWorker::deliver(AVFrame* frame, int64_t tag) {
  const TagInfo info = tag >= 0 ? m_tags[size_t(tag) % kTagRing] : TagInfo{};
  ++m_decoded;
  m_width = frame->width;
  m_height = frame->height;
  const int64_t index = m_ctx.file ? info.index : m_streamIndex++;
  if (m_discardBefore >= 0) {
    if (index < m_discardBefore) return;  // decoded only as a reference for the target
    m_discardBefore = -1;
  }
  const auto decoded = m_ctx.callbacks->get(m_ctx.callbacks->decoded);
  if (decoded.function)
    decoded.function(m_ctx.port, frame->data[0], frame->data[1], frame->data[2],
                     intptr_t(frame->width) << 16 | intptr_t(frame->height), frame->linesize[0],
                     frame->linesize[1], decoded.user);

  bool immediate;
  {
    std::lock_guard lock(m_mutex);
    immediate = m_steps > 0 || m_showNext;
  }
  if (!immediate && !pace(index)) return;

  VideoFrame out;
  out.picture = shareFrame(frame);
  out.inputNs = info.inputNs;
  out.index = index;
  m_ctx.slot->publish(std::move(out));
  m_current = index;
  m_currentEpochMs = info.epochMs;
  if (immediate) {
    std::lock_guard lock(m_mutex);
    if (m_steps > 0 && !m_showNext) --m_steps;
    m_showNext = false;
    m_anchorGeneration = ~0ull;  // the clock restarts at the next paced frame
  }
}

bool DecodeWorker::pace(int64_t index) {
  std::unique_lock lock(m_mutex);
  if (m_ctx.live) {
    // Live pictures are shown as they come; a fluency level buys smoothness
    // with up to that many frames of delay.
    if (m_fluency == 0) return true;
    if (m_ctx.queue && m_ctx.queue->videoCount() > size_t(m_fluency)) {
      m_anchorGeneration = ~0ull;
      return true;
    }
  }
  for (;;) {
    if (m_stop) return false;
    if (m_seekTarget >= 0 || m_resetPending) return false;  // this frame is stale
    if (m_paused && m_steps == 0) {
      m_cv.wait_for(lock, kIdleWait);
      continue;
    }
    const int64_t interval = kNsPerSecond / std::max(1u, m_frameRate.load());
    const int64_t now = monotonicNs();
    if (m_anchorGeneration != m_generation) {
      m_anchorGeneration = m_generation;
      m_anchorNs = now;
      m_anchorIndex = index;
      return true;
    }
    const double scaled = double(interval) / std::ldexp(1.0, m_speed);
    const int64_t due = m_anchorNs + int64_t(double(index - m_anchorIndex) * scaled);
    if (due <= now) {
      if (double(now - due) > double(kLateResyncFrames) * scaled) {
        m_anchorNs = now;
        m_anchorIndex = index;
      }
      return true;
    }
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
  std::lock_guard lock(m_mutex);
  m_showNext = true;
  ++m_generation;
}

}  // namespace plivex
