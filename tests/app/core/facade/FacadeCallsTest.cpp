// The facade's calls: the argument order of the calls whose order differs
// from the engine's, the calls that add bookkeeping, signals or log entries,
// and their edge cases.
#include <QDateTime>
#include <QThread>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

#include "FacadeFixture.h"
#include "KelmChannelCounts.h"
#include "ThreadLatch.h"
#include "WaitFor.h"

namespace facadetest {
namespace {

using Calls = FacadeTest;

// The recorded calls print a non-null pointer as "p" and a null one as "null", so a callback needs
// no body here: its address is enough to show which argument slot it lands in.
void drawNothing(int, void*, void*, int, int, int, int, void*) {}

// One row of the table: a facade call, and the exact text the fake engine must have recorded for
// it. The name labels a failing row.
struct OrderCase {
  const char* name;
  std::function<void(CGlobalLogic&)> call;
  std::string engineCall;
};

TEST_F(Calls, ReorderedAndConvertedCallsKeepTheEnginesArgumentOrder) {
  {
    std::lock_guard lock(fakeEngine().mutex);
    // setFishEyeMode takes a window but the engine wants what that window shows. With 5 and 2
    // stored for window 9, setFishEyeMode(9, 2) has to come out as SetFishEyeMode(5,2,2), without
    // the 9.
    fakeEngine().windows[9] = {5, 2};
  }
  // Fixed epoch seconds, half an hour apart, so the numbers in the expected texts do not depend on
  // the machine's clock or time zone.
  const QDateTime begin = QDateTime::fromSecsSinceEpoch(1710489600);
  const QDateTime end = QDateTime::fromSecsSinceEpoch(1710491400);
  int32_t devices[2] = {5, 6};
  // Room for the four 32-bit fields that setDecoderDisplaySplit fills in; their 16 bytes are also
  // the size the expected engine call carries.
  char splitRecord[16];
  // Arguments are chosen to differ where a swap could hide: startPreview(5, 1, 3, 0) takes the
  // channel before the window, while the engine gets window 3 before channel 1. The two upgrade
  // rows pin the length as UTF-8 bytes: "/fw.bin" gives 7, and the path with the accented letter,
  // also seven characters, gives 8.
  const OrderCase cases[] = {
      {"startPreview", [](CGlobalLogic& l) { l.startPreview(5, 1, 3, 0); }, "StartPreview(5,3,1,0,0)"},
      {"registerAllCallback", [](CGlobalLogic& l) { l.registerAllCallback(0, &drawNothing, nullptr, 2); },
       "RegisterAllCallback(0,2,p,null)"},
      {"setAlarmRecordPath", [](CGlobalLogic& l) { l.setAlarmRecordPath("/alarm"); },
       "AlarmRecordPath(\"/alarm\",1)"},
      {"alarmRecordPath", [](CGlobalLogic& l) { l.alarmRecordPath(); }, "AlarmRecordPath(\"\",0)"},
      {"getDownloadPath", [](CGlobalLogic& l) { l.getDownloadPath(); }, "GetDownloadPath(\"\",512)"},
      {"getCapturePath", [](CGlobalLogic& l) { l.getCapturePath(); }, "GetCapturePath(\"\",512)"},
      {"searchDevice", [](CGlobalLogic& l) { l.searchDevice(4000, true, 7); }, "SearchDevice(1024,1,4000,7)"},
      {"queryDeviceRecord", [&](CGlobalLogic& l) { l.queryDeviceRecord(5, 1, begin, end, 2, 9); },
       "QueryDeviceRecord(5,1,1710489600,1710491400,2,9)"},
      {"qureyLocalRecordByChannel",
       [&](CGlobalLogic& l) { l.qureyLocalRecordByChannel(5, 1, begin, end, 3); },
       "QureyLocalRecordByChannel(5,1,1710489600,1710491400,3,1024)"},
      {"queryDeviceLogInfo", [&](CGlobalLogic& l) { l.queryDeviceLogInfo("dvr", 0, 1, begin, end, 2); },
       "QueryDeviceLogInfo(dvr,0,1,1710489600,1710491400,2)"},
      {"captureByChannel", [](CGlobalLogic& l) { l.captureByChannel(5, 1, 0, 3); },
       "CaptureByChannel(5,1,0,null,3)"},
      {"stopAlarmRecord", [](CGlobalLogic& l) { l.stopAlarmRecord(1, 2, 3); }, "StopAlarmRecord(1,2,3,0,0)"},
      {"userLogin", [](CGlobalLogic& l) { l.userLogin("admin", "pw", 1, "cloud.example"); },
       "UserLogin(\"admin\",\"pw\",1,0)"},
      {"setDecoderDisplaySplit", [&](CGlobalLogic& l) { l.setDecoderDisplaySplit(5, 10, splitRecord, -1); },
       "SetDeviceConfigByFunction(5,0,13,p,0,16,\"\")"},
      {"setManualAlarmOut", [](CGlobalLogic& l) { l.setManualAlarmOut(5, 1); },
       "SetDeviceConfig(5,-1,343,p,528)"},
      {"setFishEyeMode", [](CGlobalLogic& l) { l.setFishEyeMode(9, 2); }, "SetFishEyeMode(5,2,2)"},
      {"deviceLogin", [](CGlobalLogic& l) { l.deviceLogin(5); }, "DeviceLoginOrLogout(5,1)"},
      {"deviceLogout", [](CGlobalLogic& l) { l.deviceLogout(5); }, "DeviceLoginOrLogout(5,0)"},
      {"openTalk", [](CGlobalLogic& l) { l.openTalk(7, true); }, "OpenTalk(7,1)"},
      {"displayRegion", [](CGlobalLogic& l) { l.displayRegion(3, 1, 2, 3, 4, 5, 6, true); },
       "DisplayRegion(3,1,2,3,4,5,6,1)"},
      {"sendPTZCtrl", [](CGlobalLogic& l) { l.sendPTZCtrl(5, 1, 17, 3, 0); }, "SendPTZCtrl(5,1,17,3,0)"},
      {"startDeviceBatchUpgrade", [&](CGlobalLogic& l) { l.startDeviceBatchUpgrade("/fw.bin", devices, 2); },
       "StartDeviceBatchUpgrade(\"/fw.bin\",7,p,2)"},
      {"startDeviceBatchUpgrade counts bytes",
       [&](CGlobalLogic& l) { l.startDeviceBatchUpgrade(QString::fromUtf8("/f\u00e9.bin"), devices, 1); },
       "StartDeviceBatchUpgrade(\"/f\u00e9.bin\",8,p,1)"},
      {"modifyIPWithoutLogin",
       [](CGlobalLogic& l) {
         l.modifyIPWithoutLogin("k", "10.0.0.2", 34567, "255.0.0.0", "10.0.0.1", "u", "p");
       },
       "ModifyIPWithoutLogin(\"k\",\"10.0.0.2\",34567,\"255.0.0.0\",\"10.0.0.1\",\"u\",\"p\")"},
      {"getRecordPlanTimeByIDandChannel",
       [](CGlobalLogic& l) {
         Kelm_RecordPlanTime plan;
         l.getRecordPlanTimeByIDandChannel(&plan, 5, 1);
       },
       "GetRecordPlanTimeByIDandChannel(p,5,1)"},
      {"getDeviceConfigByFunction",
       [](CGlobalLogic& l) { l.getDeviceConfigByFunction(5, 0, 4, nullptr, 1, 2, "t"); },
       "GetDeviceConfigByFunction(5,0,4,null,1,2,\"t\")"},
      {"onGetChannelName",
       [](CGlobalLogic& l) {
         char names[16];
         l.onGetChannelName(5, names);
       },
       "GetChannelName(5,p)"},
  };
  for (const OrderCase& c : cases) {
    // Empties the record first, so a call left over from the row before cannot satisfy this one.
    fakeEngine().takeCalls();
    c.call(*m_logic);
    const auto calls = fakeEngine().takeCalls();
    // Must stop the test rather than go on: back() on an empty vector is undefined. The rows after
    // a failing one are then not run.
    ASSERT_FALSE(calls.empty()) << c.name;
    // Compares the last call alone, so a facade call may ask the engine something else first and
    // still pass.
    EXPECT_EQ(calls.back(), c.engineCall) << c.name;
  }
}

// The second argument is the login type: 5 goes by address and port, 4 by UUID and 2 by serial
// number, the last two taking their identifier from the fifth argument. The group, first in the
// facade's call, moves to the end for the engine, as the 3 in the last two rows shows.
TEST_F(Calls, AddDeviceChoosesTheEngineCallByLoginType) {
  // The facade reads a device back after adding it. Device 42 therefore has to be in the store
  // already, because addResult merely makes the add answer 42 and stores nothing.
  fakeEngine().addDevice(42, 0, 1, 0);
  {
    std::lock_guard lock(fakeEngine().mutex);
    fakeEngine().addResult = 42;
  }
  EXPECT_EQ(m_logic->addDevice(0, 5, "fe80::1", 34567, "", "admin", "pw", "cam", 0, 1, 2, false), 42);
  EXPECT_EQ(m_logic->addDevice(3, 4, "", 0, "uuid-1", "admin", "pw", "cam", 0, 0, 0, false), 42);
  EXPECT_EQ(m_logic->addDevice(3, 2, "", 0, "SN_1", "admin", "pw", "cam", 0, 0, 0, false), 42);
  EXPECT_EQ(fakeEngine().takeCalls(),
            (std::vector<std::string>{
                "AddDeviceByIP(\"fe80::1\",34567,\"admin\",\"pw\",0,\"cam\",0,1,2,0)",
                "AddDeviceByUUID(\"uuid-1\",\"admin\",\"pw\",0,\"cam\",3)",
                "AddDeviceByID(\"SN_1\",\"admin\",\"pw\",0,\"cam\",3)",
            }));
  EXPECT_EQ(m_signals->all(),
            (QStringList{"deviceAdded(dev{42})", "deviceAdded(dev{42})", "deviceAdded(dev{42})"}));
}

// An add the engine accepts can still fail for the caller: when the new id cannot be read, the
// result is the read's -2 instead of 77, and no deviceAdded goes out, so pages never hear of a
// device they could not show.
TEST_F(Calls, AddedDeviceThatCannotBeReadBackReportsTheRead) {
  {
    std::lock_guard lock(fakeEngine().mutex);
    fakeEngine().addResult = 77;  // not in the fake's store
  }
  EXPECT_EQ(m_logic->addDevice(0, 0, "10.0.0.9", 34567, "", "admin", "pw", "cam", 0, 0, 0, false), -2);
  EXPECT_TRUE(m_signals->all().isEmpty());
}

TEST_F(Calls, GroupsAndTheDeviceList) {
  fakeEngine().addDevice(1, 3, 1, 0);
  fakeEngine().addDevice(2, 3, 1, 0);
  fakeEngine().addDevice(4, 3, 1, 0);
  fakeEngine().addDevice(7, 0, 1, 0);
  m_logic->loadDeviceList();
  // The order matters to a page building a tree: the old content is cleared first, then each group
  // comes before its own devices. Group 0 is listed as well, because device 7 belongs to it.
  EXPECT_EQ(m_signals->take(),
            (QStringList{"clearAddedDevice()", "groupAdded(group{0,0,group0})", "deviceAdded(dev{7})",
                         "groupAdded(group{3,0,group3})", "deviceAdded(dev{1})", "deviceAdded(dev{2})",
                         "deviceAdded(dev{4})"}));

  m_logic->removeGroup(3);
  // removeGroup returns before the work is done, and groupRemoved is the last signal of a removal.
  // Waiting for it means the list compared next is complete.
  ASSERT_TRUE(kelmtest::waitFor([&] { return !m_signals->only({"groupRemoved"}).isEmpty(); }));
  EXPECT_EQ(m_signals->take(), (QStringList{"deviceRemoved(dev{1})", "deviceRemoved(dev{2})",
                                            "deviceRemoved(dev{4})", "groupRemoved(3)"}));

  {
    std::lock_guard lock(fakeEngine().mutex);
    // The same addResult answers a group add, so 12 is both the value returned and the id carried
    // by the signal.
    fakeEngine().addResult = 12;
  }
  EXPECT_EQ(m_logic->addGroup("Yard"), 12);
  EXPECT_EQ(m_signals->take(), QStringList{"groupAdded(group{12,0,Yard})"});
  EXPECT_EQ(m_logic->editGroup(3, QString()), -1);
}

TEST_F(Calls, WholeListsReachThePagesHoweverLongTheyAre) {
  // Beyond the first room of a read: 520 devices in one group, 130 groups.
  for (int id = 1; id <= 520; ++id) fakeEngine().addDevice(id, 1, 1, 0);
  // Ids 1002 to 1130 stay clear of the 1 to 520 used above, as a repeated id would spoil the
  // counts. Together with group 1 this makes 130 groups and 520 + 129 = 649 devices.
  for (int group = 2; group <= 130; ++group) fakeEngine().addDevice(1000 + group, group, 1, 0);
  m_logic->loadDeviceList();
  EXPECT_EQ(m_signals->only({"groupAdded"}).size(), 130);
  EXPECT_EQ(m_signals->only({"deviceAdded"}).size(), 520 + 129);
  m_signals->take();

  EXPECT_GT(m_logic->editGroup(1, "Yard"), 0);
  // Renaming a group touches its members: there is one update for each of the 520 devices in group
  // 1 and none for the 129 devices of the other groups.
  EXPECT_EQ(m_signals->only({"updateDeviceInfo"}).size(), 520);
  m_signals->take();
  m_logic->removeGroup(1);
  ASSERT_TRUE(kelmtest::waitFor([&] { return !m_signals->only({"groupRemoved"}).isEmpty(); }));
  EXPECT_EQ(m_signals->only({"deviceRemoved"}).size(), 520);
}

// Three devices that do not answer their logout: the engine holds each
// removal until the test lets it go.
TEST_F(Calls, AGroupRemovalRunsOffTheGuiThreadInTheEnginesOrder) {
  for (int id : {1, 2, 4}) fakeEngine().addDevice(id, 3, 1, 0);
  fakeEngine().addDevice(7, 0, 1, 0);
  const std::vector<std::shared_ptr<kelmtest::ThreadLatch>> latches = {
      std::make_shared<kelmtest::ThreadLatch>(), std::make_shared<kelmtest::ThreadLatch>(),
      std::make_shared<kelmtest::ThreadLatch>()};
  const std::map<int, std::shared_ptr<kelmtest::ThreadLatch>> held = {
      {1, latches[0]}, {2, latches[1]}, {4, latches[2]}};
  {
    std::lock_guard lock(fakeEngine().mutex);
    // The hook takes the map by value, so the fake engine shares ownership of the latches and they
    // outlive the test body if a removal is still held when it ends. An id without a latch passes
    // straight through.
    fakeEngine().beforeRemove = [held](int id) {
      if (held.count(id)) held.at(id)->block();
    };
  }
  // A failed ASSERT returns from the test at once. This destructor then lets the held removals go,
  // since otherwise the thread running them would stay blocked. It is declared after the latches,
  // so it runs while they still exist; on a normal run it releases them a second time.
  struct Release {
    const std::vector<std::shared_ptr<kelmtest::ThreadLatch>>& latches;
    ~Release() {
      for (const auto& latch : latches) latch->release();
    }
  } release{latches};
  std::vector<bool> onGui;
  const auto recordThread = [&] { onGui.push_back(QThread::currentThread() == m_logic->thread()); };
  QObject::connect(m_logic.get(), &CGlobalLogic::deviceRemoved, m_logic.get(), recordThread);
  QObject::connect(m_logic.get(), &CGlobalLogic::groupRemoved, m_logic.get(), recordThread);

  m_logic->removeGroup(3);
  // At step i the engine is inside the removal of device i and the i devices before it have been
  // let go. At i = 1, for example, device 2 is held and just deviceRemoved for device 1 has been
  // seen.
  for (size_t i = 0; i < latches.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(kelmtest::waitFor([&] { return latches[i]->entered(); }));
    bool ran = false;
    // Queued through the facade's own event loop, so ran can turn true only if the GUI thread gets
    // back to its loop while the engine is still holding a removal.
    QMetaObject::invokeMethod(
        m_logic.get(), [&] { ran = true; }, Qt::QueuedConnection);
    EXPECT_TRUE(kelmtest::waitFor([&] { return ran; })) << "the GUI thread goes on";
    EXPECT_EQ(m_signals->only({"deviceRemoved"}).size(), qsizetype(i)) << "only the devices let go are gone";
    EXPECT_TRUE(m_signals->only({"groupRemoved"}).isEmpty());
    // Comes after the checks, because letting this device go starts the next removal and would
    // change the counts being checked.
    latches[i]->release();
  }
  ASSERT_TRUE(kelmtest::waitFor([&] { return !m_signals->only({"groupRemoved"}).isEmpty(); }));
  // The name "Remove" matches both kinds of call, which puts them in one sequence: the engine
  // drops the group before its devices, although the facade reports the group last.
  EXPECT_EQ(fakeEngine().callsOf("Remove"), (std::vector<std::string>{"RemoveGroup(3)", "RemoveDevice(1)",
                                                                      "RemoveDevice(2)", "RemoveDevice(4)"}));
  EXPECT_EQ(m_signals->take(), (QStringList{"deviceRemoved(dev{1})", "deviceRemoved(dev{2})",
                                            "deviceRemoved(dev{4})", "groupRemoved(3)"}));
  EXPECT_EQ(onGui, (std::vector<bool>{true, true, true, true}));
}

TEST_F(Calls, AGroupTheEngineRefusesRemovesNoDevice) {
  fakeEngine().addDevice(1, 3, 1, 0);
  {
    std::lock_guard lock(fakeEngine().mutex);
    // With this refusal the facade must stop before the group's devices: device 1 is in group 3
    // and may not be touched.
    fakeEngine().removeGroupResult = false;
  }
  m_logic->removeGroup(3);
  // A removal asked after it answers once the group's has run.
  m_logic->requestRemoveDevice(99);
  ASSERT_TRUE(kelmtest::waitFor([&] { return !m_signals->only({"deviceRemoveFinished"}).isEmpty(); }));
  // Comparing the whole list also rules out a groupRemoved for the refused group and a
  // deviceRemoved for device 1. The -2 belongs to device 99, which does not exist.
  EXPECT_EQ(m_signals->take(), QStringList{"deviceRemoveFinished(99,-2)"});
  EXPECT_TRUE(fakeEngine().callsOf("RemoveDevice").empty());
}

// removeDevice answers directly, unlike requestRemoveDevice, which answers with a signal. The
// device is read before anything is removed, so an unknown id ends with the read's -2 and the
// engine gets no RemoveDevice.
TEST_F(Calls, RemovingAnUnknownDeviceReturnsTheReadAndEmitsNothing) {
  EXPECT_EQ(m_logic->removeDevice(99), -2);
  EXPECT_TRUE(fakeEngine().callsOf("RemoveDevice").empty());
  EXPECT_TRUE(m_signals->all().isEmpty());
}

TEST_F(Calls, RemovalsAskedRunInOrderAndAnswerOnTheGuiThread) {
  fakeEngine().addDevice(4, 1, 1, 0);
  fakeEngine().addDevice(5, 1, 1, 0);
  std::vector<bool> onGui;
  QObject::connect(m_logic.get(), &CGlobalLogic::deviceRemoveFinished, m_logic.get(),
                   [&](int, int) { onGui.push_back(QThread::currentThread() == m_logic->thread()); });
  // Asked as 5, 99, 4 so that neither an order by id nor a stop at the unknown device in the
  // middle could pass for the order asked.
  m_logic->requestRemoveDevice(5);
  m_logic->requestRemoveDevice(99);
  m_logic->requestRemoveDevice(4);
  ASSERT_TRUE(kelmtest::waitFor([&] { return m_signals->only({"deviceRemoveFinished"}).size() == 3; }));
  EXPECT_EQ(m_signals->take(),
            (QStringList{"deviceRemoved(dev{5})", "deviceRemoveFinished(5,1)", "deviceRemoveFinished(99,-2)",
                         "deviceRemoved(dev{4})", "deviceRemoveFinished(4,1)"}))
      << "an unknown device answers the read and is not reported removed";
  EXPECT_EQ(fakeEngine().callsOf("RemoveDevice"),
            (std::vector<std::string>{"RemoveDevice(5)", "RemoveDevice(4)"}));
  EXPECT_EQ(onGui, (std::vector<bool>{true, true, true}));
}

TEST_F(Calls, AFacadeGoingWithRemovalsAskedDropsTheirAnswers) {
  fakeEngine().addDevice(4, 1, 1, 0);
  m_logic->requestRemoveDevice(4);
  m_logic->requestRemoveDevice(4);
  // What was posted to the facade goes with it; nothing reaches the log.
  m_logic.reset();
  // Gives any event still queued its chance to be delivered, so that the empty signal list below
  // means something.
  QCoreApplication::processEvents();
  EXPECT_TRUE(m_signals->only({"deviceRemoved", "deviceRemoveFinished"}).isEmpty());
  // Zero and one are both right: it depends on timing whether the first removal had begun when the
  // facade went.
  EXPECT_LE(fakeEngine().callsOf("RemoveDevice").size(), 1u) << "the second, not begun, is dropped";
}

TEST_F(Calls, LanSearchEmitsStartResultsEnd) {
  m_logic->searchDevice(4000, false, 1);
  // A search that finds nothing still emits its start and its end, so a page that shows progress
  // can rely on the pair. Nothing is waited for here: the signals have gone out by the time
  // searchDevice returns.
  EXPECT_EQ(m_signals->take(), (QStringList{"searchDeviceStarted()", "searchDeviceEnded()"}));
  {
    std::lock_guard lock(fakeEngine().mutex);
    fakeEngine().lanResults = 2;
  }
  m_logic->searchDevice(4000, false, 1);
  EXPECT_EQ(m_signals->take(), (QStringList{"searchDeviceStarted()", "searchedOneDevice(lan{lan0},1)",
                                            "searchedOneDevice(lan{lan1},1)", "searchDeviceEnded()"}));
}

TEST_F(Calls, StartDevicePreviewFreesThenOpensTheOnlineChannels) {
  fakeEngine().addDevice(7, 0, 3, 0);
  // Entries are device and channel. Device 7 has channels 0 to 2, so with channel 1 offline two
  // remain to be opened.
  m_channels.offline = {{7, 1}};
  m_runTime.addPlayInfo(8, 0, 4, 0);  // window 4 shows another device
  // The result counts the channels that will open, including those whose turn has not come yet: it
  // is 2 while just one StartPreview has been recorded.
  EXPECT_EQ(m_logic->startDevicePreview(7, 4, 0, 4, 1, 8), 2);
  // The first channel opens at once, the next one a pause later (a timer: the
  // GUI thread does not sleep in between).
  EXPECT_EQ(fakeEngine().callsOf("StartPreview").size(), 1u);
  ASSERT_TRUE(kelmtest::waitFor([] { return fakeEngine().callsOf("StartPreview").size() == 2; }));
  // The stops come before both starts. Window 4 is freed by window because device 8 held it. The
  // offline channel uses up no window, so channel 2 opens in window 5, right after window 4, and
  // not in window 6.
  EXPECT_EQ(fakeEngine().takeCalls(),
            (std::vector<std::string>{"StopPreview(7,0)", "StopPreviewByWnd(4,0)", "StopPreview(7,2)",
                                      "StartPreview(7,4,0,1,1)", "StartPreview(7,5,2,1,1)"}));
  ASSERT_EQ(m_runTime.plays.size(), 2u);
  EXPECT_EQ(m_runTime.plays[0].window, 4);
  EXPECT_EQ(m_runTime.plays[1].channel, 2);

  EXPECT_EQ(m_logic->startDevicePreview(7, 10, 0, 1, 0, 64), 1);
  EXPECT_EQ(fakeEngine().callsOf("StartPreview").size(), 1u) << "a maximum of one starts exactly one";
  EXPECT_EQ(m_logic->startDevicePreview(99, 0, 0, 4, 0, 64), -2);
}

// Counts that no login gives and whose sum overflows an int: the calls over
// every channel of a device stop at what a device can have.
TEST_F(Calls, DeviceWideCallsStopAtTheChannelBoundWhateverTheCounts) {
  fakeEngine().addDevice(7, 0, 2147483647, 2147483647);
  EXPECT_EQ(m_logic->stopDevicePreview(7), 1);
  // Both counts passed to addDevice are the largest int, so the bound alone decides: one stop per
  // channel, up to the limit of the two kinds together.
  EXPECT_EQ(fakeEngine().callsOf("StopPreview").size(), size_t(2 * KELM_MAX_CHANNELS_PER_KIND));
}

TEST_F(Calls, StartDevicePreviewLeavesAWindowTakenMeanwhileAlone) {
  fakeEngine().addDevice(7, 0, 3, 0);
  EXPECT_EQ(m_logic->startDevicePreview(7, 0, 0, 3, 0, 64), 3);
  // Window 1 is given to another device before its turn comes.
  m_runTime.removePlayInfoByWnd(1);
  m_runTime.addPlayInfo(8, 0, 1, 0);
  ASSERT_TRUE(kelmtest::waitFor([] { return fakeEngine().callsOf("StartPreview").size() == 2; }));
  const auto starts = fakeEngine().callsOf("StartPreview");
  // The lost window is skipped without moving the rest up: channel 2 still opens in window 2,
  // where it was placed when the call was made.
  EXPECT_EQ(starts, (std::vector<std::string>{"StartPreview(7,0,0,0,1)", "StartPreview(7,2,2,0,1)"}));
}

TEST_F(Calls, PreviewBookkeepingFollowsStartAndStop) {
  m_logic->startPreview(5, 1, 3, 0);
  // A window has one entry at most. Device 6 takes over window 3 from device 5, so the list holds
  // one entry and not two.
  m_logic->startPreview(6, 0, 3, 1);  // the window's old entry goes
  ASSERT_EQ(m_runTime.plays.size(), 1u);
  EXPECT_EQ(m_runTime.plays[0].device, 6);
  m_logic->stopPreview(6, 0);
  EXPECT_TRUE(m_runTime.plays.empty());
}

TEST_F(Calls, ReconnectReopensRecordedPreviewsInsteadOfAutoPlay) {
  fakeEngine().addDevice(5, 0, 2, 0);
  // Device 5, channel 1, window 7, stream 1: the engine call expected below has the same values
  // with the window ahead of the channel.
  m_runTime.addReconnectInfo(5, 1, 7, 1);
  {
    std::lock_guard lock(fakeEngine().mutex);
    fakeEngine().playingWindows.insert(3);
  }
  m_runTime.resume = true;
  m_runTime.resumes.push_back({5, 0, 3, 0});  // window 3 already plays: not started again
  // Reports device 5 as connected, the third argument being the device. That is when the facade
  // works off the entries waiting for it.
  fire(1, 4, 5, 0, 1);
  EXPECT_EQ(fakeEngine().callsOf("StartPreview"), std::vector<std::string>{"StartPreview(5,7,1,1,0)"});
  // An entry is used up by the reopening, so the next connect does not open the same window again.
  EXPECT_TRUE(m_runTime.reconnects.empty());
  EXPECT_TRUE(m_signals->only({"autoRealPlay"}).isEmpty());
}

// The saved layout read after devices logged in: each online channel opens
// in its saved window, over another channel of the same device (its
// automatic open) but never over another device's window; an offline
// channel keeps its entry for its own login, and the tree's automatic open
// that follows leaves a resumed device alone.
TEST_F(Calls, LateSavedLayoutOpensTheWindowsOfDevicesAlreadyOnline) {
  fakeEngine().addDevice(5, 0, 4, 0);
  fakeEngine().addDevice(6, 0, 2, 0);
  m_channels.offline.insert({6, 0});
  m_runTime.addPlayInfo(5, 2, 3, 1);  // the automatic open of device 5
  m_runTime.addPlayInfo(7, 0, 4, 0);  // another device's window
  {
    std::lock_guard lock(fakeEngine().mutex);
    fakeEngine().playingWindows.insert(3);
    fakeEngine().playingWindows.insert(4);
  }
  m_runTime.resume = true;
  // Entries are device, channel, window, stream. Window 3 is held by device 5's own channel 2, so
  // channel 0 replaces it. Window 4 belongs to device 7, so that entry is dropped. Window 6 is
  // free, so channel 3 opens there with stream 1. Device 6's channel is offline, so its entry
  // stays.
  m_runTime.resumes = {{5, 0, 3, 0}, {5, 1, 4, 0}, {5, 3, 6, 1}, {6, 0, 8, 0}};
  m_logic->resumeConnectedDevices();
  EXPECT_EQ(fakeEngine().callsOf("StartPreview"),
            (std::vector<std::string>{"StartPreview(5,3,0,0,0)", "StartPreview(5,6,3,1,0)"}));
  ASSERT_EQ(m_runTime.resumes.size(), 1u) << "only the offline channel's entry waits";
  EXPECT_EQ(m_runTime.resumes[0].device, 6);
  IRunTimeData::PlayInfo play;
  ASSERT_TRUE(m_runTime.playInfoByWnd(4, &play));
  EXPECT_EQ(play.device, 7);

  m_signals->take();
  m_logic->notifyAutoRealPlay(5);
  m_logic->notifyAutoRealPlay(6);
  EXPECT_EQ(m_signals->only({"autoRealPlay"}), QStringList{"autoRealPlay(6)"});
}

// Nothing is resumed while reopening the saved layout is switched off.
TEST_F(Calls, LateSavedLayoutOpensNothingWhenResumingIsOff) {
  fakeEngine().addDevice(5, 0, 2, 0);
  m_runTime.resumes = {{5, 0, 3, 0}};
  m_logic->resumeConnectedDevices();
  EXPECT_TRUE(fakeEngine().callsOf("StartPreview").empty());
  // The entry is kept, not thrown away, when nothing is resumed.
  EXPECT_EQ(m_runTime.resumes.size(), 1u);
}

// The tree's automatic open after a connect (its decoder-status answer)
// leaves a returning device's reopened windows alone, and still opens a
// device that had nothing to reopen, on every return after.
TEST_F(Calls, TreeAutoOpenSkipsADeviceWhoseReturnReopenedItsWindows) {
  fakeEngine().addDevice(5, 0, 2, 0);
  fakeEngine().addDevice(6, 0, 2, 0);
  m_runTime.addReconnectInfo(5, 1, 7, 1);
  fire(1, 4, 5, 0, 1);
  fire(1, 4, 6, 0, 1);
  m_signals->take();
  m_logic->notifyAutoRealPlay(5);
  m_logic->notifyAutoRealPlay(6);
  EXPECT_EQ(m_signals->only({"autoRealPlay"}), QStringList{"autoRealPlay(6)"});

  // Device 5 returns again with nothing left to reopen: it opens as any other.
  fire(1, 4, 5, 0, 1);
  m_signals->take();
  m_logic->notifyAutoRealPlay(5);
  EXPECT_EQ(m_signals->only({"autoRealPlay"}), QStringList{"autoRealPlay(5)"});
}

TEST_F(Calls, RebootClosesTheDevicesWindowsAndQueuesTheirReopening) {
  fakeEngine().addDevice(5, 0, 8, 0);
  m_runTime.addPlayInfo(5, 0, 0, 0);
  m_runTime.addPlayInfo(5, 3, 5, 1);
  m_logic->rebootDevice(5);
  // The windows are closed before the engine is told to reboot, and the entries queued keep window
  // and stream, so channel 3 can come back in window 5 with stream 1.
  EXPECT_EQ(fakeEngine().takeCalls(),
            (std::vector<std::string>{"StopPreviewByWnd(0,0)", "StopPreviewByWnd(5,0)", "RebootDevice(5)"}));
  ASSERT_EQ(m_runTime.reconnects.size(), 2u);
  EXPECT_EQ(m_runTime.reconnects[1].window, 5);
  EXPECT_EQ(m_runTime.reconnects[1].stream, 1);
  EXPECT_EQ(m_signals->only({"updateDeviceStatus"}), QStringList{"updateDeviceStatus(5,0)"});

  m_logic->rebootDevice(99);
  // An id the engine does not know is still passed on; it has no windows to close.
  EXPECT_EQ(fakeEngine().takeCalls(), std::vector<std::string>{"RebootDevice(99)"});
}

TEST_F(Calls, DecoderSplitChoosesTheLayoutForTheChannelCount) {
  // The box's split 6 has no layout of its own on a decoder: it goes as 8.
  const int counts[][2] = {{1, 1}, {2, 4},   {4, 4},   {5, 8},   {6, 8},   {8, 8},
                           {9, 9}, {10, 16}, {17, 25}, {26, 36}, {37, 64}, {0, 1}};
  for (const auto& c : counts) {
    // Filled with -1 so that the zeros expected below must have been written by the call.
    int32_t record[4] = {-1, -1, -1, -1};
    m_logic->setDecoderDisplaySplit(5, c[0], record, -1);
    EXPECT_EQ(record[0], 0) << c[0];
    EXPECT_EQ(record[1], c[1]) << c[0];
    EXPECT_EQ(record[2], 0) << c[0];
  }
  int32_t record[4] = {};
  m_logic->setDecoderDisplaySplit(5, 16, record, 3);
  // A last argument other than -1 picks one channel: the record then carries that channel, 3, and
  // the single layout 1, and the count of 16 has no effect.
  EXPECT_EQ(record[0], 3);
  EXPECT_EQ(record[1], 1);
  EXPECT_EQ(m_logic->setDecoderDisplaySplit(5, 16, nullptr, 3), -1);
}

TEST_F(Calls, SetDeviceConfigAnnouncesTheSaveBeforeTheEngineHearsOfIt) {
  // Starts at a count that cannot occur here: if the signal never came, 99 would stay and the
  // check for 0 would fail.
  size_t callsAtSignal = 99;
  // Sender and receiver are the same object on the same thread, so the lambda runs inside the emit
  // and sees the engine's calls as they stood at that moment.
  QObject::connect(m_logic.get(), qOverload<int>(&CGlobalLogic::deviceConfigSaved), m_logic.get(),
                   [&](int) { callsAtSignal = fakeEngine().callsOf("SetDeviceConfig").size(); });
  char record[8] = {};
  m_logic->setDeviceConfig(5, 0, 47, record, sizeof record);
  EXPECT_EQ(callsAtSignal, 0u);
  EXPECT_EQ(fakeEngine().callsOf("SetDeviceConfig").size(), 1u);
}

TEST_F(Calls, ManualRecordWritesTheWindowPlan) {
  m_logic->switchManualRecord(3);  // no plan yet: the engine's defaults, enabled
  {
    std::lock_guard lock(fakeEngine().mutex);
    fakeEngine().recordingWindows.insert(3);
  }
  m_logic->switchManualRecord(3);
  // The switch goes by whether the window is recording: when it is not, the plan is written
  // enabled, and when it is, disabled. The other fields stay as they were.
  EXPECT_EQ(fakeEngine().callsOf("SetRecordPlan"),
            (std::vector<std::string>{"SetRecordPlan(3,1,0,86399,1)", "SetRecordPlan(3,0,0,86399,1)"}));
}

TEST_F(Calls, SwitchSoundReportsTheNewState) {
  EXPECT_EQ(m_logic->switchSound(3), 1);
  {
    std::lock_guard lock(fakeEngine().mutex);
    fakeEngine().soundingWindows.insert(3);
  }
  EXPECT_EQ(m_logic->switchSound(3), 0);
  {
    std::lock_guard lock(fakeEngine().mutex);
    fakeEngine().closeSoundResult = -23;
  }
  // The window still counts as sounding, so this call tries to close it again. The engine's own
  // error code comes back in place of a state, so callers must treat a negative result as a
  // failure.
  EXPECT_EQ(m_logic->switchSound(3), -23);
}

TEST_F(Calls, RecordPlanDevicesAreCutTo36) {
  Kelm_RecordPlanDevice devices[40];
  // The array has room for all 40 asked for, so the 36 is a limit of its own and not the size of
  // the buffer. The signals keep to the same number.
  EXPECT_EQ(m_logic->getAllRecordPlanDevices(devices, 40, true), 36);
  EXPECT_EQ(m_signals->only({"ClearReocrdPlanListModel"}).size(), 1);
  EXPECT_EQ(m_signals->only({"RecordPlanDevAdded"}).size(), 36);
}

TEST_F(Calls, LocalSearchEndsWithAMark) {
  Kelm_RecordInfo file;
  std::memset(&file, 0, sizeof file);
  file.DeviceID = 5;
  for (const char* name : {"a", "b", "c"}) {
    std::strcpy(file.FileName, name);
    fakeEngine().localRecords.push_back(file);
  }
  fakeEngine().localResult = 3;
  const QDateTime t = QDateTime::currentDateTime();
  EXPECT_EQ(m_logic->qureyLocalRecordByChannel(5, 0, t, t, 0), 3);
  // Found files carry 1. The closing mark carries -2 and repeats the first file, so a receiver has
  // to look at the last argument before taking the record as another result.
  EXPECT_EQ(m_signals->take(),
            (QStringList{"recordSearched(5,0,rec{5,0,a},1)", "recordSearched(5,0,rec{5,0,b},1)",
                         "recordSearched(5,0,rec{5,0,c},1)", "recordSearched(5,0,rec{5,0,a},-2)"}));
  fakeEngine().localRecords.clear();
  fakeEngine().localResult = 0;
  EXPECT_EQ(m_logic->qureyLocalRecordByChannel(5, 0, t, t, 0), 0);
  // With nothing found there is no file to repeat: the mark is -1 with an empty record, and it is
  // the one signal sent.
  EXPECT_EQ(m_signals->take(), QStringList{"recordSearched(5,0,rec{0,0,},-1)"});
}

TEST_F(Calls, PlaybackByFileWithAnInvalidStartStartsAtZero) {
  // A default-constructed QDateTime is invalid. It must reach the engine as 0, which the expected
  // call shows after the file count of 2.
  m_logic->playbackByFile(300, {Kelm_RecordInfo{}, Kelm_RecordInfo{}}, QDateTime());
  EXPECT_EQ(fakeEngine().callsOf("PlaybackByFile"),
            std::vector<std::string>{"PlaybackByFile(300,p,2,0,0,p,p)"});
}

TEST_F(Calls, PauseReportsItsStyle) {
  fakeEngine().playbackStatus = 1;
  m_logic->pasuePlayback(300);
  fakeEngine().pauseResult = false;
  // The playback status is unchanged, so the failed pause alone turns the report from paused into
  // stopped.
  m_logic->pasuePlayback(300);
  EXPECT_EQ(m_signals->take(), (QStringList{"emitChangedPausedStyle(true)", "emitChangedStopedStyle(true)"}));
}

TEST_F(Calls, DownloadsWriteTheirRangeIntoTheLog) {
  Kelm_RecordInfo file;
  std::memset(&file, 0, sizeof file);
  file.DeviceID = 5;
  file.Channel = 2;
  // Built from local date and time, because the log text shows local time: the expected range then
  // reads the same in any time zone.
  file.StartTime = QDateTime(QDate(2025, 3, 15), QTime(8, 0, 0)).toSecsSinceEpoch();
  file.EndTime = QDateTime(QDate(2025, 3, 15), QTime(8, 30, 0)).toSecsSinceEpoch();
  m_logic->startDownloadRecordFile(&file);
  EXPECT_TRUE(m_logs.entries().empty()) << "a refused download writes nothing";
  // From here on the engine accepts downloads, and the log entry follows that acceptance.
  fakeEngine().addResult = 1;
  m_logic->startDownloadRecordFile(&file);
  TimeDownloadRequest request;
  std::memset(&request, 0, sizeof request);
  request.DeviceID = 6;
  request.BeginTime = file.StartTime;
  request.EndTime = file.EndTime;
  m_logic->downloadByTime(&request);
  QStringList logs;
  for (const Kelm_LogInfo& e : m_logs.entries()) logs << logText(e);
  // The start is written with its date and the end as a time alone. Both ways of downloading give
  // the same text, and the second entry has channel 0 from the cleared request.
  EXPECT_EQ(logs, (QStringList{"log{0,11,5,2,0,operator,2025-03-15 08:00:00-08:30:00}",
                               "log{0,11,6,0,0,operator,2025-03-15 08:00:00-08:30:00}"}));
}

TEST_F(Calls, ViewProjectsAreLoggedWithTheirNames) {
  fakeEngine().addResult = 4;
  EXPECT_EQ(m_logic->createViewProject("Lobby", 0, 4), 4);
  ViewProjectInfo project;
  EXPECT_EQ(m_logic->getViewProject(4, &project), 1);
  const auto entries = m_logs.entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(logText(entries[0]), "log{0,18,-1,-1,0,operator,View Name : Lobby}");
  // The stored name fills all 64 bytes without a terminator: read within the
  // field, and the entry's text cut to 64 bytes.
  EXPECT_EQ(entries[1].SubLogType, 20);
  EXPECT_EQ(std::strlen(entries[1].Info), 64u);
  // Reading a project adds a log entry but no signal: the one viewProjectAdded comes from creating
  // it.
  EXPECT_EQ(m_signals->take(), QStringList{"viewProjectAdded(4,\"Lobby\")"});
}

TEST_F(Calls, ToursAreWalkedAndFilteredByGroup) {
  Kelm_TourGroupInfo group;
  std::memset(&group, 0, sizeof group);
  group.ID = 1;
  std::strcpy(group.Name, "Night");
  fakeEngine().tourGroups = {group};
  Kelm_ProjectInfo project;
  std::memset(&project, 0, sizeof project);
  project.GroupID = 1;
  std::strcpy(project.Name, "Gate");
  fakeEngine().projects = {project, project};
  // The two projects share a name and differ in group, so the checks below can tell whether the
  // group is respected.
  fakeEngine().projects[1].GroupID = 2;

  EXPECT_EQ(m_logic->tourGroupExists("Night"), 1);
  // Names are compared with regard to case.
  EXPECT_EQ(m_logic->tourGroupExists("night"), 0);
  EXPECT_EQ(m_logic->tourProjectExists("Gate", 2), 1);
  EXPECT_EQ(m_logic->tourProjectExists("Gate", 3), 0);
  EXPECT_EQ(m_logic->loadTourProjects(1), 1);
  EXPECT_EQ(m_signals->only({"projectAdded"}).size(), 1);
  // The result is 1 even though nothing matched, so it does not tell whether the group has
  // projects. The signals are not taken in between, which is why the count below stays at 1.
  EXPECT_EQ(m_logic->loadTourProjects(7), 1);
  EXPECT_EQ(m_signals->only({"projectAdded"}).size(), 1) << "a group without projects emits nothing";
}

TEST_F(Calls, FaceResultsTravelAsCopies) {
  std::vector<Kelm_AIFaceInfo_CV_Face> faces(40);
  // Width 4, height 3 and three bytes per pixel: the 36 bytes the signal has to carry.
  std::vector<unsigned char> picture(4 * 3 * 3, 7);
  m_logic->notifyAiFaceInfo(2, faces.data(), picture.data(), 4, 3);
  // Of 40 faces 29 are copied, while the count argument still says 40, so a receiver must go by
  // the size of the list. A null picture arrives as empty bytes.
  m_logic->notifyAiFaceInfo(40, faces.data(), nullptr, 4, 3);
  EXPECT_EQ(m_signals->take(), (QStringList{"emitSetAiFaceInfo(2,faces[2],bytes[36:07070707],4,3)",
                                            "emitSetAiFaceInfo(40,faces[29],bytes[0:],4,3)"}));
}

TEST_F(Calls, NullBuffersAreRefusedWithoutCallingTheEngine) {
  EXPECT_EQ(m_logic->getDeviceInfo(5, nullptr), -1);
  EXPECT_EQ(m_logic->getGroupList(nullptr, nullptr), -1);
  EXPECT_EQ(m_logic->getLanDeviceInfo("k", nullptr), -1);
  EXPECT_EQ(m_logic->setColorInfo(3, nullptr), -1);
  EXPECT_EQ(m_logic->getColorInfo(3, nullptr), -1);
  // The refusal has to come before the engine is called, as an empty record shows.
  EXPECT_TRUE(fakeEngine().takeCalls().empty());
}

// An alarm's start takes the snapshots its channel's linkage entry asks for;
// its end, a disabled entry or one without snapshots takes none.
TEST_F(Calls, AnAlarmStartTakesTheSnapshotsItsLinkageAsksFor) {
  constexpr int kMotion = 2;
  struct Case {
    const char* name;
    int status;
    uint8_t enable;
    uint8_t catchPictures;
    size_t snapshots;
  };
  // Status 0 is an alarm's start and 1 its end. Each row after the first changes one field, so a
  // failure points to the condition that was missed.
  const Case cases[] = {
      {"start", 0, 1, 1, 3},
      {"end", 1, 1, 1, 0},
      {"linkage off", 0, 0, 1, 0},
      {"no snapshots", 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from the defaults so that the entries of the other alarm types hold valid values.
    ChannelAlarmSettings settings = Kelm_DefaultChannelAlarmSettings();
    settings.Settings[kMotion].Enable = c.enable;
    settings.Settings[kMotion].CatchPicEnable = c.catchPictures;
    settings.Settings[kMotion].CatchPicNum = 3;
    {
      std::lock_guard lock(fakeEngine().mutex);
      // Stored under device 5 and channel 1, the same pair the alarm carries below; with another
      // pair the linkage would not be found.
      fakeEngine().alarmSettings[{5, 1}] = settings;
    }
    fakeEngine().takeCalls();
    Kelm_LogInfo alarm;
    std::memset(&alarm, 0, sizeof alarm);
    alarm.DeviceID = 5;
    alarm.ChannelID = 1;
    alarm.SubLogType = kMotion;
    alarm.Status = c.status;
    // The facade acts on its own signal, so emitting it is enough to set off the linkage. The
    // snapshots are counted right after, without waiting.
    emit m_logic->alarmInfo(alarm);
    const auto snapshots = fakeEngine().callsOf("CaptureByChannel");
    EXPECT_EQ(snapshots.size(), c.snapshots);
    for (const std::string& call : snapshots) EXPECT_EQ(call, "CaptureByChannel(5,1,0,null,0)");
  }
}

}  // namespace
}  // namespace facadetest
