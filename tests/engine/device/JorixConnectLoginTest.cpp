// Login paths of the device-SDK connection that need no device.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>

#include "DeviceTestEnvironment.h"
#include "LoopbackListener.h"
#include "WaitFor.h"
#include "device/ISocketInterFace.h"
#include "device/connection/CJorixConnect.h"
#include "device/connection/IHostResolver.h"

namespace {

class FakeResolver : public IHostResolver {
 public:
  QString resolveIpv4(const QString& host) override {
    asked = host;
    return host == "camera.example" ? QStringLiteral("127.0.0.1") : QString();
  }
  QString asked;
};

Kelm_DeviceInfo deviceAt(const char* address, int port, const char* user) {
  Kelm_DeviceInfo d;
  std::memset(&d, 0, sizeof d);
  std::strncpy(d.Address, address, sizeof d.Address - 1);
  std::strncpy(d.UserName, user, sizeof d.UserName - 1);
  std::strncpy(d.Password, "secret", sizeof d.Password - 1);
  d.Port = port;
  d.LoginResult = 77;
  d.AnalogChan = 3;
  return d;
}

}  // namespace

using JorixConnectLogin = DeviceTest;

TEST_F(JorixConnectLogin, RefusedUserNamesFailWithoutNetworkTraffic) {
  LoopbackListener listener;
  ISocketInterFace* conn = GetSocketInterFace(0, 0);
  ASSERT_NE(conn, nullptr);
  for (const char* user : {"guest", "666666", "default"}) {
    for (int type : {0, 2, 4, 5}) {
      Kelm_DeviceInfo device = deviceAt("127.0.0.1", listener.port(), user);
      device.LoginType = type;
      Kelm_DeviceInfo result = device;
      EXPECT_EQ(conn->ConnectDevice(device, &result), -7) << user << " type " << type;
      EXPECT_EQ(result.LoginResult, -7);
      EXPECT_EQ(result.AnalogChan, 3) << "nothing else changes";
    }
  }
  EXPECT_EQ(listener.takeConnections(), 0);
  EXPECT_TRUE(readDeviceLog().isEmpty());
}

TEST_F(JorixConnectLogin, UnresolvableHostNameReturnsZeroAndLeavesTheRecord) {
  auto resolver = std::make_shared<FakeResolver>();
  CJorixConnect::setHostResolver(resolver);
  ISocketInterFace* conn = GetSocketInterFace(0, 0);
  Kelm_DeviceInfo device = deviceAt("no-such-device.example", 34567, "admin");
  Kelm_DeviceInfo result = device;
  EXPECT_EQ(conn->ConnectDevice(device, &result), 0);
  EXPECT_EQ(resolver->asked, "no-such-device.example");
  EXPECT_EQ(std::memcmp(&result, &device, sizeof device), 0);
  EXPECT_TRUE(readDeviceLog().contains("-->login type = ip login"));
}

TEST_F(JorixConnectLogin, PortsOutsideTheirRangeAreRefusedWithoutATry) {
  ISocketInterFace* conn = GetSocketInterFace(0, 0);
  for (int port : {0, -1, 65536, 100000}) {
    for (int type : {0, 5}) {
      Kelm_DeviceInfo device = deviceAt("127.0.0.1", port, "admin");
      device.LoginType = type;
      Kelm_DeviceInfo result = device;
      EXPECT_EQ(conn->ConnectDevice(device, &result), -1) << port;
      EXPECT_EQ(result.LoginResult, -1) << port;
    }
  }
  EXPECT_TRUE(readDeviceLog().isEmpty());
}

TEST_F(JorixConnectLogin, LegacyLoginServesOnlyCloudSerials) {
  ISocketInterFace* conn = GetSocketInterFace(0, 0);
  Kelm_DeviceInfo device = deviceAt("127.0.0.1", 34567, "admin");
  Kelm_DeviceInfo result = device;
  EXPECT_EQ(conn->LoginDevice(device, &result), 0);
  EXPECT_EQ(result.LoginResult, 0);
}

TEST_F(JorixConnectLogin, CallbackKinds) {
  ISocketInterFace* conn = GetSocketInterFace(0, 0);
  auto message = [](int32_t, int32_t, int32_t, const char*, uint32_t, void*) {};
  auto lost = [](int32_t, int32_t, void*) {};
  auto back = [](int32_t, int32_t, int32_t, void*) {};
  EXPECT_EQ(conn->SetCallBack(0, toGenericCallback(+message), this), 1);
  EXPECT_EQ(conn->SetCallBack(1, toGenericCallback(+lost), this), 1);
  EXPECT_EQ(conn->SetCallBack(2, toGenericCallback(+back), this), 1);
  EXPECT_EQ(conn->SetCallBack(0, nullptr, nullptr), 1);
  EXPECT_EQ(conn->SetCallBack(3, toGenericCallback(+lost), this), 3);
  EXPECT_EQ(conn->SetCallBack(-4, nullptr, nullptr), -4);
}

TEST_F(JorixConnectLogin, RecordSearchOfAnUnknownLoginReportsFailureOnce) {
  ISocketInterFace* conn = GetSocketInterFace(0, 0);
  RecordQuery query;
  std::memset(&query, 0, sizeof query);
  query.loginHandle = 4242;
  query.deviceId = 12;
  query.channel = 3;
  query.pageCapacity = 512;
  struct Seen {
    std::atomic<int> calls{0};
    std::atomic<int> device{0}, count{99}, channel{-1};
  } seen;
  auto cb = [](int32_t device, const RecordFileItem* items, int32_t count, void* user) {
    auto* s = static_cast<Seen*>(user);
    s->device = device;
    s->count = count;
    s->channel = items ? items->channel : -1;
    s->calls++;
  };
  EXPECT_EQ(conn->FindRecordFile(query, +cb, &seen), 0);
  ASSERT_TRUE(kelmtest::waitFor([&] { return seen.calls.load() == 1; }));
  EXPECT_EQ(seen.device, 12);
  EXPECT_EQ(seen.count, -1);
  EXPECT_EQ(seen.channel, 3);
  // Releasing the connection waits for running searches; no second call comes.
  ReleaseSocketInterFace(0, 0);
  EXPECT_EQ(seen.calls, 1);
}

TEST_F(JorixConnectLogin, HandleZeroAndReservedOperations) {
  ISocketInterFace* conn = GetSocketInterFace(0, 0);
  EXPECT_FALSE(conn->StopPlayBack(0, 0, 0));
  EXPECT_FALSE(conn->StopDownLoad(0, 0, 0));
  EXPECT_EQ(conn->PlaybackByRecordFile(1, 0, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(conn->DownLoadByRecordFile(1, 0, nullptr, "/tmp/x", nullptr, nullptr), 0);
  EXPECT_EQ(conn->PlayBackPosition(5), 0);
  EXPECT_EQ(conn->ReservedOperationA(1, 2, 3, 4, 5, 6, 7, 8, 9), 0);
  EXPECT_FALSE(conn->ReservedOperationB(1, 2, 3, 4, 5, 6, 7));
}
