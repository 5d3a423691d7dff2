/*
 * Listens on the loopback address and runs one accept thread plus one thread per client. Each
 * client thread cuts its input into lines, runs them through the shared ControlCommands and sends
 * the answers back in order. Waits are cut into short slices so that the threads notice m_stop,
 * and finished clients are joined when the next one connects.
 */
#include "ControlServer.h"

#include "ControlCommands.h"

namespace devicesim {

namespace {
constexpr int kAcceptSliceMs = 100;
constexpr int kReadSliceMs = 200;
constexpr int kAnswerSendMs = 5000;
// Longest command line accepted; longer input closes the connection.
constexpr size_t kMaxLine = 64 * 1024;
}  // namespace

bool ControlServer::start(int port, std::string& error) {
  m_listener = vornet::Socket::listenOn("127.0.0.1", uint16_t(port), &error);
  if (!m_listener.valid()) {
    error = "control: cannot listen on port " + std::to_string(port) + " (" + error + ")";
    return false;
  }
  // Read back from the socket, so port() tells the real number even when the system chose it for
  // port 0.
  m_port = m_listener.localPort();
  m_thread = std::thread([this] { run(); });
  return true;
}

// The order matters: the accept thread is joined first so that no client can be added afterwards,
// then each socket is shut down before the joins. Holding the mutex while joining cannot deadlock,
// since serve never takes it. A second call, as from the destructor, finds nothing left to join.
void ControlServer::stop() {
  m_stop = true;
  if (m_thread.joinable()) m_thread.join();
  std::lock_guard<std::mutex> lock(m_clientsMutex);
  for (auto& c : m_clients) c->socket.shutdown();
  for (auto& c : m_clients)
    if (c->thread.joinable()) c->thread.join();
  m_clients.clear();
  m_listener.close();
}

void ControlServer::run() {
  while (!m_stop) {
    vornet::Socket s;
    if (m_listener.accept(vornet::deadlineIn(kAcceptSliceMs), s) != vornet::Socket::IoResult::Ok) continue;
    std::lock_guard<std::mutex> lock(m_clientsMutex);
    for (auto it = m_clients.begin(); it != m_clients.end();) {
      // done is set as the thread's last act, so this join hardly waits.
      if ((*it)->done) {
        (*it)->thread.join();
        it = m_clients.erase(it);
      } else {
        ++it;
      }
    }
    auto client = std::make_unique<Client>();
    client->socket = std::move(s);
    // Stays valid when the unique_ptr moves into the list, and the Client is erased only after its
    // thread is joined.
    Client* raw = client.get();
    client->thread = std::thread([this, raw] {
      serve(*raw);
      raw->done = true;
    });
    m_clients.push_back(std::move(client));
  }
}

void ControlServer::serve(Client& client) {
  std::string pending;
  char buf[4096];
  while (!m_stop) {
    size_t got = 0;
    auto r = client.socket.receiveSome(buf, sizeof(buf), got, vornet::deadlineIn(kReadSliceMs));
    if (r == vornet::Socket::IoResult::Timeout) continue;
    if (r != vornet::Socket::IoResult::Ok) return;
    pending.append(buf, got);
    // Measured before lines are cut out, so it limits all buffered input, not just one line.
    if (pending.size() > kMaxLine) return;
    size_t nl;
    // One read may hold several commands or part of one: "list\r\nhe" runs "list" and keeps "he"
    // for the next read.
    while ((nl = pending.find('\n')) != std::string::npos) {
      std::string line = pending.substr(0, nl);
      pending.erase(0, nl + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      std::string answer = m_commands.execute(line) + "\n";
      if (client.socket.sendAll(answer.data(), answer.size(), vornet::deadlineIn(kAnswerSendMs)) !=
          vornet::Socket::IoResult::Ok)
        return;
    }
  }
}

}  // namespace devicesim
