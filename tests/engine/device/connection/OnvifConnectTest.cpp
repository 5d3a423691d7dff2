// The ONVIF connection without a device: the factory, the operations it does
// not support, the callbacks, record search, and logins and commands that
// must fail cleanly (closed port, unknown name, bad port, unknown login).
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <vector>

#include "DeviceTestEnvironment.h"
#include "device/ISocketInterFace.h"
#include "device/connection/CJorixConnect.h"
#include "device/connection/COnvifConnect.h"
#include "device/connection/IHostResolver.h"

namespace {

// Tests the ONVIF connection where no device answers. SetUp fetches it for vendor 1 and TearDown
// releases it, so each test begins with its own. The library's callbacks are called by hand with
// conn as the user pointer, and small recorder structs note what is passed on. Login tests aim at
// a loopback port that refuses, and the name test replaces the default resolver between releasing
// the connection and fetching it again.
constexpr int kOnvifVendor = 1;

// A loopback port that refuses connections: bound, never listening.
class ClosedPort {
 public:
  ClosedPort() {
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so the system picks a free one at bind; getsockname then reads back which
    // it was, in network byte order.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
    m_port = ntohs(a.sin_port);
  }
  // Closing gives the port back to the system, so the object has to live as long as logins are
  // aimed at it.
  ~ClosedPort() { ::close(m_fd); }
  int port() const { return m_port; }

 private:
  int m_fd = -1;
  int m_port = 0;
};

// Knows a single name and answers an empty string for all others. Each question is counted, known
// or not, so a test can tell whether a lookup took place at all.
class NamesToLoopback : public IHostResolver {
 public:
  QString resolveIpv4(const QString& host) override {
    ++asked;
    return host == "camera.test" ? QStringLiteral("127.0.0.1") : QString();
  }
  std::atomic<int> asked{0};
};

class OnvifConnectTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    // Must follow the base class's setup. If it yields null, the assertion below keeps the test
    // body from running.
    conn = GetSocketInterFace(0, kOnvifVendor);
    ASSERT_NE(conn, nullptr);
  }
  void TearDown() override {
    ReleaseSocketInterFace(0, kOnvifVendor);
    // Takes out a resolver that a test installed, so it does not carry over into the next one.
    // This comes after the release, when the connection is no longer held.
    IHostResolver::setDefault(nullptr);
    DeviceTest::TearDown();
  }

  // Fills a record with marker values: CloudID "unchanged" and LoginResult 77 show later whether a
  // login wrote to them. The strings are copied without a length check, so they must fit their
  // fields.
  static Kelm_DeviceInfo device(const char* address, int port) {
    Kelm_DeviceInfo d = Kelm_DefaultDeviceInfo();
    std::strcpy(d.Address, address);
    std::strcpy(d.UserName, "admin");
    std::strcpy(d.Password, "secret");
    std::strcpy(d.CloudID, "unchanged");
    d.Port = port;
    d.Vendor = kOnvifVendor;
    d.LoginResult = 77;  // to show whether the login wrote it
    return d;
  }

  ISocketInterFace* conn = nullptr;
};

TEST_F(OnvifConnectTest, VendorOneGetsTheOneOnvifConnection) {
  EXPECT_NE(dynamic_cast<COnvifConnect*>(conn), nullptr);
  // The type makes no difference for this vendor: each one gives the object that SetUp fetched.
  for (int type : {0, 2, 7}) EXPECT_EQ(GetSocketInterFace(type, kOnvifVendor), conn);
  EXPECT_NE(GetSocketInterFace(0, 0), conn);
  EXPECT_TRUE(COnvifConnect::current()->libraryReady());

  ReleaseSocketInterFace(0, 0);  // the device-SDK connection goes alone
  EXPECT_EQ(COnvifConnect::current(), conn);
  // One release ends the connection although it was fetched four times, once in SetUp and three
  // times above, so fetches are not counted. The type need not match either.
  ReleaseSocketInterFace(2, kOnvifVendor);
  EXPECT_EQ(COnvifConnect::current(), nullptr);
  // Fetched again so that TearDown has a connection to release. The old conn must not be used
  // after the release above.
  ISocketInterFace* again = GetSocketInterFace(0, kOnvifVendor);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(COnvifConnect::current(), again);
  EXPECT_TRUE(COnvifConnect::current()->libraryReady());
}

