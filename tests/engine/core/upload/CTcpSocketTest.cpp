// The log upload client against a small TCP server on loopback: the message
// arrives, a wrong answer makes it resend (at most three times), errors make
// it reconnect (at most three times), each warning is reported, every wait
// ends by its deadline or a cancel, and the record file holds what was sent
// and answered, in order.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "WaitFor.h"
#include "core/upload/CTcpSocket.h"

namespace {

using namespace std::chrono_literals;

// A loopback server that reads messages of a known length and answers each
// as its script says: a text line, closing the connection, or nothing.
class ScriptedServer {
 public:
  enum class Action { Answer, Close, Silent };
  struct Reply {
    Action action = Action::Answer;
    std::string text;
  };

  ScriptedServer(size_t messageBytes, std::vector<Reply> script)
      : m_messageBytes(messageBytes), m_script(std::move(script)) {
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    ::listen(m_listen, 8);
    socklen_t length = sizeof(addr);
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &length);
    m_port = ntohs(addr.sin_port);
    m_thread = std::thread([this] { run(); });
  }
  ~ScriptedServer() {
    m_stop = true;
    m_thread.join();
    ::close(m_listen);
  }

  QString port() const { return QString::number(m_port); }
  int connections() const { return m_connections; }
  std::vector<std::string> messages() const {
    std::lock_guard lock(m_mutex);
    return m_messages;
  }

 private:
  // Waits for a socket to be readable, watching the stop flag.
  bool readable(int fd) {
    while (!m_stop) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 20) > 0) return true;
    }
    return false;
  }

  void run() {
    size_t next = 0;
    while (readable(m_listen)) {
      const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      ++m_connections;
      bool open = true;
      while (open) {
        std::string message;
        while (message.size() < m_messageBytes && readable(fd)) {
          char buffer[256];
          const ssize_t n = ::recv(fd, buffer, std::min(sizeof(buffer), m_messageBytes - message.size()), 0);
          if (n <= 0) break;
          message.append(buffer, size_t(n));
        }
        if (message.size() < m_messageBytes) break;
        {
          std::lock_guard lock(m_mutex);
          m_messages.push_back(message);
        }
        const Reply reply = next < m_script.size() ? m_script[next++] : Reply{Action::Answer, "01"};
        if (reply.action == Action::Close) open = false;
        if (reply.action == Action::Answer) {
          const std::string line = reply.text + "\r\n";
          ::send(fd, line.data(), line.size(), MSG_NOSIGNAL);
        }
      }
      ::close(fd);
    }
  }

  const size_t m_messageBytes;
  const std::vector<Reply> m_script;
  int m_listen = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  std::atomic<int> m_connections{0};
  mutable std::mutex m_mutex;
  std::vector<std::string> m_messages;
  std::thread m_thread;
};

using Action = ScriptedServer::Action;

