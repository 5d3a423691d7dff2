// The face-result and log upload exports on a running engine: results come
// back for their day and user only, arguments are checked, and an upload
// reaches a loopback server and writes its record in the data folder.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDate>
#include <QFile>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/EngineFixture.h"

namespace {

// Each test calls the C exports on the fixture's engine and checks the return code together with
// what comes back or is left on disk. The face test stores three results once, then changes the
// user and restarts the engine between queries. The upload test needs a peer, which
// OneAnswerServer plays on its own thread while collect gathers the warnings passed to the
// callback.
class FaceAndUploadExportsTest : public storetest::EngineFixture {};

Kelm_AIFaceInfo_CV_Face face(int32_t id) {
  Kelm_AIFaceInfo_CV_Face r;
  // Fields not set below must hold zero, because the test compares whole structs with memcmp.
  std::memset(&r, 0, sizeof(r));
  r.FaceID = id;
  r.CV_Rect_left = -5;
  r.score = 0.75f;
  r.points_wholearray[67] = {1.5f, -2.25f};
  return r;
}

TEST_F(FaceAndUploadExportsTest, FaceResultsComeBackForTheirUserOnly) {
  const Kelm_AIFaceInfo_CV_Face faces[] = {face(1), face(2), face(3)};
  EXPECT_EQ(Kelm_Client_AddAiFaceInfo(faces, 3), -101) << "no user is logged in";
  ASSERT_GT(Kelm_Client_AddUser("bob", "b", 0xFFFF), 0);
  ASSERT_EQ(login("admin", ""), 1);
  EXPECT_EQ(Kelm_Client_AddAiFaceInfo(faces, 3), 3);
  const QDate today = QDate::currentDate();
  Kelm_AIFaceInfo_CV_Face out[4];
  // Capacity on the way in, number of results on the way out: with three stored, 2 in gives 2 out.
  // It is therefore set again before each query.
  int count = 2;
  ASSERT_EQ(Kelm_Client_QueryAiFaceInfo(today.year(), today.month(), today.day(), out, &count), 1);
  ASSERT_EQ(count, 2) << "the count is the buffer's capacity";
  EXPECT_EQ(std::memcmp(&out[1], &faces[1], sizeof(Kelm_AIFaceInfo_CV_Face)), 0);
  EXPECT_TRUE(QFile::exists(userFolder("admin") + "/aiface.db"));

  ASSERT_EQ(login("bob", "b"), 1);
  count = 4;
  ASSERT_EQ(Kelm_Client_QueryAiFaceInfo(today.year(), today.month(), today.day(), out, &count), 1);
  EXPECT_EQ(count, 0);

  // After the restart the three results can only come from what the first run stored.
  restartEngine();
  ASSERT_EQ(login("admin", ""), 1);
  count = 4;
  ASSERT_EQ(Kelm_Client_QueryAiFaceInfo(today.year(), today.month(), today.day(), out, &count), 1);
  EXPECT_EQ(count, 3);

  EXPECT_EQ(Kelm_Client_AddAiFaceInfo(nullptr, 1), -1);
  EXPECT_EQ(Kelm_Client_AddAiFaceInfo(faces, 0), -1);
  count = 4;
  // 30 February is no date; the buffer and count are valid here, so the date alone causes the
  // refusal.
  EXPECT_EQ(Kelm_Client_QueryAiFaceInfo(2025, 2, 30, out, &count), -1);
  EXPECT_EQ(Kelm_Client_QueryAiFaceInfo(2025, 2, 3, nullptr, &count), -1);
  count = 0;
  EXPECT_EQ(Kelm_Client_QueryAiFaceInfo(2025, 2, 3, out, &count), -1);
}

// Accepts one connection, reads the message and answers "01".
class OneAnswerServer {
 public:
  // The port stays 0, so the system picks a free one and getsockname reads it back. Listening
  // starts before the thread does, so a client may connect before accept is reached.
  explicit OneAnswerServer(size_t bytes) {
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    ::listen(m_listen, 1);
    socklen_t length = sizeof(addr);
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &length);
    m_port = std::to_string(ntohs(addr.sin_port));
    m_thread = std::thread([this, bytes] {
      const int fd = ::accept(m_listen, nullptr, nullptr);
      if (fd < 0) return;
      char buffer[256];
      // TCP may deliver the message in pieces, so reading goes on until the expected bytes are in
      // or the peer closes.
      while (m_received.size() < bytes) {
        const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
        if (n <= 0) break;
        m_received.append(buffer, size_t(n));
      }
      ::send(fd, "01\n", 3, MSG_NOSIGNAL);
      ::close(fd);
    });
  }
  ~OneAnswerServer() {
    m_thread.join();
    ::close(m_listen);
  }
  const std::string& port() const { return m_port; }
  // Joining first makes m_received complete and safe to read. The empty thread then gives the
  // destructor something to join, as joining a finished handle twice throws.
  std::string received() {
    m_thread.join();
    m_thread = std::thread([] {});
    return m_received;
  }

 private:
  int m_listen = -1;
  std::string m_port;
  std::string m_received;
  std::thread m_thread;
};

void collect(const char* text, void* user) { static_cast<std::vector<std::string>*>(user)->push_back(text); }

TEST_F(FaceAndUploadExportsTest, AnUploadReachesTheServerAndIsRecordedInTheDataFolder) {
  // Five is the length of "hello"; the server answers once it has that many bytes.
  OneAnswerServer server(5);
  std::vector<std::string> warnings;
  EXPECT_EQ(Kelm_Client_UploadLog("127.0.0.1", server.port().c_str(), "hello", &collect, &warnings), 1);
  EXPECT_EQ(server.received(), "hello");
  EXPECT_TRUE(warnings.empty());
  QFile record(home() + "/UploadLog/Log.txt");
  ASSERT_TRUE(record.open(QIODevice::ReadOnly));
  EXPECT_TRUE(record.readAll().endsWith("Msg:hello\nResult:01\n"));

  EXPECT_EQ(Kelm_Client_UploadLog(nullptr, "1", "x", nullptr, nullptr), -1);
  // A failed connection gives 0 and one warning, while a null address gives -1.
  EXPECT_EQ(Kelm_Client_UploadLog("127.0.0.1", "0", "x", &collect, &warnings), 0);
  EXPECT_EQ(warnings, std::vector<std::string>{"Connect failed"});
  EXPECT_EQ(Kelm_Client_UploadLog("not an address", "80", "x", nullptr, nullptr), 0);
}

}  // namespace
