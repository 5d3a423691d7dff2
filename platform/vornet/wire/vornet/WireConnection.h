// One protocol connection: a socket, its decoder and a send lock, so several
// threads may send (replies, events, media) while one thread receives.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "vornet/Socket.h"
#include "vornet/WireProtocol.h"

namespace vornet {

class WireConnection {
 public:
  enum class Result { Ok, Timeout, Closed, Protocol };

  WireConnection() = default;
  explicit WireConnection(Socket socket) : m_socket(std::move(socket)) {}

  // Takes a freshly connected socket (before any other thread uses this).
  void attach(Socket socket) {
    m_socket = std::move(socket);
    m_decoder = WireDecoder();
  }
  Socket& socket() { return m_socket; }
  bool valid() const { return m_socket.valid(); }
  void shutdown() { m_socket.shutdown(); }

  Result send(WireKind kind, uint32_t tag, const std::string& json, const void* binary, size_t binLength,
              Deadline deadline);
  // Media without JSON: the wire header, then the pieces in order (one frame's
  // private header and its payload), without copying them.
  Result sendMedia(uint32_t streamId, const void* head, size_t headLength, const void* payload,
                   size_t payloadLength, Deadline deadline);
  // Waits for the next whole message until the deadline. Only one thread
  // receives on a connection.
  Result receive(WireMessage& out, Deadline deadline);
  const std::string& protocolError() const { return m_decoder.error(); }
  // Bytes sent and received so far (a device's traffic figures). Any thread.
  uint64_t sentBytes() const { return m_sentBytes.load(std::memory_order_relaxed); }
  uint64_t receivedBytes() const { return m_receivedBytes.load(std::memory_order_relaxed); }

 private:
  Result sendVector(struct iovec* iov, int count, Deadline deadline);

  Socket m_socket;
  std::mutex m_sendMutex;
  WireDecoder m_decoder;
  std::vector<uint8_t> m_readBuffer;
  std::atomic<uint64_t> m_sentBytes{0};
  std::atomic<uint64_t> m_receivedBytes{0};
};

}  // namespace vornet
