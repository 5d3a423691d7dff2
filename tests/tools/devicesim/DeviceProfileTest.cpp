// devicesim's options: stream texts, the command line and the configuration file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>

#include "ConfigStore.h"
#include "DeviceProfile.h"
#include "tessel/TesselCommands.h"
#include "vornet/KestoSdk.h"

using namespace devicesim;

namespace {

// The program name goes in first, as a real argv has it, and before the pointers are collected,
// since an insertion afterwards would move the strings they point into. The arguments are taken by
// value, so they are writable and live until parseOptions returns.
bool parse(std::vector<std::string> args, SimulatorOptions& out, std::string& error) {
  args.insert(args.begin(), "devicesim");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return parseOptions(int(argv.size()), argv.data(), out, error);
}

}  // namespace

// Each row gives a text and the setup it must yield. Parts that are left out keep their defaults:
// "1920x1080" alone means 25 fps, H264 and sound, while "640x480:h265:noaudio" skips only the
// rate. A rate of 0 or 32, a missing height, a negative width and an unknown fisheye mount refuse
// the whole text.
TEST(DeviceProfile, StreamTexts) {
  struct Case {
    const char* text;
    bool ok;
    int width, height, fps;
    framehead::VideoCodec codec;
    bool audio;
    // The last two members have default values so that rows without a fisheye mount or camera
    // scene can end early. In the rows below, plain "fisheye" is mount 0, "fisheye-wall" 1 and
    // "fisheye-floor" 2.
    int fisheye = StreamSetup::kNoFisheye;
    bool camera = false;
  } cases[] = {
      {"1920x1080", true, 1920, 1080, 25, framehead::VideoCodec::H264, true},
      {"1920x1080@30:h265", true, 1920, 1080, 30, framehead::VideoCodec::H265, true},
      {"352x288@25:noaudio", true, 352, 288, 25, framehead::VideoCodec::H264, false},
      {"640x480:h265:noaudio", true, 640, 480, 25, framehead::VideoCodec::H265, false},
      {"640x", false, 0, 0, 0, framehead::VideoCodec::H264, true},
      {"640x480@0", false, 0, 0, 0, framehead::VideoCodec::H264, true},
      {"640x480@32", false, 0, 0, 0, framehead::VideoCodec::H264, true},
      {"-2x480", false, 0, 0, 0, framehead::VideoCodec::H264, true},
      {"1024x1024@25:fisheye", true, 1024, 1024, 25, framehead::VideoCodec::H264, true, 0},
      {"1024x1024:h265:fisheye-wall:noaudio", true, 1024, 1024, 25, framehead::VideoCodec::H265, false, 1},
      {"800x800:fisheye-floor", true, 800, 800, 25, framehead::VideoCodec::H264, true, 2},
      {"800x800:fisheye-roof", false, 0, 0, 0, framehead::VideoCodec::H264, true},
      {"1920x1080@25:noaudio:camera", true, 1920, 1080, 25, framehead::VideoCodec::H264, false,
       StreamSetup::kNoFisheye, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    StreamSetup s;
    ASSERT_EQ(parseStreamText(c.text, s), c.ok);
    // The sizes and codec in a refused row are only fillers, so nothing of the setup is compared
    // after a refusal.
    if (!c.ok) continue;
    EXPECT_EQ(s.width, c.width);
    EXPECT_EQ(s.height, c.height);
    EXPECT_EQ(s.fps, c.fps);
    EXPECT_EQ(s.codec, c.codec);
    EXPECT_EQ(s.audio, c.audio);
    EXPECT_EQ(s.fisheyeMount, c.fisheye);
    EXPECT_EQ(s.cameraScene, c.camera);
  }
}

// Ports count up from the base port and serials from 1: index 2 listens on 41000 + 2 = 41002, and
// index 1 is "NVR" followed by 2. Each --user adds one account instead of replacing the one
// before, and every device checked here gets the settings given once on the line.
TEST(DeviceProfile, CommandLineMakesNumberedDevices) {
  SimulatorOptions o;
  std::string error;
  ASSERT_TRUE(parse({"--devices", "3", "--base-port", "41000", "--user", "admin:pw", "--user", "op:",
                     "--analog", "16", "--digital", "8", "--device-type", "2", "--serial-prefix", "NVR"},
                    o, error))
      << error;
  ASSERT_EQ(o.devices.size(), 3u);
  EXPECT_EQ(o.devices[2].port, 41002);
  EXPECT_EQ(o.devices[1].serial, "NVR2");
  EXPECT_NE(o.devices[0].mac, o.devices[1].mac);
  ASSERT_EQ(o.devices[0].users.size(), 2u);
  EXPECT_EQ(o.devices[0].users[0].password, "pw");
  // The text "op:" names a user with nothing after the colon, and it still counts as an account.
  EXPECT_EQ(o.devices[0].users[1].name, "op");
  EXPECT_EQ(o.devices[0].analog, 16);
  EXPECT_EQ(o.devices[0].digital, 8);
  EXPECT_EQ(o.devices[0].deviceType, 2);

  // An unknown option, an option without its value and a stream text that cannot be read each fail
  // the whole command line. The options object is reused because its contents no longer matter.
  EXPECT_FALSE(parse({"--bogus"}, o, error));
  EXPECT_FALSE(parse({"--devices"}, o, error));
  EXPECT_FALSE(parse({"--main", "big"}, o, error));
}

// Each device of --own-addresses has a loopback address of its own, from
// 127.0.0.2 on, as on a small LAN; more than the range holds is refused.
TEST(DeviceProfile, OwnAddressesNumberTheDevicesFromTwo) {
  SimulatorOptions o;
  std::string error;
  ASSERT_TRUE(parse({"--devices", "3", "--own-addresses", "--address", "127.0.0.1"}, o, error)) << error;
  ASSERT_EQ(o.devices.size(), 3u);
  EXPECT_EQ(o.devices[0].address, "127.0.0.2");
  EXPECT_EQ(o.devices[2].address, "127.0.0.4");

  // The largest count must still fit: 253 devices starting at .2 end at 2 + 252 = 254. One more is
  // refused, and the message has to state the limit.
  SimulatorOptions most;
  EXPECT_TRUE(parse({"--devices", std::to_string(kMaxOwnAddresses), "--own-addresses"}, most, error))
      << error;
  EXPECT_EQ(most.devices.back().address, "127.0.0.254");
  SimulatorOptions tooMany;
  EXPECT_FALSE(parse({"--devices", std::to_string(kMaxOwnAddresses + 1), "--own-addresses"}, tooMany, error));
  EXPECT_NE(error.find("at most 253"), std::string::npos) << error;
}

TEST(DeviceProfile, ConfigurationFile) {
  // The process id in the name keeps test runs that go on at the same time from writing to each
  // other's file.
  std::string path = ::testing::TempDir() + "/devicesim_config_test_" + std::to_string(::getpid()) + ".json";
  {
    // The inner block closes the stream, so the text is completely on disk before the parser opens
    // the file.
    std::ofstream f(path);
    f << R"({ "controlPort": 0, "loopFrames": 10,
              "defaults": { "users": [ { "name": "admin", "password": "x" } ], "analog": 2 },
              "devices": [ { "serial": "CAM-A", "port": 42001, "main": { "codec": "h265", "width": 640, "height": 360, "scene": "camera" } },
                           { "analog": 32, "blacklist": [ "127.0.0.9" ], "relay": true } ] })";
  }
  SimulatorOptions o;
  std::string error;
  ASSERT_TRUE(parse({"--config", path}, o, error)) << error;
  // The options hold all that the checks need, so the file can go before them.
  std::remove(path.c_str());
  ASSERT_EQ(o.devices.size(), 2u);
  EXPECT_EQ(o.loopFrames, 10);
  EXPECT_EQ(o.devices[0].serial, "CAM-A");
  EXPECT_EQ(o.devices[0].port, 42001);
  // The first device names no analog count and takes 2 from "defaults"; the second gives 32 and so
  // overrides it.
  EXPECT_EQ(o.devices[0].analog, 2);
  EXPECT_EQ(o.devices[0].main.codec, framehead::VideoCodec::H265);
  EXPECT_TRUE(o.devices[0].main.cameraScene) << "a device of the file shows the camera-like scene";
  // The scene belongs to the one device that asked for it; the second, which has no "main" at all,
  // keeps the ordinary picture.
  EXPECT_FALSE(o.devices[1].main.cameraScene);
  EXPECT_EQ(o.devices[0].users[0].password, "x");
  EXPECT_EQ(o.devices[1].analog, 32);
  EXPECT_TRUE(o.devices[1].relay);
  EXPECT_EQ(o.devices[1].blacklist.at(0), "127.0.0.9");
  // The second entry has no serial in the file, yet the device must end up with one.
  EXPECT_FALSE(o.devices[1].serial.empty());

  EXPECT_FALSE(parse({"--config", "/nonexistent/devicesim.json"}, o, error));
}

