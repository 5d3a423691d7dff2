// An ONVIF camera through the engine, end to end against devicesim's ONVIF
// personality: the LAN search export finds it on loopback, the device added
// with vendor 1 is logged in by the login module with the password digest,
// typed configuration answers "not supported", and the login the engine
// holds streams into one of the engine's decode channels (pictures decoded
// at the announced size) and takes PTZ, time and reboot; a record search,
// by the connection or through the export, is answered once with "not
// supported".
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <atomic>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>

#include "DeviceSim.h"
#include "EventRecorder.h"
#include "FakePinger.h"
#include "GivenSurface.h"
#include "KelmClient.h"
#include "WaitFor.h"
#include "core/util/Pinger.h"
#include "device/ISocketInterFace.h"
#include "kelmconf/IniFile.h"
#include "media/CDecodeChannel.h"
#include "media/CDecodeChannelPool.h"
#include "plivex/FrameSlot.h"
#include "plivex/IVideoSurface.h"
#include "plivex/VideoFrame.h"
#include "store/CDataCenter.h"

namespace {

using kelmtest::waitFor;

constexpr int kOnvifVendor = 1;
constexpr int kOnvifSearchKind = 2;
constexpr int kCameraType = 2;
constexpr const char* kPassword = "0nv1f:S3cret&<x>";
// A window port of the pool for the camera's pictures.
constexpr int kPort = 12;

// A surface without a window: counts the pictures the player hands over and
// reads the newest one's size from the port's slot.
class PictureSizes : public plivex::IVideoSurface {
 public:
  ~PictureSizes() override { disconnectFromPlayer(); }
  void attachSlot(std::shared_ptr<plivex::FrameSlot> slot) override {
    std::lock_guard lock(m_mutex);
    m_slot = std::move(slot);
  }
  void detachSlot(const plivex::FrameSlot* slot) override {
    std::lock_guard lock(m_mutex);
    if (m_slot.get() == slot) m_slot.reset();
  }
  // Decode thread: must not call back into the slot.
  void frameReady() override { ++m_ready; }

  int ready() const { return m_ready.load(); }
  // The newest picture's size (test thread).
  bool size(int* width, int* height) {
    std::shared_ptr<plivex::FrameSlot> slot;
    {
      std::lock_guard lock(m_mutex);
      slot = m_slot;
    }
    const plivex::VideoFrame frame = slot ? slot->latest() : plivex::VideoFrame();
    *width = frame.width();
    *height = frame.height();
    return *width > 0;
  }

 private:
  std::mutex m_mutex;
  std::shared_ptr<plivex::FrameSlot> m_slot;
  std::atomic<int> m_ready{0};
};

int feedChannel(int32_t, int32_t, const uint8_t* buffer, uint32_t size, void* user) {
  static_cast<media::CDecodeChannel*>(user)->InputData(0, buffer, size, 0, 0, 0, 0);
  return 0;
}

struct SearchAnswers {
  std::vector<std::pair<int32_t, int32_t>> calls;  // (device, count)
  static void onResult(int32_t device, const RecordFileItem*, int32_t count, void* user) {
    static_cast<SearchAnswers*>(user)->calls.emplace_back(device, count);
  }
};

class OnvifDeviceExportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_home.isValid());
    qputenv("NORVDESK_HOME", m_home.path().toUtf8());
    m_pinger = std::make_shared<kelmtest::FakePinger>();
    m_pinger->setReachable("127.0.0.1", true);
    setPinger(m_pinger);

    kelmtest::DeviceSim::Options options;
    options.extraArgs = {
        "--onvif", "--analog", "1", "--alarm-out", "2", "--user", std::string("admin:") + kPassword};
    std::string error;
    ASSERT_TRUE(m_sim.start(options, &error)) << error;
    m_state = m_sim.query("onvif 1");
    ASSERT_TRUE(m_state.isObject());
    IniFile ini(m_home.path() + "/config.ini");
    ASSERT_TRUE(ini.setValues("Onvif", {{"DiscoveryAddress", "127.0.0.1"},
                                        {"DiscoveryPort", QString::number(m_state["discovery"].asInt())}}));

    Kelm_Client_Init(0, &kelmtest::EventRecorder::callback, &m_events, 0);
    ASSERT_EQ(Kelm_Client_UserLogin("admin", "", 0, 0), 1);
    ASSERT_TRUE(CDataCenter::current()->waitForLoad(20000));
  }

  void TearDown() override {
    Kelm_Client_UnInit();
    m_sim.stop();
    setPinger(nullptr);
    qunsetenv("NORVDESK_HOME");
  }

  std::vector<int> loginResults(int deviceId) const {
    std::vector<int> out;
    for (const auto& e : m_events.events())
      if (e.category == KELM_EVENT_DEVICE && e.event == 3 && e.a3 == deviceId) out.push_back(e.a5);
    return out;
  }

  // The results (last words) of the device's record search events.
  std::vector<int> searchResults(int deviceId) const {
    std::vector<int> out;
    for (const auto& e : m_events.events())
      if (e.category == KELM_EVENT_DEVICE && e.event == 12 && e.a3 == deviceId) out.push_back(e.a5);
    return out;
  }

  Json::Value state() { return m_sim.query("onvif 1"); }

  QTemporaryDir m_home;
  std::shared_ptr<kelmtest::FakePinger> m_pinger;
  kelmtest::DeviceSim m_sim;
  Json::Value m_state;
  kelmtest::EventRecorder m_events;
};

