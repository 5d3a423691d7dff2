// Setting a service's host: the host texts a setting may hold, the ones that
// are refused (and leave the service without a host), and log lines that
// never carry a password.
#include <QLoggingCategory>
#include <mutex>

#include "CloudTestBase.h"

namespace skylop_test {
namespace {

using kelmtest::TestResponse;

class CloudInitTest : public CloudTest {
 protected:
  // Only the delete path gets an answer, as these tests use deleteDevice() as the probe for
  // whether a host setting works.
  void SetUp() override {
    CloudTest::SetUp();
    m_server.setResponse("/v1/device/delete", TestResponse::json(R"({"code":1})"));
  }
  std::string withPort(const char* pattern) const {
    return QString::fromLatin1(pattern).arg(m_server.port()).toStdString();
  }
};

TEST_F(CloudInitTest, HostTextsThatReachTheServer) {
  // A port argument of 0 means that the one in the text is used. The rows also cover the scheme in
  // either case, a closing slash and white space around the text. In the last row, port 1 in the
  // text must lose to the argument.
  const struct {
    std::string host;
    int port;
  } cases[] = {
      {"127.0.0.1", m_server.port()},
      {withPort("127.0.0.1:%1"), 0},
      {withPort("https://127.0.0.1:%1"), 0},
      {withPort("HTTPS://127.0.0.1:%1/"), 0},
      {withPort("  127.0.0.1:%1\n"), 0},
      {"127.0.0.1:1", m_server.port()},  // the port argument wins over the text's
  };
  for (const auto& c : cases) {
    ASSERT_EQ(JorixCloudClient_Init(JORIX_CLOUD_SERVICE_ACCOUNT, c.host.c_str(), c.port, kGenerousTimeoutMs),
              JORIX_CLOUD_OK)
        << c.host;
    EXPECT_EQ(deleteDevice(), JORIX_CLOUD_OK) << c.host;
  }
  // One request per row shows that each setting led to this server and that no call was repeated.
  EXPECT_EQ(m_server.requestCount(), std::size(cases));
}

TEST_F(CloudInitTest, OtherHostFormsAreTaken) {
  // Only the setting is checked and no call follows, so these hosts need not exist. The bare "::1"
  // has to be taken as an address, although a colon elsewhere separates the port.
  for (const char* host :
       {"cloud.example.org", "cloud.example.org:8443", "[::1]:8443", "::1", "[::1]", "10.1.2.3"})
    EXPECT_EQ(JorixCloudClient_Init(JORIX_CLOUD_SERVICE_UPDATE, host, 0, 0), JORIX_CLOUD_OK) << host;
}

TEST_F(CloudInitTest, RefusedSettingsLeaveTheServiceWithoutAHost) {
  const std::string tooLong(JORIX_CLOUD_MAX_HOST_LEN + 1, 'a');
  // Each row has one flaw. Port 0 is refused inside the text, although as an argument it is
  // allowed and means that none was given.
  const struct {
    int service;
    std::string host;
    int port;
  } cases[] = {
      {JORIX_CLOUD_SERVICE_ACCOUNT, "http://127.0.0.1", 0},
      {JORIX_CLOUD_SERVICE_ACCOUNT, "ftp://127.0.0.1", 0},
      {JORIX_CLOUD_SERVICE_ACCOUNT, "127.0.0.1/v1", 0},
      {JORIX_CLOUD_SERVICE_ACCOUNT, "user@127.0.0.1", 0},
      {JORIX_CLOUD_SERVICE_ACCOUNT, "127.0.0.1?x=1", 0},
      {JORIX_CLOUD_SERVICE_ACCOUNT, "127.0.0.1:abc", 0},
      {JORIX_CLOUD_SERVICE_ACCOUNT, "127.0.0.1:70000", 0},
      {JORIX_CLOUD_SERVICE_ACCOUNT, "127.0.0.1:0", 0},
      {JORIX_CLOUD_SERVICE_ACCOUNT, "two words", 0},
      {JORIX_CLOUD_SERVICE_ACCOUNT, "[::1", 0},
      {JORIX_CLOUD_SERVICE_ACCOUNT, tooLong, 0},
      {JORIX_CLOUD_SERVICE_ACCOUNT, "127.0.0.1", -1},
      {JORIX_CLOUD_SERVICE_ACCOUNT, "127.0.0.1", 65536},
  };
  for (const auto& c : cases) {
    // A working host is set anew for every row. Without it, the network error below could be left
    // over from the row before and would prove nothing.
    pointAt(m_server, kGenerousTimeoutMs);
    EXPECT_EQ(JorixCloudClient_Init(c.service, c.host.c_str(), c.port, 0), JORIX_CLOUD_ERR_PARAM) << c.host;
    EXPECT_EQ(deleteDevice(), JORIX_CLOUD_ERR_NETWORK) << c.host << ": the old host is not kept";
  }
  // The host and port are good here, so the unknown service number alone causes the refusal.
  EXPECT_EQ(JorixCloudClient_Init(2, "127.0.0.1", 443, 0), JORIX_CLOUD_ERR_PARAM);
  EXPECT_EQ(JorixCloudClient_Init(-1, "127.0.0.1", 443, 0), JORIX_CLOUD_ERR_PARAM);
  EXPECT_EQ(m_server.connectionCount(), 0);
}

// Every log line of the client, through successes and failures, with every
// level switched on: no password appears.
std::mutex g_linesMutex;
QStringList g_lines;

// Qt takes a plain function as its handler, so the lines are kept in globals. It is called on
// whichever thread logs, hence the lock.
void collect(QtMsgType, const QMessageLogContext&, const QString& message) {
  std::lock_guard lock(g_linesMutex);
  g_lines.append(message);
}

TEST_F(CloudInitTest, LogLinesNeverCarryPasswords) {
  QLoggingCategory::setFilterRules(QStringLiteral("kelm.skylop.debug=true\nkelm.skylop.info=true"));
  const QtMessageHandler previous = qInstallMessageHandler(collect);

  m_server.setResponse("/v1/device/add", TestResponse::json(R"({"code":-22,"msg":"wrong password"})"));
  m_server.setResponse("/v1/device/change", TestResponse::json(R"({"code":1})", 500));
  // The calls take different ways through the client: a refusal by the service, an HTTP error, a
  // success, a rejected certificate and finally a bad argument. Each may log in its own place.
  EXPECT_EQ(addDevice(), JORIX_CLOUD_ERR_PASSWORD);
  EXPECT_EQ(changeDevice(), JORIX_CLOUD_ERR_HTTP);
  EXPECT_EQ(deleteDevice(), JORIX_CLOUD_OK);
  kelmtest::HttpsTestServer impostor(kelmtest::TestCertificates::get().untrusted());
  pointAt(impostor, kGenerousTimeoutMs);
  EXPECT_EQ(deleteDevice(), JORIX_CLOUD_ERR_TLS);
  EXPECT_EQ(JorixCloudClient_ChangeDevInfo("SN1", "n", "u", "bad\xC3(", kAccount, kAccountPassword),
            JORIX_CLOUD_ERR_PARAM);

  // The old handler and rules are put back before the lines are examined, so the messages of later
  // tests are not swallowed. The checks above are EXPECTs, which do not leave the test before this
  // point.
  qInstallMessageHandler(previous);
  QLoggingCategory::setFilterRules(QString());
  std::lock_guard lock(g_linesMutex);
  // Without this, an empty list would pass the loop below unexamined.
  EXPECT_FALSE(g_lines.isEmpty()) << "the calls were logged";
  for (const QString& line : g_lines) {
    EXPECT_FALSE(line.contains(kAccountPassword)) << line.toStdString();
    EXPECT_FALSE(line.contains(kDevicePassword)) << line.toStdString();
  }
}

}  // namespace
}  // namespace skylop_test