TEST_F(OnvifConnectTest, UnsupportedOperationsAnswerWithoutTheLibrary) {
  char buffer[64] = {};
  // A marker: the refused calls must leave the size alone.
  uint32_t size = 5;
  PtzParameters p;
  LocalRecordFileEntry entry{};
  LanAddressConfig address{};
  Kelm_DeviceInfo d = device("127.0.0.1", 80);
  EXPECT_EQ(conn->LoginDevice(d, &d), 0);
  // The refusals are not uniform, and callers cannot test for -25 alone. Yes-or-no operations
  // answer false, some that return a number answer 0, and DownLoadByTime and SetDevConfigJson
  // answer -1.
  EXPECT_EQ(conn->GetDevConfig(1, 0, 9, 0, buffer, sizeof buffer, &size, false), -25);
  EXPECT_EQ(conn->GetDevConfig(1, 0, 9, 0, buffer, sizeof buffer, &size, true), -25);
  EXPECT_EQ(size, 5u) << "nothing written";
  EXPECT_EQ(conn->SetDevConfig(1, 0, 9, 0, buffer, sizeof buffer, false), -25);
  EXPECT_EQ(conn->PrepareTalk(1, nullptr, nullptr, nullptr), -25);
  EXPECT_EQ(conn->StartTalk(1, 0, nullptr, nullptr, nullptr), -25);
  EXPECT_FALSE(conn->StopTalk(1, 0));
  EXPECT_EQ(conn->SendTalkData(1, reinterpret_cast<const uint8_t*>(buffer), 8), -25);
  EXPECT_EQ(conn->PlaybackByRecordFile(1, 0, &entry, nullptr, nullptr, nullptr, nullptr), -25);
  EXPECT_EQ(conn->DownLoadByRecordFile(1, 0, &entry, "/tmp/x", nullptr, nullptr), -25);
  EXPECT_EQ(conn->PlaybackByTime(1, 0, 0, 100, nullptr, nullptr, nullptr, 0, nullptr), -25);
  EXPECT_EQ(conn->DownLoadByTime(1, 0, 0, 100, buffer, "/tmp", nullptr, 0, nullptr), -1);
  EXPECT_FALSE(conn->PlayBackPause(1, 0, 0, true));
  EXPECT_FALSE(conn->StopPlayBack(1, 0, 0));
  EXPECT_FALSE(conn->StopDownLoad(1, 0, 0));
  EXPECT_EQ(conn->PlayBackPosition(1), 0);
  EXPECT_FALSE(conn->PlayBackSeek(1, 10, 0, 0, 0));
  EXPECT_EQ(conn->PlayBackFast(1, 0, 2), 0);
  EXPECT_EQ(conn->PlayBackSlow(1, 0, 2), 0);
  int count = 4;
  Kelm_LanDeviceInfo lan[4];
  EXPECT_FALSE(conn->SearchDeviceV2(lan, 4, &count, 100, 0));
  EXPECT_EQ(conn->ModifyIPWithoutLogin(&address), 0);
  EXPECT_EQ(conn->QueryDeviceLog(1, buffer, buffer, 0, 0), -25);
  EXPECT_FALSE(conn->GetDevConfigJson(1, 0, 1042, "General.General", 0, buffer, sizeof buffer));
  EXPECT_EQ(conn->SetDevConfigJson(1, 0, 0, "General.General", 0, "{}", 2), -1);
  EXPECT_EQ(conn->ReservedOperationA(1, 2, 3, 4, 5, 6, 7, 8, 9), 0);
  EXPECT_FALSE(conn->ReservedOperationB(1, 2, 3, 4, 5, 6, 7));
  EXPECT_EQ(conn->ChanelRefresh(1, 0, 0), 0) << "ONVIF streams take no key-frame request";
  (void)p;
}

// The callback is a plain function, so the recorder travels as the user pointer and is cast back
// inside. The items pointer is stored only to be compared with null.
struct SearchCalls {
  std::vector<std::pair<int32_t, int32_t>> calls;  // (device, count)
  std::vector<const RecordFileItem*> items;
  static void onResult(int32_t deviceId, const RecordFileItem* items, int32_t count, void* user) {
    auto* self = static_cast<SearchCalls*>(user);
    self->calls.emplace_back(deviceId, count);
    self->items.push_back(items);
  }
};

