// The ONVIF connection against devicesim's ONVIF personality on loopback:
// devicesim runs with --onvif, its devices guarded by a password with the
// characters URLs and XML treat specially; state(n) reads back what device n
// received over ONVIF (`onvif DEV`).
#pragma once

#include <json/json.h>

#include <string>
#include <vector>

#include "DeviceSim.h"
#include "DeviceTestEnvironment.h"
#include "device/ISocketInterFace.h"

class OnvifSimTest : public DeviceTest {
 protected:
  static constexpr int kOnvifVendor = 1;
  static constexpr const char* kUser = "admin";
  static constexpr const char* kPassword = "Pa55:w%rd&<x>/";

  void TearDown() override {
    // Logins and streams end before the simulator goes away.
    ReleaseSocketInterFace(0, kOnvifVendor);
    sim.stop();
    DeviceTest::TearDown();
  }

  // Starts devicesim (devices with one channel unless extra says otherwise)
  // and the ONVIF connection, with the LAN search aimed at its responder.
  void start(int devices = 1, std::vector<std::string> extra = {}) {
    kelmtest::DeviceSim::Options options;
    options.devices = devices;
    options.sub = "176x144@25:h265:noaudio";
    // Appended: GCC 12 warns (-Warray-bounds, wrongly) about a joined
    // temporary moved into the list.
    std::string account(kUser);
    account += ':';
    account += kPassword;
    options.extraArgs = {"--onvif", "--analog", "1", "--alarm-out", "2", "--user", account};
    options.extraArgs.insert(options.extraArgs.end(), extra.begin(), extra.end());
    std::string error;
    ASSERT_TRUE(sim.start(options, &error)) << error;
    writeConfig(QStringLiteral("[Onvif]\nDiscoveryAddress=127.0.0.1\nDiscoveryPort=%1\n")
                    .arg(state(1)["discovery"].asInt()));
    conn = GetSocketInterFace(0, kOnvifVendor);
    ASSERT_NE(conn, nullptr);
  }

  Json::Value state(int device) { return sim.query("onvif " + std::to_string(device)); }
  int httpPort(int device) { return state(device)["http"].asInt(); }

  // The record the program keeps for device n of the simulator.
  Kelm_DeviceInfo record(int device, const char* password = kPassword) {
    Kelm_DeviceInfo d = Kelm_DefaultDeviceInfo();
    std::strcpy(d.Address, "127.0.0.1");
    std::strcpy(d.UserName, kUser);
    std::snprintf(d.Password, sizeof d.Password, "%s", password);
    d.Port = httpPort(device);
    d.Vendor = kOnvifVendor;
    d.AnalogChan = 1;
    return d;
  }

  // Logs device n in; the handle (> 0) or the failure.
  int32_t login(int device = 1) {
    Kelm_DeviceInfo d = record(device);
    return conn->ConnectDevice(d, &d);
  }

  kelmtest::DeviceSim sim;
  ISocketInterFace* conn = nullptr;
};
