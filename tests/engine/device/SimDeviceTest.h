// A device test with devicesim running and its first device logged in as
// admin through the device-SDK connection.
#pragma once

#include <cstdint>

#include "DeviceSim.h"
#include "DeviceTestEnvironment.h"

class ISocketInterFace;

class SimDeviceTest : public DeviceTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  kelmtest::DeviceSim sim;
  ISocketInterFace* conn = nullptr;
  int32_t login = 0;
};
