// State the test server's public object shares with its thread: what each
// path answers, what arrived, counters. Internal to the test server.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

#include "HttpsTestServer.h"

namespace kelmtest {

struct HttpsTestServer::Shared {
  explicit Shared(const TlsIdentity& id) : identity(id) {}

  // Records the request and returns what to answer (404 for an unknown path).
  // Called on the server's thread; the handler runs outside the lock.
  TestResponse take(const ReceivedRequest& request);

  const TlsIdentity identity;
  std::atomic<quint16> port{0};
  std::atomic<bool> listening{false};
  std::atomic<int> connections{0};
  std::atomic<int> encrypted{0};

  mutable std::mutex mutex;
  std::map<QByteArray, TestHandler> handlers;
  std::vector<ReceivedRequest> requests;
};

}  // namespace kelmtest
