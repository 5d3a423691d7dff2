#include "kelmbase/HostLookup.h"

#include <netdb.h>

#include <cstring>
#include <memory>
#include <mutex>

namespace kelmbase {

namespace {

// One asynchronous lookup; the system writes into it until it has finished,
// so it lives on (abandoned) when its caller gives up first.
struct Lookup {
  gaicb request{};
  addrinfo hints{};
  std::string host;
  std::string service;

  ~Lookup() {
    if (request.ar_result) freeaddrinfo(request.ar_result);
  }
};

std::mutex g_abandonedMutex;
std::vector<std::unique_ptr<Lookup>> g_abandoned;

void releaseFinished() {
  std::lock_guard<std::mutex> lock(g_abandonedMutex);
  for (auto it = g_abandoned.begin(); it != g_abandoned.end();) {
    if (gai_error(&(*it)->request) != EAI_INPROGRESS)
      it = g_abandoned.erase(it);
    else
      ++it;
  }
}

void collect(const addrinfo* list, std::vector<HostAddress>& out) {
  for (const addrinfo* a = list; a; a = a->ai_next) {
    if (!a->ai_addr || a->ai_addrlen > sizeof(sockaddr_storage)) continue;
    HostAddress h;
    h.family = a->ai_family;
    h.socktype = a->ai_socktype;
    h.protocol = a->ai_protocol;
    std::memcpy(&h.address, a->ai_addr, a->ai_addrlen);
    h.length = a->ai_addrlen;
    out.push_back(h);
  }
}

addrinfo hintsOf(const HostQuery& q) {
  addrinfo hints{};
  hints.ai_family = q.family;
  hints.ai_socktype = q.socktype;
  hints.ai_flags = q.passive ? AI_PASSIVE : 0;
  return hints;
}

}  // namespace

LookupResult lookupHost(const HostQuery& query, std::chrono::milliseconds timeout,
                        std::vector<HostAddress>& out) {
  out.clear();
  releaseFinished();
  const char* service = query.service.empty() ? nullptr : query.service.c_str();

  // Numeric addresses (and "any address") need no resolver: answered at once.
  addrinfo hints = hintsOf(query);
  if (!query.host.empty()) hints.ai_flags |= AI_NUMERICHOST;
  addrinfo* numeric = nullptr;
  if (getaddrinfo(query.host.empty() ? nullptr : query.host.c_str(), service, &hints, &numeric) == 0) {
    collect(numeric, out);
    freeaddrinfo(numeric);
    return out.empty() ? LookupResult::NotFound : LookupResult::Ok;
  }
  if (query.host.empty()) return LookupResult::NotFound;

  auto lookup = std::make_unique<Lookup>();
  lookup->host = query.host;
  lookup->service = query.service;
  lookup->hints = hintsOf(query);
  lookup->request.ar_name = lookup->host.c_str();
  lookup->request.ar_service = lookup->service.empty() ? nullptr : lookup->service.c_str();
  lookup->request.ar_request = &lookup->hints;
  gaicb* list[] = {&lookup->request};
  if (getaddrinfo_a(GAI_NOWAIT, list, 1, nullptr) != 0) return LookupResult::NotFound;

  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (gai_error(&lookup->request) == EAI_INPROGRESS) {
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) {
      // A request still queued is taken off the queue, but its status stays
      // "in progress" for good: only a running one is left to finish.
      if (gai_cancel(&lookup->request) == EAI_NOTCANCELED) {
        std::lock_guard<std::mutex> lock(g_abandonedMutex);
        g_abandoned.push_back(std::move(lookup));
      }
      return LookupResult::Timeout;
    }
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    timespec wait{time_t(ns / 1000000000), long(ns % 1000000000)};
    const gaicb* waitList[] = {&lookup->request};
    gai_suspend(waitList, 1, &wait);  // wakes when done, at the time-out or on a signal
  }
  if (gai_error(&lookup->request) != 0) return LookupResult::NotFound;
  collect(lookup->request.ar_result, out);
  return out.empty() ? LookupResult::NotFound : LookupResult::Ok;
}

size_t pendingAbandonedLookups() {
  releaseFinished();
  std::lock_guard<std::mutex> lock(g_abandonedMutex);
  return g_abandoned.size();
}

}  // namespace kelmbase
