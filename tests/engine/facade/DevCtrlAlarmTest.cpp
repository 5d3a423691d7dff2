// The device-control and alarm facades over the real bus.
#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "FacadeFixture.h"
#include "core/CClientCore.h"
#include "core/EngineVocabulary.h"
#include "facade/CAlarmHandle.h"
#include "facade/CDevCtrlHandle.h"

using facadetest::FacadeFixture;
using kelmtest::RecordedEvent;

namespace {

constexpr int kDevice = 12;

struct RequestRow {
  const char* name;
  std::function<int()> call;
  int module;
  int code;
  std::map<int, int32_t> words;  // every other word of 4-14 is 0
};

class DevCtrlAlarmTest : public FacadeFixture {
 protected:
  // An alarm notification of the login module.
  static ClientEvent alarm(int channel, int type, int state, int time) {
    ClientEvent e;
    e.code() = BusCode::DeviceAlarm;
    e.word(4) = channel;
    e.word(5) = type;
    e.word(6) = state;
    e.word(11) = kDevice;
    e.word(12) = time;
    return e;
  }
};

}  // namespace

TEST_F(DevCtrlAlarmTest, EveryExportSendsItsRequestWithItsWords) {
  const int ctrl = ModuleId::DevControl, cfg = ModuleId::Configure;
  const std::vector<RequestRow> rows = {
      {"StartTalk",
       [] { return Kelm_Client_StartTalk(kDevice, 3); },
       ctrl,
       352,
       {{11, kDevice}, {4, 2}, {5, 3}}},
      {"StopTalk", [] { return Kelm_Client_StopTalk(kDevice, 3); }, ctrl, 353, {{11, kDevice}, {4, 3}}},
      {"Reboot", [] { return Kelm_Client_RebootDevice(kDevice); }, ctrl, 355, {{11, kDevice}}},
      {"TimeSync", [] { return Kelm_Client_SycDeviceTime(kDevice); }, ctrl, 356, {{11, kDevice}}},
      {"PtzGoto",
       [] { return Kelm_Client_SendPTZCtrl(kDevice, 2, 19, 5, 77); },
       cfg,
       255,
       // The spare word is the speed of the move.
       {{11, kDevice}, {4, 2}, {5, 19}, {6, 77}, {12, 5}}},
      {"PtzTourStart",
       [] { return Kelm_Client_SendPTZCtrl(kDevice, 2, 28, 5, 77); },
       cfg,
       262,
       {{11, kDevice}, {4, 2}, {5, 28}, {6, 5}}},
      {"PtzTourStop",
       [] { return Kelm_Client_SendPTZCtrl(kDevice, 2, 29, 4, 77); },
       cfg,
       262,
       {{11, kDevice}, {4, 2}, {5, 29}, {6, 4}}},
      {"PtzOther",
       [] { return Kelm_Client_SendPTZCtrl(kDevice, 2, 3, 5, 77); },
       cfg,
       260,
       {{11, kDevice}, {4, 2}}},
  };
  for (const RequestRow& row : rows) {
    SCOPED_TRACE(row.name);
    const size_t before = messageCount(row.module);
    ASSERT_EQ(row.call(), 1);
    const ProcessMessage m = waitForMessage(row.module, before + 1);
    EXPECT_EQ(m.code(), row.code);
    EXPECT_EQ(m.kind(), MessageKind::Request);
    for (int w = 4; w <= 14; ++w) {
      const auto it = row.words.find(w);
      EXPECT_EQ(m.word(w), it == row.words.end() ? 0 : it->second) << "word " << w;
    }
  }
}

TEST_F(DevCtrlAlarmTest, ClearingALogFindsTheDeviceByName) {
  loginAdmin();
  const int id =
      Kelm_Client_AddDeviceByIP("127.0.0.41", 34567, "admin", "pw", 0, "front door", 0, 0, 0, false);
  ASSERT_GT(id, 0);
  EXPECT_EQ(Kelm_Client_ClearDevLog(QStringLiteral("back door")), 0);
  EXPECT_EQ(Kelm_Client_ClearDevLog(QStringLiteral("front door")), 1);
  const ProcessMessage m = waitForMessage(ModuleId::DevControl, 1);
  EXPECT_EQ(m.code(), 358);
  EXPECT_EQ(m.word(11), id);
  EXPECT_EQ(messageCount(ModuleId::DevControl), 1u);
}

