/*
 * Serves one live media connection from start to end on the calling thread. run() checks the
 * request, answers it with the stream's parameters or an error code, and then loops over the
 * pre-encoded frames at the configured frame rate. The loop ends when the connection's stop flag
 * is set, the client closes, or a send fails or runs out of time. Other code steers a running
 * stream through the connection's stop and refresh flags and the device's behaviour.
 */
#include "CStreamSender.h"

#include <atomic>
#include <ctime>
#include <thread>

#include "CSimDevice.h"
#include "vornet/JsonText.h"
#include "vornet/KestoSdk.h"

namespace devicesim {

using vornet::Clock;
using vornet::CWireConnection;

namespace {
// A client that cannot take a frame for this long is dropped.
constexpr int kFrameSendMs = 3000;
// After a stall longer than this the pacing restarts instead of bursting.
constexpr auto kMaxLag = std::chrono::seconds(1);
// Shared by all devices in the process, so streams of different devices get different ids too. A
// refused request uses one up as well.
std::atomic<uint32_t> g_nextStreamId{1};

framehead::FrameTime nowAsFrameTime() {
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return framehead::FrameTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}
}  // namespace

CStreamSender::CStreamSender(CSimDevice& device, SimConnection& connection)
    : m_device(device), m_connection(connection) {}

void CStreamSender::run(uint32_t sequence, const Json::Value& request) {
  m_connection.kind = SimConnection::Kind::Media;
  std::string token = request.get("token", "").asString();
  int channel = request.get("channel", 0).asInt();
  int stream = request.get("stream", 0).asInt();
  int channels = m_device.spec().analog + m_device.spec().digital;
  int ret = KESTO_OK;
  // Silence is tested first, so a silent device gives no hint whether the token or channel was
  // valid. The session is checked only here, before the stream begins; the loop below relies on
  // the stop flag.
  if (m_device.behaviour().silent) ret = KESTO_ERR_TIMEOUT;
  else if (!m_device.sessionAlive(token)) ret = KESTO_ERR_INVALID_HANDLE;
  else if (channel < 0 || channel >= channels || stream < 0 || stream > 1) ret = KESTO_ERR_PARAM;
  const StreamSetup& setup = stream == 0 ? m_device.spec().main : m_device.spec().sub;
  auto encoded = m_device.media().find(setup);
  if (ret == KESTO_OK && (!encoded || encoded->frames.empty())) ret = KESTO_ERR_NOT_SUPPORTED;
  if (ret == KESTO_ERR_TIMEOUT) {
    // A silent device does not answer at all; the client's deadline decides.
    vornet::WireMessage ignored;
    while (!m_connection.stop &&
           m_connection.wire.receive(ignored, vornet::deadlineIn(200)) != CWireConnection::Result::Closed) {
    }
    return;
  }
  m_connection.setIdentity(token, channel, stream);
  uint32_t streamId = g_nextStreamId++;
  Json::Value reply;
  reply["ret"] = ret;
  if (ret == KESTO_OK) {
    reply["streamId"] = streamId;
    reply["width"] = setup.width;
    reply["height"] = setup.height;
    reply["fps"] = setup.fps;
    reply["codec"] = int(setup.codec);
  }
  // An error reply is delayed and sent just like a good one; only then does a refused request end
  // here.
  if (!m_device.applyDelay(m_connection) ||
      m_connection.wire.send(vornet::WireKind::Reply, sequence, vornet::toJson(reply), nullptr, 0,
                             vornet::deadlineIn(kFrameSendMs)) != CWireConnection::Result::Ok ||
      ret != KESTO_OK)
    return;

  const auto interval = std::chrono::microseconds(1000000 / setup.fps);
  const auto& frames = encoded->frames;
  size_t index = 0;
  auto next = Clock::now();
  uint8_t head[framehead::kKeyHeaderSize];
  while (!m_connection.stop) {
    // Sleep until the next frame is due, watching the socket for the client closing.
    auto wait = m_connection.wire.socket().waitReadable(next);
    if (wait == vornet::CSocket::IoResult::Ok) {
      uint8_t scratch[256];
      size_t got = 0;
      // Clients send nothing on a live connection; readable means closed.
      if (m_connection.wire.socket().receiveSome(scratch, sizeof(scratch), got, vornet::deadlineIn(0)) !=
          vornet::CSocket::IoResult::Ok)
        return;
      // Bytes that do arrive are thrown away, and next is left alone, so the frame keeps its due
      // time.
      continue;
    }
    if (m_connection.stop) return;
    if (m_device.behaviour().silent) {
      // The schedule moves on but index does not: when the silence ends, the stream goes on with
      // the frame after the last one sent, without a burst of overdue ones.
      next = Clock::now() + interval;
      continue;
    }
    if (m_connection.refresh.exchange(false)) index = 0;  // the loop starts with a key frame
    const synthvideo::Frame& f = frames[index];
    size_t headSize;
    if (f.key)
      headSize = framehead::writeKeyFrameHeader(head, setup.codec, unsigned(setup.fps), unsigned(setup.width),
                                                unsigned(setup.height),
                                                framehead::packFrameTime(nowAsFrameTime()),
                                                uint32_t(f.payload.size()));
    else
      headSize = framehead::writeShortHeader(head, framehead::FrameKind::DeltaFrame, uint32_t(f.payload.size()));
    // Video and audio share this one deadline, so a slow video send leaves less time for the audio
    // that follows it.
    auto deadline = vornet::deadlineIn(kFrameSendMs);
    if (m_connection.wire.sendMedia(streamId, head, headSize, f.payload.data(), f.payload.size(), deadline) !=
        CWireConnection::Result::Ok)
      return;
    if (setup.audio && !encoded->audioFrame.empty() &&
        m_connection.wire.sendMedia(streamId, encoded->audioFrame.data(), encoded->audioFrame.size(), nullptr, 0,
                                    deadline) != CWireConnection::Result::Ok)
      return;
    index = (index + 1) % frames.size();
    next += interval;
    auto now = Clock::now();
    // At 25 fps the interval is 40 ms. A 600 ms stall is caught up by sending the overdue frames
    // back to back; after a 2 s stall the schedule starts again from now.
    if (now - next > kMaxLag) next = now;
  }
}

}  // namespace devicesim
