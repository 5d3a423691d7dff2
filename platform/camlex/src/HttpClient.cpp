/*
 * Sends one request and feeds the answer to an HttpResponseParser until that reports an end, the
 * peer closes or the deadline passes. Each wait gets just the time left until the one deadline, so
 * slow steps shorten the later ones. Transport failures and unreadable answers end up in
 * HttpResult::error; the HTTP status is not judged here.
 */
#include "HttpClient.h"

#include <QTcpSocket>

#include "CamlexLog.h"
#include "camlex/CamlexSdk.h"

namespace camlex {

// Built by appending: GCC 12 warns (-Wrestrict, wrongly) about the copies of
// a literal joined to a string with operator+ once they are inlined.
std::string authority(const HttpTarget& target, bool leaveOutDefaultPort) {
  constexpr uint16_t kDefaultHttpPort = 80;
  // The host carries no port, so a colon in it can only mean an IPv6 address.
  const bool ipv6 = target.host.find(':') != std::string::npos;
  std::string text;
  // Eight more characters suffice: two brackets, a colon and up to five port digits.
  text.reserve(target.host.size() + 8);
  if (ipv6) text.push_back('[');
  text.append(target.host);
  if (ipv6) text.push_back(']');
  if (!leaveOutDefaultPort || target.port != kDefaultHttpPort) {
    text.push_back(':');
    text.append(std::to_string(target.port));
  }
  return text;
}

namespace {

// Everything except a time-out, such as a refused connection or an unknown host, counts as
// offline.
int socketError(const QTcpSocket& socket) {
  switch (socket.error()) {
    case QAbstractSocket::SocketTimeoutError: return CAMLEX_ERR_TIMEOUT;
    default: return CAMLEX_ERR_DEVICE_OFFLINE;
  }
}

}  // namespace

HttpResult httpPost(const HttpTarget& target, std::string_view contentType, std::string_view body,
                    Deadline deadline, size_t maxReplyBytes) {
  HttpResult result;
  // Being local, the socket is closed on every return path.
  QTcpSocket socket;
  socket.connectToHost(QString::fromStdString(target.host), target.port);
  if (!socket.waitForConnected(msUntil(deadline))) {
    // The clock is asked first: once the deadline has passed the result is a time-out, whatever
    // error the socket holds.
    result.error = msUntil(deadline) == 0 ? CAMLEX_ERR_TIMEOUT : socketError(socket);
    return result;
  }

  std::string request;
  request.reserve(body.size() + 256);
  for (std::string_view part :
       {std::string_view("POST "), std::string_view(target.path), std::string_view(" HTTP/1.1\r\nHost: ")})
    request.append(part);
  request.append(authority(target, true));
  request.append("\r\nContent-Type: ");
  request.append(contentType);
  request.append("\r\nContent-Length: ");
  request.append(std::to_string(body.size()));
  request.append("\r\nConnection: close\r\n\r\n");
  request += body;
  // write only queues the bytes in the socket's buffer; the loop below does the sending, and one
  // wait may cover just a part of them.
  if (socket.write(request.data(), static_cast<qint64>(request.size())) !=
      static_cast<qint64>(request.size())) {
    result.error = CAMLEX_ERR_DEVICE_OFFLINE;
    return result;
  }
  while (socket.bytesToWrite() > 0) {
    if (!socket.waitForBytesWritten(msUntil(deadline))) {
      result.error = msUntil(deadline) == 0 ? CAMLEX_ERR_TIMEOUT : socketError(socket);
      return result;
    }
  }

  HttpResponseParser parser(maxReplyBytes);
  char buffer[16 * 1024];
  for (;;) {
    // Buffered data is read before the connection state is tested, because a peer may send its
    // complete answer and close at once.
    while (socket.bytesAvailable() > 0) {
      const qint64 n = socket.read(buffer, sizeof(buffer));
      if (n <= 0) break;
      if (parser.feed(std::string_view(buffer, static_cast<size_t>(n))) !=
          HttpResponseParser::State::NeedMore)
        break;
    }
    if (parser.state() != HttpResponseParser::State::NeedMore) break;
    if (socket.state() != QAbstractSocket::ConnectedState) {
      // Nothing more can come. For a body that ends with the connection this completes the answer;
      // a body cut short becomes an error.
      parser.finishAtClose();
      break;
    }
    if (!socket.waitForReadyRead(msUntil(deadline))) {
      // A failed wait means either a close by the peer or a time-out, and only the first can still
      // yield an answer.
      if (socket.state() != QAbstractSocket::ConnectedState ||
          socket.error() == QAbstractSocket::RemoteHostClosedError) {
        // Whatever arrived with the close is still buffered.
        while (socket.bytesAvailable() > 0) {
          const qint64 n = socket.read(buffer, sizeof(buffer));
          if (n <= 0) break;
          // The returned state can be ignored: the parser discards data once it is done or has
          // failed, and finishAtClose then keeps that state.
          parser.feed(std::string_view(buffer, static_cast<size_t>(n)));
        }
        parser.finishAtClose();
        break;
      }
      result.error = CAMLEX_ERR_TIMEOUT;
      return result;
    }
  }
  if (parser.state() != HttpResponseParser::State::Done) {
    qCWarning(lcCamlex) << "httpPost: bad answer from" << QString::fromStdString(target.host) << ":"
                        << QString::fromStdString(parser.error());
    result.error = CAMLEX_ERR_BAD_REPLY;
    return result;
  }
  // A status such as 401 or 500 also arrives here with error 0; the caller has to look at
  // response.status.
  result.response = parser.response();
  return result;
}

}  // namespace camlex
