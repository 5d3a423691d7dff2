#include "vornet/WireConnection.h"

#include <sys/uio.h>

namespace vornet {

namespace {
constexpr size_t kReadChunk = 256 * 1024;
}

WireConnection::Result WireConnection::sendVector(struct iovec* iov, int count, Deadline deadline) {
  size_t total = 0;
  for (int i = 0; i < count; ++i) total += iov[i].iov_len;
  std::lock_guard<std::mutex> lock(m_sendMutex);
  switch (m_socket.sendVector(iov, count, deadline)) {
    case Socket::IoResult::Ok: m_sentBytes.fetch_add(total, std::memory_order_relaxed); return Result::Ok;
    case Socket::IoResult::Timeout: return Result::Timeout;
    default: return Result::Closed;
  }
}

WireConnection::Result WireConnection::send(WireKind kind, uint32_t tag, const std::string& json,
                                            const void* binary, size_t binLength, Deadline deadline) {
  uint8_t header[kWireHeaderSize];
  encodeWireHeader(header, kind, 0, tag, uint32_t(json.size()), uint32_t(binLength));
  iovec iov[3] = {{header, kWireHeaderSize},
                  {const_cast<char*>(json.data()), json.size()},
                  {const_cast<void*>(binary), binLength}};
  return sendVector(iov, 3, deadline);
}

WireConnection::Result WireConnection::sendMedia(uint32_t streamId, const void* head, size_t headLength,
                                                 const void* payload, size_t payloadLength,
                                                 Deadline deadline) {
  uint8_t header[kWireHeaderSize];
  encodeWireHeader(header, WireKind::Media, 0, streamId, 0, uint32_t(headLength + payloadLength));
  iovec iov[3] = {{header, kWireHeaderSize},
                  {const_cast<void*>(head), headLength},
                  {const_cast<void*>(payload), payloadLength}};
  return sendVector(iov, 3, deadline);
}

WireConnection::Result WireConnection::receive(WireMessage& out, Deadline deadline) {
  for (;;) {
    switch (m_decoder.next(out)) {
      case WireDecoder::Status::Message: return Result::Ok;
      case WireDecoder::Status::Error: return Result::Protocol;
      case WireDecoder::Status::NeedMore: break;
    }
    if (m_readBuffer.size() != kReadChunk) m_readBuffer.resize(kReadChunk);
    size_t got = 0;
    switch (m_socket.receiveSome(m_readBuffer.data(), m_readBuffer.size(), got, deadline)) {
      case Socket::IoResult::Ok:
        m_receivedBytes.fetch_add(got, std::memory_order_relaxed);
        m_decoder.feed(m_readBuffer.data(), got);
        break;
      case Socket::IoResult::Timeout: return Result::Timeout;
      default: return Result::Closed;
    }
  }
}

}  // namespace vornet
