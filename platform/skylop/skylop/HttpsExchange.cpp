#include "skylop/HttpsExchange.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSslError>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <memory>

#include "SkylopLog.h"

namespace skylop {
namespace {

// Once the deadline has passed the private thread aborts its request and
// ends; this is how long the caller waits for that before it makes the
// thread's event loop quit (aborting is immediate, so it is never reached in
// practice; it only bounds the wait should the loop be slow to notice).
constexpr std::chrono::milliseconds kWindDownGrace{2000};

// Transport failures by the network layer's error code. Errors in the HTTP
// status classes (2xx content, 4xx server) still mean a complete answer.
HttpsOutcome outcomeOfError(QNetworkReply::NetworkError e) {
  switch (e) {
    case QNetworkReply::SslHandshakeFailedError: return HttpsOutcome::TlsRefused;
    case QNetworkReply::TimeoutError: return HttpsOutcome::Timeout;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError: return HttpsOutcome::NetworkFailure;
    default: return HttpsOutcome::ConnectionLost;
  }
}

bool isHttpStatusError(QNetworkReply::NetworkError e) {
  return e == QNetworkReply::NoError || e == QNetworkReply::ProtocolInvalidOperationError ||
         (e >= QNetworkReply::ContentAccessDenied && e <= QNetworkReply::UnknownContentError) ||
         (e >= QNetworkReply::InternalServerError && e <= QNetworkReply::UnknownServerError);
}

// Runs one request on its own thread and event loop; see the header.
class ExchangeThread final : public QThread {
 public:
  ExchangeThread(const HttpsRequest& request, QDeadlineTimer deadline)
      : m_request(request), m_deadline(deadline) {
    setObjectName(QStringLiteral("skylop-https"));
  }

  HttpsAnswer answer() const { return m_answer; }

 protected:
  void run() override { m_answer = exchange(); }

 private:
  enum class AbortReason { None, Deadline, TooLarge };

  QNetworkRequest buildRequest() const {
    QNetworkRequest r(m_request.url);
    r.setHeader(QNetworkRequest::ContentTypeHeader, m_request.contentType);
    r.setRawHeader("Accept", "application/json");
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    r.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    if (!m_request.extraCaCertificates.isEmpty()) tls.addCaCertificates(m_request.extraCaCertificates);
    r.setSslConfiguration(tls);
    return r;
  }

  HttpsAnswer exchange() {
    HttpsAnswer out;
    QNetworkAccessManager manager;
    manager.setAutoDeleteReplies(false);
    std::unique_ptr<QNetworkReply> reply(manager.post(buildRequest(), m_request.body));
    if (!reply) {
      out.outcome = HttpsOutcome::Internal;
      return out;
    }

    QEventLoop loop;
    QTimer deadlineTimer;
    deadlineTimer.setSingleShot(true);
    deadlineTimer.setTimerType(Qt::PreciseTimer);
    AbortReason reason = AbortReason::None;
    QByteArray body;
    QNetworkReply* r = reply.get();

    const auto abortFor = [&](AbortReason why) {
      if (reason != AbortReason::None) return;
      reason = why;
      r->abort();
    };
    const auto readSome = [&] {
      body += r->readAll();
      if (body.size() > m_request.maxAnswerBytes) abortFor(AbortReason::TooLarge);
    };
    QObject::connect(&deadlineTimer, &QTimer::timeout, &loop, [&] { abortFor(AbortReason::Deadline); });
    QObject::connect(r, &QNetworkReply::metaDataChanged, &loop, [&] {
      const QVariant length = r->header(QNetworkRequest::ContentLengthHeader);
      if (length.isValid() && length.toLongLong() > m_request.maxAnswerBytes) abortFor(AbortReason::TooLarge);
    });
    QObject::connect(r, &QNetworkReply::readyRead, &loop, readSome);
    QObject::connect(r, &QNetworkReply::sslErrors, &loop, [&](const QList<QSslError>& errors) {
      // Logged for the operator; never ignored, so the handshake fails.
      for (const QSslError& e : errors)
        qCWarning(lcSkylop, "HttpsExchange: certificate of %s refused: %s",
                  qUtf8Printable(m_request.url.host()), qUtf8Printable(e.errorString()));
    });
    QObject::connect(r, &QNetworkReply::finished, &loop, &QEventLoop::quit);

    const qint64 remaining = m_deadline.remainingTime();
    if (remaining == 0) abortFor(AbortReason::Deadline);
    deadlineTimer.start(static_cast<int>(std::min<qint64>(remaining, std::numeric_limits<int>::max())));
    // Every signal above comes from this thread's event loop, so none can
    // have been missed before exec() starts.
    if (!r->isFinished()) loop.exec();
    deadlineTimer.stop();

    if (!r->isFinished()) abortFor(AbortReason::Deadline);  // the caller made the loop quit
    if (reason == AbortReason::None) readSome();
    if (reason == AbortReason::Deadline) {
      out.outcome = HttpsOutcome::Timeout;
      return out;
    }
    if (reason == AbortReason::TooLarge) {
      out.outcome = HttpsOutcome::AnswerTooLarge;
      return out;
    }

    const QNetworkReply::NetworkError error = r->error();
    const QVariant status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && isHttpStatusError(error)) {
      out.outcome = HttpsOutcome::Answered;
      out.httpStatus = status.toInt();
      out.body = std::move(body);
      return out;
    }
    out.outcome = outcomeOfError(error);
    out.detail = r->errorString();
    return out;
  }

  const HttpsRequest m_request;
  const QDeadlineTimer m_deadline;
  HttpsAnswer m_answer;
};

}  // namespace

HttpsAnswer HttpsExchange::post(const HttpsRequest& request) {
  const QDeadlineTimer deadline(request.timeout, Qt::PreciseTimer);
  HttpsAnswer out;
  if (!QCoreApplication::instance()) {
    out.outcome = HttpsOutcome::NoApplication;
    return out;
  }
  if (!request.url.isValid() || request.url.scheme() != QLatin1String("https") ||
      request.url.host().isEmpty()) {
    out.outcome = HttpsOutcome::BadRequest;
    return out;
  }

  ExchangeThread thread(request, deadline);
  thread.start();
  if (!thread.wait(QDeadlineTimer(deadline.remainingTime() + kWindDownGrace.count(), Qt::PreciseTimer))) {
    qCWarning(lcSkylop,
              "HttpsExchange: request to %s did not wind down after its deadline; stopping its loop",
              qUtf8Printable(request.url.host()));
    thread.quit();
    thread.wait();  // the loop has been told to quit: the thread returns at once
  }
  out = thread.answer();
  if (out.outcome != HttpsOutcome::Answered)
    qCInfo(lcSkylop, "HttpsExchange: %s%s: %s (%s)", qUtf8Printable(request.url.host()),
           qUtf8Printable(request.url.path()), outcomeName(out.outcome), qUtf8Printable(out.detail));
  return out;
}

const char* HttpsExchange::outcomeName(HttpsOutcome outcome) {
  switch (outcome) {
    case HttpsOutcome::Answered: return "answered";
    case HttpsOutcome::BadRequest: return "bad request";
    case HttpsOutcome::NoApplication: return "no application object";
    case HttpsOutcome::Timeout: return "time-out";
    case HttpsOutcome::TlsRefused: return "TLS refused";
    case HttpsOutcome::NetworkFailure: return "network failure";
    case HttpsOutcome::ConnectionLost: return "connection lost";
    case HttpsOutcome::AnswerTooLarge: return "answer too large";
    case HttpsOutcome::Internal: return "internal failure";
  }
  return "?";
}

}  // namespace skylop