TEST_F(OnvifConnectTest, RecordSearchCallsBackOnceWithNotSupported) {
  RecordQuery query;
  std::memset(&query, 0, sizeof query);
  query.deviceId = 42;
  // No login was made, so this handle belongs to nothing; the answer is the same -25.
  query.loginHandle = 3;
  SearchCalls seen;
  EXPECT_EQ(conn->FindRecordFile(query, &SearchCalls::onResult, &seen), -25);
  ASSERT_EQ(seen.calls.size(), 1u) << "the answer comes at once, on the caller's thread";
  // The error travels in the place of the count, so a callback must check for a negative value
  // before using it as a number of items.
  EXPECT_EQ(seen.calls[0], std::make_pair(42, -25));
  EXPECT_EQ(seen.items[0], nullptr);
  EXPECT_EQ(conn->FindRecordFile(query, nullptr, nullptr), -25) << "no callback, nothing to call";
}

struct LostLogins {
  std::vector<std::pair<int32_t, int32_t>> calls;  // (first word, login)
  static void onLost(int32_t zero, int32_t login, void* user) {
    static_cast<LostLogins*>(user)->calls.emplace_back(zero, login);
  }
};

TEST_F(OnvifConnectTest, OnlyTheDisconnectCallbackIsRegistered) {
  LostLogins lost;
  // Kind 0 is refused with -25, while the other kinds tried below are answered with their own
  // number.
  EXPECT_EQ(conn->SetCallBack(0, toGenericCallback(&LostLogins::onLost), &lost), -25);
  COnvifConnect::OnOnvifDisconnect(5, CAMLEX_LOST_NO_ANSWER, 0, conn);
  EXPECT_TRUE(lost.calls.empty()) << "kind 0 registers nothing";

  EXPECT_EQ(conn->SetCallBack(1, toGenericCallback(&LostLogins::onLost), &lost), 1);
  COnvifConnect::OnOnvifDisconnect(7, CAMLEX_LOST_NO_ANSWER, 0, conn);
  ASSERT_EQ(lost.calls.size(), 1u);
  // Only the login is passed on, after a leading 0; the reason given to the library callback does
  // not reach this one.
  EXPECT_EQ(lost.calls[0], std::make_pair(0, 7));

  EXPECT_EQ(conn->SetCallBack(2, toGenericCallback(&LostLogins::onLost), &lost), 2);
  EXPECT_EQ(conn->SetCallBack(9, nullptr, nullptr), 9);
  // Registering null for kind 1 clears the callback, so the loss of login 8 goes nowhere. The call
  // for login 9 has no connection as its user pointer and must simply return.
  EXPECT_EQ(conn->SetCallBack(1, nullptr, nullptr), 1);
  COnvifConnect::OnOnvifDisconnect(8, CAMLEX_LOST_NO_ANSWER, 0, conn);
  COnvifConnect::OnOnvifDisconnect(9, CAMLEX_LOST_NO_ANSWER, 0, nullptr);
  EXPECT_EQ(lost.calls.size(), 1u) << "a cleared callback is not called";
}

struct Delivered {
  std::vector<std::pair<int32_t, int32_t>> calls;  // (handle, kind)
  static int onData(int32_t handle, int32_t kind, const uint8_t*, uint32_t, void* user) {
    static_cast<Delivered*>(user)->calls.emplace_back(handle, kind);
    return 0;
  }
};

TEST_F(OnvifConnectTest, LibraryDataReachesTheRegisteredSessionWithItsKind) {
  Delivered seen;
  // Registered under play handle 31, which is what the data callback uses to find its receiver.
  conn->AddRealPlayCallback(31, &Delivered::onData, &seen);
  const uint8_t frame[16] = {0, 0, 1, 0xFD};
  CamlexFrameInfo info;
  // All zero means infoKind 0, so the first frame is delivered with kind 0.
  std::memset(&info, 0, sizeof info);
  EXPECT_EQ(COnvifConnect::OnOnvifData(31, &info, frame, sizeof frame, conn), 1);
  info.infoKind = 1;
  // With infoKind 1 the kind carries the progress in hundredths of a percent: 3 of 4 gives 3 *
  // 10000 / 4 = 7500.
  info.progressDone = 3;
  info.progressTotal = 4;
  EXPECT_EQ(COnvifConnect::OnOnvifData(31, &info, frame, sizeof frame, conn), 1);
  EXPECT_EQ(COnvifConnect::OnOnvifData(32, &info, frame, sizeof frame, conn), 1) << "unknown play: dropped";
  // Without frame info or without a connection the answer is 0, whereas data for an unknown play
  // is dropped and still answered with 1.
  EXPECT_EQ(COnvifConnect::OnOnvifData(31, nullptr, frame, sizeof frame, conn), 0);
  EXPECT_EQ(COnvifConnect::OnOnvifData(31, &info, frame, sizeof frame, nullptr), 0);
  const std::vector<std::pair<int32_t, int32_t>> expected = {{31, 0}, {31, 7500}};
  EXPECT_EQ(seen.calls, expected);
  // The connection holds a pointer to the local recorder, so it has to be removed before the test
  // returns.
  conn->RemoveRealPlayCallback(31);
}

