// One HTTPS POST with a hard deadline, blocking, callable from any thread.
//
// Shape: the caller's thread builds an HttpsRequest and calls
// HttpsExchange::post, which starts a private thread of its own. That thread
// owns a QNetworkAccessManager and a QEventLoop for the one request and ends
// with it; the caller only waits for the thread. So:
// - any thread may call (a QThread with or without an event loop, a plain
//   std::thread), and the caller's own event loop is never run re-entrantly;
// - the deadline (a QDeadlineTimer on the monotonic clock, started when post
//   is called) covers name lookup, connect, TLS handshake, the request and
//   the whole answer; when it passes the request is aborted;
// - nothing outlives the call: no manager, cache, cookie or connection is
//   shared between calls.
// The process needs a QCoreApplication (the private thread's event loop
// cannot run without one); post fails at once when there is none.
//
// TLS: the peer's certificate chain and host name are verified against the
// system's certificate authorities plus request.extraCaCertificates, TLS 1.2
// or later. SSL errors are logged and never ignored: the handshake fails.
// Redirects are not followed (a 3xx is an answer like any other status).
//
// The answer body is read as it arrives and the request aborted as soon as it
// grows past request.maxAnswerBytes (a Content-Length over the limit stops it
// before the body). Nothing of the request or answer body is logged.
#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <chrono>

namespace skylop {

enum class HttpsOutcome {
  Answered,        // a complete HTTP answer arrived (any status, see httpStatus)
  BadRequest,      // the URL is not an https URL with a host
  NoApplication,   // no QCoreApplication in the process
  Timeout,         // the deadline passed before the answer was complete
  TlsRefused,      // TLS handshake failed: certificate not trusted, wrong host, no common protocol
  NetworkFailure,  // host not found, connection refused, network unreachable
  ConnectionLost,  // the peer closed or broke the connection before the answer was complete
  AnswerTooLarge,  // the answer body grew past the limit
  Internal         // the private thread could not run the request
};

struct HttpsRequest {
  QUrl url;  // https://host[:port]/path[?query]; the query never carries secrets (it may be logged)
  QByteArray body;
  QByteArray contentType = "application/json";
  std::chrono::milliseconds timeout{5000};  // whole deadline of the exchange
  qint64 maxAnswerBytes = 64 * 1024;
  QList<QSslCertificate> extraCaCertificates;
};

struct HttpsAnswer {
  HttpsOutcome outcome = HttpsOutcome::Internal;
  int httpStatus = 0;  // when Answered
  QByteArray body;     // when Answered; at most maxAnswerBytes
  QString detail;      // the network layer's error text, for logs (holds no body and no secret)
};

class HttpsExchange {
 public:
  // Blocks until the answer is complete or the deadline has passed (plus the
  // short moment the private thread needs to wind down).
  static HttpsAnswer post(const HttpsRequest& request);

  static const char* outcomeName(HttpsOutcome outcome);
};

}  // namespace skylop
