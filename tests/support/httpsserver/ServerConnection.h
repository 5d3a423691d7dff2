// One accepted connection of the test server: TLS on the server side, one
// HTTP/1.1 request read (header and Content-Length body), one answer as the
// path's TestResponse says. Lives on the server's thread and deletes itself
// when the connection closes. Internal to the test server.
#pragma once

#include <QByteArray>
#include <QObject>

#include "ServerShared.h"

class QSslSocket;

namespace kelmtest {

class ServerConnection final : public QObject {
 public:
  ServerConnection(qintptr descriptor, HttpsTestServer::Shared& shared, QObject* parent);

 private:
  void onReadyRead();
  // Parses m_buffer; false while the request is incomplete. A malformed or
  // oversized request is answered 400 and ends the connection.
  bool parse(ReceivedRequest& out);
  void respond(const TestResponse& response);
  void write(const TestResponse& response);
  void fail(int status);

  HttpsTestServer::Shared& m_shared;
  QSslSocket* m_socket = nullptr;
  QByteArray m_buffer;
  bool m_answered = false;
};

}  // namespace kelmtest
