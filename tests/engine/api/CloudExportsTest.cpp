// The device, user and update exports with a cloud account: the cloud login
// through a stand-in, the account's device calls and the update check against
// the local HTTPS test server, and the mapping of every cloud result.
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "CloudAccountFixture.h"
#include "HttpsTestServer.h"
#include "TestApplication.h"
#include "api/CloudErrors.h"
#include "core/ICloudLogin.h"
#include "engine/store/EngineFixture.h"
#include "kelmconf/IniFile.h"
#include "skylop/JorixCloudClient.h"

using kelmtest::ReceivedRequest;
using kelmtest::TestResponse;

namespace {
// A loopback exchange on a loaded CI machine under sanitizers takes far less.
constexpr int kGenerousTimeoutMs = 30000;
constexpr const char* kAccount = "owner@example.org";
constexpr const char* kAccountPassword = "acct-Secret-7731";
constexpr int kProjectGroup = 1;

// Stands in for the cloud account login: answers a scripted result and, on
// success, makes the account the logged-in user as the real login does.
class StandInCloudLogin : public ICloudLogin {
 public:
  int result = 1;
  int calls = 0;
  int login(const char* account, const char* password) override {
    ++calls;
    if (result != 1) return result;
    Kelm_UserInfo user;
    std::memset(&user, 0, sizeof user);
    user.ID = 2;
    std::strncpy(user.Name, account, sizeof user.Name - 1);
    std::strncpy(user.Password, password, sizeof user.Password - 1);
    user.AccountType = 1;
    user.Type = 1;
    user.Right = 0xFFFF;
    CDataCenter::current()->setLoggedInUser(user);
    // The account's one project becomes its device group.
    Kelm_DeviceGroupInfo project = Kelm_DefaultDeviceGroupInfo();
    project.ID = kProjectGroup;
    std::strcpy(project.Name, "project");
    CDataCenter::current()->addGroupIfMissing(project);
    return 1;
  }
};

QJsonObject body(const ReceivedRequest& r) { return QJsonDocument::fromJson(r.body).object(); }

class CloudExportsTest : public apitest::CloudAccountFixture {
 protected:
  static void SetUpTestSuite() {
    kelmtest::ensureCoreApplication();
    const kelmtest::TestCertificates& certificates = kelmtest::TestCertificates::get();
    if (!certificates.ok()) return;  // SetUp reports it
    const QByteArray& ca = certificates.caPem();
    ASSERT_GT(JorixCloudClient_AddTrustedCa(ca.constData(), static_cast<uint32_t>(ca.size())), 0);
  }

  void SetUp() override {
    CloudAccountFixture::SetUp();
    if (HasFatalFailure()) return;
    for (const char* path : {"/v1/device/add", "/v1/device/change", "/v1/device/delete"})
      m_server.setResponse(path, TestResponse::json(R"({"code":1})"));
  }
  std::shared_ptr<ICloudLogin> accountLogin() override { return m_login; }
  QList<QPair<QString, QString>> cloudSettings() const override {
    return {{"TimeoutMs", QString::number(kGenerousTimeoutMs)},
            {"UpdateServer", "127.0.0.1"},
            {"UpdatePort", QString::number(m_server.port())}};
  }
  static int cloudLogin() { return CloudAccountFixture::cloudLogin(kAccount, kAccountPassword); }

  // The one request of a path, checked for the account every call carries.
  ReceivedRequest onlyRequest(const QByteArray& path) {
    std::vector<ReceivedRequest> matching;
    for (const ReceivedRequest& r : m_server.requests())
      if (r.path == path) matching.push_back(r);
    EXPECT_EQ(matching.size(), 1u) << path.toStdString();
    if (matching.empty()) return {};
    const QJsonObject account = body(matching.front()).value("account").toObject();
    EXPECT_EQ(account.value("name").toString(), kAccount);
    EXPECT_EQ(account.value("password").toString(), kAccountPassword);
    return matching.front();
  }

