/*
 * Serves one HTTPS request on an accepted socket. onReadyRead() gathers the decrypted bytes in
 * m_buffer, and parse() starts again from the first byte each time until the request is whole;
 * then Shared::take() supplies the answer and respond() carries it out. Input that parse() rejects
 * is answered by fail() and never reaches take(). Both paths set m_answered before they write, so
 * later input is discarded. The object goes through deleteLater() once its socket is closed.
 */
#include "ServerConnection.h"

#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>

namespace kelmtest {
namespace {

// Bounds of what a test client may send: far above any real request.
constexpr qsizetype kMaxHeaderBytes = 64 * 1024;
constexpr qint64 kMaxBodyBytes = 4 * 1024 * 1024;

QByteArray reasonOf(int status) {
  switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

}  // namespace

ServerConnection::ServerConnection(qintptr descriptor, HttpsTestServer::Shared& shared, QObject* parent)
    : QObject(parent), m_shared(shared), m_socket(new QSslSocket(this)) {
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setLocalCertificate(shared.identity.certificate);
  tls.setPrivateKey(shared.identity.key);
  tls.setPeerVerifyMode(QSslSocket::VerifyNone);  // no client certificates
  m_socket->setSslConfiguration(tls);
  connect(m_socket, &QSslSocket::encrypted, this, [this] { ++m_shared.encrypted; });
  connect(m_socket, &QSslSocket::readyRead, this, &ServerConnection::onReadyRead);
  connect(m_socket, &QSslSocket::disconnected, this, &QObject::deleteLater);
  connect(m_socket, &QSslSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
    // An error can leave the socket connected; the object then stays until disconnected arrives.
    // If both signals ask for deletion, Qt still deletes only once.
    if (m_socket->state() == QAbstractSocket::UnconnectedState) deleteLater();
  });
  if (!m_socket->setSocketDescriptor(descriptor)) {
    deleteLater();
    return;
  }
  // Counted before the handshake starts, so a connection whose handshake fails shows up here but
  // not in encrypted.
  ++m_shared.connections;
  m_socket->startServerEncryption();
}

void ServerConnection::onReadyRead() {
  if (m_answered) {
    m_socket->readAll();  // one request per connection
    return;
  }
  m_buffer += m_socket->readAll();
  ReceivedRequest request;
  if (!parse(request)) return;
  m_answered = true;
  respond(m_shared.take(request));
}

bool ServerConnection::parse(ReceivedRequest& out) {
  const qsizetype headerEnd = m_buffer.indexOf("\r\n\r\n");
  if (headerEnd < 0) {
    if (m_buffer.size() > kMaxHeaderBytes) fail(400);
    return false;
  }
  // Splitting at the line feed leaves a carriage return at the end of each line but the last; the
  // trimmed() calls below remove it.
  const QList<QByteArray> lines = m_buffer.left(headerEnd).split('\n');
  const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
  if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) {
    fail(400);
    return false;
  }
  out.method = requestLine[0];
  const QByteArray target = requestLine[1];
  // For the target "/a?x=1" the path becomes "/a" and the query "x=1".
  const qsizetype question = target.indexOf('?');
  out.path = question < 0 ? target : target.left(question);
  out.query = question < 0 ? QByteArray() : target.mid(question + 1);
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const qsizetype colon = lines[i].indexOf(':');
    if (colon <= 0) {
      fail(400);
      return false;
    }
    out.headers.emplace_back(lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed());
  }
  qint64 length = 0;
  const QByteArray lengthText = out.header("Content-Length");
  if (!lengthText.isEmpty()) {
    bool ok = false;
    length = lengthText.toLongLong(&ok);
    if (!ok || length < 0 || length > kMaxBodyBytes) {
      fail(400);
      return false;
    }
  } else if (!out.header("Transfer-Encoding").isEmpty()) {
    fail(400);  // chunked request bodies are not needed by any client under test
    return false;
  }
  const qsizetype bodyStart = headerEnd + 4;
  // With headerEnd 100 and a length of 20 the body starts at 104, so 124 bytes must be there.
  // False without fail() means wait for more input; bytes after the body are ignored.
  if (m_buffer.size() - bodyStart < length) return false;
  out.body = m_buffer.mid(bodyStart, static_cast<qsizetype>(length));
  return true;
}

void ServerConnection::respond(const TestResponse& response) {
  switch (response.action) {
    case TestResponse::Action::Drop:
      m_socket->abort();
      deleteLater();
      return;
    case TestResponse::Action::NeverAnswer: return;
    case TestResponse::Action::Answer: break;
  }
  // The timer has this object as its context, so a connection that closes during the delay cancels
  // the write. The lambda holds its own copy of the response.
  if (response.delay.count() > 0)
    QTimer::singleShot(response.delay, this, [this, response] { write(response); });
  else
    write(response);
}

void ServerConnection::write(const TestResponse& r) {
  if (!r.raw.isEmpty()) {
    m_socket->write(r.raw);
  } else {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + reasonOf(r.status) + "\r\n";
    head += "Content-Type: " + r.contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    m_socket->write(head + r.body);
  }
  m_socket->disconnectFromHost();  // after the written bytes have gone out
}

void ServerConnection::fail(int status) {
  m_answered = true;
  write(TestResponse::json("{\"error\":\"bad request\"}", status));
}

}  // namespace kelmtest
