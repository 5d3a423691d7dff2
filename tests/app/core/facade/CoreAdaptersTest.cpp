// The facade wired to the application core: its run-time bookkeeping kept in
// CGlobalData, and the services' view of the engine (EngineAccess).
#include <cstring>

#include "CoreRunTimeData.h"
#include "EngineAccess.h"
#include "FacadeFixture.h"
#include "core/services/CGlobalData.h"

namespace facadetest {
namespace {

using CoreAdapters = FacadeTest;

// Values are written on one side and read on the other, on a local CGlobalData. The play entry is
// device 5, channel 1, window 3, stream 1, and it can be found by window or by channel.
TEST_F(CoreAdapters, RunTimeDataFollowsThePreviewsInCGlobalData) {
  CGlobalData data;
  data.setSoundPath("/snd/en/");
  CoreRunTimeData runTime(&data);
  runTime.addPlayInfo(5, 1, 3, 1);
  IRunTimeData::PlayInfo play;
  ASSERT_TRUE(runTime.playInfoByWnd(3, &play));
  EXPECT_EQ(play.device, 5);
  EXPECT_EQ(play.stream, 1);
  ASSERT_TRUE(data.playInfoByChannel(5, 1).has_value());
  // Removal by channel must also end the look-up by window 3.
  runTime.removePlayInfoByChannel(5, 1);
  EXPECT_FALSE(runTime.playInfoByWnd(3, &play));

  runTime.addReconnectInfo(5, 2, 7, 0);
  int window = 0;
  // Starts at -1 so that the expected stream 0 can only come from the look-up.
  int stream = -1;
  EXPECT_TRUE(runTime.findReconnectInfo(5, 2, &window, &stream));
  EXPECT_EQ(window, 7);
  EXPECT_EQ(stream, 0);
  runTime.removeReconnectInfo(5, 2);
  EXPECT_FALSE(runTime.findReconnectInfo(5, 2, &window, &stream));

  data.addResumeInfo(6, 0, 9, 1, false, false);
  // Taking consumes the entry: the first call yields window 9, the second finds nothing.
  EXPECT_TRUE(runTime.takeResumeInfo(6, 0, &window, &stream));
  EXPECT_EQ(window, 9);
  EXPECT_FALSE(runTime.takeResumeInfo(6, 0, &window, &stream));

  EXPECT_FALSE(runTime.closeTalk(5)) << "no talk state: nothing changes";
  data.addDeviceTalkState(DeviceTalkState{nullptr, 5, true});
  data.setTalkDevice(5);
  data.setTalkChannel(1);
  // Closing clears the open flag but keeps the device's entry, which is read again below, and sets
  // the current talk device and channel back to -1.
  EXPECT_TRUE(runTime.closeTalk(5));
  EXPECT_FALSE(data.deviceTalkState(5)->talkOpen);
  EXPECT_EQ(data.talkDevice(), -1);
  EXPECT_EQ(data.talkChannel(), -1);
  EXPECT_EQ(runTime.soundPath(), "/snd/en/");
}

TEST_F(CoreAdapters, ServicesReachTheEngineThroughTheFacade) {
  fakeEngine().addDevice(5, 0, 2, 0);
  m_settings.preRecord = 5;
  EngineAccess access(*m_logic);
  ASSERT_TRUE(access.device(5).has_value());
  EXPECT_EQ(access.device(5)->AnalogChan, 2);
  EXPECT_FALSE(access.device(6).has_value());
  {
    // The fake's fields are changed under its mutex, and the block ends the lock before the next
    // call goes into the engine.
    std::lock_guard lock(fakeEngine().mutex);
    fakeEngine().alarmSettingsGetResult = 0;
  }
  EXPECT_FALSE(access.channelAlarmSettings(5, 0).has_value()) << "the engine answered 0";
  access.stopAlarmRecord(5, 1, 2, 458);
  EXPECT_TRUE(access.captureWindow(3, "/snap/x.bmp") == false);
  Kelm_UpdateInfo info;
  std::memset(&info, 0, sizeof info);
  EXPECT_FALSE(access.checkUpdate(info));
  // The list must match exactly and in order, so it also shows that the device look-ups are not
  // among the recorded calls and that the capture passes a 0 between window and path.
  EXPECT_EQ(fakeEngine().takeCalls(),
            (std::vector<std::string>{"GetDeviceAlarmSettingConfig(5,0,p)", "StopDevAlarmRecord(5,1,2,458)",
                                      "CaptureByWnd(3,0,\"/snap/x.bmp\")", "CheckUpdara(p)"}));
}

}  // namespace
}  // namespace facadetest