TEST_F(OnvifConnectTest, CommandsForAnUnknownLoginFail) {
  PtzParameters p;
  // Zero, a negative number and a plausible handle that was never given out, so a check of the
  // sign alone would not be enough.
  for (int32_t login : {0, -3, 12345}) {
    SCOPED_TRACE(login);
    EXPECT_EQ(conn->RebootDevice(login), 0);
    EXPECT_EQ(conn->ClearDeviceLog(login), 0);
    EXPECT_FALSE(conn->SyncDeviceTime(login));
    EXPECT_FALSE(conn->PtzControl(login, 8, 0, &p, 0, 0, 0));
    // Null parameters must be tolerated here as well.
    EXPECT_FALSE(conn->PtzControl(login, 8, 0, nullptr, 0, 0, 0));
    EXPECT_FALSE(conn->SetupAlarmChan(login, true));
    EXPECT_FALSE(conn->DisconnectDevice(login));
    EXPECT_LE(conn->ConnectChanel(login, 0, 0, 0, nullptr, &Delivered::onData, this), 0);
  }
}

TEST_F(OnvifConnectTest, LoginFailuresAreEngineCodesInTheResult) {
  ClosedPort closed;
  struct Case {
    const char* name;
    Kelm_DeviceInfo device;
    int32_t code;
  };
  // Both bad ports must be caught before they are narrowed to 16 bits: 70000 would turn into 4464
  // and -1 into 65535, both valid ports. The answer is then -1, not the -3 of a refused
  // connection.
  const Case cases[] = {
      {"nobody listens", device("127.0.0.1", closed.port()), -3},
      {"port beyond 16 bits", device("127.0.0.1", 70000), -1},
      {"negative port", device("127.0.0.1", -1), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Kelm_DeviceInfo result = c.device;
    EXPECT_EQ(conn->ConnectDevice(c.device, &result), c.code);
    // The code replaces the 77 from device(), so the failure can be read from the record as well
    // as from the return value.
    EXPECT_EQ(result.LoginResult, c.code);
    EXPECT_STREQ(result.CloudID, "unchanged") << "a failed login reads nothing of the device";
    Kelm_DeviceInfo ignored = c.device;
    EXPECT_EQ(conn->ConnectDevice(c.device, nullptr), c.code) << "no result record is fine too";
    (void)ignored;
  }
}

TEST_F(OnvifConnectTest, ADeviceNameIsResolvedFirstAndAnUnknownNameLeavesTheRecord) {
  ReleaseSocketInterFace(0, kOnvifVendor);
  auto resolver = std::make_shared<NamesToLoopback>();
  IHostResolver::setDefault(resolver);
  conn = GetSocketInterFace(0, kOnvifVendor);
  ClosedPort closed;

  // The empty name is put to the resolver too, so this loop accounts for two of the three
  // questions counted below.
  for (const char* name : {"nowhere.test", ""}) {
    SCOPED_TRACE(name);
    Kelm_DeviceInfo unknown = device(name, closed.port());
    Kelm_DeviceInfo result = unknown;
    // An unresolved name answers 0 and writes nothing, so LoginResult keeps its 77; a login that
    // fails later does write its code.
    EXPECT_EQ(conn->ConnectDevice(unknown, &result), 0);
    EXPECT_EQ(std::memcmp(&result, &unknown, sizeof result), 0) << "the record is left as it was";
  }
  Kelm_DeviceInfo result;

  // A known name reaches the address it resolves to (which refuses here).
  Kelm_DeviceInfo named = device("camera.test", closed.port());
  result = named;
  EXPECT_EQ(conn->ConnectDevice(named, &result), -3);
  EXPECT_EQ(resolver->asked.load(), 3);

  // Other login types, and dotted addresses, are not resolved.
  Kelm_DeviceInfo v6 = device("::1", closed.port());
  v6.LoginType = 5;
  result = v6;
  // The result is not checked, as only the number of lookups matters for this record.
  conn->ConnectDevice(v6, &result);
  Kelm_DeviceInfo dotted = device("127.0.0.1", closed.port());
  result = dotted;
  EXPECT_EQ(conn->ConnectDevice(dotted, &result), -3);
  // Still 3 after two more logins: neither the one with login type 5 nor the dotted address asked
  // the resolver.
  EXPECT_EQ(resolver->asked.load(), 3);
}

}  // namespace