TEST_F(OnvifDeviceExportsTest, AnOnvifCameraIsFoundLoggedInAndServed) {
  const int httpPort = m_state["http"].asInt();

  // The LAN search of kind 2 asks the ONVIF connection, which probes on loopback.
  Kelm_LanDeviceInfo found[16];
  int count = 16;
  ASSERT_EQ(Kelm_Client_SearchDevice(found, &count, true, 1500, kOnvifSearchKind), 0);
  const Kelm_LanDeviceInfo* lan = nullptr;
  for (int i = 0; i < count; ++i)
    if (found[i].TCPPort == httpPort) lan = &found[i];
  ASSERT_NE(lan, nullptr) << count << " records";
  EXPECT_STREQ(lan->IPAddress, "127.0.0.1");
  EXPECT_EQ(lan->Vendor, kOnvifVendor);

  // Added with vendor 1, the login module logs it in with the digest.
  const int id = Kelm_Client_AddDeviceByIP(lan->IPAddress, lan->TCPPort, "admin", kPassword, kOnvifVendor,
                                           "ONVIF camera", 0, 1, kCameraType, false);
  ASSERT_GT(id, 0);
  ASSERT_TRUE(waitFor([&] { return !loginResults(id).empty(); }));
  EXPECT_EQ(loginResults(id).front(), 1);
  Kelm_DeviceInfo d;
  ASSERT_TRUE(CDataCenter::current()->deviceInfo(id, &d));
  ASSERT_GT(d.LoginHandle, 0);
  EXPECT_EQ(std::string(d.CloudID), m_sim.serial(1));
  EXPECT_EQ(d.AlarmChan, 2);
  EXPECT_EQ(d.Vendor, kOnvifVendor);
  EXPECT_TRUE(waitFor([&] { return state()["subscriptions"].asInt() == 1; }))
      << "the login subscribes events";

  // Typed configuration does not exist for ONVIF devices.
  uint8_t record[229] = {};
  EXPECT_EQ(Kelm_Client_DevGetConfig(0, 9, record, sizeof record), -25);
  EXPECT_EQ(Kelm_Client_DevSetConfig(0, 9, record, sizeof record), -25);

  // Live video into one of the engine's decode channels.
  ISocketInterFace* conn = GetSocketInterFace(0, d.Vendor);
  ASSERT_NE(conn, nullptr);
  media::CDecodeChannel* channel = media::CDecodeChannelPool::Instance()->channel(kPort);
  ASSERT_NE(channel, nullptr);
  PictureSizes surface;
  const enginetest::GivenSurface given(&surface);
  channel->SetPlayWnd(given.handle());
  ASSERT_TRUE(channel->open(0, kOnvifVendor, 1));
  ASSERT_TRUE(channel->StartPreview(0));
  const int32_t play = conn->ConnectChanel(d.LoginHandle, 0, 0, 0, nullptr, &feedChannel, channel);
  ASSERT_GT(play, 0);
  int width = 0, height = 0;
  EXPECT_TRUE(waitFor([&] { return surface.ready() >= 10 && surface.size(&width, &height); }));
  EXPECT_EQ(width, 352);
  EXPECT_EQ(height, 288);
  EXPECT_TRUE(conn->DisconnectChanel(play, 0, 0));
  channel->Stop(0, 0);
  channel->close(0);
  channel->SetPlayWnd(nullptr);

  // PTZ command 8 arrives as the mapped ONVIF move; time and reboot follow.
  PtzParameters p;
  p.p2 = 8;
  EXPECT_TRUE(conn->PtzControl(d.LoginHandle, 8, 0, &p, 0, 0, 0));
  const Json::Value ptz = state()["ptz"];
  ASSERT_EQ(ptz.size(), 1u);
  EXPECT_EQ(ptz[0]["action"].asString(), "ContinuousMove");
  EXPECT_EQ(ptz[0]["zoom"].asString(), "-1.000");
  // (The login may have set the time already, as it does for recorders.)
  const Json::Value::ArrayIndex timesBefore = state()["times"].size();
  EXPECT_TRUE(conn->SyncDeviceTime(d.LoginHandle));
  EXPECT_EQ(state()["times"].size(), timesBefore + 1);
  EXPECT_EQ(conn->RebootDevice(d.LoginHandle), 1);
  EXPECT_EQ(state()["reboots"].asInt(), 1);

  // A record search hears "not supported" once: from the connection itself,
  // and through the export as one search result event.
  RecordQuery query;
  std::memset(&query, 0, sizeof query);
  query.deviceId = id;
  query.loginHandle = d.LoginHandle;
  SearchAnswers answers;
  EXPECT_EQ(conn->FindRecordFile(query, &SearchAnswers::onResult, &answers), -25);
  ASSERT_EQ(answers.calls.size(), 1u);
  EXPECT_EQ(answers.calls[0], std::make_pair(id, -25));
  const int64_t now = std::time(nullptr);
  ASSERT_EQ(Kelm_Client_QueryDeviceRecord(id, 0, now - 3600, now, 3, 0), 0);
  ASSERT_TRUE(waitFor([&] { return !searchResults(id).empty(); }));
  EXPECT_EQ(searchResults(id), std::vector<int>{-25});
}

TEST_F(OnvifDeviceExportsTest, AWrongPasswordIsReportedAsTheLoginResult) {
  const int id = Kelm_Client_AddDeviceByIP("127.0.0.1", m_state["http"].asInt(), "admin", "wrong",
                                           kOnvifVendor, "ONVIF camera", 0, 1, kCameraType, false);
  ASSERT_GT(id, 0);
  ASSERT_TRUE(waitFor([&] { return !loginResults(id).empty(); }));
  EXPECT_EQ(loginResults(id).front(), -7);
  Kelm_DeviceInfo d;
  ASSERT_TRUE(CDataCenter::current()->deviceInfo(id, &d));
  EXPECT_EQ(d.LoginHandle, 0);
  EXPECT_GT(state()["authFailures"].asInt(), 0);
}

}  // namespace
