#include "core/util/Pinger.h"

#include <mutex>

#include "core/util/IcmpPinger.h"

namespace {
std::mutex g_pingerMutex;
std::shared_ptr<IPinger> g_pinger;
}  // namespace

void setPinger(std::shared_ptr<IPinger> pinger) {
  std::lock_guard lock(g_pingerMutex);
  g_pinger = std::move(pinger);
}

std::shared_ptr<IPinger> currentPinger() {
  std::lock_guard lock(g_pingerMutex);
  if (!g_pinger) g_pinger = std::make_shared<IcmpPinger>();
  return g_pinger;
}

bool pingHost(const char* host, int timeoutMs) {
  if (!host || !*host) return false;
  return currentPinger()->ping(QByteArray(host), timeoutMs);
}
