/*
 * Runs a small HTTP server in which an accept thread hands each client to a thread of its own.
 * That thread reads one request, calls the handler and sends back its bytes unchanged. Waits are
 * cut into short polls so that the threads notice m_stop. m_connections is shared between the
 * accept thread and stop() and guarded by m_mutex. m_stop is never cleared, so an object serves
 * for one start and one stop.
 */
#include "SimHttpServer.h"

namespace onvifsim {

namespace {
// The length of one wait; a thread blocked in accept or receive sees m_stop after at most about
// this long.
constexpr int kPollMs = 50;
// A request must arrive whole within this time.
constexpr int kRequestTimeoutMs = 5000;
constexpr size_t kMaxRequestBody = 1024 * 1024;
constexpr int kWriteTimeoutMs = 5000;
}  // namespace

SimHttpServer::~SimHttpServer() { stop(); }

// Content-Length is counted from the body, and extraHeaders goes in unchecked between the header
// lines, so each of its lines must bring its own line end.
std::string SimHttpServer::response(int status, const std::string& reason, const std::string& contentType,
                                    const std::string& body, const std::string& extraHeaders) {
  return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Type: " + contentType +
         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extraHeaders +
         "Connection: close\r\n\r\n" + body;
}

// port() tells the real port only after this has returned true; with port 0 it is read back from
// the listening socket.
bool SimHttpServer::start(const std::string& address, uint16_t port, std::string* error) {
  m_listener = vornet::Socket::listenOn(address, port, error);
  if (!m_listener.valid()) return false;
  m_port = m_listener.localPort();
  m_thread = std::thread([this] { acceptLoop(); });
  return true;
}

// The accept thread is joined first, so no connection can be added after the list is taken. The
// connection threads are then joined without the lock held. A second call, as from the destructor,
// finds nothing left to join.
void SimHttpServer::stop() {
  m_stop = true;
  if (m_thread.joinable()) m_thread.join();
  std::vector<std::unique_ptr<Connection>> connections;
  {
    std::lock_guard lock(m_mutex);
    connections.swap(m_connections);
  }
  for (auto& c : connections)
    if (c->thread.joinable()) c->thread.join();
  m_listener.close();
}

void SimHttpServer::acceptLoop() {
  while (!m_stop.load()) {
    vornet::Socket client;
    if (m_listener.accept(vornet::deadlineIn(kPollMs), client) != vornet::Socket::IoResult::Ok) continue;
    auto connection = std::make_unique<Connection>();
    Connection* raw = connection.get();
    std::lock_guard lock(m_mutex);
    // Finished threads are joined and dropped when the next client arrives, so the list does not
    // grow with every request served.
    for (auto it = m_connections.begin(); it != m_connections.end();) {
      if ((*it)->done.load()) {
        (*it)->thread.join();
        it = m_connections.erase(it);
      } else {
        ++it;
      }
    }
    // The raw pointer stays good because moving the unique_ptr into the list does not move the
    // Connection, which is destroyed only after its thread is joined. done is set last, so joining
    // a thread marked done hardly waits.
    raw->thread = std::thread([this, raw, socket = std::move(client)]() mutable {
      serve(std::move(socket));
      raw->done = true;
    });
    m_connections.push_back(std::move(connection));
  }
}

void SimHttpServer::serve(vornet::Socket socket) {
  TextRequestParser parser(kMaxRequestBody);
  const auto deadline = vornet::deadlineIn(kRequestTimeoutMs);
  char buffer[16 * 1024];
  TextRequestParser::State state = TextRequestParser::State::NeedMore;
  while (state == TextRequestParser::State::NeedMore && !m_stop.load()) {
    size_t received = 0;
    const auto rc = socket.receiveSome(buffer, sizeof(buffer), received, vornet::deadlineIn(kPollMs));
    if (rc == vornet::Socket::IoResult::Timeout) {
      if (vornet::msUntil(deadline) == 0) return;
      continue;
    }
    if (rc != vornet::Socket::IoResult::Ok) return;
    state = parser.feed(std::string_view(buffer, received));
  }
  // Still NeedMore here means the server is stopping, so the connection closes without a reply;
  // only a parse error gets the 400.
  if (state != TextRequestParser::State::Done) {
    if (state == TextRequestParser::State::Error) {
      const std::string bad = response(400, "Bad Request", "text/plain", "bad request");
      socket.sendAll(bad.data(), bad.size(), vornet::deadlineIn(kWriteTimeoutMs));
    }
    return;
  }
  const SimHttpReply reply = m_handler(parser.take());
  if (reply.hang) {
    // Say nothing until the client gives up or the server stops.
    while (!m_stop.load()) {
      // Whatever the client still sends is read and thrown away; a close or an error ends the
      // wait.
      size_t received = 0;
      const auto rc = socket.receiveSome(buffer, sizeof(buffer), received, vornet::deadlineIn(kPollMs));
      if (rc != vornet::Socket::IoResult::Timeout && rc != vornet::Socket::IoResult::Ok) break;
    }
    return;
  }
  socket.sendAll(reply.raw.data(), reply.raw.size(), vornet::deadlineIn(kWriteTimeoutMs));
  socket.shutdown();
}

}  // namespace onvifsim
