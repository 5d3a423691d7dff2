// The decoder requests (279-286), the LAN search of notification 275, the
// decoder status poll step and the immediate time synchronisation.
#include <cstring>
#include <vector>

#include "ConfigModuleFixture.h"
#include "core/HandleTable.h"
#include "device/config/module/DecoderRequests.h"

using namespace configmdltest;

namespace {
constexpr int32_t kDevice = 3;
constexpr int32_t kLoginHandle = 77;

ProcessMessage lanSearchStart() {
  ProcessMessage m;
  m.code() = 275;
  return m;
}
}  // namespace

TEST_F(ConfigModuleTest, LanSearchKeepsWhatItFoundAndReportsTheEnd) {
  struct Case {
    bool succeeds;
    int found, kept, result;
  };
  const Case cases[] = {{true, 3, 3, 0}, {false, 3, 0, -1}, {true, 250, 100, 0}, {true, -4, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.succeeds << " " << c.found);
    directory.lanResults.clear();
    connection.search = [&](Kelm_LanDeviceInfo* devices, int capacity, int* count, int timeoutMs) {
      EXPECT_EQ(capacity, DecoderRequests::kLanCapacity);
      EXPECT_EQ(timeoutMs, DecoderRequests::kLanSearchTimeoutMs);
      EXPECT_EQ(devices[0].TCPPort, KELM_DEFAULT_DEVICE_PORT);
      for (int i = 0; i < std::min(c.found, capacity); ++i)
        std::snprintf(devices[i].IPAddress, sizeof devices[i].IPAddress, "127.0.0.%hhu",
                      static_cast<unsigned char>(i + 1));
      *count = c.found;
      return c.succeeds;
    };
    const auto posted = notification(lanSearchStart());
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].code(), 9);
    EXPECT_EQ(posted[0].kind(), MessageKind::Notification);
    EXPECT_EQ(posted[0].source, ModuleId::Configure);
    EXPECT_EQ(posted[0].destination, ModuleId::Application);
    EXPECT_EQ(posted[0].result(), c.result);
    ASSERT_EQ(directory.lanResults.size(), size_t(c.kept));
    if (c.kept > 0) { EXPECT_STREQ(directory.lanResults[0].IPAddress, "127.0.0.1"); }
  }
}

TEST_F(ConfigModuleTest, DeviceBlockGoesToTheDirectory) {
  directory.addDevice(kDevice, kLoginHandle);
  connection.get = [](int32_t, uint32_t command, int channel, void* buffer, uint32_t size, bool) {
    EXPECT_EQ(command, DecoderRequests::kDeviceBlockCommand);
    EXPECT_EQ(channel, -1);
    std::memset(buffer, 0x31, size);
    return 1;
  };
  auto posted = request(message(279, kDevice));
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].result(), 0);
  ASSERT_EQ(directory.configBlocks[kDevice].size(), ConfigDeviceDirectory::kConfigBlockSize);
  EXPECT_EQ(directory.configBlocks[kDevice].back(), 0x31);

  connection.get = [](int32_t, uint32_t, int, void*, uint32_t, bool) { return -4; };
  posted = request(message(279, kDevice));
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].result(), -1);
}

TEST_F(ConfigModuleTest, DigitalTourReadsAndWritesTheCallersRecord) {
  directory.addDevice(kDevice, kLoginHandle);
  std::vector<uint8_t> record(DecoderRequests::kDigitalTourSize, 0);
  const int32_t handle = HandleTable::instance().add(record.data());
  int seenChannel = -100;
  connection.get = [&](int32_t, uint32_t command, int channel, void* buffer, uint32_t size, bool) {
    EXPECT_EQ(command, DecoderRequests::kDigitalTourCommand);
    seenChannel = channel;
    std::memset(buffer, 0x42, size);
    return 1;
  };
  std::vector<uint8_t> sent;
  connection.set = [&](int32_t, uint32_t, int, const void* buffer, uint32_t size, bool) {
    sent.assign(static_cast<const uint8_t*>(buffer), static_cast<const uint8_t*>(buffer) + size);
    return 1;
  };
  ProcessMessage m = message(281, kDevice);
  m.word(9) = handle;
  m.word(12) = 5;
  auto posted = request(m);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].result(), 1);
  EXPECT_EQ(seenChannel, 5);
  EXPECT_EQ(record.back(), 0x42);

  m.code() = 282;
  posted = request(m);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].result(), 1);
  EXPECT_EQ(sent, record);
  HandleTable::instance().remove(handle);
}

