// The cloud account login through Kelm_Client_UserLogin against the local
// HTTPS test server (its test CA trusted explicitly): the request, the import
// of nested projects and their devices with decrypted passwords, the mapping
// of the service's failure codes, and the failures without a usable answer.
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstring>
#include <memory>

#include "CloudAccountFixture.h"
#include "HttpsTestServer.h"
#include "TestApplication.h"
#include "api/CLumoCloudLogin.h"
#include "api/CloudErrors.h"
#include "api/CloudPasswordCipher.h"
#include "core/ICloudLogin.h"
#include "engine/store/EngineFixture.h"
#include "kelmconf/IniFile.h"

using kelmtest::TestResponse;

namespace {
constexpr const char* kAccount = "owner@example.org";
constexpr const char* kPassword = "acct-Secret-7731";
constexpr const char* kPhrase = "shared-phrase-17c";
constexpr const char* kLoginPath = "/session/login/norv";
// A loopback exchange on a loaded CI machine under sanitizers takes far less.
constexpr int kTimeoutMs = 30000;

QByteArray encrypted(const QByteArray& plain) {
  return CloudPasswordCipher::encrypt(plain, CloudPasswordCipher::deriveKey(kPhrase));
}

class CLumoCloudLoginTest : public apitest::CloudAccountFixture {
 protected:
  static void SetUpTestSuite() {
    kelmtest::ensureCoreApplication();
    const kelmtest::TestCertificates& certificates = kelmtest::TestCertificates::get();
    if (certificates.ok()) CLumoCloudLogin::addTrustedCa(QSslCertificate::fromData(certificates.caPem()));
  }
  std::shared_ptr<ICloudLogin> accountLogin() override { return m_login; }
  QList<QPair<QString, QString>> cloudSettings() const override {
    return {{"LoginTimeoutMs", QString::number(kTimeoutMs)}, {"PasswordKeyPhrase", kPhrase}};
  }
  static int cloudLogin() { return CloudAccountFixture::cloudLogin(kAccount, kPassword); }

  std::shared_ptr<CLumoCloudLogin> m_login = std::make_shared<CLumoCloudLogin>();
};

TEST_F(CLumoCloudLoginTest, AnAcceptedAccountImportsNestedProjectsAndTheirDevices) {
  const QByteArray answer = R"({"code":1,"data":[
    {"id":10,"proName":"Site","deviceVOS":[
       {"id":501,"uuid":"SERIAL-A","devName":"Gate","devUsername":"admin","devPassword":")" +
                            encrypted("pw1") + R"(","projectId":10}],
     "children":[{"id":11,"parentId":10,"proName":"Building","deviceVOS":[
         {"id":502,"uuid":"SERIAL-B","devName":"Hall","devUsername":"op","projectId":11}],
       "children":[{"id":12,"parentId":11,"proName":"Floor","deviceVOS":[
         {"id":503,"uuid":"SERIAL-C","devName":"Door","devPassword":"%%broken%%","projectId":12}]}]}]},
    null]})";
  m_server.setResponse(kLoginPath, TestResponse::json(answer));
  ASSERT_EQ(cloudLogin(), 1);

  const auto requests = m_server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].query, "encrypt=true");
  EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
  const QJsonObject body = QJsonDocument::fromJson(requests[0].body).object();
  EXPECT_EQ(body.value("username").toString(), kAccount);
  EXPECT_EQ(body.value("password").toString(), kPassword);

  Kelm_UserInfo user;
  CDataCenter::current()->loginedUser(&user);
  EXPECT_STREQ(user.Name, kAccount);
  EXPECT_EQ(user.AccountType, 1);
  EXPECT_TRUE(QDir(home() + "/data/cloudusers/" + kAccount).exists());

  const std::pair<int, int> groups[] = {{10, 0}, {11, 10}, {12, 11}};
  for (const auto& [id, parent] : groups) {
    Kelm_DeviceGroupInfo g;
    ASSERT_TRUE(CDataCenter::current()->groupInfo(id, &g)) << id;
  }
  struct Expected {
    const char* serial;
    const char* name;
    const char* user;
    const char* password;
    int group;
  };
  const Expected devices[] = {{"SERIAL-A", "Gate", "admin", "pw1", 10},
                              {"SERIAL-B", "Hall", "op", "", 11},
                              {"SERIAL-C", "Door", "", "", 12}};  // an undecryptable password: none
  for (const Expected& e : devices) {
    SCOPED_TRACE(e.serial);
    Kelm_DeviceInfo d;
    ASSERT_TRUE(CDataCenter::current()->deviceByCloudID(e.serial, &d));
    EXPECT_STREQ(d.Name, e.name);
    EXPECT_STREQ(d.UserName, e.user);
    EXPECT_STREQ(d.Password, e.password);
    EXPECT_EQ(d.GroupID, e.group);
    EXPECT_EQ(d.LoginType, 2);
  }
}

TEST_F(CLumoCloudLoginTest, EveryFailureCodeOfTheServiceBecomesItsClientError) {
  for (int code : {3004, 3005, -21, -22, 111, -12, 2, 0}) {
    SCOPED_TRACE(code);
    m_server.setResponse(
        kLoginPath, TestResponse::json("{\"code\":" + QByteArray::number(code) + ",\"msg\":\"refused\"}"));
    EXPECT_EQ(cloudLogin(), cloudErrorToClientError(code));
    if (code != 0) { EXPECT_EQ(m_login->lastMessage(), "refused"); }
  }
  Kelm_UserInfo user;
  CDataCenter::current()->loginedUser(&user);
  EXPECT_NE(user.AccountType, 1) << "a refused account never becomes the user";
}

TEST_F(CLumoCloudLoginTest, NoUsableAnswerFailsWithoutImportingAnything) {
  const TestResponse answers[] = {TestResponse::json("not json"), TestResponse::json(R"({"code":"1"})"),
                                  TestResponse::json(R"({"code":1})", 500), TestResponse::drop()};
  for (const TestResponse& r : answers) {
    m_server.setResponse(kLoginPath, r);
    EXPECT_EQ(cloudLogin(), cloudErrorToClientError(0));
  }
  // No service configured: fails at once.
  IniFile ini(home() + "/config.ini");
  ASSERT_TRUE(ini.setValue("SeverSet", "Url", ""));
  EXPECT_EQ(cloudLogin(), cloudErrorToClientError(0));
  EXPECT_EQ(CDataCenter::current()->deviceCount(), 0);
}

TEST_F(CLumoCloudLoginTest, AServiceThatNeverAnswersEndsAtTheLoginsDeadline) {
  IniFile ini(home() + "/config.ini");
  ASSERT_TRUE(ini.setValue("Cloud", "LoginTimeoutMs", "300"));
  m_server.setResponse(kLoginPath, TestResponse::neverAnswer());
  EXPECT_EQ(cloudLogin(), cloudErrorToClientError(0));
}

}  // namespace
