#include "HttpsTestServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QThread>
#include <future>

#include "ServerConnection.h"
#include "ServerShared.h"
#include "TestApplication.h"

namespace kelmtest {
namespace {

// Accepts connections on the server's thread; each becomes a
// ServerConnection, a child of this object.
class ListeningServer final : public QTcpServer {
 public:
  explicit ListeningServer(HttpsTestServer::Shared& shared) : m_shared(shared) {}

 protected:
  void incomingConnection(qintptr descriptor) override { new ServerConnection(descriptor, m_shared, this); }

 private:
  HttpsTestServer::Shared& m_shared;
};

}  // namespace

QByteArray ReceivedRequest::header(const QByteArray& name) const {
  for (const auto& [key, value] : headers)
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  return {};
}

TestResponse TestResponse::json(const QByteArray& body, int status) {
  TestResponse r;
  r.status = status;
  r.body = body;
  return r;
}

TestResponse TestResponse::neverAnswer() {
  TestResponse r;
  r.action = Action::NeverAnswer;
  return r;
}

TestResponse TestResponse::drop() {
  TestResponse r;
  r.action = Action::Drop;
  return r;
}

TestResponse HttpsTestServer::Shared::take(const ReceivedRequest& request) {
  TestHandler handler;
  {
    std::lock_guard lock(mutex);
    requests.push_back(request);
    const auto it = handlers.find(request.path);
    if (it != handlers.end()) handler = it->second;
  }
  if (!handler) return TestResponse::json("{\"error\":\"no handler for this path\"}", 404);
  return handler(request);
}

// The server's thread: listens, runs its event loop until quit, and on the
// way out destroys the listener with every connection.
class HttpsTestServer::Thread final : public QThread {
 public:
  Thread(std::shared_ptr<Shared> shared, std::promise<void> started)
      : m_shared(std::move(shared)), m_started(std::move(started)) {
    setObjectName(QStringLiteral("https-test-server"));
  }

 protected:
  void run() override {
    ListeningServer server(*m_shared);
    if (server.listen(QHostAddress::LocalHost, 0)) {
      m_shared->port = server.serverPort();
      m_shared->listening = true;
    }
    m_started.set_value();
    if (m_shared->listening) exec();
  }

 private:
  std::shared_ptr<Shared> m_shared;
  std::promise<void> m_started;
};

HttpsTestServer::HttpsTestServer(const TlsIdentity& identity) : m_shared(std::make_shared<Shared>(identity)) {
  ensureCoreApplication();
  std::promise<void> started;
  std::future<void> ready = started.get_future();
  m_thread = std::make_unique<Thread>(m_shared, std::move(started));
  m_thread->start();
  ready.wait();  // run() sets it right after listen(), which does not block
}

HttpsTestServer::~HttpsTestServer() {
  m_thread->quit();
  m_thread->wait();
}

bool HttpsTestServer::isListening() const { return m_shared->listening; }
quint16 HttpsTestServer::port() const { return m_shared->port; }
QString HttpsTestServer::hostAndPort() const { return QStringLiteral("127.0.0.1:%1").arg(port()); }

void HttpsTestServer::setResponse(const QByteArray& path, const TestResponse& response) {
  setHandler(path, [response](const ReceivedRequest&) { return response; });
}

void HttpsTestServer::setHandler(const QByteArray& path, TestHandler handler) {
  std::lock_guard lock(m_shared->mutex);
  m_shared->handlers[path] = std::move(handler);
}

std::vector<ReceivedRequest> HttpsTestServer::requests() const {
  std::lock_guard lock(m_shared->mutex);
  return m_shared->requests;
}

size_t HttpsTestServer::requestCount() const {
  std::lock_guard lock(m_shared->mutex);
  return m_shared->requests.size();
}

int HttpsTestServer::connectionCount() const { return m_shared->connections; }
int HttpsTestServer::encryptedCount() const { return m_shared->encrypted; }

}  // namespace kelmtest
