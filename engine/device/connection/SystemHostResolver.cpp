#include "device/connection/SystemHostResolver.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <mutex>

#include "kelmbase/HostLookup.h"

namespace {
std::mutex g_defaultMutex;
std::shared_ptr<IHostResolver> g_default;
}  // namespace

void IHostResolver::setDefault(std::shared_ptr<IHostResolver> resolver) {
  std::lock_guard<std::mutex> lock(g_defaultMutex);
  g_default = std::move(resolver);
}

std::shared_ptr<IHostResolver> IHostResolver::makeDefault() {
  std::lock_guard<std::mutex> lock(g_defaultMutex);
  return g_default ? g_default : std::make_shared<SystemHostResolver>();
}

bool IHostResolver::isDottedIpv4(const QString& text) {
  in_addr addr{};
  return !text.isEmpty() && inet_pton(AF_INET, text.toUtf8().constData(), &addr) == 1;
}

QString SystemHostResolver::resolveIpv4(const QString& host) {
  if (host.isEmpty()) return {};
  kelmbase::HostQuery query;
  query.host = host.toUtf8().toStdString();
  query.family = AF_INET;
  query.socktype = SOCK_STREAM;
  std::vector<kelmbase::HostAddress> found;
  if (kelmbase::lookupHost(query, std::chrono::milliseconds(kLookupTimeoutMs), found) !=
      kelmbase::LookupResult::Ok)
    return {};
  char text[INET_ADDRSTRLEN] = {};
  const auto* sin = reinterpret_cast<const sockaddr_in*>(&found.front().address);
  if (!inet_ntop(AF_INET, &sin->sin_addr, text, sizeof text)) return {};
  return QString::fromLatin1(text);
}
