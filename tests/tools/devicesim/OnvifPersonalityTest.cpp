// devicesim's ONVIF personality: which devices get one (command line and
// configuration file), what a device's profile makes of the camera, and the
// control command that reads it back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "DeviceProfile.h"
#include "DeviceSim.h"
#include "OnvifPersonality.h"

using namespace devicesim;

namespace {

// Runs parseOptions as main would, with the program name at index 0. The arguments are taken by
// value because argv needs writable characters that live through the call, and the pointers are
// gathered only after the insert, which moves the strings.
bool parse(std::vector<std::string> args, SimulatorOptions& out, std::string& error) {
  args.insert(args.begin(), "devicesim");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return parseOptions(int(argv.size()), argv.data(), out, error);
}

TEST(OnvifPersonality, TheCommandLineGivesEveryDeviceOne) {
  SimulatorOptions o;
  std::string error;
  ASSERT_TRUE(parse({"--devices", "2", "--onvif", "--onvif-discovery-port", "3702"}, o, error)) << error;
  ASSERT_EQ(o.devices.size(), 2u);
  EXPECT_TRUE(o.devices[0].onvif);
  EXPECT_TRUE(o.devices[1].onvif);
  EXPECT_EQ(o.onvifDiscoveryPort, 3702);
  // A fresh options object, so that nothing set by the first parse can pass for a default.
  SimulatorOptions plain;
  ASSERT_TRUE(parse({"--devices", "1"}, plain, error)) << error;
  EXPECT_FALSE(plain.devices[0].onvif);
  EXPECT_EQ(plain.onvifDiscoveryPort, 0);
}

TEST(OnvifPersonality, TheCameraIsMadeFromTheDevicesProfile) {
  DeviceProfile p;
  p.serial = "NVR-7";
  p.mac = "02:00:5e:00:00:07";
  // Two users, to show that the camera takes the first one's name and password.
  p.users = {{"boss", "s3cret", false}, {"other", "x", false}};
  p.version = "V9";
  p.deviceText = "model text";
  p.analog = 2;
  p.digital = 1;
  p.alarmIn = 3;
  p.alarmOut = 4;
  p.main = {framehead::VideoCodec::H265, 640, 360, 20, 900, true};
  p.sub = {framehead::VideoCodec::H264, 320, 180, 10, 200, false};
  const onvifsim::SimConfig c = OnvifPersonality::configFor(p, 30);
  EXPECT_EQ(c.user, "boss");
  EXPECT_EQ(c.password, "s3cret");
  EXPECT_TRUE(c.rtspPassword.empty()) << "the same password guards the streams";
  EXPECT_FALSE(c.discovery) << "the simulator's shared responder answers probes";
  EXPECT_EQ(c.serialNumber, "NVR-7");
  EXPECT_EQ(c.mac, "02:00:5e:00:00:07");
  EXPECT_EQ(c.firmwareVersion, "V9");
  EXPECT_EQ(c.model, "model text");
  EXPECT_EQ(c.digitalInputs, 3);
  EXPECT_EQ(c.relayOutputs, 4);
  EXPECT_EQ(c.loopFrames, 30);
  // 20 is the main stream's frame rate in this profile; the sub stream's is 10, so a mix-up would
  // show.
  EXPECT_EQ(c.gop, 20);
  // 2 analog and 1 digital channel make 3 sources. Tokens count from 0, so the last source's
  // second profile is "profile_2_sub".
  ASSERT_EQ(c.sources.size(), 3u) << "one video source per channel";
  for (const onvifsim::SimVideoSource& s : c.sources) {
    ASSERT_EQ(s.profiles.size(), 2u);
    EXPECT_EQ(s.profiles[0].codec, framehead::VideoCodec::H265);
    EXPECT_EQ(s.profiles[0].width, 640);
    EXPECT_EQ(s.profiles[0].fps, 20);
    EXPECT_EQ(s.profiles[1].codec, framehead::VideoCodec::H264);
    EXPECT_EQ(s.profiles[1].height, 180);
  }
  EXPECT_EQ(c.sources[2].profiles[1].token, "profile_2_sub");

  // The digital channel is still there, so 501 channels are asked for and the list is cut to
  // kMaxSources.
  p.analog = 500;
  EXPECT_EQ(OnvifPersonality::configFor(p, 30).sources.size(), size_t(OnvifPersonality::kMaxSources));
  p.analog = 0;
  p.digital = 0;
  EXPECT_EQ(OnvifPersonality::configFor(p, 30).sources.size(), 1u) << "a camera has at least one picture";
}

TEST(OnvifPersonality, OnlyTheDevicesThatAskServeOnvifAndTheControlReadsThemBack) {
  // The process id keeps test processes that run side by side from sharing a file.
  const std::string path = ::testing::TempDir() + "/devicesim_onvif_" + std::to_string(::getpid()) + ".json";
  {
    // The inner block closes the stream, which writes the text out before the simulator opens the
    // file.
    std::ofstream f(path);
    f << R"({ "devices": [ { "serial": "CAM-ONVIF", "analog": 1, "onvif": true },
                           { "serial": "NVR-PLAIN" } ] })";
  }
  kelmtest::DeviceSim sim;
  kelmtest::DeviceSim::Options o;
  // No devices by count, so the two in the file are the only ones: number 1 has the personality,
  // number 2 has none and number 3 doesn't exist.
  o.devices = 0;
  o.configFile = path;
  std::string error;
  ASSERT_TRUE(sim.start(o, &error)) << error;
  // Removed while the simulator is still running, so the file must have been read by the time
  // start returns.
  std::remove(path.c_str());

  const Json::Value state = sim.query("onvif 1");
  ASSERT_TRUE(state.isObject()) << sim.command("onvif 1");
  EXPECT_GT(state["http"].asInt(), 0);
  EXPECT_GT(state["rtsp"].asInt(), 0);
  EXPECT_GT(state["discovery"].asInt(), 0);
  EXPECT_EQ(state["serviceUrl"].asString(),
            "http://127.0.0.1:" + std::to_string(state["http"].asInt()) + "/onvif/device_service");
  EXPECT_EQ(state["reboots"].asInt(), 0);
  EXPECT_TRUE(state["ptz"].isArray());
  EXPECT_EQ(sim.command("onvif 1 drop"), "OK");
  // rfind with position 0 matches only at the beginning, so this tests a prefix. Device 1 has a
  // personality, so the error is about the unknown word and not the device.
  EXPECT_EQ(sim.command("onvif 1 explode").rfind("ERR usage", 0), 0u);
  EXPECT_EQ(sim.command("onvif 2").rfind("ERR", 0), 0u) << "the second device has no personality";
  EXPECT_EQ(sim.command("onvif 3").rfind("ERR unknown device", 0), 0u);
}

}  // namespace
