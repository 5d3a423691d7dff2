// WS-Discovery answers of simulated ONVIF cameras on loopback: a UDP socket
// that answers each probe for network video transmitters with one
// ProbeMatches datagram per announced camera, sent back to the prober. One
// responder can announce many cameras (several cameras cannot share a UDP
// port otherwise). Any thread; the responder's own thread answers.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "vornet/Socket.h"

namespace onvifsim {

struct DiscoveryAnnouncement {
  std::string endpoint;             // "urn:uuid:..."
  std::string xaddr;                // device service address
  std::vector<std::string> scopes;  // scope URIs
};

class DiscoveryResponder {
 public:
  ~DiscoveryResponder();

  bool start(const std::string& address, uint16_t port, std::string* error);
  void stop();
  uint16_t port() const { return m_port; }

  void announce(const DiscoveryAnnouncement& device);
  void withdraw(const std::string& endpoint);
  int probes() const { return m_probes.load(); }

  // "urn:uuid:" and a fresh random UUID.
  static std::string newEndpoint();

 private:
  void loop();
  std::string answer(const DiscoveryAnnouncement& device, const std::string& relatesTo) const;

  vornet::Socket m_socket;
  uint16_t m_port = 0;
  std::atomic<bool> m_stop{false};
  std::atomic<int> m_probes{0};
  std::mutex m_mutex;
  std::vector<DiscoveryAnnouncement> m_devices;
  std::thread m_thread;
};

}  // namespace onvifsim
