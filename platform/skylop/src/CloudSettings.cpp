#include "CloudSettings.h"

#include <algorithm>
#include <cstring>

#include "SkylopLog.h"
#include "skylop/JorixCloudClient.h"

namespace skylop {
namespace {

constexpr int kMaxPort = 65535;

bool knownService(int service) {
  return service == JORIX_CLOUD_SERVICE_ACCOUNT || service == JORIX_CLOUD_SERVICE_UPDATE;
}

}  // namespace

CloudSettings& CloudSettings::instance() {
  static CloudSettings settings;
  return settings;
}

std::chrono::milliseconds CloudSettings::clampTimeout(int timeoutMs) {
  if (timeoutMs <= 0) return std::chrono::milliseconds(JORIX_CLOUD_DEFAULT_TIMEOUT_MS);
  return std::chrono::milliseconds(
      std::clamp<int>(timeoutMs, JORIX_CLOUD_MIN_TIMEOUT_MS, JORIX_CLOUD_MAX_TIMEOUT_MS));
}

std::optional<QUrl> CloudSettings::parseHost(const QString& text, int port) {
  if (port < 0 || port > kMaxPort) return std::nullopt;
  QString t = text.trimmed();
  const QLatin1String https("https://");
  if (t.startsWith(https, Qt::CaseInsensitive)) t = t.mid(https.size());
  if (t.endsWith(QLatin1Char('/'))) t.chop(1);
  // Only a host and a port: no other scheme, path, user info, query or space.
  if (t.isEmpty()) return std::nullopt;
  for (const QChar c : t)
    if (c.isSpace() || c == u'/' || c == u'\\' || c == u'@' || c == u'?' || c == u'#') return std::nullopt;

  QUrl url;
  url.setScheme(QStringLiteral("https"));
  // A bare IPv6 address has colons of its own; with a port it comes in
  // brackets ("[::1]:443").
  if (t.count(QLatin1Char(':')) >= 2 && !t.startsWith(QLatin1Char('[')))
    url.setHost(t, QUrl::StrictMode);
  else
    url.setAuthority(t, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.port() == 0)
    return std::nullopt;
  if (port > 0)
    url.setPort(port);
  else if (url.port() < 0)
    url.setPort(JORIX_CLOUD_DEFAULT_PORT);
  return url;
}

int CloudSettings::setService(int service, const char* host, int port, int timeoutMs) {
  if (!knownService(service)) return JORIX_CLOUD_ERR_PARAM;
  Service next;
  next.timeout = clampTimeout(timeoutMs);
  int result = JORIX_CLOUD_OK;
  const size_t hostLength = host ? strnlen(host, JORIX_CLOUD_MAX_HOST_LEN + 1) : 0;
  if (hostLength > JORIX_CLOUD_MAX_HOST_LEN) {
    result = JORIX_CLOUD_ERR_PARAM;
  } else if (port < 0 || port > kMaxPort) {
    result = JORIX_CLOUD_ERR_PARAM;
  } else if (hostLength > 0) {
    const std::optional<QUrl> base =
        parseHost(QString::fromUtf8(host, static_cast<qsizetype>(hostLength)), port);
    if (base)
      next.base = *base;
    else
      result = JORIX_CLOUD_ERR_PARAM;
  }
  {
    std::lock_guard lock(m_mutex);
    m_services[static_cast<size_t>(service)] = next;
  }
  if (result != JORIX_CLOUD_OK)
    qCWarning(lcSkylop,
              "JorixCloudClient_Init: service %d: refused a host or port that is not one; "
              "its calls fail until a host is set",
              service);
  else if (next.base.isEmpty())
    qCInfo(lcSkylop, "JorixCloudClient_Init: service %d has no host; its calls fail at once", service);
  else
    qCInfo(lcSkylop, "JorixCloudClient_Init: service %d at %s port %d, time-out %lld ms", service,
           qUtf8Printable(next.base.host()), next.base.port(), static_cast<long long>(next.timeout.count()));
  return result;
}

int CloudSettings::addTrustedCa(const char* pem, uint32_t length) {
  if (!pem || length == 0) return JORIX_CLOUD_ERR_PARAM;
  const QList<QSslCertificate> certificates =
      QSslCertificate::fromData(QByteArray(pem, static_cast<qsizetype>(length)), QSsl::Pem);
  QList<QSslCertificate> usable;
  for (const QSslCertificate& c : certificates)
    if (!c.isNull()) usable.append(c);
  if (usable.isEmpty()) return JORIX_CLOUD_ERR_PARAM;
  {
    std::lock_guard lock(m_mutex);
    for (const QSslCertificate& c : usable)
      if (!m_extraCa.contains(c)) m_extraCa.append(c);
  }
  for (const QSslCertificate& c : usable)
    qCInfo(lcSkylop, "JorixCloudClient_AddTrustedCa: trusting \"%s\"",
           qUtf8Printable(c.subjectDisplayName()));
  return static_cast<int>(usable.size());
}

ServiceEndpoint CloudSettings::endpoint(int service) const {
  ServiceEndpoint out;
  if (!knownService(service)) return out;
  std::lock_guard lock(m_mutex);
  const Service& s = m_services[static_cast<size_t>(service)];
  out.base = s.base;
  out.timeout = s.timeout.count() > 0 ? s.timeout : clampTimeout(0);
  out.extraCaCertificates = m_extraCa;
  return out;
}

}  // namespace skylop
