#include "LivePacer.h"

#include <cmath>
#include <ctime>

namespace devicesim {

using vornet::Clock;

namespace {
// A client that cannot take a frame within this time is cut off, so one slow
// client cannot hold up the device's other streams for long.
constexpr int kFrameSendMs = 1000;
// After a stall longer than this a stream's pacing restarts instead of bursting.
constexpr auto kMaxLag = std::chrono::seconds(1);
// Channels of a device, for a stream's place among all devices' streams.
constexpr int kMaxChannels = 256;

framehead::FrameTime nowAsFrameTime() {
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return framehead::FrameTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}
}  // namespace

LivePacer::LivePacer(const DeviceBehaviour& behaviour, bool spread, int device)
    : m_behaviour(behaviour), m_spread(spread), m_device(device), m_thread([this] { run(); }) {}

std::chrono::microseconds LivePacer::phaseOf(bool spread, int ordinal, std::chrono::microseconds interval) {
  if (!spread || interval.count() <= 0) return std::chrono::microseconds(0);
  // The fractional part of ordinal times the golden ratio's inverse.
  constexpr double kStep = 0.6180339887498949;
  const double share = std::fmod(double(ordinal) * kStep, 1.0);
  return std::chrono::microseconds(int64_t(share * double(interval.count())));
}

Clock::time_point LivePacer::firstFrameTime(Clock::time_point now, std::chrono::microseconds interval,
                                            std::chrono::microseconds phase) {
  const auto sinceEpoch =
      std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()) - phase;
  return Clock::time_point((sinceEpoch / interval + 1) * interval + phase);
}

LivePacer::~LivePacer() { stop(); }

void LivePacer::add(const std::shared_ptr<LiveStream>& stream) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Streams of one frame rate share a grid of frame times, so one wake-up
    // serves them all, unless their phases are spread.
    const auto interval = std::chrono::microseconds(1000000 / stream->encoded->setup.fps);
    const int ordinal = (m_device * kMaxChannels + stream->channel) * 2 + stream->streamType;
    stream->next = firstFrameTime(Clock::now(), interval, phaseOf(m_spread, ordinal, interval));
    m_streams.push_back(stream);
  }
  m_wake.notify_one();
}

void LivePacer::remove(const std::shared_ptr<LiveStream>& stream) {
  std::lock_guard<std::mutex> lock(m_mutex);
  for (auto it = m_streams.begin(); it != m_streams.end(); ++it) {
    if (*it == stream) {
      m_streams.erase(it);
      break;
    }
  }
}

void LivePacer::stop() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stop = true;
  }
  m_wake.notify_one();
  if (m_thread.joinable()) m_thread.join();
}

bool LivePacer::sendFrame(LiveStream& s) {
  const StreamSetup& setup = s.encoded->setup;
  SimConnection& c = *s.connection;
  if (c.takeRefresh()) s.index = 0;  // the loop starts with a key frame
  const synthvideo::Frame& f = s.encoded->frames[s.index];
  uint8_t head[framehead::kKeyHeaderSize];
  size_t headSize =
      f.key ? framehead::writeKeyFrameHeader(
                  head, setup.codec, unsigned(setup.fps), unsigned(setup.width), unsigned(setup.height),
                  framehead::packFrameTime(nowAsFrameTime()), uint32_t(f.payload.size()))
            : framehead::writeShortHeader(head, framehead::FrameKind::DeltaFrame, uint32_t(f.payload.size()));
  auto deadline = vornet::deadlineIn(kFrameSendMs);
  // A fisheye camera says what its lens is before every key frame, so a
  // client that joins at any key frame knows it.
  if (f.key && !s.encoded->infoFrame.empty() &&
      c.wire().sendMedia(s.streamId, s.encoded->infoFrame.data(), s.encoded->infoFrame.size(), nullptr, 0,
                         deadline) != vornet::WireConnection::Result::Ok)
    return false;
  if (c.wire().sendMedia(s.streamId, head, headSize, f.payload.data(), f.payload.size(), deadline) !=
      vornet::WireConnection::Result::Ok)
    return false;
  if (setup.audio && !s.encoded->audioFrame.empty() &&
      c.wire().sendMedia(s.streamId, s.encoded->audioFrame.data(), s.encoded->audioFrame.size(), nullptr, 0,
                         deadline) != vornet::WireConnection::Result::Ok)
    return false;
  s.index = (s.index + 1) % s.encoded->frames.size();
  return true;
}

void LivePacer::run() {
  std::unique_lock<std::mutex> lock(m_mutex);
  while (!m_stop) {
    if (m_streams.empty()) {
      m_wake.wait(lock, [this] { return m_stop || !m_streams.empty(); });
      continue;
    }
    auto due = m_streams.front()->next;
    for (const auto& s : m_streams) due = std::min(due, s->next);
    if (m_wake.wait_until(lock, due, [this] { return m_stop; })) break;
    auto now = Clock::now();
    for (const auto& s : m_streams) {
      if (s->next > now || s->connection->stopping()) continue;
      const auto interval = std::chrono::microseconds(1000000 / s->encoded->setup.fps);
      if (!m_behaviour.silent && !sendFrame(*s)) {
        // The client fell behind or left: its connection thread removes it.
        s->connection->close();
        continue;
      }
      s->next += interval;
      if (now - s->next > kMaxLag)
        s->next += ((now - s->next) / interval + 1) * interval;  // stay on the grid
    }
  }
}

}  // namespace devicesim
