#include "SimDeviceTest.h"

#include <cstring>

#include "device/ISocketInterFace.h"

void SimDeviceTest::SetUp() {
  DeviceTest::SetUp();
  std::string error;
  ASSERT_TRUE(sim.start({}, &error)) << error;
  conn = GetSocketInterFace(0, 0);
  Kelm_DeviceInfo d;
  std::memset(&d, 0, sizeof d);
  std::strcpy(d.Address, "127.0.0.1");
  std::strcpy(d.UserName, "admin");
  d.Port = sim.devicePort(1);
  login = conn->ConnectDevice(d, &d);
  ASSERT_GT(login, 0);
}

void SimDeviceTest::TearDown() {
  ReleaseSocketInterFace(0, 0);
  sim.stop();
  DeviceTest::TearDown();
}