TEST_F(ConfigModuleTest, WallLinkRepliesTheBlocksSecondWord) {
  directory.addDevice(kDevice, kLoginHandle);
  connection.get = [](int32_t, uint32_t command, int, void* buffer, uint32_t size, bool) {
    EXPECT_EQ(command, DecoderRequests::kWallLinkCommand);
    EXPECT_EQ(size, DecoderRequests::kWallLinkSize);
    static_cast<int32_t*>(buffer)[1] = 0;
    return 1;
  };
  auto posted = request(message(284, kDevice));
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].result(), 1);
  EXPECT_EQ(posted[0].word(5), 0);
  connection.get = [](int32_t, uint32_t, int, void* buffer, uint32_t, bool) {
    static_cast<int32_t*>(buffer)[1] = 6;
    return 1;
  };
  posted = request(message(284, kDevice));
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].word(5), 6);
}

TEST_F(ConfigModuleTest, DecoderRequestsOfUnknownOrLoggedOutDevicesAndUnservedCodesAnswerMinusOne) {
  directory.addDevice(kDevice, 0);
  connection.get = [](int32_t, uint32_t, int, void*, uint32_t, bool) { return 1; };
  struct Case {
    int32_t code, device;
  };
  const Case cases[] = {{279, 99},      {280, kDevice}, {281, kDevice}, {282, kDevice}, {283, kDevice},
                        {284, kDevice}, {285, kDevice}, {284, 99},      {286, 99}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " device " << c.device);
    const auto posted = request(message(c.code, c.device));
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].kind(), MessageKind::Reply);
    EXPECT_EQ(posted[0].result(), -1);
  }
  EXPECT_EQ(connection.getCalls, 0);
}

// The poll step and the time synchronisation are not reached through the
// bus; they are driven on a handler of their own.
TEST_F(ConfigModuleTest, DecoderPollReportsOnlyLoggedInRecordersWithDigitalChannels) {
  DecoderRequests decoders(module->context());
  connection.get = [](int32_t, uint32_t command, int, void*, uint32_t size, bool raw) {
    EXPECT_EQ(command, DecoderRequests::kDecoderStatusCommand);
    EXPECT_EQ(size, DecoderRequests::kDecoderStatusSize);
    EXPECT_TRUE(raw);
    return 1;
  };
  Kelm_DeviceInfo d = directory.addDevice(kDevice, kLoginHandle);
  d.DigitalChan = 4;
  EXPECT_TRUE(decoders.pollDecoderStatus(d));
  const auto posted = router.take();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].code(), 33);
  EXPECT_EQ(posted[0].word(11), kDevice);
  EXPECT_NE(HandleTable::instance().get(posted[0].word(9)), nullptr);

  Kelm_DeviceInfo noDigital = d;
  noDigital.DigitalChan = 0;
  Kelm_DeviceInfo loggedOut = d;
  loggedOut.LoginHandle = 0;
  Kelm_DeviceInfo onvif = d;
  onvif.Vendor = 1;
  for (const Kelm_DeviceInfo& skipped : {noDigital, loggedOut, onvif})
    EXPECT_FALSE(decoders.pollDecoderStatus(skipped));
  EXPECT_TRUE(router.take().empty());
}

TEST_F(ConfigModuleTest, TimeSynchronisationNeedsALoggedInDevice) {
  DecoderRequests decoders(module->context());
  connection.syncTime = [](int32_t login) { return login == kLoginHandle; };
  directory.addDevice(kDevice, kLoginHandle);
  directory.addDevice(kDevice + 1, 0);
  EXPECT_EQ(decoders.syncDeviceTimeNow(kDevice), 0);
  EXPECT_EQ(decoders.syncDeviceTimeNow(kDevice + 1), -1);
  EXPECT_EQ(decoders.syncDeviceTimeNow(99), -1);
  EXPECT_EQ(connection.syncCalls, 1);
}
