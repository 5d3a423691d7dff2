// PTZ, presets, time, reboot and event subscription reach the device as the
// matching ONVIF requests; the keep-alive reports a device that went away.
#include <ctime>

#include "CamlexTestBase.h"
#include "WaitFor.h"

namespace {

class CamlexControlTest : public CamlexTestBase {
 protected:
  // The base set-up runs first because the login needs what it prepares. A failed login ends the
  // test here, before its body uses the handle.
  void SetUp() override {
    CamlexTestBase::SetUp();
    handle = login();
    ASSERT_GT(handle, 0);
  }

  // A result above 0 means success; on 0 the reason is in CAMLEX_GetLastError().
  int ptz(int command, int p1, int p2, bool stop, int channel = 0) {
    CamlexPtzCommand c{};
    c.command = command;
    c.p1 = p1;
    c.p2 = p2;
    return CAMLEX_PtzControl(handle, channel, c, stop ? 1 : 0);
  }

  int32_t handle = 0;
};

// The expected axis values are text, so sign and number of decimals are compared too.
struct MoveCase {
  int command;
  int speed;
  const char* pan;
  const char* tilt;
  const char* zoom;
};

TEST_F(CamlexControlTest, MovesBecomeContinuousMovesAndStops) {
  // The speed is divided by 8: 4 gives 0.500 and 1 gives 0.125. Up, right and zoom in are
  // positive, their opposites negative, and diagonals use the speed on both axes. A speed of 99 is
  // cut to 8 and gives 1.000.
  const MoveCase cases[] = {
      {CAMLEX_PTZ_UP, 4, "0.000", "0.500", ""},       {CAMLEX_PTZ_DOWN, 8, "0.000", "-1.000", ""},
      {CAMLEX_PTZ_LEFT, 1, "-0.125", "0.000", ""},    {CAMLEX_PTZ_RIGHT, 5, "0.625", "0.000", ""},
      {CAMLEX_PTZ_UP_LEFT, 2, "-0.250", "0.250", ""}, {CAMLEX_PTZ_DOWN_LEFT, 3, "-0.375", "-0.375", ""},
      {CAMLEX_PTZ_UP_RIGHT, 6, "0.750", "0.750", ""}, {CAMLEX_PTZ_DOWN_RIGHT, 7, "0.875", "-0.875", ""},
      {CAMLEX_PTZ_ZOOM_IN, 8, "", "", "1.000"},       {CAMLEX_PTZ_ZOOM_OUT, 4, "", "", "-0.500"},
      {CAMLEX_PTZ_UP, 99, "0.000", "1.000", ""},  // speeds are clamped to 1-8
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.command);
    ASSERT_GT(ptz(c.command, c.speed, c.speed, false), 0) << CAMLEX_GetLastError();
    ASSERT_GT(ptz(c.command, c.speed, c.speed, true), 0);
    // The log keeps growing over the cases, so only its last two records belong to this one.
    const auto log = camera->received().ptz();
    ASSERT_GE(log.size(), 2u);
    const onvifsim::PtzRecord& move = log[log.size() - 2];
    EXPECT_EQ(move.action, "ContinuousMove");
    EXPECT_EQ(move.profile, "profile_main");
    EXPECT_EQ(move.pan, c.pan);
    EXPECT_EQ(move.tilt, c.tilt);
    EXPECT_EQ(move.zoom, c.zoom);
    EXPECT_EQ(log.back().action, "Stop");
  }
  // Lens commands carry the speed in the second parameter only.
  ASSERT_GT(ptz(CAMLEX_PTZ_ZOOM_IN, 0, 2, false), 0);
  // 2 / 8 = 0.250. Taking the 0 from the first parameter would give a different value.
  EXPECT_EQ(camera->received().ptz().back().zoom, "0.250");
}

TEST_F(CamlexControlTest, PresetsBySetGotoAndClear) {
  ASSERT_GT(ptz(CAMLEX_PTZ_SET_PRESET, 3, 2, false), 0) << CAMLEX_GetLastError();
  auto log = camera->received().ptz();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].action, "SetPreset");
  EXPECT_EQ(log[0].presetName, "3");
  EXPECT_EQ(log[0].preset, "");

  // Setting it again overwrites the same preset.
  ASSERT_GT(ptz(CAMLEX_PTZ_SET_PRESET, 3, 2, false), 0);
  log = camera->received().ptz();
  // The first request named the preset by its number; the second must carry the token the device
  // gave it, or the device would create another preset. Going there and clearing have to use the
  // same token.
  const std::string token = log.back().preset;
  EXPECT_FALSE(token.empty());

  ASSERT_GT(ptz(CAMLEX_PTZ_GOTO_PRESET, 3, 2, false), 0);
  EXPECT_EQ(camera->received().ptz().back().action, "GotoPreset");
  EXPECT_EQ(camera->received().ptz().back().preset, token);

  ASSERT_GT(ptz(CAMLEX_PTZ_CLEAR_PRESET, 3, 2, false), 0);
  EXPECT_EQ(camera->received().ptz().back().action, "RemovePreset");
  // Gone: going there fails, clearing it again is no failure.
  EXPECT_EQ(ptz(CAMLEX_PTZ_GOTO_PRESET, 3, 2, false), 0);
  EXPECT_EQ(CAMLEX_GetLastError(), CAMLEX_ERR_PARAM);
  EXPECT_GT(ptz(CAMLEX_PTZ_CLEAR_PRESET, 3, 2, false), 0);
  // Preset numbers out of range are refused before anything is sent.
  EXPECT_EQ(ptz(CAMLEX_PTZ_SET_PRESET, 0, 2, false), 0);
  EXPECT_EQ(ptz(CAMLEX_PTZ_SET_PRESET, 256, 2, false), 0);
  EXPECT_EQ(CAMLEX_GetLastError(), CAMLEX_ERR_PARAM);
}

