#include "RealPlay.h"

#include "CallbackScope.h"
#include "CamlexLog.h"

namespace camlex {

RealPlay::RealPlay(Params params) : m_params(std::move(params)) {}

RealPlay::~RealPlay() {
  stop();
  join();
}

int RealPlay::start() {
  const int rc = m_source.open(m_params.url, m_params.masked, m_params.openTimeoutMs);
  if (rc != 0) return rc;
  m_repackager.reset(m_source.context(), m_source.videoIndex(), m_source.audioIndex(), m_params.hints);
  qCInfo(lcCamlex) << "RealPlay::start" << m_params.handle << m_params.masked.c_str();
  m_thread = std::thread([this] { run(); });
  return 0;
}

bool RealPlay::stop() {
  {
    std::lock_guard lock(m_pauseMutex);
    m_stop = true;
  }
  m_pauseWake.notify_all();
  if (m_thread.joinable() && m_thread.get_id() == std::this_thread::get_id()) return false;
  join();
  return true;
}

void RealPlay::join() {
  if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id()) m_thread.join();
}

bool RealPlay::pause(int milliseconds) {
  std::unique_lock lock(m_pauseMutex);
  return !m_pauseWake.wait_for(lock, std::chrono::milliseconds(milliseconds),
                               [this] { return m_stop.load(); });
}

void RealPlay::run() {
  ffmpegutil::PacketPtr packet(av_packet_alloc());
  if (!packet) return;
  std::vector<uint8_t> frame;
  frame.reserve(256 * 1024);
  int retryMs = kFirstRetryMs;
  while (!m_stop.load()) {
    const RtspSource::Read result = m_source.read(packet.get(), kStallTimeoutMs);
    if (result == RtspSource::Read::Packet) {
      CamlexFrameInfo info{};
      if (m_repackager.repackage(*packet, frame, info)) {
        const CallbackScope scope;
        m_params.callback(m_params.handle, &info, frame.data(), static_cast<uint32_t>(frame.size()),
                          m_params.user);
        retryMs = kFirstRetryMs;
      }
      av_packet_unref(packet.get());
      continue;
    }
    if (result == RtspSource::Read::Stopped) break;
    qCInfo(lcCamlex) << "RealPlay::run" << m_params.handle << "stream"
                     << (result == RtspSource::Read::End       ? "ended"
                         : result == RtspSource::Read::Stalled ? "stalled"
                                                               : "failed")
                     << "; opening it again in" << retryMs << "ms";
    m_source.close();
    while (!m_stop.load()) {
      if (!pause(retryMs)) break;
      retryMs = std::min(retryMs * 2, kLastRetryMs);
      if (m_source.open(m_params.url, m_params.masked, m_params.openTimeoutMs) == 0) {
        m_repackager.reset(m_source.context(), m_source.videoIndex(), m_source.audioIndex(), m_params.hints);
        break;
      }
    }
  }
  m_source.close();
}

}  // namespace camlex