TEST_F(DevCtrlAlarmTest, DeviceLogExportsGoToSdkDevicesFoundByName) {
  loginAdmin();
  const int sdk = Kelm_Client_AddDeviceByIP("127.0.0.42", 34567, "admin", "pw", 0, "nvr", 0, 0, 0, false);
  const int onvif = Kelm_Client_AddDeviceByIP("127.0.0.43", 34567, "admin", "pw", 1, "cam", 0, 0, 0, false);
  ASSERT_GT(sdk, 0);
  ASSERT_GT(onvif, 0);
  EXPECT_EQ(Kelm_Client_QueryDeviceLogInfo(QStringLiteral("none"), 0, 1, 10, 20, 0), 0);
  EXPECT_EQ(Kelm_Client_QueryDeviceLogInfo(QStringLiteral("cam"), 0, 1, 10, 20, 0), -1);
  const int64_t begin = (int64_t(1) << 32) + 1000, end = (int64_t(2) << 32) + 2000;
  EXPECT_EQ(Kelm_Client_QueryDeviceLogInfo(QStringLiteral("nvr"), 4, 3, begin, end, 2), 0);
  ProcessMessage m = waitForMessage(ModuleId::Configure, 1);
  EXPECT_EQ(m.code(), 276);
  EXPECT_EQ(m.word(11), sdk);
  EXPECT_EQ(m.word(4), 4);
  EXPECT_EQ(m.word(5), 3);
  EXPECT_EQ(m.word(12), 1000);
  EXPECT_EQ(m.word(13), 2000);
  EXPECT_EQ(m.word(6), 2);

  int user = 0;
  auto callback = [](const Kelm_LogInfo*, int, void*) {};
  EXPECT_EQ(Kelm_Client_ExportDeviceLogInfo(QStringLiteral("nvr"), 4, 3, begin, end, callback, &user), 0);
  m = waitForMessage(ModuleId::Configure, 2);
  EXPECT_EQ(m.code(), 278);
  EXPECT_EQ(m.word(11), sdk);
  EXPECT_EQ(m.word(12), 1000);
  EXPECT_EQ(m.word(13), 2000);
  EXPECT_NE(m.word(9), 0);
  EXPECT_NE(m.word(10), 0);
}

TEST_F(DevCtrlAlarmTest, ResultNotificationsBecomeDeviceEventsAnd38HasNoEffect) {
  const std::pair<int, RecordedEvent> rows[] = {
      {26, {1, 7, kDevice, 0, 1, 0, 0, 0, {}, {}}},  {38, {}},
      {27, {1, 9, kDevice, 0, 1, 0, 0, 0, {}, {}}},  {28, {1, 8, kDevice, 0, 1, 0, 0, 0, {}, {}}},
      {36, {1, 17, kDevice, 0, 1, 0, 0, 0, {}, {}}},
  };
  for (const auto& [code, want] : rows) {
    ClientEvent e;
    e.code() = code;
    e.result() = 1;  // done, as the device-control module reports it
    e.word(11) = kDevice;
    notifyFrom(ModuleId::DevControl, e);
  }
  ASSERT_TRUE(waitForEvents(4));
  const std::vector<RecordedEvent> want = {rows[0].second, rows[2].second, rows[3].second, rows[4].second};
  EXPECT_EQ(m_events.events(), want);
}

TEST_F(DevCtrlAlarmTest, AFailedRebootCarriesItsZero) {
  ClientEvent e;
  e.code() = BusCode::RebootResult;
  e.result() = 0;
  e.word(11) = kDevice;
  notifyFrom(ModuleId::DevControl, e);
  ASSERT_TRUE(waitForEvents(1));
  EXPECT_EQ(m_events.events()[0], (RecordedEvent{1, 7, kDevice, 0, 0, 0, 0, 0, {}, {}}));
}

