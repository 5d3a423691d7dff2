#include "core/util/IcmpPinger.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QLoggingCategory>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "core/CoreLog.h"

namespace {

constexpr size_t kEchoSize = 40;     // 8-byte ICMP header + 32 bytes of data
constexpr uint8_t kEchoFill = 0x45;  // "E"
constexpr size_t kReceiveBufferSize = 1024;
constexpr uint8_t kEchoRequest = 8;
constexpr uint8_t kEchoReply = 0;

std::atomic<uint16_t> g_sequence{0};

class SocketFd {
 public:
  explicit SocketFd(int fd = -1) : m_fd(fd) {}
  ~SocketFd() {
    if (m_fd >= 0) ::close(m_fd);
  }
  SocketFd(const SocketFd&) = delete;
  SocketFd& operator=(const SocketFd&) = delete;
  int get() const { return m_fd; }

 private:
  int m_fd;
};

uint16_t internetChecksum(const uint8_t* data, size_t size) {
  uint32_t sum = 0;
  for (size_t i = 0; i + 1 < size; i += 2) sum += uint32_t(data[i]) << 8 | data[i + 1];
  if (size & 1) sum += uint32_t(data[size - 1]) << 8;
  sum = (sum >> 16) + (sum & 0xFFFF);
  sum += sum >> 16;
  return static_cast<uint16_t>(~sum);
}

bool resolveIpv4(const QByteArray& host, in_addr& out) {
  if (inet_pton(AF_INET, host.constData(), &out) == 1) return true;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* result = nullptr;
  if (getaddrinfo(host.constData(), nullptr, &hints, &result) != 0 || !result) return false;
  out = reinterpret_cast<sockaddr_in*>(result->ai_addr)->sin_addr;
  freeaddrinfo(result);
  return true;
}

int openIcmpSocket(IcmpPinger::SocketKind& kind) {
  int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
  if (fd >= 0) {
    kind = IcmpPinger::SocketKind::Datagram;
    return fd;
  }
  fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
  kind = fd >= 0 ? IcmpPinger::SocketKind::Raw : IcmpPinger::SocketKind::None;
  return fd;
}

// True when the datagram is our echo reply. A raw socket delivers the IPv4
// header first; a datagram socket delivers the ICMP message alone and has
// already matched the identifier (the kernel owns it).
bool isOurReply(const uint8_t* data, size_t size, bool raw, uint16_t id, uint16_t seq) {
  size_t offset = 0;
  if (raw) {
    if (size < 1) return false;
    offset = size_t(data[0] & 0x0F) * 4;
  }
  if (size < offset + 8) return false;
  const uint8_t* icmp = data + offset;
  if (icmp[0] != kEchoReply || icmp[1] != 0) return false;
  const uint16_t gotId = uint16_t(icmp[4] << 8 | icmp[5]);
  const uint16_t gotSeq = uint16_t(icmp[6] << 8 | icmp[7]);
  return gotSeq == seq && (!raw || gotId == id);
}
}  // namespace

IcmpPinger::SocketKind IcmpPinger::availableSocketKind() {
  SocketKind kind = SocketKind::None;
  SocketFd fd(openIcmpSocket(kind));
  return kind;
}

bool IcmpPinger::ping(const QByteArray& host, int timeoutMs) {
  if (host.isEmpty() || timeoutMs < 0) return false;
  in_addr target{};
  if (!resolveIpv4(host, target)) {
    qCDebug(lcCore) << "Ping request could not find host" << host;
    return false;
  }
  SocketKind kind = SocketKind::None;
  SocketFd fd(openIcmpSocket(kind));
  if (fd.get() < 0) {
    qCWarning(lcCore) << "Create socket error: neither an ICMP datagram nor a raw socket can be opened, errno"
                      << errno;
    return false;
  }
  const bool raw = kind == SocketKind::Raw;
  const uint16_t seq = g_sequence.fetch_add(1, std::memory_order_relaxed);
  const uint16_t id = static_cast<uint16_t>(::getpid() & 0xFFFF);

  uint8_t echo[kEchoSize];
  std::memset(echo, kEchoFill, sizeof(echo));
  echo[0] = kEchoRequest;
  echo[1] = 0;
  echo[2] = echo[3] = 0;
  echo[4] = uint8_t(id >> 8);
  echo[5] = uint8_t(id);
  echo[6] = uint8_t(seq >> 8);
  echo[7] = uint8_t(seq);
  const uint16_t sum = internetChecksum(echo, sizeof(echo));
  echo[2] = uint8_t(sum >> 8);
  echo[3] = uint8_t(sum);

  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr = target;
  const auto start = std::chrono::steady_clock::now();
  const auto deadline = start + std::chrono::milliseconds(timeoutMs);
  if (::sendto(fd.get(), echo, sizeof(echo), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to)) < 0) {
    qCDebug(lcCore) << "Destination host unreachable:" << host << "errno" << errno;
    return false;
  }

  uint8_t buffer[kReceiveBufferSize];
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
            .count();
    if (left < 0) break;
    pollfd pfd{fd.get(), POLLIN, 0};
    const int ready = ::poll(&pfd, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    sockaddr_in from{};
    socklen_t fromLen = sizeof(from);
    const ssize_t got =
        ::recvfrom(fd.get(), buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&from), &fromLen);
    if (got < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      qCDebug(lcCore) << "Failed to call recvfrom, errno" << errno;
      return false;
    }
    if (from.sin_addr.s_addr != target.s_addr) continue;
    if (isOurReply(buffer, static_cast<size_t>(got), raw, id, seq)) {
      qCDebug(lcCore) << "Reply from" << host << "time"
                      << std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - start)
                             .count()
                      << "ms";
      return true;
    }
  }
  qCDebug(lcCore) << "Request timed out:" << host;
  return false;
}
