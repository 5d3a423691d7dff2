/*
 * Rebuilds announced addresses on the login host. The two converters, serviceTarget() and
 * streamAddress(), start with parseUrl(), which gives an empty QUrl for unusable text, and turn
 * that into an empty optional. A service address becomes an HttpTarget of host, port and path,
 * while a stream address stays a URL string in two forms. deviceServiceTarget() makes the first
 * target, which later serves as the device argument of serviceTarget().
 */
#include "ServiceUrl.h"

#include <QUrl>

#include "CamlexLog.h"
#include "camlex/CamlexSdk.h"

namespace camlex {

namespace {

constexpr int kDefaultRtspPort = 554;

// Callers test isEmpty() only, so each refusal, including a URL without a host, has to return a
// default QUrl.
QUrl parseUrl(const std::string& text) {
  if (text.empty() || text.size() > 4096) return {};
  QUrl url(QString::fromStdString(text), QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty()) return {};
  return url;
}

// Appended, not joined with operator+: see authority().
std::string pathAndQuery(const QUrl& url) {
  std::string path = url.path(QUrl::FullyEncoded).toStdString();
  if (path.empty()) path.push_back('/');
  if (url.hasQuery()) {
    path.push_back('?');
    path.append(url.query(QUrl::FullyEncoded).toStdString());
  }
  return path;
}

}  // namespace

HttpTarget deviceServiceTarget(const std::string& host, uint16_t port) {
  HttpTarget target;
  target.host = host;
  // Port 0 is replaced here, so the target has a usable port when serviceTarget() copies it for
  // https.
  target.port = port == 0 ? uint16_t(CAMLEX_DEFAULT_HTTP_PORT) : port;
  target.path = "/onvif/device_service";
  return target;
}

std::optional<HttpTarget> serviceTarget(const std::string& announced, const HttpTarget& device) {
  const QUrl url = parseUrl(announced);
  if (url.isEmpty()) return std::nullopt;
  const QString scheme = url.scheme().toLower();
  HttpTarget target;
  target.host = device.host;
  if (scheme == "http") {
    // The default applies only when the URL names no port; an explicit port 0 is refused below.
    const int port = url.port(CAMLEX_DEFAULT_HTTP_PORT);
    if (port <= 0 || port > 65535) return std::nullopt;
    target.port = static_cast<uint16_t>(port);
  } else if (scheme == "https") {
    // The announced port would expect TLS, so it is ignored and only path and query are kept.
    target.port = device.port;
  } else {
    return std::nullopt;
  }
  target.path = pathAndQuery(url);
  return target;
}

std::optional<StreamAddress> streamAddress(const std::string& announced, const std::string& deviceHost,
                                           const std::string& user, const std::string& password) {
  QUrl url = parseUrl(announced);
  if (url.isEmpty() || url.scheme().toLower() != "rtsp") return std::nullopt;
  const int port = url.port(kDefaultRtspPort);
  if (port <= 0 || port > 65535) return std::nullopt;
  url.setScheme("rtsp");
  url.setHost(QString::fromStdString(deviceHost));
  url.setPort(port);
  // Order matters from here: the announced credentials are removed, the masked form is taken, and
  // only then are the login's credentials added.
  url.setUserInfo(QString());
  StreamAddress address;
  address.masked = url.toString(QUrl::FullyEncoded).toStdString();
  // Without a user the password is ignored and both forms are equal. With one, a password "p@ss:1"
  // is passed on as "p%40ss%3A1".
  if (!user.empty()) {
    // Everything but unreserved characters is encoded, ':' and '@' of a
    // password included, so no RTSP client can split the user information wrongly.
    url.setUserName(QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(user))),
                    QUrl::TolerantMode);
    url.setPassword(QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(password))),
                    QUrl::TolerantMode);
  }
  address.url = url.toString(QUrl::FullyEncoded).toStdString();
  return address;
}

std::string targetUrl(const HttpTarget& target) {
  std::string url("http://");
  // No separator is needed, because the targets made in this file have a path that starts with
  // '/'.
  url.append(authority(target, false));
  url.append(target.path);
  return url;
}

}  // namespace camlex
