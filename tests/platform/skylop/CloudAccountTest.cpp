// The account calls against the local HTTPS server: what each sends, how the
// service's answer codes come back, which arguments never reach the network,
// and several callers at once.
#include <QJsonArray>
#include <functional>
#include <thread>
#include <vector>

#include "CloudTestBase.h"

namespace skylop_test {
namespace {

using kelmtest::ReceivedRequest;
using kelmtest::TestResponse;

// The shortest body that counts as success. SetUp hands it to all three device paths, so a test
// that cares only about what was sent need not set an answer.
const QByteArray kOk = R"({"code":1})";

// The base class provides the server and the addDevice, changeDevice and deleteDevice helpers.
// This class adds default answers and the check of the request. A test that needs other answers
// sets them again for the same paths.
class CloudAccountTest : public CloudTest {
 protected:
  void SetUp() override {
    CloudTest::SetUp();
    for (const char* path : {"/v1/device/add", "/v1/device/change", "/v1/device/delete"})
      m_server.setResponse(path, TestResponse::json(kOk));
  }

  // The one request that arrived, checked for what every call sends.
  ReceivedRequest onlyRequest(const QByteArray& path) {
    // Held in a local vector because the reference r points into it, and the request is then
    // returned by value, so the caller keeps nothing that dies with this function.
    const std::vector<ReceivedRequest> requests = m_server.requests();
    EXPECT_EQ(requests.size(), 1u);
    // The fatal ASSERT macros work only in functions returning void, so the count is checked with
    // EXPECT and this return keeps front() off an empty vector. The caller then reads an empty
    // body, and its own checks fail instead of crashing.
    if (requests.empty()) return {};
    const ReceivedRequest& r = requests.front();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, path);
    EXPECT_TRUE(r.query.isEmpty()) << "nothing travels in the URL";
    EXPECT_EQ(r.header("Content-Type"), "application/json");
    // A missing or mistyped "account" turns into an empty object here, so the two comparisons
    // below fail with readable values.
    const QJsonObject account = jsonBody(r).value("account").toObject();
    EXPECT_EQ(account.value("name").toString(), kAccount);
    EXPECT_EQ(account.value("password").toString(), kAccountPassword);
    return r;
  }
};

TEST_F(CloudAccountTest, AddDeviceSendsTheDeviceRecord) {
  ASSERT_EQ(addDevice(), JORIX_CLOUD_OK);
  const QJsonObject d = jsonBody(onlyRequest("/v1/device/add")).value("device").toObject();
  EXPECT_EQ(d.value("serial").toString(), "SN0123456789");
  EXPECT_EQ(d.value("name").toString(), "Front door");
  EXPECT_EQ(d.value("address").toString(), "10.0.0.1");
  // The device struct carries the port as text, "34567", but it has to travel as a JSON number.
  // The type is checked first because toInt() gives 0 for a string, which would not show what went
  // wrong.
  EXPECT_TRUE(d.value("port").isDouble());
  EXPECT_EQ(d.value("port").toInt(), 34567);
  EXPECT_EQ(d.value("user").toString(), "admin");
  EXPECT_EQ(d.value("password").toString(), kDevicePassword);
}

TEST_F(CloudAccountTest, AddDeviceReadsFieldsThatFillTheirWholeWidth) {
  // A 16-byte password and a 32-byte serial without a terminating zero.
  JorixCloudDevice d = device(std::string(32, 'S'));
  // setField copies at most the field's size, so these 16 characters fill the password to its last
  // byte and leave no room for a zero.
  setField(d.password, std::string(16, 'p'));
  setField(d.name, "Caf\xC3\xA9 \xE2\x82\xAC");  // UTF-8 passes unchanged
  ASSERT_EQ(JorixCloudClient_AddDevice(&d, kAccount, kAccountPassword), JORIX_CLOUD_OK);
  const QJsonObject sent = jsonBody(onlyRequest("/v1/device/add")).value("device").toObject();
  // Exactly 32 characters: a reader that looked for a terminating zero would run on into the next
  // field and send a longer serial.
  EXPECT_EQ(sent.value("serial").toString(), QString(32, 'S'));
  EXPECT_EQ(sent.value("password").toString(), QString(16, 'p'));
  EXPECT_EQ(sent.value("name").toString(), QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC"));
}

TEST_F(CloudAccountTest, ChangeDevInfoSendsNameAndLogin) {
  ASSERT_EQ(changeDevice(), JORIX_CLOUD_OK);
  const QJsonObject d = jsonBody(onlyRequest("/v1/device/change")).value("device").toObject();
  EXPECT_EQ(d.value("serial").toString(), "SN0123456789");
  EXPECT_EQ(d.value("name").toString(), "Back door");
  EXPECT_EQ(d.value("user").toString(), "admin");
  EXPECT_EQ(d.value("password").toString(), kDevicePassword);
}

TEST_F(CloudAccountTest, DeleteDeviceSendsTheSerial) {
  ASSERT_EQ(deleteDevice(), JORIX_CLOUD_OK);
  const QJsonObject d = jsonBody(onlyRequest("/v1/device/delete")).value("device").toObject();
  EXPECT_EQ(d.value("serial").toString(), "SN0123456789");
  // Comparing the whole key list, not just the serial, shows that no name, login or device
  // password goes along with a delete.
  EXPECT_EQ(d.keys(), QStringList{"serial"});
}

// The service's answer code, as every account call returns it. Codes the
// interface does not list are refusals, never successes.
TEST_F(CloudAccountTest, ServiceCodesComeBackAsResults) {
  // Five negative codes have results of their own or mean refusal outright. 2, 3004, 0 and -12
  // stand for unlisted codes and all become the general refusal, so neither a positive number nor
  // zero passes for success. The last row shows that 1.0 is the same JSON number as 1.
  const struct {
    const char* answer;
    int expected;
  } cases[] = {
      {R"({"code":1})", JORIX_CLOUD_OK},
      {R"({"code":1,"msg":"done"})", JORIX_CLOUD_OK},
      {R"({"code":-21,"msg":"no such account"})", JORIX_CLOUD_ERR_NO_ACCOUNT},
      {R"({"code":-22})", JORIX_CLOUD_ERR_PASSWORD},
      {R"({"code":-40})", JORIX_CLOUD_ERR_DEVICE_TAKEN},
      {R"({"code":-41})", JORIX_CLOUD_ERR_DEVICE_UNKNOWN},
      {R"({"code":-42})", JORIX_CLOUD_ERR_REFUSED},
      {R"({"code":2})", JORIX_CLOUD_ERR_REFUSED},
      {R"({"code":3004})", JORIX_CLOUD_ERR_REFUSED},
      {R"({"code":0})", JORIX_CLOUD_ERR_REFUSED},
      {R"({"code":-12})", JORIX_CLOUD_ERR_REFUSED},
      {R"({"code":1.0})", JORIX_CLOUD_OK},
  };
  // The lambdas capture this because the helpers are members of the fixture. Running every row
  // through all three shows that they translate codes alike.
  const std::function<int()> calls[] = {[this] { return addDevice(); }, [this] { return changeDevice(); },
                                        [this] { return deleteDevice(); }};
  for (const auto& c : cases) {
    // All three paths get the row's answer before the first call, as each call posts to a
    // different path. Twelve rows and three calls make 36 exchanges.
    for (const char* path : {"/v1/device/add", "/v1/device/change", "/v1/device/delete"})
      m_server.setResponse(path, TestResponse::json(c.answer));
    for (size_t i = 0; i < std::size(calls); ++i)
      EXPECT_EQ(calls[i](), c.expected) << c.answer << " call " << i;
  }
}

// Bad arguments are refused before anything reaches the network.
TEST_F(CloudAccountTest, BadArgumentsNeverReachTheService) {
  // One character over the limit, while longest below is exactly at it. Together they pin the
  // boundary from both sides: the first must be refused wherever it is used, the second accepted
  // in every argument.
  const std::string tooLong(JORIX_CLOUD_MAX_TEXT_LEN + 1, 'x');
  const std::string longest(JORIX_CLOUD_MAX_TEXT_LEN, 'x');
  // The byte C3 opens a two-byte UTF-8 sequence, but "(" is not a continuation byte, so the text
  // is invalid although it is short and properly terminated.
  const char* notUtf8 = "bad\xC3(";
  const auto add = [](const JorixCloudDevice& d) {
    return JorixCloudClient_AddDevice(&d, kAccount, kAccountPassword);
  };
  // The serial "SN1" is good, so the port is the only possible reason for a refusal. 65536 is the
  // first number above the port range, and "80a" must not be read as 80.
  const auto withPort = [&](const char* port) { return add(device("SN1", port)); };
  // Each row spoils one argument and keeps the others acceptable, so the refusal can be traced to
  // that argument. The lambdas that capture by reference use locals of this test and run before it
  // ends.
  const struct {
    const char* name;
    std::function<int()> call;
  } cases[] = {
      {"null device", [] { return JorixCloudClient_AddDevice(nullptr, kAccount, kAccountPassword); }},
      {"null account",
       [] {
         const auto d = device();
         return JorixCloudClient_AddDevice(&d, nullptr, "p");
       }},
      {"empty account",
       [] {
         const auto d = device();
         return JorixCloudClient_AddDevice(&d, "", "p");
       }},
      {"null account password",
       [] {
         const auto d = device();
         return JorixCloudClient_AddDevice(&d, kAccount, nullptr);
       }},
      {"account too long",
       [&] {
         const auto d = device();
         return JorixCloudClient_AddDevice(&d, tooLong.c_str(), "p");
       }},
      {"empty serial", [&] { return add(device("")); }},
      {"serial not UTF-8", [&] { return add(device(notUtf8)); }},
      {"port empty", [&] { return withPort(""); }},
      {"port zero", [&] { return withPort("0"); }},
      {"port too big", [&] { return withPort("65536"); }},
      {"port not a number", [&] { return withPort("80a"); }},
      {"port negative", [&] { return withPort("-80"); }},
      {"change: null serial",
       [] { return JorixCloudClient_ChangeDevInfo(nullptr, "n", "u", "p", kAccount, kAccountPassword); }},
      {"change: serial too long",
       [&] {
         return JorixCloudClient_ChangeDevInfo(tooLong.c_str(), "n", "u", "p", kAccount, kAccountPassword);
       }},
      {"change: name too long",
       [&] {
         return JorixCloudClient_ChangeDevInfo("SN1", tooLong.c_str(), "u", "p", kAccount, kAccountPassword);
       }},
      {"change: password not UTF-8",
       [&] { return JorixCloudClient_ChangeDevInfo("SN1", "n", "u", notUtf8, kAccount, kAccountPassword); }},
      {"change: null user",
       [] { return JorixCloudClient_ChangeDevInfo("SN1", "n", nullptr, "p", kAccount, "p"); }},
      {"delete: empty serial", [] { return JorixCloudClient_DeleteDevice("", kAccount, kAccountPassword); }},
      {"delete: account password too long",
       [&] { return JorixCloudClient_DeleteDevice("SN1", kAccount, tooLong.c_str()); }},
  };
  for (const auto& c : cases) EXPECT_EQ(c.call(), JORIX_CLOUD_ERR_PARAM) << c.name;
  // This has to come before the call with the longest texts, which does connect. It counts
  // connections, not requests, so even a handshake without a request would be noticed.
  EXPECT_EQ(m_server.connectionCount(), 0);

  // The longest texts still pass.
  EXPECT_EQ(JorixCloudClient_ChangeDevInfo(longest.c_str(), longest.c_str(), longest.c_str(), longest.c_str(),
                                           longest.c_str(), longest.c_str()),
            JORIX_CLOUD_OK);
}

// Engine worker threads call at the same time: each call gets its own answer.
TEST_F(CloudAccountTest, CallersOnSeveralPlainThreadsAtOnce) {
  // The answer depends on the serial in the request itself. If two simultaneous calls swapped
  // answers, the unknown-device result would turn up at the wrong index.
  m_server.setHandler("/v1/device/delete", [](const ReceivedRequest& r) {
    const QString serial = jsonBody(r).value("device").toObject().value("serial").toString();
    return TestResponse::json(serial.endsWith('7') ? R"({"code":-41})" : R"({"code":1})");
  });
  constexpr int kThreads = 6;
  constexpr int kCallsEach = 2;
  // The vector gets its full size before any thread starts and is never resized afterwards. Each
  // thread writes only elements t * 2 and t * 2 + 1, so no element is shared and no lock is
  // needed.
  std::vector<int> results(kThreads * kCallsEach, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t, &results] {
      // The running number serves as both serial and index: thread 3 with i = 1 deletes "SN7" and
      // stores the result in results[7].
      for (int i = 0; i < kCallsEach; ++i) {
        const std::string serial = "SN" + std::to_string(t * kCallsEach + i);
        results[static_cast<size_t>(t * kCallsEach + i)] =
            JorixCloudClient_DeleteDevice(serial.c_str(), kAccount, kAccountPassword);
      }
    });
  // Joining makes the results visible to this thread, and must happen before the vector is
  // destroyed, since destroying a joinable std::thread ends the process.
  for (std::thread& t : threads) t.join();
  // The same rule as the handler's endsWith('7'). With serials SN0 to SN11 it picks only call 7,
  // and the other eleven must succeed.
  for (size_t i = 0; i < results.size(); ++i)
    EXPECT_EQ(results[i], i % 10 == 7 ? JORIX_CLOUD_ERR_DEVICE_UNKNOWN : JORIX_CLOUD_OK) << "call " << i;
  // Twelve calls, twelve requests: none was sent twice and none was answered without the server.
  EXPECT_EQ(m_server.requestCount(), results.size());
}

}  // namespace
}  // namespace skylop_test
