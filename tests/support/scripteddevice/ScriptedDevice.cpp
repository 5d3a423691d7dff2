/*
 * Plays a device on loopback sockets for a client under test. start() opens the sockets and then
 * runs a thread for each of the two TCP listeners and one for the UDP port; an accepted connection
 * gets its own thread, which copies the current script, reads the request and hands the chosen
 * bytes to finish(). One mutex guards the script and the list of open connections. The stop flag
 * and an eventfd bring the listener threads home, and stop() must join those before it takes the
 * connection list.
 */
#include "ScriptedDevice.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "kelmbase/JsonReader.h"
#include "vornet/KestoCommands.h"
#include "vornet/WireProtocol.h"

namespace kelmtest {

namespace {
// How long the device waits for a client's request or for it to close; only
// a bound: clients of a test or fuzz run close long before.
constexpr int kClientWaitMs = 5000;
// Larger than the biggest UDP payload over IPv4 (65507 bytes), so no request is cut on receipt.
constexpr size_t kMaxDatagram = 65536;

// The next whole message from the socket, until the deadline.
bool readMessage(vornet::Socket& socket, vornet::WireDecoder& decoder, vornet::Deadline deadline,
                 vornet::WireMessage& out) {
  // Only the size of one read, not a limit on messages: a 10000-byte message takes at least three
  // rounds.
  uint8_t buffer[4096];
  for (;;) {
    // The decoder is asked before the socket, since an earlier read may already have brought in
    // the whole next message.
    switch (decoder.next(out)) {
      case vornet::WireDecoder::Status::Message: return true;
      case vornet::WireDecoder::Status::Error: return false;
      case vornet::WireDecoder::Status::NeedMore: break;
    }
    size_t got = 0;
    if (socket.receiveSome(buffer, sizeof buffer, got, deadline) != vornet::Socket::IoResult::Ok)
      return false;
    decoder.feed(buffer, got);
  }
}

// Whether the bytes hold a whole reply to an opening request (a reply with
// tag 0), which a client waits for before it goes on.
bool answersOpening(const std::vector<uint8_t>& bytes) {
  vornet::WireDecoder decoder;
  decoder.feed(bytes.data(), bytes.size());
  vornet::WireMessage m;
  // Other messages ahead of the reply are passed over; a cut or malformed one ends the search.
  while (decoder.next(m) == vornet::WireDecoder::Status::Message)
    if (m.kind == vornet::WireKind::Reply && m.tag == 0) return true;
  return false;
}

}  // namespace

ScriptedDevice::~ScriptedDevice() { stop(); }

bool ScriptedDevice::start() {
  m_wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  m_device = vornet::Socket::listenOn("127.0.0.1", 0);
  m_registry = vornet::Socket::listenOn("127.0.0.1", 0);
  m_lan = vornet::Socket::udpBound("127.0.0.1", 0);
  // No thread runs yet on this path, so a failed start leaves only descriptors to release.
  if (m_wakeFd < 0 || !m_device.valid() || !m_registry.valid() || !m_lan.valid()) return false;
  m_devicePort = m_device.localPort();
  m_registryPort = m_registry.localPort();
  m_lanPort = m_lan.localPort();
  // Sockets and ports are set before the first thread starts, so the threads read them without the
  // mutex.
  m_threads.emplace_back([this] { acceptLoop(m_device, Port::Device); });
  m_threads.emplace_back([this] { acceptLoop(m_registry, Port::Registry); });
  m_threads.emplace_back([this] { lanLoop(); });
  return true;
}

void ScriptedDevice::stop() {
  // The exchange lets one caller through; the destructor's call after an explicit stop() does
  // nothing.
  if (m_stop.exchange(true)) return;
  const uint64_t one = 1;
  // Nobody reads the eventfd, so it stays readable and this one write wakes all three listener
  // threads.
  if (m_wakeFd >= 0 && ::write(m_wakeFd, &one, sizeof one) < 0) {}
  // With the listener threads ended, nothing can be added to m_open any more.
  for (auto& t : m_threads)
    if (t.joinable()) t.join();
  std::list<std::unique_ptr<Connection>> open;
  {
    // The list is moved out under the lock but joined outside it: a connection thread may still
    // need the mutex in script(), and joining while holding it would deadlock.
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& c : m_open) c->socket.shutdown();
    open.swap(m_open);
  }
  for (auto& c : open)
    if (c->thread.joinable()) c->thread.join();
  if (m_wakeFd >= 0) ::close(m_wakeFd);
  m_wakeFd = -1;
}

