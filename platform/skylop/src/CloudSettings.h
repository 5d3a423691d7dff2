// Where each service lives and whom to trust: the host, port and time-out of
// the account and update services and the extra certificate authorities.
// Process-wide; JorixCloudClient_Init and _AddTrustedCa write it from any
// thread, and every call takes a copy under the lock at its start, so a
// change never affects a call already running.
#pragma once

#include <QList>
#include <QSslCertificate>
#include <QUrl>
#include <array>
#include <chrono>
#include <mutex>
#include <optional>

namespace skylop {

struct ServiceEndpoint {
  QUrl base;  // https://host:port, empty when no host is set
  std::chrono::milliseconds timeout{0};
  QList<QSslCertificate> extraCaCertificates;
};

class CloudSettings {
 public:
  static CloudSettings& instance();

  // JorixCloudClient_Init: a JorixCloudResult. On a bad argument the
  // service's host is cleared.
  int setService(int service, const char* host, int port, int timeoutMs);
  // JorixCloudClient_AddTrustedCa: the number of certificates added, or
  // JORIX_CLOUD_ERR_PARAM.
  int addTrustedCa(const char* pem, uint32_t length);
  // A copy of one service's settings; an unknown service has no host.
  ServiceEndpoint endpoint(int service) const;

  // The base URL for a host text as JorixCloudClient_Init takes it; none for
  // a text that is not a host (a path, user info, another scheme, a bad port).
  static std::optional<QUrl> parseHost(const QString& text, int port);
  static std::chrono::milliseconds clampTimeout(int timeoutMs);

 private:
  struct Service {
    QUrl base;
    std::chrono::milliseconds timeout{0};
  };
  static constexpr size_t kServiceCount = 2;

  mutable std::mutex m_mutex;
  std::array<Service, kServiceCount> m_services;
  QList<QSslCertificate> m_extraCa;
};

}  // namespace skylop