TEST_F(DevCtrlAlarmTest, AlarmsArriveAsCategory8EventsInTheirOrder) {
  notifyFrom(ModuleId::Login, alarm(2, 2, 1, 1700000000));
  notifyFrom(ModuleId::Login, alarm(3, 1, 0, 1700000005));
  ASSERT_TRUE(waitForEvents(2));
  const std::vector<RecordedEvent> want = {{8, 2, kDevice, 2, 1700000000, 1, 0, 0, {}, {}},
                                           {8, 1, kDevice, 3, 1700000005, 0, 0, 0, {}, {}}};
  EXPECT_EQ(m_events.events(), want);
}

TEST_F(DevCtrlAlarmTest, AQueuedMessageThatIsNoAlarmIsDropped) {
  ClientEvent other = alarm(1, 2, 1, 5);
  other.code() = 3;
  CAlarmHandle::Instance()->onNotify(other);
  CAlarmHandle::Instance()->onNotify(alarm(1, 4, 1, 6));
  ASSERT_TRUE(waitForEvents(1));
  ASSERT_TRUE(kelmtest::waitFor([] { return CAlarmHandle::Instance()->queued() == 0; }));
  EXPECT_EQ(m_events.events(), (std::vector<RecordedEvent>{{8, 4, kDevice, 1, 6, 1, 0, 0, {}, {}}}));
}

// A flood of device alarms: the facade's queue never holds more than its
// bound, and every alarm is either delivered to the program or counted as
// dropped by one of the queues it passed.
TEST_F(DevCtrlAlarmTest, AFloodOfAlarmsStaysWithinEveryBoundAndCountsWhatIsDropped) {
  constexpr size_t kFlood = 3 * CAlarmHandle::kMaxQueued;
  CAlarmHandle* alarms = CAlarmHandle::Instance();
  size_t highest = 0;
  for (size_t i = 0; i < kFlood; ++i) {
    alarms->onNotify(alarm(1, 2, 1, int(i)));
    highest = std::max(highest, alarms->queued());
  }
  EXPECT_LE(highest, CAlarmHandle::kMaxQueued);
  auto delivered = [&] {
    const auto all = m_events.events();
    return size_t(
        std::count_if(all.begin(), all.end(), [](const RecordedEvent& e) { return e.category == 8; }));
  };
  ASSERT_TRUE(kelmtest::waitFor([&] {
    return delivered() + alarms->dropped() + CClientCore::current()->droppedAlarms() == kFlood;
  })) << delivered()
      << " delivered, " << alarms->dropped() << " + " << CClientCore::current()->droppedAlarms()
      << " dropped";
}

TEST(AlarmHandleTest, StoppingDropsWhatIsQueuedAndEndsTheThread) {
  // No engine: the events cannot go anywhere, so they stay queued until the stop.
  CAlarmHandle* alarms = CAlarmHandle::Instance();
  EXPECT_TRUE(alarms->isRunning());
  EXPECT_TRUE(alarms->stop(-1));
  EXPECT_FALSE(alarms->isRunning());
  ClientEvent e;
  e.code() = BusCode::DeviceAlarm;
  alarms->onNotify(e);
  EXPECT_EQ(alarms->queued(), 0u);
  CAlarmHandle::UnInstance();
}

TEST(AlarmHandleTest, AlarmEventWords) {
  ClientEvent n;
  n.code() = BusCode::DeviceAlarm;
  n.kind() = MessageKind::Notification;
  for (int w = 3; w <= 14; ++w) n.word(w) = 100 + w;
  const ClientEvent e = CAlarmHandle::alarmEvent(n);
  EXPECT_EQ(e.code(), 5);
  EXPECT_EQ(e.kind(), MessageKind::Notification);
  for (int w = 2; w < ClientEvent::kWords; ++w) {
    const int32_t want = w == 4 ? 104 : w == 5 ? 105 : w == 11 ? 111 : w == 12 ? 112 : w == 13 ? 106 : 0;
    EXPECT_EQ(e.word(w), want) << "word " << w;
  }
}
