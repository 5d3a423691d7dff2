// A configuration session on devices of a running devicesim: device 1 a
// four-channel recorder, device 2 a single-channel camera, both logged in
// through the device-SDK connection. The device records and login states come
// from a directory the test controls.
//
// Every test starts its own devicesim, so no test sees another's writes.
#pragma once

#include <json/json.h>

#include <map>
#include <memory>
#include <string>

#include "DeviceSim.h"
#include "DeviceTestEnvironment.h"
#include "device/config/CDeviceConfigSession.h"
#include "device/config/ConfigDeviceDirectory.h"

namespace configtest {

constexpr int32_t kRecorder = 1;
constexpr int32_t kCamera = 2;
constexpr int kRecorderChannels = 4;

class TestDirectory : public ConfigDeviceDirectory {
 public:
  bool device(int32_t deviceId, Kelm_DeviceInfo* out) const override;
  int loginState(int32_t deviceId) const override;
  bool storeOemStatus(int32_t deviceId, const OemDeviceStatusInfo& status) override;

  std::map<int32_t, Kelm_DeviceInfo> devices;
  std::map<int32_t, int> states;
  std::map<int32_t, OemDeviceStatusInfo> oem;
};

class ConfigSessionTest : public DeviceTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  kelmtest::DeviceSim& sim() { return *s_sim; }
  // The JSON writes device received since the test began.
  Json::Value jsonWrites(int device);
  // Stores a JSON document on a device as its configuration of that name.
  bool storeJson(int device, const std::string& name, const std::string& text, int channel = -1);

  TestDirectory directory;
  std::unique_ptr<CDeviceConfigSession> recorder;
  std::unique_ptr<CDeviceConfigSession> camera;

 private:
  static void startSimulator();
  static kelmtest::DeviceSim* s_sim;
  static std::string s_configFile;
};

}  // namespace configtest
