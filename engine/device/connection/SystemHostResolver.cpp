#include "device/connection/SystemHostResolver.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <memory>

bool IHostResolver::isDottedIpv4(const QString& text) {
  in_addr addr{};
  return !text.isEmpty() && inet_pton(AF_INET, text.toUtf8().constData(), &addr) == 1;
}

QString SystemHostResolver::resolveIpv4(const QString& host) {
  if (host.isEmpty()) return {};
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.toUtf8().constData(), nullptr, &hints, &found) != 0 || !found) return {};
  std::unique_ptr<addrinfo, void (*)(addrinfo*)> owner(found, freeaddrinfo);
  char text[INET_ADDRSTRLEN] = {};
  const auto* sin = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
  if (!inet_ntop(AF_INET, &sin->sin_addr, text, sizeof text)) return {};
  return QString::fromLatin1(text);
}