TEST_F(CamlexControlTest, UnsupportedCommandsAndChannelsAreRefused) {
  // The element type is written out so that the named constants and the bare numbers 14 and 34
  // form one list.
  for (int command : std::initializer_list<int>{CAMLEX_PTZ_FOCUS_FAR, CAMLEX_PTZ_FOCUS_NEAR,
                                                CAMLEX_PTZ_IRIS_OPEN, CAMLEX_PTZ_IRIS_CLOSE,
                                                CAMLEX_PTZ_ADD_TOUR_POINT, CAMLEX_PTZ_START_TOUR, 14, 34}) {
    SCOPED_TRACE(command);
    EXPECT_EQ(ptz(command, 1, 1, false), 0);
    EXPECT_EQ(CAMLEX_GetLastError(), CAMLEX_ERR_NOT_SUPPORTED);
  }
  // A wrong channel is a parameter error, unlike a command that is not offered.
  EXPECT_EQ(ptz(CAMLEX_PTZ_UP, 1, 1, false, 1), 0);
  EXPECT_EQ(CAMLEX_GetLastError(), CAMLEX_ERR_PARAM);
  // The empty log shows that all these refusals happen before a request goes out.
  EXPECT_TRUE(camera->received().ptz().empty());
}

TEST_F(CamlexControlTest, TimeIsSetAndLaterRequestsFollowTheNewClock) {
  // Three hours ahead of the real clock: the device only accepts tokens
  // created in its own clock, so later calls must follow it.
  const std::time_t ahead = std::time(nullptr) + 3 * 3600;
  std::tm utc{};
  gmtime_r(&ahead, &utc);
  CamlexTime t{};
  // std::tm counts years from 1900 and months from 0, while CamlexTime takes both as written in a
  // calendar.
  t.year = utc.tm_year + 1900;
  t.month = utc.tm_mon + 1;
  t.day = utc.tm_mday;
  t.hour = utc.tm_hour;
  t.minute = utc.tm_min;
  t.second = utc.tm_sec;
  // The offset only selects the zone text, -480 minutes becoming UTC-08:00. The date and time
  // fields must reach the device unshifted, as the comparisons below show.
  t.offsetMinutes = -480;
  ASSERT_GE(CAMLEX_DeviceControl(handle, CAMLEX_CONTROL_SET_TIME, &t, sizeof(t)), 0);
  const auto times = camera->received().times();
  ASSERT_EQ(times.size(), 1u);
  EXPECT_EQ(times[0].dateTimeType, "Manual");
  EXPECT_EQ(times[0].zone, "UTC-08:00");
  EXPECT_EQ(times[0].year, t.year);
  EXPECT_EQ(times[0].month, t.month);
  EXPECT_EQ(times[0].day, t.day);
  EXPECT_EQ(times[0].hour, t.hour);
  EXPECT_EQ(times[0].minute, t.minute);
  EXPECT_EQ(times[0].second, t.second);
  // Taken after the clock was set: a token made with the old time would be refused by the device
  // and raise this count during the reboot request.
  const int failures = camera->received().authFailures();
  EXPECT_GE(CAMLEX_DeviceControl(handle, CAMLEX_CONTROL_REBOOT, nullptr, 0), 0);
  EXPECT_EQ(camera->received().authFailures(), failures);

  struct Zone {
    int offset;
    const char* text;
  };
  // -330 minutes must give UTC-05:30, with the sign once in front and not again on the minutes.
  for (const Zone& z : {Zone{0, "UTC+00:00"}, Zone{330 * -1, "UTC-05:30"}, Zone{300, "UTC+05:00"}}) {
    t.offsetMinutes = z.offset;
    ASSERT_GE(CAMLEX_DeviceControl(handle, CAMLEX_CONTROL_SET_TIME, &t, sizeof(t)), 0);
    EXPECT_EQ(camera->received().times().back().zone, z.text);
  }
}

