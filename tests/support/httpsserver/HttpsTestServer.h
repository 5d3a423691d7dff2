// A small HTTPS/1.1 server for tests of HTTPS clients (cloud calls, account
// login, update checks).
//
// Shape: the server runs on a thread of its own (its own event loop), so the
// test's thread may block in the client under test. It listens on 127.0.0.1
// with an ephemeral port and presents the TLS identity it was made with
// (TestCertificates). Each connection carries one request (answers say
// "Connection: close").
//
// A test registers what each path answers, before or while the server runs
// (setResponse, or setHandler for an answer computed from the request); an
// unknown path answers 404. Every complete request is recorded (method, path,
// query, headers, body) before it is answered, so a test can check what the
// client sent. All public methods may be called from any thread; handlers run
// on the server's thread.
#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "TestCertificates.h"

namespace kelmtest {

struct ReceivedRequest {
  QByteArray method;
  QByteArray path;   // without the query
  QByteArray query;  // after "?", empty when none
  std::vector<std::pair<QByteArray, QByteArray>> headers;
  QByteArray body;

  // The value of a header (name compared without case); empty when absent.
  QByteArray header(const QByteArray& name) const;
};

struct TestResponse {
  enum class Action {
    Answer,       // write the answer (after delay)
    NeverAnswer,  // keep the connection open and silent until the server stops
    Drop          // close the connection at once, without an answer
  };
  Action action = Action::Answer;
  int status = 200;
  QByteArray body;
  QByteArray contentType = "application/json";
  std::chrono::milliseconds delay{0};
  // When not empty: written to the connection as it is, instead of a status
  // line, headers and body built from the fields above (broken framing,
  // chunked bodies, lying lengths).
  QByteArray raw;

  static TestResponse json(const QByteArray& body, int status = 200);
  static TestResponse neverAnswer();
  static TestResponse drop();
};

using TestHandler = std::function<TestResponse(const ReceivedRequest&)>;

class HttpsTestServer {
 public:
  // Starts listening before it returns; check isListening().
  explicit HttpsTestServer(const TlsIdentity& identity = TestCertificates::get().server());
  ~HttpsTestServer();  // stops the thread; open connections are closed
  HttpsTestServer(const HttpsTestServer&) = delete;
  HttpsTestServer& operator=(const HttpsTestServer&) = delete;

  bool isListening() const;
  quint16 port() const;
  // "127.0.0.1:<port>", as a client's host setting takes it.
  QString hostAndPort() const;

  void setResponse(const QByteArray& path, const TestResponse& response);
  void setHandler(const QByteArray& path, TestHandler handler);

  std::vector<ReceivedRequest> requests() const;
  size_t requestCount() const;
  // TCP connections accepted, and TLS handshakes completed on them.
  int connectionCount() const;
  int encryptedCount() const;

  struct Shared;  // state shared with the server's thread

 private:
  class Thread;
  std::shared_ptr<Shared> m_shared;
  std::unique_ptr<Thread> m_thread;
};

}  // namespace kelmtest
