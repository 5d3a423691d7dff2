// How exchanges fail: HTTP errors, answers that are not what the interface
// says, oversized and broken answers, a silent server, no server, no host,
// and certificates the client must refuse.
#include <QElapsedTimer>
#include <QTcpServer>

#include "CloudTestBase.h"
#include "WaitFor.h"

namespace skylop_test {
namespace {

using kelmtest::HttpsTestServer;
using kelmtest::TestResponse;

// Time-out of the tests whose server never answers: short, so the test is
// quick, yet above the client's floor.
constexpr int kShortTimeoutMs = 300;

// Builds a response from literal bytes, for answers whose status line, headers or framing the test
// must control itself: the redirect, the chunked body and the false Content-Length.
TestResponse raw(const QByteArray& bytes) {
  TestResponse r;
  r.raw = bytes;
  return r;
}

// Gives a valid success answer of exactly size bytes, so only its length can make it fail. The
// opening takes 17 bytes and the closing quote and brace 2, so padded(16384) holds 16,365 filler
// characters. The size must be at least 19.
QByteArray padded(qsizetype size) {
  QByteArray body = R"({"code":1,"msg":")";
  body += QByteArray(size - body.size() - 2, 'x');
  return body + "\"}";
}

class CloudFailureTest : public CloudTest {};

TEST_F(CloudFailureTest, AnswersThatAreNotResults) {
  const QByteArray big = padded(20 * 1024);
  // Chunk sizes are written in hexadecimal: 20,480 bytes are announced as "5000".
  const QByteArray chunkHeader = QByteArray::number(big.size(), 16);
  // Most rows are one step away from a good answer. The HTTP error rows carry a success body, so
  // the status alone must decide. 4294967297 is 2^32 + 1 and would turn into 1, a success, if it
  // were cut to 32 bits. The 8,000 brackets stay below the size limit, so it is their content that
  // is refused. The row promising 500 bytes delivers 10 that form complete JSON, and still fails
  // because the body ended early.
  const struct {
    const char* name;
    TestResponse response;
    // The results separate the stages: the HTTP status, the size, the transfer and then the
    // content of the body. A caller can tell a broken connection from a service that answers
    // nonsense.
    int expected;
  } cases[] = {
      {"not found", TestResponse::json(R"({"code":1})", 404), JORIX_CLOUD_ERR_HTTP},
      {"server error", TestResponse::json(R"({"code":1})", 500), JORIX_CLOUD_ERR_HTTP},
      {"unauthorised", TestResponse::json(R"({"code":1})", 401), JORIX_CLOUD_ERR_HTTP},
      {"redirect is not followed",
       raw("HTTP/1.1 302 Found\r\nLocation: https://127.0.0.1:1/v1/device/add\r\nContent-Length: 0\r\n"
           "Connection: close\r\n\r\n"),
       JORIX_CLOUD_ERR_HTTP},
      {"not JSON", TestResponse::json("code=1"), JORIX_CLOUD_ERR_BAD_ANSWER},
      {"empty body", TestResponse::json(""), JORIX_CLOUD_ERR_BAD_ANSWER},
      {"array", TestResponse::json(R"([{"code":1}])"), JORIX_CLOUD_ERR_BAD_ANSWER},
      {"cut JSON", TestResponse::json(R"({"code":1)"), JORIX_CLOUD_ERR_BAD_ANSWER},
      {"text after the object", TestResponse::json(R"({"code":1} {"code":1})"), JORIX_CLOUD_ERR_BAD_ANSWER},
      {"code missing", TestResponse::json(R"({"msg":"ok"})"), JORIX_CLOUD_ERR_BAD_ANSWER},
      {"code null", TestResponse::json(R"({"code":null})"), JORIX_CLOUD_ERR_BAD_ANSWER},
      {"code as text", TestResponse::json(R"({"code":"1"})"), JORIX_CLOUD_ERR_BAD_ANSWER},
      {"code as bool", TestResponse::json(R"({"code":true})"), JORIX_CLOUD_ERR_BAD_ANSWER},
      {"code fraction", TestResponse::json(R"({"code":1.5})"), JORIX_CLOUD_ERR_BAD_ANSWER},
      {"code beyond int", TestResponse::json(R"({"code":4294967297})"), JORIX_CLOUD_ERR_BAD_ANSWER},
      {"code huge", TestResponse::json(R"({"code":1e300})"), JORIX_CLOUD_ERR_BAD_ANSWER},
      {"msg of wrong type", TestResponse::json(R"({"code":1,"msg":{"a":1}})"), JORIX_CLOUD_ERR_BAD_ANSWER},
      {"deep nesting", TestResponse::json(QByteArray(4000, '[') + QByteArray(4000, ']')),
       JORIX_CLOUD_ERR_BAD_ANSWER},
      {"oversized, length given", TestResponse::json(big), JORIX_CLOUD_ERR_ANSWER_TOO_LARGE},
      {"oversized, chunked",
       raw("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n"
           "Connection: close\r\n\r\n" +
           chunkHeader + "\r\n" + big + "\r\n0\r\n\r\n"),
       JORIX_CLOUD_ERR_ANSWER_TOO_LARGE},
      {"length promises more than comes",
       raw("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 500\r\n\r\n{\"code\":1}"),
       JORIX_CLOUD_ERR_CONNECTION},
      {"connection dropped", TestResponse::drop(), JORIX_CLOUD_ERR_CONNECTION},
  };
  // All rows use the same server and path, one after the other, so a broken exchange must also
  // leave the client able to make the next one.
  for (const auto& c : cases) {
    m_server.setResponse("/v1/device/add", c.response);
    EXPECT_EQ(addDevice(), c.expected) << c.name;
  }
  // The largest answer that is still read.
  m_server.setResponse("/v1/device/add", TestResponse::json(padded(16 * 1024)));
  // 16,384 bytes are accepted where 20,480 were refused above, so the size check does not reject
  // large answers below the limit.
  EXPECT_EQ(addDevice(), JORIX_CLOUD_OK);
}

TEST_F(CloudFailureTest, AnswerWithinTheDeadlineArrives) {
  TestResponse late = TestResponse::json(R"({"code":1})");
  // 200 ms is well inside the 30,000 ms deadline that SetUp has set, so a slow answer must be
  // waited for and not reported as a time-out.
  late.delay = std::chrono::milliseconds(200);
  m_server.setResponse("/v1/device/delete", late);
  EXPECT_EQ(deleteDevice(), JORIX_CLOUD_OK);
}

TEST_F(CloudFailureTest, SilentServerEndsInTimeOut) {
  m_server.setResponse("/v1/device/delete", TestResponse::neverAnswer());
  // The deadline must pass after the request has arrived: on a loaded
  // machine the handshake alone may take longer than the short time-out, so
  // it grows until the server has seen the request.
  for (const int timeoutMs : {kShortTimeoutMs, 4 * kShortTimeoutMs, 20 * kShortTimeoutMs}) {
    pointAt(m_server, timeoutMs);
    // Started after pointAt, so that only the call itself is measured.
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(deleteDevice(), JORIX_CLOUD_ERR_TIMEOUT) << timeoutMs;
    EXPECT_LT(clock.elapsed(), kelmtest::kGenerous.count());
    // The server's count covers all rounds, and one request seen is enough. Stopping here spares a
    // quick machine the longer waits.
    if (m_server.requestCount() > 0) break;
  }
  EXPECT_GE(m_server.requestCount(), 1u) << "the request arrived; only the answer never came";
}

TEST_F(CloudFailureTest, PeerThatNeverSpeaksTlsEndsInTimeOut) {
  // Listening but never accepting: the kernel completes the TCP handshake,
  // nobody answers the TLS greeting.
  QTcpServer mute;
  // Port 0 lets the system pick a free port, which serverPort() then reports.
  ASSERT_TRUE(mute.listen(QHostAddress::LocalHost, 0));
  // The port travels inside the host text, and the port argument below stays 0 so that the one in
  // the text counts.
  const std::string host = "127.0.0.1:" + std::to_string(mute.serverPort());
  ASSERT_EQ(JorixCloudClient_Init(JORIX_CLOUD_SERVICE_ACCOUNT, host.c_str(), 0, kShortTimeoutMs),
            JORIX_CLOUD_OK);
  EXPECT_EQ(changeDevice(), JORIX_CLOUD_ERR_TIMEOUT);
}

TEST_F(CloudFailureTest, NoServerIsANetworkFailure) {
  quint16 closedPort = 0;
  {
    // The inner block closes the listener before the call. What remains is a port number that was
    // free a moment ago and on which nobody listens now, so the connection is refused.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    closedPort = probe.serverPort();
  }
  // With the deadline at 30 seconds, the expected failure has to come from the refused connection
  // and not from time running out.
  ASSERT_EQ(JorixCloudClient_Init(JORIX_CLOUD_SERVICE_ACCOUNT, "127.0.0.1", closedPort, kGenerousTimeoutMs),
            JORIX_CLOUD_OK);
  EXPECT_EQ(addDevice(), JORIX_CLOUD_ERR_NETWORK);
}

// Without a host every call fails at once: no thread, no socket, no wait for
// the (long) time-out.
TEST_F(CloudFailureTest, NoHostFailsFastWithoutTheNetwork) {
  // The cast gives all elements of the list one type; a bare nullptr beside string literals would
  // not compile. Null and "" are the accepted ways to clear a host, while a text of blanks is
  // refused. All three leave the service without a host.
  for (const char* host : {static_cast<const char*>(nullptr), "", "   "}) {
    // The null test must come first, as the host is dereferenced right after it.
    if (host && *host == ' ') {
      EXPECT_EQ(JorixCloudClient_Init(JORIX_CLOUD_SERVICE_ACCOUNT, host, 0, JORIX_CLOUD_MAX_TIMEOUT_MS),
                JORIX_CLOUD_ERR_PARAM);
    } else {
      EXPECT_EQ(JorixCloudClient_Init(JORIX_CLOUD_SERVICE_ACCOUNT, host, 0, JORIX_CLOUD_MAX_TIMEOUT_MS),
                JORIX_CLOUD_OK);
    }
    EXPECT_EQ(JorixCloudClient_Init(JORIX_CLOUD_SERVICE_UPDATE, host, 0, JORIX_CLOUD_MAX_TIMEOUT_MS),
              host && *host == ' ' ? JORIX_CLOUD_ERR_PARAM : JORIX_CLOUD_OK);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(addDevice(), JORIX_CLOUD_ERR_NETWORK);
    EXPECT_EQ(changeDevice(), JORIX_CLOUD_ERR_NETWORK);
    EXPECT_EQ(deleteDevice(), JORIX_CLOUD_ERR_NETWORK);
    // The query needs a version, because an empty one is refused as a bad argument before the
    // missing host matters.
    JorixUpdateQuery query{};
    setField(query.version, "1.0.0");
    JorixUpdateReply reply;
    EXPECT_EQ(JorixCloudClient_TestUpdate(&query, &reply, sizeof(reply), JORIX_CLOUD_UPDATE_MODE_CHECK),
              JORIX_CLOUD_ERR_NETWORK);
    // The limit covers the four calls together, so not even one of them may wait for its deadline.
    EXPECT_LT(clock.elapsed(), JORIX_CLOUD_MAX_TIMEOUT_MS / 10) << "far below the time-out";
  }
  // SetUp had pointed both services at this server, so a call that still used the earlier host
  // would show up here.
  EXPECT_EQ(m_server.connectionCount(), 0);
}

TEST_F(CloudFailureTest, CertificatesThatDoNotVerifyAreRefused) {
  const kelmtest::TestCertificates& certificates = kelmtest::TestCertificates::get();
  const struct {
    const char* name;
    const kelmtest::TlsIdentity& identity;
  } cases[] = {
      {"signed by a CA nobody trusts", certificates.untrusted()},
      {"for another host", certificates.otherHost()},
  };
  for (const auto& c : cases) {
    // The impostor would answer with success, so a client that skipped the certificate check would
    // return OK and fail the test.
    HttpsTestServer impostor(c.identity);
    ASSERT_TRUE(impostor.isListening());
    impostor.setResponse("/v1/device/add", TestResponse::json(R"({"code":1})"));
    pointAt(impostor, kGenerousTimeoutMs);
    EXPECT_EQ(addDevice(), JORIX_CLOUD_ERR_TLS) << c.name;
    EXPECT_EQ(impostor.requestCount(), 0u) << c.name << ": nothing was sent";
    // No handshake was completed either, so the account data could not have left the client.
    EXPECT_EQ(impostor.encryptedCount(), 0) << c.name;
  }
  // The same client still talks to the server whose certificate verifies.
  pointAt(m_server, kGenerousTimeoutMs);
  m_server.setResponse("/v1/device/add", TestResponse::json(R"({"code":1})"));
  EXPECT_EQ(addDevice(), JORIX_CLOUD_OK);
}

TEST_F(CloudFailureTest, TrustedCaNeedsACertificate) {
  EXPECT_EQ(JorixCloudClient_AddTrustedCa(nullptr, 10), JORIX_CLOUD_ERR_PARAM);
  EXPECT_EQ(JorixCloudClient_AddTrustedCa("", 0), JORIX_CLOUD_ERR_PARAM);
  // The PEM frame is intact and only its content is broken, so finding the BEGIN and END lines
  // must not be enough for acceptance.
  const char* junk = "-----BEGIN CERTIFICATE-----\nnot base64\n-----END CERTIFICATE-----\n";
  EXPECT_EQ(JorixCloudClient_AddTrustedCa(junk, static_cast<uint32_t>(strlen(junk))), JORIX_CLOUD_ERR_PARAM);
}

}  // namespace
}  // namespace skylop_test