TEST_F(CamlexControlTest, InvalidTimesAreRefusedWithoutASend) {
  CamlexTime valid{};
  valid.year = 2024;
  valid.month = 2;
  // The last second of a leap day, so every field is at an upper limit that is still valid and the
  // day 30 below is just past it.
  valid.day = 29;
  valid.hour = 23;
  valid.minute = 59;
  valid.second = 59;
  // Changes one field of a copy, so each refusal can be put down to that field alone.
  auto with = [&](auto change) {
    CamlexTime t = valid;
    change(t);
    return t;
  };
  const CamlexTime bad[] = {
      with([](CamlexTime& t) { t.day = 30; }),
      with([](CamlexTime& t) { t.month = 13; }),
      with([](CamlexTime& t) { t.hour = 24; }),
      with([](CamlexTime& t) { t.year = 1969; }),
      with([](CamlexTime& t) { t.offsetMinutes = 900; }),
  };
  for (const CamlexTime& t : bad) {
    EXPECT_EQ(CAMLEX_DeviceControl(handle, CAMLEX_CONTROL_SET_TIME, &t, sizeof(t)), CAMLEX_ERR_PARAM);
  }
  // A size that doesn't match the structure is refused even though the time itself is valid, and
  // so is a null pointer with the right size.
  EXPECT_EQ(CAMLEX_DeviceControl(handle, CAMLEX_CONTROL_SET_TIME, &valid, 20), CAMLEX_ERR_PARAM);
  EXPECT_EQ(CAMLEX_DeviceControl(handle, CAMLEX_CONTROL_SET_TIME, nullptr, sizeof(valid)), CAMLEX_ERR_PARAM);
  EXPECT_TRUE(camera->received().times().empty());
  // The unchanged time is accepted, which shows that the refusals above came from the changes.
  EXPECT_GE(CAMLEX_DeviceControl(handle, CAMLEX_CONTROL_SET_TIME, &valid, sizeof(valid)), 0);
}

TEST_F(CamlexControlTest, RebootReachesTheDeviceAndClearLogIsNotOffered) {
  EXPECT_GE(CAMLEX_DeviceControl(handle, CAMLEX_CONTROL_REBOOT, nullptr, 0), 0);
  EXPECT_EQ(camera->received().reboots(), 1);
  EXPECT_EQ(CAMLEX_DeviceControl(handle, CAMLEX_CONTROL_CLEAR_LOG, nullptr, 0), CAMLEX_ERR_NOT_SUPPORTED);
  EXPECT_EQ(CAMLEX_DeviceControl(handle, 77, nullptr, 0), CAMLEX_ERR_NOT_SUPPORTED);
  // An unknown handle gives its own error, and the count below shows that it rebooted nothing.
  EXPECT_EQ(CAMLEX_DeviceControl(handle + 50, CAMLEX_CONTROL_REBOOT, nullptr, 0), CAMLEX_ERR_INVALID_HANDLE);
  EXPECT_EQ(camera->received().reboots(), 1);
}

TEST_F(CamlexControlTest, EventSubscriptionComesAndGoes) {
  EXPECT_NE(CAMLEX_AlarmSubscribe(handle), 0);
  EXPECT_NE(CAMLEX_AlarmSubscribe(handle), 0);  // already subscribed: nothing new
  EXPECT_EQ(camera->received().subscriptions(), 1);
  EXPECT_NE(CAMLEX_AlarmUnsubscribe(handle), 0);
  // The camera's counters show what was really sent: repeated calls succeed without another
  // request.
  EXPECT_EQ(camera->received().unsubscriptions(), 1);
  EXPECT_NE(CAMLEX_AlarmUnsubscribe(handle), 0);  // nothing to end
  EXPECT_EQ(camera->received().unsubscriptions(), 1);
  // A logout ends a subscription that is still open.
  EXPECT_NE(CAMLEX_AlarmSubscribe(handle), 0);
  // The caller doesn't have to unsubscribe first; the second unsubscription comes from the logout.
  EXPECT_GT(CAMLEX_Logout(handle), 0);
  EXPECT_EQ(camera->received().unsubscriptions(), 2);
}

TEST_F(CamlexControlTest, KeepAliveReportsADeviceThatStoppedAnswering) {
  ASSERT_NE(CAMLEX_SetKeepAlive(100, 600), 0);
  // Waits until the request has been seen three times, so the keep-alive is known to be running
  // before the camera is stopped.
  ASSERT_TRUE(kelmtest::waitFor([&] {
    const auto actions = camera->received().actions();
    return std::count(actions.begin(), actions.end(), "GetSystemDateAndTime") >= 3;
  }));
  // Checked before the stop: as long as the device answers, nothing may be reported.
  EXPECT_TRUE(disconnects().empty());
  camera->stop();
  ASSERT_TRUE(kelmtest::waitFor([&] { return !disconnects().empty(); }));
  EXPECT_EQ(disconnects().front(), handle);
  // Reported once per login.
  EXPECT_FALSE(kelmtest::waitFor([&] { return disconnects().size() > 1; }, std::chrono::milliseconds(1000)));
}

}  // namespace
