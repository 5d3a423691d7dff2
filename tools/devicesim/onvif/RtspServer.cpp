/*
 * Accepts RTSP connections on one thread and keeps a session object for each. start stores the
 * real port in m_media and launches acceptLoop, which gives new sessions the shared media and
 * digest. stop joins that thread before it drops the sessions, or one accepted in between would be
 * left running.
 */
#include "RtspServer.h"

#include <algorithm>

namespace onvifsim {

namespace {
constexpr int kAcceptPollMs = 50;
}

RtspServer::RtspServer(RtspMedia& media, const std::string& user, const std::string& password)
    : m_media(media), m_digest("Norvsim RTSP", user, password) {}

RtspServer::~RtspServer() { stop(); }

bool RtspServer::start(uint16_t port, std::string* error) {
  m_listener = vornet::Socket::listenOn(m_media.address, port, error);
  if (!m_listener.valid()) return false;
  m_media.port = m_listener.localPort();
  m_thread = std::thread([this] { acceptLoop(); });
  return true;
}

void RtspServer::stop() {
  m_stop = true;
  if (m_thread.joinable()) m_thread.join();
  dropSessions();
  m_listener.close();
}

void RtspServer::dropSessions() {
  std::vector<std::unique_ptr<RtspSession>> sessions;
  {
    std::lock_guard lock(m_mutex);
    // Taken out under the lock but stopped after it is released, so acceptLoop can add new
    // sessions meanwhile; those are not dropped by this call.
    sessions.swap(m_sessions);
  }
  for (auto& session : sessions) session->stop();
}

void RtspServer::acceptLoop() {
  while (!m_stop.load()) {
    vornet::Socket client;
    if (m_listener.accept(vornet::deadlineIn(kAcceptPollMs), client) != vornet::Socket::IoResult::Ok)
      continue;
    auto session = std::make_unique<RtspSession>(std::move(client), m_media, m_digest);
    session->start();
    std::lock_guard lock(m_mutex);
    // Sessions whose client left are cleaned up as new ones come.
    for (auto it = m_sessions.begin(); it != m_sessions.end();) {
      if ((*it)->finished()) {
        (*it)->stop();
        it = m_sessions.erase(it);
      } else {
        ++it;
      }
    }
    m_sessions.push_back(std::move(session));
  }
}

}  // namespace onvifsim