  std::shared_ptr<StandInCloudLogin> m_login = std::make_shared<StandInCloudLogin>();
};

TEST(CloudErrorTest, EveryCloudResultHasItsEngineCode) {
  const std::pair<int, int> rows[] = {
      {-1, 0},   {111, -5}, {-30, -5},  {-11, -5}, {-10, -5},   {-9, -5},  {-6, -5},  {-5, -5}, {-4, -5},
      {-3, -5},  {-2, -5},  {3004, -7}, {-22, -7}, {3005, -27}, {-21, -8}, {-12, -4}, {0, -1},  {1, -1},
      {-40, -1}, {-41, -1}, {-42, -1},  {-7, -1},  {-8, -1},    {2, -1},   {-13, -1}, {-31, -1}};
  for (const auto& [cloud, engine] : rows) EXPECT_EQ(cloudErrorToClientError(cloud), engine) << cloud;
}

TEST_F(CloudExportsTest, CloudLoginResultsAreMappedByTheTable) {
  const std::pair<int, int> rows[] = {{-1, 0},   {111, -5},   {-30, -5}, {-11, -5}, {-10, -5}, {-9, -5},
                                      {-6, -5},  {-5, -5},    {-4, -5},  {-3, -5},  {-2, -5},  {3004, -7},
                                      {-22, -7}, {3005, -27}, {-21, -8}, {-12, -4}, {0, -1},   {42, -1}};
  for (const auto& [cloud, engine] : rows) {
    m_login->result = cloud;
    EXPECT_EQ(Kelm_Client_UserLogin(kAccount, kAccountPassword, 1, 0), engine) << cloud;
  }
  Kelm_UserInfo me;
  ASSERT_EQ(Kelm_Client_GetLoginedUser(&me), 1);
  EXPECT_EQ(me.AccountType, 0) << "a refused account is never logged in";
  EXPECT_EQ(countEvents(3, 21), 0u);
}

TEST_F(CloudExportsTest, AnAcceptedAccountGetsItsFolderAndItsLoad) {
  ASSERT_EQ(cloudLogin(), 1);
  EXPECT_TRUE(QFileInfo(home() + "/data/cloudusers/" + kAccount).isDir());
  EXPECT_TRUE(waitForEventCount(3, 21, 1));
  Kelm_UserInfo me;
  ASSERT_EQ(Kelm_Client_GetLoginedUser(&me), 1);
  EXPECT_STREQ(me.Name, kAccount);
  EXPECT_EQ(me.AccountType, 1);

  setCloudLogin(nullptr);
  EXPECT_EQ(Kelm_Client_UserLogin("other@example.org", "x", 1, 0), -4) << "no cloud login: network failure";
  setCloudLogin(m_login);
  const int before = m_login->calls;
  EXPECT_EQ(Kelm_Client_UserLogin("../escape", "x", 1, 0), -1) << "a name that cannot be a folder";
  EXPECT_EQ(Kelm_Client_UserLogin(nullptr, "x", 1, 0), -1);
  EXPECT_EQ(m_login->calls, before) << "refused before anything is sent";
}

TEST_F(CloudExportsTest, AddingADeviceRegistersItOnTheAccountFirst) {
  ASSERT_EQ(cloudLogin(), 1);
  const int id =
      Kelm_Client_AddDeviceByID("SN0123456789_aa:bb", "admin", "dev-pw", 0, "Front door", kProjectGroup);
  ASSERT_GT(id, 0);
  const QJsonObject d = body(onlyRequest("/v1/device/add")).value("device").toObject();
  EXPECT_EQ(d.value("serial").toString(), "SN0123456789");
  EXPECT_EQ(d.value("name").toString(), "Front door");
  EXPECT_EQ(d.value("address").toString(), "0.0.0.0") << "the placeholder address setting";
  EXPECT_EQ(d.value("port").toInt(), 34567);
  EXPECT_EQ(d.value("user").toString(), "admin");
  EXPECT_EQ(d.value("password").toString(), "dev-pw");
  Kelm_DeviceInfo stored;
  ASSERT_EQ(Kelm_Client_GetDeviceInfo(id, &stored), 1);
  EXPECT_STREQ(stored.CloudID, "SN0123456789");
  EXPECT_EQ(stored.LoginType, 2);

  m_server.setResponse("/v1/device/add", TestResponse::json(R"({"code":-40})"));
  EXPECT_EQ(Kelm_Client_AddDeviceByID("SN999_cc", "admin", "pw", 0, "Taken", 0), -1);
  m_server.setResponse("/v1/device/add", TestResponse::json(R"({"code":-22})"));
  EXPECT_EQ(Kelm_Client_AddDeviceByID("SN998_cc", "admin", "pw", 0, "Wrong", 0), -7);
  EXPECT_EQ(Kelm_Client_AddDeviceByID("SN997_cc", "admin", "a-password-longer-than-16", 0, "Long", 0), -5)
      << "a password that does not fit the registration is refused, never cut";
  Kelm_DeviceInfo d2;
  EXPECT_EQ(Kelm_Client_GetDeviceByCloudID("SN999", &d2), 0) << "a refused device is not added locally";
  EXPECT_EQ(Kelm_Client_GetDeviceByCloudID("SN997", &d2), 0);
}

TEST_F(CloudExportsTest, EditingAndRemovingChangeTheAccountsCopyFirst) {
  ASSERT_EQ(cloudLogin(), 1);
  const int id = Kelm_Client_AddDeviceByID("SN42_aa", "admin", "pw", 0, "Gate", kProjectGroup);
  ASSERT_GT(id, 0);
  Kelm_DeviceInfo d;
  ASSERT_EQ(Kelm_Client_GetDeviceInfo(id, &d), 1);
  std::strcpy(d.Name, "Back gate");
  std::strcpy(d.Password, "new-pw");
  ASSERT_EQ(Kelm_Client_EditDevice(id, &d), 0);
  const QJsonObject change = body(onlyRequest("/v1/device/change")).value("device").toObject();
  EXPECT_EQ(change.value("serial").toString(), "SN42");
  EXPECT_EQ(change.value("name").toString(), "Back gate");
  EXPECT_EQ(change.value("user").toString(), "admin");
  EXPECT_EQ(change.value("password").toString(), "new-pw");

  m_server.setResponse("/v1/device/change", TestResponse::json(R"({"code":-41})"));
  std::strcpy(d.Name, "Refused");
  EXPECT_EQ(Kelm_Client_EditDevice(id, &d), -1);
  ASSERT_EQ(Kelm_Client_GetDeviceInfo(id, &d), 1);
  EXPECT_STREQ(d.Name, "Back gate") << "a refused change leaves the local copy";

  EXPECT_EQ(Kelm_Client_RemoveDevice(4242), -2);
  m_server.setResponse("/v1/device/delete", TestResponse::json(R"({"code":-21})"));
  EXPECT_EQ(Kelm_Client_RemoveDevice(id), -8);
  EXPECT_EQ(Kelm_Client_GetDeviceInfo(id, &d), 1);
  m_server.setResponse("/v1/device/delete", TestResponse::json(R"({"code":1})"));
  EXPECT_EQ(Kelm_Client_RemoveDevice(id), 0);
  EXPECT_EQ(Kelm_Client_GetDeviceInfo(id, &d), -2);
  size_t deletes = 0;
  for (const ReceivedRequest& r : m_server.requests()) {
    if (r.path != "/v1/device/delete") continue;
    ++deletes;
    EXPECT_EQ(body(r).value("device").toObject().value("serial").toString(), "SN42");
  }
  EXPECT_EQ(deletes, 2u);
}

TEST_F(CloudExportsTest, LocalAccountsNeverReachTheCloud) {
  ASSERT_EQ(login("admin", ""), 1);
  const int id = Kelm_Client_AddDeviceByID("SN5_aa", "admin", "pw", 0, "Local", 0);
  ASSERT_GT(id, 0);
  EXPECT_EQ(Kelm_Client_RemoveDevice(id), 0);
  EXPECT_EQ(m_server.requestCount(), 0u);
}

TEST_F(CloudExportsTest, TheUpdateCheckCopiesTheAnswersFields) {
  m_server.setResponse(
      "/v1/update/test",
      TestResponse::json(R"({"code":1,"available":true,"version":"2.4.1","name":"Norvdesk 2.4",)"
                         R"("description":"Faster live view","notes":"long notes"})"));
  Kelm_UpdateInfo info;
  std::memset(&info, 0x5A, sizeof info);
  std::strcpy(info.Version, "2.3.0");
  EXPECT_EQ(Kelm_Client_CheckUpdara(&info), 1);
  EXPECT_STREQ(info.Version, "2.4.1");
  EXPECT_STREQ(info.Name, "Norvdesk 2.4");
  EXPECT_STREQ(info.Description, "Faster live view");
  ASSERT_EQ(m_server.requestCount(), 1u);
  const QJsonObject query = body(m_server.requests().front());
  EXPECT_EQ(query.value("version").toString(), "2.3.0");
  EXPECT_EQ(query.value("kind").toString(), "1");
  EXPECT_EQ(query.value("buildDate").toString(), "2015-06-23-15");
  EXPECT_EQ(query.value("mode").toInt(), 1);

  m_server.setResponse("/v1/update/test", TestResponse::json(R"({"code":1,"available":false})"));
  std::strcpy(info.Version, "2.4.1");
  EXPECT_EQ(Kelm_Client_CheckUpdara(&info), 0);
  EXPECT_STREQ(info.Version, "");
  EXPECT_STREQ(info.Name, "");

  m_server.setResponse("/v1/update/test", TestResponse::json(R"({"code":"1"})"));
  EXPECT_EQ(Kelm_Client_CheckUpdara(&info), -1) << "a malformed answer";
  EXPECT_EQ(Kelm_Client_CheckUpdara(nullptr), -1);
  ASSERT_TRUE(IniFile(home() + "/config.ini").removeKey("Cloud", "UpdateServer"));
  EXPECT_EQ(Kelm_Client_CheckUpdara(&info), -1) << "no update host: a fast failure";
}
}  // namespace
