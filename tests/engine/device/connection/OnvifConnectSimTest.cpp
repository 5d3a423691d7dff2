// The ONVIF connection end to end against devicesim's ONVIF personality:
// found by the probe, logged in with the password digest, live video that
// decodes at the announced size, PTZ, time, reboot and event subscription
// arriving at the device as ONVIF calls.
#include <gtest/gtest.h>

#include <QDateTime>
#include <cstring>

#include "AnnexBDecoder.h"
#include "OnvifSimFixture.h"
#include "StreamCollector.h"
#include "WaitFor.h"

namespace {

using kelmtest::waitFor;

// Runs the connection against simulated devices and checks both ends of each call: what conn
// returns, and what the device counted or received, read back through state(). The fixture starts
// the devices with start(), and record() and login() supply the device record and the handle that
// streams and commands need. Probe results are looked up by port with findByPort, since their
// order is not relied on; it reads only the first count records and returns null when none
// matches.
const Kelm_LanDeviceInfo* findByPort(const std::vector<Kelm_LanDeviceInfo>& records, int count, int port) {
  for (int i = 0; i < count; ++i)
    if (records[size_t(i)].TCPPort == port) return &records[size_t(i)];
  return nullptr;
}

TEST_F(OnvifSimTest, TheProbeFindsEveryDeviceOnLoopback) {
  start(2);
  // Eight places for two devices, so the count of 2 is the number found and not the limit of the
  // array.
  std::vector<Kelm_LanDeviceInfo> records(8, Kelm_DefaultLanDeviceInfo());
  int count = 0;  // output only: the room is the capacity
  ASSERT_TRUE(conn->SearchDevice(records.data(), int(records.size()), &count, 1500));
  ASSERT_EQ(count, 2);
  for (int device : {1, 2}) {
    SCOPED_TRACE(device);
    const Kelm_LanDeviceInfo* r = findByPort(records, count, httpPort(device));
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->IPAddress, "127.0.0.1");
    EXPECT_EQ(r->Vendor, kOnvifVendor);
    EXPECT_EQ(r->DeviceType, 1);
    EXPECT_EQ(QString(r->HostName), QString::fromStdString("devicesim " + sim.serial(device)));
    EXPECT_NE(r->MAC[0], 0);
    EXPECT_GE(strlen(r->SerialNo), 16u) << "the endpoint's identity";
  }
  // All simulated devices share the loopback address, so the serial numbers have to tell them
  // apart.
  EXPECT_STRNE(records[0].SerialNo, records[1].SerialNo);

  // A smaller array takes only what fits.
  std::vector<Kelm_LanDeviceInfo> one(1, Kelm_DefaultLanDeviceInfo());
  // Preset to a value the call cannot give with room for one record, so the 1 below must have been
  // written by it.
  count = 99;
  ASSERT_TRUE(conn->SearchDevice(one.data(), 1, &count, 1500));
  EXPECT_EQ(count, 1);
}

TEST_F(OnvifSimTest, TheDigestLoginReadsSerialAlarmOutputsAndChannels) {
  start();
  Kelm_DeviceInfo wrong = record(1, "not-the-password");
  // Input and result are the same record here, so the login must cope with writing into the record
  // it reads from.
  EXPECT_EQ(conn->ConnectDevice(wrong, &wrong), -7);
  EXPECT_EQ(wrong.LoginResult, -7);
  EXPECT_GT(state(1)["authFailures"].asInt(), 0);

  Kelm_DeviceInfo d = record(1);
  // Values that differ from what the device has, to show which ones a login replaces: the 5
  // digital channels become 0, while the 3 analog channels and type 2 stay.
  d.AnalogChan = 3;
  d.DigitalChan = 5;
  d.DeviceType = 2;
  Kelm_DeviceInfo result = d;
  const int32_t handle = conn->ConnectDevice(d, &result);
  ASSERT_GT(handle, 0);
  EXPECT_EQ(result.LoginResult, 1);
  EXPECT_EQ(std::string(result.CloudID), sim.serial(1));
  EXPECT_EQ(result.AlarmChan, 2);
  EXPECT_EQ(result.DeviceType, 2);
  EXPECT_EQ(result.AnalogChan, 3) << "a camera keeps the analog count it had";
  EXPECT_EQ(result.DigitalChan, 0);
  EXPECT_TRUE(conn->DisconnectDevice(handle));
  EXPECT_FALSE(conn->DisconnectDevice(handle)) << "logged out already";
}

