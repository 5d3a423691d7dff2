// The alarm poller's HTTP client against a small local server: an answer is
// read into records, a server that never answers is left at stop, and
// answers that are too large or not from an http address are refused.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <atomic>
#include <functional>

#include "WaitFor.h"
#include "modules/alarmlink/HttpGet.h"

namespace {

QCoreApplication& app() {
  static int argc = 1;
  static char name[] = "engine_alarmlink_tests";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* application = new QCoreApplication(argc, argv);  // lives to process exit
  return *application;
}

// Answers every request on this thread's event loop with a fixed body, or
// never answers.
class TinyServer : public QObject {
 public:
  explicit TinyServer(QByteArray body, bool answers = true) : m_body(std::move(body)), m_answers(answers) {
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* s = m_server.nextPendingConnection()) {
        connect(s, &QTcpSocket::readyRead, s, [this, s] {
          m_request += s->readAll();
          if (!m_request.contains("\r\n\r\n")) return;
          if (onRequest) onRequest();
          if (!m_answers) return;
          s->write(
              "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
              QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
          s->disconnectFromHost();
        });
      }
    });
    m_server.listen(QHostAddress::LocalHost, 0);
  }
  QString url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
  }
  QByteArray request() const { return m_request; }
  // Called when a whole request has arrived.
  std::function<void()> onRequest;

 private:
  QTcpServer m_server;
  QByteArray m_body;
  bool m_answers;
  QByteArray m_request;
};

class HttpGetTest : public ::testing::Test {
 protected:
  void SetUp() override { app(); }
  std::atomic<bool> m_stop{false};
};

TEST_F(HttpGetTest, AnAnswerIsReadIntoRecords) {
  TinyServer server(R"({"alarms": [{"state": 1, "channel": 2, "address": "10.0.0.9"}]})");
  HttpGet http;
  const auto records = http.fetch(server.url("/alarm/norvMnt/7/1"), m_stop);
  ASSERT_TRUE(records);
  ASSERT_EQ(records->size(), 1u);
  EXPECT_EQ((*records)[0].channel, 2);
  EXPECT_TRUE(server.request().startsWith("GET /alarm/norvMnt/7/1 HTTP/1.1"));
}

TEST_F(HttpGetTest, MalformedOrOversizedAnswersAndOtherSchemesGiveNothing) {
  HttpGet http;
  TinyServer malformed("{\"alarms\": 5}");
  EXPECT_FALSE(http.fetch(malformed.url("/"), m_stop));
  TinyServer huge(QByteArray(HttpGet::kMaxReplyBytes + 10, ' '));
  QByteArray body;
  EXPECT_FALSE(http.get(huge.url("/"), m_stop, &body));
  EXPECT_FALSE(http.get("file:///etc/passwd", m_stop, &body));
  EXPECT_FALSE(http.get("alarm/norvMnt/1/2", m_stop, &body)) << "no base address configured";
}

TEST_F(HttpGetTest, AServerThatNeverAnswersIsLeftAtStop) {
  TinyServer silent("{}", false);
  // The stop comes while the GET waits for the answer.
  silent.onRequest = [this] { m_stop = true; };
  HttpGet http;
  EXPECT_FALSE(http.fetch(silent.url("/"), m_stop));
  EXPECT_TRUE(m_stop.load());
}

}  // namespace
