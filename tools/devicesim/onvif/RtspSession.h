// One RTSP connection of the simulator: OPTIONS, DESCRIBE, SETUP (RTP
// interleaved over the RTSP connection only; UDP is answered 461), PLAY,
// GET_PARAMETER and TEARDOWN, with digest authentication; after PLAY a sender
// thread paces the profile's picture loop (and A-law audio) in real time.
// Interleaved packets from the client (RTCP) are read and dropped.
//
// Threads: the session's own thread reads requests; its sender thread writes
// media; writes are serialised. stop() from any thread ends both and waits.
#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "RtspDigest.h"
#include "SimStreams.h"
#include "TextRequestParser.h"
#include "vornet/Socket.h"

namespace onvifsim {

// What the sessions of one server share.
struct RtspMedia {
  std::string address;  // announced in the session description
  uint16_t port = 0;
  bool audio = true;
  std::map<std::string, std::shared_ptr<const EncodedLoop>> loops;  // by profile token
  std::atomic<bool> frozen{false};                                  // send nothing (connections stay open)
  std::atomic<int> playing{0};                                      // sessions sending media now
  std::atomic<long long> sentVideoFrames{0};
  std::atomic<int> refusedLogins{0};
};

class RtspSession {
 public:
  RtspSession(vornet::Socket socket, RtspMedia& media, const RtspDigest& digest);
  ~RtspSession();
  RtspSession(const RtspSession&) = delete;
  RtspSession& operator=(const RtspSession&) = delete;

  void start();
  void stop();
  bool finished() const { return m_finished.load(); }

 private:
  void run();
  void handle(const TextRequest& request);
  void answer(const TextRequest& request, int status, const std::string& reason, const std::string& headers,
              const std::string& body = {});
  bool write(const std::string& bytes);
  void send();
  std::string describe(const std::string& token) const;

  vornet::Socket m_socket;
  RtspMedia& m_media;
  const RtspDigest& m_digest;
  std::shared_ptr<const EncodedLoop> m_loop;
  std::string m_sessionId;
  bool m_audioSetUp = false;
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_finished{false};
  std::mutex m_writeMutex;
  std::mutex m_waitMutex;
  std::condition_variable m_wake;
  std::thread m_thread;
  std::thread m_sender;
};

}  // namespace onvifsim
