/*
 * Settles a stream request into one result code and, on success, holds the connection's thread
 * while the pacer sends the frames. The checks share ret, where the first failure stands; a
 * timeout result leaves without any reply, while other results go into the reply. The stream joins
 * the pacer only after a successful reply and is removed again before run returns.
 */
#include "StreamSender.h"

#include <atomic>
#include <ctime>
#include <thread>

#include "DeviceSimLog.h"
#include "LivePacer.h"
#include "SimDevice.h"
#include "kelmbase/JsonReader.h"
#include "vornet/JsonText.h"
#include "vornet/KestoCodes.h"
#include "vornet/KestoCommands.h"

namespace devicesim {

using vornet::Clock;
using vornet::WireConnection;

namespace {
constexpr int kReplySendMs = 3000;
// How often the watching thread looks at the stop flag.
constexpr int kWatchSliceMs = 200;
// Atomic because connections run on their own threads; refused requests use up a number too, so
// ids can skip.
std::atomic<uint32_t> g_nextStreamId{1};
}  // namespace

StreamSender::StreamSender(SimDevice& device, SimConnection& connection)
    : m_device(device), m_connection(connection) {}

void StreamSender::run(uint32_t sequence, const Json::Value& request) {
  m_connection.setKind(SimConnection::Kind::Media);
  const kelmbase::JsonReader r(request);
  const std::string token = r.getString("token");
  const int channel = r.getInt("channel", 0);
  const int stream = r.getInt("stream", 0);
  int channels = m_device.profile().analog + m_device.profile().digital;
  int ret = KESTO_OK;
  // A malformed request is answered even by a silent device, because this test comes first. With 4
  // analog and 2 digital channels, indexes 0 to 5 pass.
  if (!r.ok()) {
    qCWarning(lcDeviceSim) << "device" << m_device.number()
                           << "refuses a malformed stream request:" << r.error().c_str();
    ret = KESTO_ERR_PROTOCOL;
  } else if (m_device.behaviour().silent)
    ret = KESTO_ERR_TIMEOUT;
  else if (!m_device.sessionAlive(token))
    ret = KESTO_ERR_INVALID_HANDLE;
  else if (channel < 0 || channel >= channels || stream < 0 || stream > 1)
    ret = KESTO_ERR_PARAM;
  const StreamSetup& setup = stream == 0 ? m_device.profile().main : m_device.profile().sub;
  auto encoded = m_device.media().find(setup);
  if (ret == KESTO_OK && (!encoded || encoded->frames.empty())) ret = KESTO_ERR_NOT_SUPPORTED;
  // Asked only after the checks pass, so a request refused anyway leaves the injected failure in
  // place. An injected timeout takes the silent path below.
  if (ret == KESTO_OK)
    if (int injected = m_device.takeInjectedFailure(vornet::wire::kOpStream)) ret = injected;
  if (ret == KESTO_ERR_TIMEOUT) {
    // A silent device does not answer at all; the client's deadline decides.
    vornet::WireMessage ignored;
    while (!m_connection.stopping() &&
           m_connection.wire().receive(ignored, vornet::deadlineIn(kWatchSliceMs)) !=
               WireConnection::Result::Closed) {}
    return;
  }
  m_connection.setIdentity(token, channel, stream);
  uint32_t streamId = g_nextStreamId++;
  Json::Value reply;
  reply[vornet::wire::kRet] = ret;
  if (ret == KESTO_OK) {
    reply["streamId"] = streamId;
    reply["width"] = setup.width;
    reply["height"] = setup.height;
    reply["fps"] = setup.fps;
    reply["codec"] = int(setup.codec);
  }
  if (!m_device.applyDelay(m_connection) ||
      m_connection.wire().send(vornet::WireKind::Reply, sequence, vornet::toJson(reply), nullptr, 0,
                               vornet::deadlineIn(kReplySendMs)) != WireConnection::Result::Ok ||
      ret != KESTO_OK)
    return;

  auto live = std::make_shared<LiveStream>();
  live->connection = &m_connection;
  live->encoded = encoded;
  live->streamId = streamId;
  live->channel = channel;
  live->streamType = stream;
  // Frames may start from here, so the reply with the stream's id and format has already been
  // sent.
  m_device.pacer().add(live);
  // The pacer sends; this thread watches for the client leaving (clients send
  // nothing on a live connection, so readable means closed) or a stop.
  while (!m_connection.stopping()) {
    auto wait = m_connection.wire().socket().waitReadable(vornet::deadlineIn(kWatchSliceMs));
    if (wait == vornet::Socket::IoResult::Timeout) continue;
    uint8_t scratch[256];
    size_t got = 0;
    // Stray bytes are read and dropped and the watch goes on; apart from a stop, a failed wait or
    // read ends it.
    if (wait != vornet::Socket::IoResult::Ok ||
        m_connection.wire().socket().receiveSome(scratch, sizeof(scratch), got, vornet::deadlineIn(0)) !=
            vornet::Socket::IoResult::Ok)
      break;
  }
  // live holds the address of this connection, so it must leave the pacer before run returns.
  m_device.pacer().remove(live);
}

}  // namespace devicesim