TEST_F(OnvifSimTest, ARecorderReportsItsChannelsFromTheChannelTable) {
  start(1, {"--analog", "3"});
  Kelm_DeviceInfo d = record(1);
  // A stale count that must be overwritten with 0; unlike the camera above, a recorder does not
  // keep its analog count.
  d.AnalogChan = 9;
  const int32_t handle = conn->ConnectDevice(d, &d);
  ASSERT_GT(handle, 0);
  EXPECT_EQ(d.DigitalChan, 3) << "an ONVIF recorder's video sources are digital channels";
  EXPECT_EQ(d.AnalogChan, 0);
}

TEST_F(OnvifSimTest, LiveStreamsCarryTheAnnouncedPicturesAndDecode) {
  start();
  const int32_t handle = login();
  ASSERT_GT(handle, 0);
  struct Case {
    int stream;
    framehead::VideoCodec codec;
    unsigned width, height;
  };
  // The two streams differ in codec and in size, so a mix-up of the streams fails on both.
  for (const Case& c :
       {Case{0, framehead::VideoCodec::H264, 352, 288}, Case{1, framehead::VideoCodec::H265, 176, 144}}) {
    SCOPED_TRACE(c.stream);
    StreamCollector collector;
    const int32_t play =
        conn->ConnectChanel(handle, 0, c.stream, 0, nullptr, &StreamCollector::onData, &collector);
    ASSERT_GT(play, 0);
    // Waiting for a second key frame ensures that one whole group of pictures has arrived to be
    // decoded.
    ASSERT_TRUE(waitFor([&] { return collector.stats().keys >= 2; }));
    EXPECT_TRUE(conn->DisconnectChanel(play, 0, 0));
    const StreamCollector::Stats s = collector.stats();
    EXPECT_EQ(s.malformed, 0);
    EXPECT_EQ(s.codec, c.codec);
    EXPECT_EQ(s.width, c.width);
    EXPECT_EQ(s.height, c.height);
    EXPECT_EQ(s.fps, 25u);
    // The size checked before is the announced one; decoding shows that the pictures themselves
    // have it too.
    const kelmtest::DecodeSummary decoded = kelmtest::decodeAll(c.codec, collector.videoPayloads());
    EXPECT_TRUE(decoded.ok);
    EXPECT_GT(decoded.pictures, 0);
    EXPECT_EQ(decoded.width, int(c.width));
    EXPECT_EQ(decoded.height, int(c.height));
    // Once stopped, nothing more arrives.
    const int calls = collector.calls();
    ASSERT_TRUE(waitFor([&] { return state(1)["playing"].asInt() == 0; }));
    EXPECT_EQ(collector.calls(), calls);
  }
  EXPECT_GT(state(1)["sentVideoFrames"].asInt(), 0);
  EXPECT_LE(conn->ConnectChanel(handle, 5, 0, 0, nullptr, &StreamCollector::onData, nullptr), 0)
      << "a channel the device does not have";
}