TEST(DeviceProfile, ConfigurationFilesOfTheWrongShapeAreRefusedWithTheReason) {
  const std::string path =
      ::testing::TempDir() + "/devicesim_bad_config_test_" + std::to_string(::getpid()) + ".json";
  struct Case {
    const char* text;
    // The quotes around a member's name are part of the match, so the message has to name the
    // member itself and not merely contain a similar word.
    const char* reason;  // a part of the message
  };
  // Both the type and the range are tested: a port as text, a port above 65535, a rate that is too
  // high, an object where the device list belongs, an array as a name, a word as a number, and a
  // document that is no object at the top.
  const Case cases[] = {
      {R"({"devices":[{"port":"42001"}]})", "\"port\""},
      {R"({"devices":[{"port":70000}]})", "\"port\""},
      {R"({"devices":[{"main":{"fps":100}}]})", "\"fps\""},
      {R"({"devices":{"serial":"x"}})", "\"devices\""},
      {R"({"defaults":{"users":[{"name":["admin"]}]}})", "\"name\""},
      {R"({"loopFrames":"many"})", "\"loopFrames\""},
      {R"([1,2])", "object"},
  };
  for (const Case& c : cases) {
    {
      // Opening the stream again empties the file, so each round sees only its own text, and one
      // removal after the loop is enough.
      std::ofstream f(path);
      f << c.text;
    }
    SimulatorOptions o;
    std::string error;
    EXPECT_FALSE(parse({"--config", path}, o, error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
  }
  std::remove(path.c_str());
}

TEST(ConfigStore, RecordsHaveTheirTableSizesAndDefaults) {
  DeviceProfile profile;
  profile.analog = 3;
  ConfigStore store(profile);
  // The size belongs to the record format of the command, so it must hold whatever the profile
  // says; here the profile changes only the analog count.
  struct Case {
    uint32_t command;
    size_t size;
  } cases[] = {{9, 229},  {18, 192}, {31, 4096},  {164, 4}, {165, 8},
               {188, 84}, {244, 32}, {328, 9216}, {340, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    std::vector<uint8_t> r;
    ASSERT_EQ(store.get(c.command, -1, 1, r), KESTO_OK);
    EXPECT_EQ(r.size(), c.size);
  }
  std::vector<uint8_t> names;
  ASSERT_EQ(store.get(31, -1, 0, names), KESTO_OK);
  // A name takes 64 bytes here: the third starts at 2 * 64 = 128, and the place of a fourth, at 3
  // * 64 = 192, must start with a zero byte because the profile has three analog channels.
  EXPECT_STREQ(reinterpret_cast<const char*>(names.data() + 128), "CAM3");
  EXPECT_EQ(names[192], 0);  // only three channels
  std::vector<uint8_t> time;
  ASSERT_EQ(store.get(18, -1, 0, time), KESTO_OK);
  int32_t year;
  // The record is a plain byte buffer, so numbers are copied out of it; reading through a cast
  // pointer could break alignment and aliasing rules.
  std::memcpy(&year, time.data(), 4);
  EXPECT_GE(year, 2024);
}

TEST(ConfigStore, RecordSettingsHaveAValueInEveryFieldTheRecordPageShows) {
  DeviceProfile profile;
  ConfigStore store(profile);
  // The device-wide request (-1) and single channels must all give a filled record, so the same
  // checks run for each.
  for (int channel : {-1, 0, 2}) {
    SCOPED_TRACE(channel);
    std::vector<uint8_t> r;
    ASSERT_EQ(store.get(TESSEL_CMD_RECORD, channel, 0, r), KESTO_OK);
    ASSERT_EQ(r.size(), 1372u);
    // Reads the 32-bit number at a byte offset of the record, in the machine's own byte order.
    auto word = [&](size_t at) {
      int32_t v;
      std::memcpy(&v, r.data() + at, 4);
      return v;
    };
    for (size_t flag : {1, 2, 12, 1369, 1370}) EXPECT_EQ(r[flag], 1) << flag;
    EXPECT_GT(word(8), 0);  // pre-record, seconds
    EXPECT_LE(word(8), 30);
    EXPECT_GT(word(16), 0);  // record length, minutes
    EXPECT_LE(word(16), 120);
    EXPECT_EQ(word(20), 2);  // automatic
    // Every day records from its first section on, with a record type.
    for (size_t day = 0; day < 7; ++day) {
      // The first table takes 168 bytes a day from offset 24, so day 6 starts at 1032 and the
      // table ends at 1200. There the second table begins with 24 bytes a day and ends at 1368,
      // just before the flag bytes 1369 and 1370 checked above.
      EXPECT_EQ(word(24 + day * 168), 1) << day;
      EXPECT_EQ(word(24 + day * 168 + 16), 24) << day;
      EXPECT_NE(word(1200 + day * 24), 0) << day;
    }
  }
}
