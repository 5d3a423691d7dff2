// Addresses a device announces (service addresses, stream URIs), any bytes:
// what the ONVIF client makes of one always names the device it logged in
// to, never carries the announcement's credentials, and has nothing that
// could break a request line (spaces, control bytes).
//
// Input: byte 0 picks the device's host (bit 0: "::1", else "127.0.0.1");
// the rest is the announced address.
#include <QString>
#include <QUrl>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ServiceUrl.h"

namespace {

constexpr const char* kUser = "u ser";
constexpr const char* kPassword = "p@ss:/w";

void check(bool condition) {
  if (!condition) abort();
}

bool printable(const std::string& s) {
  for (const unsigned char c : s)
    if (c <= 0x20 || c >= 0x7F) return false;
  return true;
}

// The URL read back, strictly; its host and credentials must be the given ones.
void checkStreamUrl(const std::string& text, const std::string& host, const QString& user,
                    const QString& password) {
  check(printable(text) && text.rfind("rtsp://", 0) == 0);
  const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
  check(url.isValid());
  check(url.host() == QString::fromStdString(host));
  check(url.userName() == user && url.password() == password);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string host = data[0] & 1 ? "::1" : "127.0.0.1";
  const std::string announced(reinterpret_cast<const char*>(data) + 1, size - 1);

  const camlex::HttpTarget device = camlex::deviceServiceTarget(host, 8080);
  if (const auto target = camlex::serviceTarget(announced, device)) {
    check(target->host == host && target->port > 0);
    check(!target->path.empty() && target->path[0] == '/' && printable(target->path));
  }
  if (const auto stream = camlex::streamAddress(announced, host, kUser, kPassword)) {
    checkStreamUrl(stream->masked, host, QString(), QString());
    checkStreamUrl(stream->url, host, QString::fromLatin1(kUser), QString::fromLatin1(kPassword));
  }
  return 0;
}