TEST_F(OnvifSimTest, PtzTimeRebootAndEventsArriveAsOnvifCalls) {
  start();
  const int32_t handle = login();
  ASSERT_GT(handle, 0);

  // Command 8 goes out as the library's zoom-out move; the stop flag stops it.
  PtzParameters p;
  // A p2 of 4 arrives as zoom speed 0.500, negative for command 8 and positive for command 9.
  p.p2 = 4;
  EXPECT_TRUE(conn->PtzControl(handle, 8, 0, &p, 0, 0, 0));
  p.stop = 1;
  EXPECT_TRUE(conn->PtzControl(handle, 8, 0, &p, 0, 0, 0));
  p.stop = 0;
  EXPECT_TRUE(conn->PtzControl(handle, 9, 0, &p, 0, 0, 0));
  EXPECT_FALSE(conn->PtzControl(handle, 10, 0, &p, 0, 0, 0)) << "focus has no ONVIF move";
  const Json::Value ptz = state(1)["ptz"];
  // Four calls but three entries: command 10 is refused without reaching the device. The state is
  // read without waiting, so each call must have arrived by the time it returns.
  ASSERT_EQ(ptz.size(), 3u);
  EXPECT_EQ(ptz[0]["action"].asString(), "ContinuousMove");
  EXPECT_EQ(ptz[0]["zoom"].asString(), "-0.500");
  EXPECT_EQ(ptz[0]["pan"].asString(), "");
  EXPECT_EQ(ptz[1]["action"].asString(), "Stop");
  EXPECT_EQ(ptz[2]["action"].asString(), "ContinuousMove");
  EXPECT_EQ(ptz[2]["zoom"].asString(), "0.500");

  // The time goes out in UTC with the PC's zone.
  const QDateTime before = QDateTime::currentDateTimeUtc();
  EXPECT_TRUE(conn->SyncDeviceTime(handle));
  const Json::Value times = state(1)["times"];
  ASSERT_EQ(times.size(), 1u);
  EXPECT_EQ(times[0]["type"].asString(), "Manual");
  const QDateTime sent(
      QDate(times[0]["year"].asInt(), times[0]["month"].asInt(), times[0]["day"].asInt()),
      QTime(times[0]["hour"].asInt(), times[0]["minute"].asInt(), times[0]["second"].asInt()), Qt::UTC);
  // Allows a minute for the call itself and for the whole seconds that the device stores.
  EXPECT_LE(std::abs(before.secsTo(sent)), 60) << sent.toString(Qt::ISODate).toStdString();
  // The sign is turned round because the zone text follows the POSIX form, which counts west of
  // Greenwich as positive. Two hours east gives 7200 seconds, so -120 minutes and "UTC-02:00".
  const int offset = -QDateTime::currentDateTime().offsetFromUtc() / 60;
  // The sign is printed on its own and the rest from absolute values, which keeps part hours
  // right: -330 minutes becomes "UTC-05:30".
  const std::string zone = QString::asprintf("UTC%c%02d:%02d", offset < 0 ? '-' : '+', std::abs(offset) / 60,
                                             std::abs(offset) % 60)
                               .toStdString();
  EXPECT_EQ(times[0]["zone"].asString(), zone);

  // Events: subscribed and unsubscribed.
  EXPECT_TRUE(conn->SetupAlarmChan(handle, true));
  EXPECT_EQ(state(1)["subscriptions"].asInt(), 1);
  EXPECT_TRUE(conn->SetupAlarmChan(handle, false));
  EXPECT_EQ(state(1)["unsubscriptions"].asInt(), 1);

  // Reboot; a log cannot be cleared over ONVIF.
  EXPECT_EQ(conn->RebootDevice(handle), 1);
  EXPECT_EQ(state(1)["reboots"].asInt(), 1);
  EXPECT_EQ(conn->ClearDeviceLog(handle), 0);

  // Without the login, every command fails and reaches nothing.
  EXPECT_TRUE(conn->DisconnectDevice(handle));
  EXPECT_EQ(conn->RebootDevice(handle), 0);
  EXPECT_FALSE(conn->SyncDeviceTime(handle));
  EXPECT_FALSE(conn->PtzControl(handle, 8, 0, &p, 0, 0, 0));
  // The same counts as before the logout, which shows that the failed calls sent nothing.
  EXPECT_EQ(state(1)["reboots"].asInt(), 1);
  EXPECT_EQ(state(1)["times"].size(), 1u);
  EXPECT_EQ(state(1)["ptz"].size(), 3u);
}

}  // namespace
