// Device-control sessions and the module on devices of one devicesim per
// suite: device 1 a recorder (device type 0, four analog and four IP
// channels), device 2 a camera (device type 2). Each test logs both in
// through the device-SDK connection; their records and login states come
// from a directory the test controls. The player's microphone and sound
// output are fakes.
#pragma once

#include <gtest/gtest.h>
#include <json/json.h>

#include <QTemporaryDir>
#include <map>
#include <memory>
#include <string>

#include "DeviceSim.h"
#include "TalkAudioFakes.h"
#include "device/config/ConfigDeviceDirectory.h"
#include "modules/devctrl/DevControlContext.h"

namespace devctrltest {

using kelmtest::pcmBlock;
using kelmtest::TalkAudioFakes;

constexpr int32_t kRecorder = 1;
constexpr int32_t kCamera = 2;
constexpr int32_t kUnknownDevice = 99;
// The SDK's reboot code as devicesim records it.
constexpr int kRebootControl = 0;

class TestDirectory : public ConfigDeviceDirectory {
 public:
  bool device(int32_t deviceId, Kelm_DeviceInfo* out) const override;
  int loginState(int32_t deviceId) const override;
  bool storeOemStatus(int32_t, const OemDeviceStatusInfo&) override { return false; }

  std::map<int32_t, Kelm_DeviceInfo> devices;
  std::map<int32_t, int> states;
};

class DevControlSimTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  kelmtest::DeviceSim& sim() { return *s_sim; }
  DevControlContext context() { return DevControlContext{&directory, nullptr}; }
  // What the device received since the test began.
  Json::Value received(int device) { return sim().received(device); }
  // Hex text of the last talk packet the device received.
  std::string lastTalkPacket(int device) { return received(device)["talkLastPacket"].asString(); }
  int talkPackets(int device) { return received(device)["talkPackets"].asInt(); }
  // Logs the device out on the device side only: its record keeps the handle.
  void forgetLogin(int32_t device);

  TestDirectory directory;
  TalkAudioFakes audio;

 private:
  static kelmtest::DeviceSim* s_sim;
  static QTemporaryDir* s_folder;
  std::unique_ptr<QTemporaryDir> m_home;
};

}  // namespace devctrltest