void ScriptedDevice::setScript(Script script) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_script = std::move(script);
}

ScriptedDevice::Script ScriptedDevice::script() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_script;
}

bool ScriptedDevice::wake(int timeoutMs, int fd) {
  pollfd fds[] = {{fd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
  int r;
  do { r = ::poll(fds, 2, timeoutMs); } while (r < 0 && errno == EINTR);
  // Stopping wins over a waiting client: false then, even when fd is readable.
  return r > 0 && !m_stop && (fds[0].revents & POLLIN);
}

void ScriptedDevice::acceptLoop(vornet::Socket& listener, Port port) {
  while (!m_stop) {
    if (!wake(-1, listener.fd())) continue;
    vornet::Socket accepted;
    // A zero deadline, because the client may have gone between the poll and this call, and the
    // thread must not block here.
    if (listener.accept(vornet::deadlineIn(0), accepted) != vornet::Socket::IoResult::Ok) continue;
    if (port == Port::Device) ++m_connections;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Checked again under the lock, as stop() may have begun since the poll.
    if (m_stop) return;
    auto c = std::make_unique<Connection>();
    c->socket = std::move(accepted);
    Connection* raw = c.get();
    m_open.push_back(std::move(c));
    raw->thread = std::thread([this, raw, port] { serve(raw->socket, port); });
  }
}

void ScriptedDevice::serve(vornet::Socket& socket, Port port) {
  // One copy serves the whole connection; a setScript() in the meantime affects later ones only.
  const Script s = script();
  vornet::WireDecoder decoder;
  vornet::WireMessage first;
  const bool opened = readMessage(socket, decoder, vornet::deadlineIn(kClientWaitMs), first);
  // The registry answers even when no whole request arrived.
  if (port == Port::Registry) return finish(socket, s.registry);
  Json::Value op;
  kelmbase::parseJsonObject(first.json, op);
  const std::string name = kelmbase::JsonReader(op).getString(vornet::wire::kOp);
  if (!opened || (name != vornet::wire::kOpLogin && name != vornet::wire::kOpRestore))
    return finish(socket, s.media);
  // Without a whole answer to its opening the client would wait for more: end here.
  if (!answersOpening(s.control)) return finish(socket, s.control);
  if (socket.sendAll(s.control.data(), s.control.size(), vornet::deadlineIn(kClientWaitMs)) !=
      vornet::Socket::IoResult::Ok)
    return;
  vornet::WireMessage next;
  // The same decoder goes on, so a second request sent together with the first is not lost. The
  // result is ignored: the answer is sent either way.
  readMessage(socket, decoder, vornet::deadlineIn(kClientWaitMs), next);
  finish(socket, s.answer);
}

void ScriptedDevice::finish(vornet::Socket& socket, const std::vector<uint8_t>& bytes) {
  if (!bytes.empty()) socket.sendAll(bytes.data(), bytes.size(), vornet::deadlineIn(kClientWaitMs));
  ::shutdown(socket.fd(), SHUT_WR);
  // Closing before the client does could reset the connection and lose the
  // bytes it has not read yet: wait for its end (or stop()).
  uint8_t scratch[4096];
  size_t got = 0;
  // One deadline for the whole loop, so a client that keeps sending cannot stretch the wait.
  const auto deadline = vornet::deadlineIn(kClientWaitMs);
  while (!m_stop &&
         socket.receiveSome(scratch, sizeof scratch, got, deadline) == vornet::Socket::IoResult::Ok) {}
}

void ScriptedDevice::lanLoop() {
  std::vector<uint8_t> buffer(kMaxDatagram);
  while (!m_stop) {
    if (!wake(-1, m_lan.fd())) continue;
    sockaddr_storage from{};
    socklen_t fromLength = sizeof from;
    const ssize_t n = ::recvfrom(m_lan.fd(), buffer.data(), buffer.size(), MSG_DONTWAIT,
                                 reinterpret_cast<sockaddr*>(&from), &fromLength);
    if (n < 0) continue;
    // Fetched per datagram, so a new script counts from the next request; empty bytes mean
    // silence.
    const std::vector<uint8_t> answer = script().lan;
    if (!answer.empty() && answer.size() <= kMaxDatagram)
      ::sendto(m_lan.fd(), answer.data(), answer.size(), MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&from),
               fromLength);
  }
}

}  // namespace kelmtest
