// The update checker on the real engine: the checker asks through the facade
// (EngineAccess over Kelm_Client_CheckUpdara), the engine asks the local
// HTTPS test server, and a newer version becomes the checker's signal with
// the answer's version, name and change text; an answer of no newer version,
// or a service that drops the connection, announces nothing.
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSslCertificate>
#include <QSslConfiguration>

#include "EngineAccess.h"
#include "FacadeOnEngine.h"
#include "HttpsTestServer.h"
#include "WaitFor.h"
#include "core/services/CAppVersionInfo.h"
#include "kelmconf/IniFile.h"

namespace facadetest {
namespace {

using kelmtest::TestResponse;

constexpr const char* kUpdatePath = "/v1/update/test";
// A pass of a millisecond stands in for the checker's 100 ms, so the first
// check comes within a few milliseconds of the start.
constexpr std::chrono::milliseconds kFastPass{1};

class FacadeUpdateCheck : public FacadeOnEngine {
 protected:
  static void SetUpTestSuite() {
    engineTestApplication();
    const kelmtest::TestCertificates& certificates = kelmtest::TestCertificates::get();
    if (!certificates.ok()) return;  // SetUp reports it
    // The engine verifies the update service against Qt's default
    // authorities; the test's own authority joins them for this process.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(QSslCertificate::fromData(certificates.caPem(), QSsl::Pem));
    QSslConfiguration::setDefaultConfiguration(tls);
  }

  void SetUp() override {
    ASSERT_TRUE(kelmtest::TestCertificates::get().ok())
        << kelmtest::TestCertificates::get().error().toStdString();
    FacadeOnEngine::SetUp();
    m_server = std::make_unique<kelmtest::HttpsTestServer>();
    ASSERT_TRUE(m_server->isListening());
    IniFile ini(m_home.filePath(QStringLiteral("config.ini")));
    ASSERT_TRUE(ini.setValues(QStringLiteral("Cloud"),
                              {{QStringLiteral("UpdateServer"), QStringLiteral("127.0.0.1")},
                               {QStringLiteral("UpdatePort"), QString::number(m_server->port())}}));
    QFile version(m_home.filePath(QStringLiteral("version.txt")));
    ASSERT_TRUE(version.open(QIODevice::WriteOnly));
    version.write("[info]\nversion=V3.1.2.7.9\nupdatable=true\n");
  }

  void TearDown() override {
    m_server.reset();
    FacadeOnEngine::TearDown();
  }

  QByteArray askedVersion() const {
    const auto requests = m_server->requests();
    if (requests.empty()) return {};
    return QJsonDocument::fromJson(requests.back().body)
        .object()
        .value(QStringLiteral("version"))
        .toString()
        .toUtf8();
  }

  std::unique_ptr<kelmtest::HttpsTestServer> m_server;
};

TEST_F(FacadeUpdateCheck, ANewerVersionFromTheServiceBecomesTheCheckersSignal) {
  m_server->setResponse(kUpdatePath,
                        TestResponse::json(R"({"code":1,"available":true,"version":"3.20.5.7",)"
                                           R"("name":"Norvdesk 3.20","description":"Faster live view"})"));
  EngineAccess access(*m_logic);
  CAppVersionInfo checker(m_home.path(), &access, kFastPass);
  std::vector<bool> announced;  // GUI thread only: the connection is queued
  QObject::connect(&checker, &CAppVersionInfo::updarad, m_logic.get(),
                   [&](bool available) { announced.push_back(available); });
  checker.start();
  ASSERT_TRUE(kelmtest::waitFor([&] { return !announced.empty(); }));
  checker.stopChecking();
  ASSERT_TRUE(checker.wait(QDeadlineTimer(kelmtest::kGenerous)));

  EXPECT_EQ(announced, std::vector<bool>{true});
  EXPECT_TRUE(checker.isUpdatePending());
  // The asked text is the program's first number less one, the series and
  // its third and fourth numbers.
  EXPECT_EQ(askedVersion(), "2.20.2.7");
  const AppVersionRecord update = checker.updateInfo();
  EXPECT_EQ(update.version, QStringLiteral("V3.20.5.7"));
  EXPECT_EQ(update.versionNumbers, (std::array<unsigned, 5>{3, 20, 5, 7, 0}));
  EXPECT_EQ(update.updateName, QStringLiteral("Norvdesk 3.20"));
  EXPECT_EQ(update.whatsNew, QStringLiteral("Faster live view"));
}

TEST_F(FacadeUpdateCheck, NoNewerVersionOrNoAnswerAnnouncesNothing) {
  EngineAccess access(*m_logic);
  CAppVersionInfo checker(m_home.path(), &access, kFastPass);
  std::vector<bool> announced;
  QObject::connect(&checker, &CAppVersionInfo::updarad, m_logic.get(),
                   [&](bool available) { announced.push_back(available); });

  m_server->setResponse(kUpdatePath, TestResponse::json(R"({"code":1,"available":false})"));
  EXPECT_FALSE(checker.checkVersion());
  EXPECT_EQ(m_server->requestCount(), 1u);
  EXPECT_FALSE(checker.isUpdatePending());
  // A failed check leaves the asked text in place of the answer's.
  m_server->setResponse(kUpdatePath, TestResponse::drop());
  EXPECT_FALSE(checker.checkVersion());
  EXPECT_GT(m_server->requestCount(), 1u);
  EXPECT_FALSE(checker.isUpdatePending());
  EXPECT_EQ(checker.updateInfo().version, QStringLiteral("V3.20.2.7"));
  EXPECT_FALSE(checker.runUpdate()) << "nothing pending";

  QCoreApplication::processEvents();
  EXPECT_TRUE(announced.empty());
}

}  // namespace
}  // namespace facadetest