class CTcpSocketTest : public ::testing::Test {
 protected:
  std::unique_ptr<CTcpSocket> client(const QString& port, const QString& message = "log line 1") {
    auto socket = std::make_unique<CTcpSocket>("127.0.0.1", port, message);
    socket->setRecordFolder(m_dir.path() + "/UploadLog");
    socket->setClock([] { return QDateTime(QDate(2026, 3, 7), QTime(8, 9, 10)); });
    socket->setWarningHandler([this](const QString& text) { m_warnings.push_back(text); });
    socket->setTimeouts(5000ms, 5000ms);
    return socket;
  }
  QByteArray record() const {
    QFile file(m_dir.path() + "/UploadLog/Log.txt");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QTemporaryDir m_dir;
  std::vector<QString> m_warnings;
};

constexpr const char* kEntry = "2026-03-07 08:09:10:\nMsg:log line 1\n";

TEST_F(CTcpSocketTest, AnAcceptedAnswerEndsTheUploadAndIsRecorded) {
  ScriptedServer server(10, {{Action::Answer, "01"}});
  auto socket = client(server.port());
  EXPECT_EQ(socket->upload(), CTcpSocket::Result::Uploaded);
  EXPECT_EQ(server.messages(), std::vector<std::string>{"log line 1"});
  EXPECT_EQ(record(), QByteArray(kEntry) + "Result:01\n");
  EXPECT_TRUE(m_warnings.empty());
}

TEST_F(CTcpSocketTest, WrongAnswersAreAnsweredWithTheMessageAgain) {
  // "1" alone has its "1" at the first character: not an acceptance.
  ScriptedServer server(10, {{Action::Answer, "1"}, {Action::Answer, "x0"}, {Action::Answer, "ok 1"}});
  auto socket = client(server.port());
  EXPECT_EQ(socket->upload(), CTcpSocket::Result::Uploaded);
  EXPECT_EQ(server.messages().size(), 3u);
  EXPECT_EQ(server.connections(), 1);
  // The resent message's entry comes before the answer that caused it.
  EXPECT_EQ(record(), QByteArray(kEntry) + kEntry + "Result:1\n" + kEntry + "Result:x0\nResult:ok 1\n");
}

TEST_F(CTcpSocketTest, AfterThreeResendsTheUploadFails) {
  ScriptedServer server(10, std::vector<ScriptedServer::Reply>(6, {Action::Answer, "0"}));
  auto socket = client(server.port());
  EXPECT_EQ(socket->upload(), CTcpSocket::Result::UploadFailed);
  EXPECT_EQ(server.messages().size(), 4u) << "the first send and three more";
  EXPECT_EQ(m_warnings, std::vector<QString>{"Upload failed"});
  EXPECT_EQ(record().count("Result:0\n"), 4);
}

TEST_F(CTcpSocketTest, AfterThreeReconnectsTheConnectionFails) {
  ScriptedServer closing(10, std::vector<ScriptedServer::Reply>(6, {Action::Close, ""}));
  auto socket = client(closing.port());
  EXPECT_EQ(socket->upload(), CTcpSocket::Result::ConnectFailed);
  EXPECT_EQ(closing.connections(), 4);
  EXPECT_EQ(m_warnings, std::vector<QString>{"Connect failed"});

  // Nobody listening: four refused connections, then the same warning.
  m_warnings.clear();
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
  socklen_t length = sizeof(addr);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
  const QString freePort = QString::number(ntohs(addr.sin_port));  // bound, not listening
  EXPECT_EQ(client(freePort)->upload(), CTcpSocket::Result::ConnectFailed);
  ::close(fd);
  EXPECT_EQ(m_warnings, std::vector<QString>{"Connect failed"});

  for (const char* port : {"0", "65536", "http", ""}) {
    m_warnings.clear();
    EXPECT_EQ(client(port)->upload(), CTcpSocket::Result::ConnectFailed) << port;
    EXPECT_EQ(m_warnings.size(), 1u);
  }
}

TEST_F(CTcpSocketTest, ASilentServerIsLeftByTheDeadlineAndACancelEndsAnyWait) {
  ScriptedServer silent(10, std::vector<ScriptedServer::Reply>(6, {Action::Silent, ""}));
  auto socket = client(silent.port());
  socket->setTimeouts(5000ms, 50ms);
  EXPECT_EQ(socket->upload(), CTcpSocket::Result::ConnectFailed);
  EXPECT_EQ(silent.connections(), 4);

  auto waiting = client(silent.port());
  waiting->setTimeouts(60000ms, 60000ms);
  std::atomic<bool> done{false};
  CTcpSocket::Result result = CTcpSocket::Result::Uploaded;
  std::thread upload([&] {
    result = waiting->upload();
    done = true;
  });
  ASSERT_TRUE(kelmtest::waitFor([&] { return silent.messages().size() >= 5; }));
  const auto cancelledAt = std::chrono::steady_clock::now();
  waiting->cancel();
  upload.join();
  EXPECT_EQ(result, CTcpSocket::Result::Cancelled);
  EXPECT_LT(std::chrono::steady_clock::now() - cancelledAt, 30s) << "far below the 60 s answer time-out";
}

TEST_F(CTcpSocketTest, CharactersOutsideLatin1AreSentAsOneSubstituteByteEach) {
  const QString message = QString::fromUtf8("Grüße \xE6\x9D\xB1");
  EXPECT_EQ(CTcpSocket::wireBytes(message), QByteArray("Gr\xFC\xDF"
                                                       "e ?"));
  ScriptedServer server(7, {{Action::Answer, "01"}});
  EXPECT_EQ(client(server.port(), message)->upload(), CTcpSocket::Result::Uploaded);
  EXPECT_EQ(server.messages(), std::vector<std::string>{"Gr\xFC\xDF"
                                                        "e ?"});
  EXPECT_TRUE(record().contains(message.toUtf8()));
}

TEST_F(CTcpSocketTest, ARecordFileThatCannotBeWrittenIsWarnedAboutAndTheUploadGoesOn) {
  QFile blocker(m_dir.path() + "/UploadLog");  // a file where the folder should be
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  ScriptedServer server(10, {{Action::Answer, "01"}});
  EXPECT_EQ(client(server.port())->upload(), CTcpSocket::Result::Uploaded);
  EXPECT_EQ(m_warnings, (std::vector<QString>{"can not creat log.txt", "can not creat log.txt"}));
}

TEST(CTcpSocketAnswerTest, OnlyA1AfterTheFirstCharacterAccepts) {
  struct Case {
    const char* line;
    bool accepted;
  } cases[] = {{"1", false}, {"10", false}, {"01", true}, {"ok: 1", true},
               {"", false},  {"0", false},  {"11", true}};
  for (const Case& c : cases) EXPECT_EQ(CTcpSocket::answerAccepted(c.line), c.accepted) << c.line;
}

}  // namespace
