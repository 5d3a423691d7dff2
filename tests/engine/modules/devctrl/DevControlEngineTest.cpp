// Device control through the exports, on the real engine against devicesim:
// reboot, time sync and log clearing reach the device and come back as
// device events; talk sends A-law frames, the device's answer reaches the
// talk port, and an IP channel without talk is refused.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "DeviceSim.h"
#include "EventRecorder.h"
#include "FakePinger.h"
#include "KelmClient.h"
#include "TalkAudioFakes.h"
#include "WaitFor.h"
#include "store/CDataCenter.h"

namespace devctrltest {
namespace {

using kelmtest::pcmBlock;
using kelmtest::RecordedEvent;
using kelmtest::TalkAudioFakes;
using kelmtest::waitFor;

constexpr int kRecorderSim = 1;
constexpr int kMissingDevice = 4242;

class DevControlEngineTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!QCoreApplication::instance()) {
      static int argc = 1;
      static char name[] = "engine_devctrl_engine_tests";
      static char* argv[] = {name, nullptr};
      new QCoreApplication(argc, argv);  // lives to the end of the process
    }
  }

  void SetUp() override {
    ASSERT_TRUE(m_home.isValid());
    qputenv("NORVDESK_HOME", m_home.path().toUtf8());
    m_pinger = std::make_shared<kelmtest::FakePinger>();
    m_pinger->setReachable("127.0.0.1", true);
    setPinger(m_pinger);
    kelmtest::DeviceSim::Options options;
    options.main = "176x144@5:noaudio";
    options.sub = "176x144@5:noaudio";
    options.extraArgs = {"--loop-frames", "2", "--digital", "2"};
    std::string error;
    ASSERT_TRUE(m_sim.start(options, &error)) << error;

    ASSERT_EQ(Kelm_Client_Init(0, &kelmtest::EventRecorder::callback, &m_events, 0), 0);
    m_started = true;
    ASSERT_EQ(Kelm_Client_UserLogin("admin", "", 0, 0), 1);
    ASSERT_TRUE(CDataCenter::current()->waitForLoad(20000));
    m_device = Kelm_Client_AddDeviceByIP("127.0.0.1", m_sim.devicePort(kRecorderSim), "admin", "", 0,
                                         "Recorder", 0, 0, 0, false);
    ASSERT_GT(m_device, 0);
    ASSERT_TRUE(waitForEvent({KELM_EVENT_DEVICE, 3, m_device, 0, 1, 0, 0, 0, {}, {}}))
        << "the device logs in";
    ASSERT_TRUE(m_sim.clearReceived(kRecorderSim));
  }

  void TearDown() override {
    if (m_started) Kelm_Client_UnInit();
    setPinger(nullptr);
    qunsetenv("NORVDESK_HOME");
  }

  bool waitForEvent(const RecordedEvent& wanted) {
    return waitFor([&] {
      for (const RecordedEvent& e : m_events.events())
        if (e == wanted) return true;
      return false;
    });
  }
  Json::Value received() { return m_sim.received(kRecorderSim); }

  QTemporaryDir m_home;
  std::shared_ptr<kelmtest::FakePinger> m_pinger;
  kelmtest::DeviceSim m_sim;
  TalkAudioFakes m_audio;
  kelmtest::EventRecorder m_events;
  bool m_started = false;
  int m_device = 0;
};

TEST_F(DevControlEngineTest, RebootTimeSyncAndClearLogReachTheDeviceAndReportDone) {
  EXPECT_EQ(Kelm_Client_SycDeviceTime(m_device), 1);
  ASSERT_TRUE(waitForEvent({KELM_EVENT_DEVICE, 9, m_device, 0, 1, 0, 0, 0, {}, {}}));
  EXPECT_EQ(received()["times"].size(), 1u);

  EXPECT_EQ(Kelm_Client_ClearDevLog(QStringLiteral("Recorder")), 1);
  ASSERT_TRUE(waitForEvent({KELM_EVENT_DEVICE, 17, m_device, 0, 1, 0, 0, 0, {}, {}}));

  EXPECT_EQ(Kelm_Client_RebootDevice(m_device), 1);
  ASSERT_TRUE(waitForEvent({KELM_EVENT_DEVICE, 7, m_device, 0, 1, 0, 0, 0, {}, {}}));
  const Json::Value controls = received()["controls"];
  ASSERT_EQ(controls.size(), 2u);
  EXPECT_EQ(controls[0].asInt(), 1) << "log cleared";
  EXPECT_EQ(controls[1].asInt(), 0) << "rebooted";
}

TEST_F(DevControlEngineTest, AnUnknownDeviceIsNotReportedRebooted) {
  EXPECT_EQ(Kelm_Client_RebootDevice(kMissingDevice), 1);
  ASSERT_TRUE(waitForEvent({KELM_EVENT_DEVICE, 7, kMissingDevice, 0, 0, 0, 0, 0, {}, {}}));
  EXPECT_EQ(received()["controls"].size(), 0u);
}

TEST_F(DevControlEngineTest, TalkCarriesAudioBothWaysAndStops) {
  EXPECT_EQ(Kelm_Client_StartTalk(m_device, -1), 1);
  ASSERT_TRUE(waitForEvent({KELM_EVENT_DEVICE, 5, m_device, -1, 0, 0, 0, 0, {}, {}}));
  ASSERT_TRUE(m_audio.pushBlock(pcmBlock()));
  ASSERT_TRUE(waitFor([&] { return received()["talkPackets"].asInt() == 1; }));
  const std::string packet = received()["talkLastPacket"].asString();
  EXPECT_EQ(packet.size(), 2u * 328);
  EXPECT_EQ(packet.substr(0, 16), "000001fa0e024001");
  ASSERT_TRUE(waitFor([&] { return m_audio.playedSamples() > 0; })) << "the device's answer is played";

  EXPECT_EQ(Kelm_Client_StopTalk(m_device, -1), 1);
  ASSERT_TRUE(waitForEvent({KELM_EVENT_DEVICE, 6, m_device, -1, 1, 0, 0, 0, {}, {}}));
  EXPECT_FALSE(m_audio.capturing());
}

TEST_F(DevControlEngineTest, AnIpChannelWithoutTalkIsRefused) {
  ASSERT_TRUE(m_sim.ok("ability 1 ChannelSystemFunction@SupportIPCTalk [1, 1, 1, 1, 0, 1]"));
  EXPECT_EQ(Kelm_Client_StartTalk(m_device, 4), 1);
  ASSERT_TRUE(waitForEvent({KELM_EVENT_DEVICE, 5, m_device, 4, -4, 0, 0, 0, {}, {}}));
  EXPECT_FALSE(m_audio.capturing());
  EXPECT_EQ(received()["talks"].size(), 0u);
  // Its neighbour talks.
  EXPECT_EQ(Kelm_Client_StartTalk(m_device, 5), 1);
  ASSERT_TRUE(waitForEvent({KELM_EVENT_DEVICE, 5, m_device, 5, 0, 0, 0, 0, {}, {}}));
  EXPECT_EQ(received()["talks"][0]["channel"].asInt(), 5);
}

}  // namespace
}  // namespace devctrltest
