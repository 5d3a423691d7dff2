// PTZ requests over a fake connection, with the presets and tours kept in a
// PTZ cache of their own: the commands sent, the lists kept, the
// notifications and answers of each request.
#include <gtest/gtest.h>

#include "HandlerFakes.h"
#include "core/EngineVocabulary.h"
#include "device/config/module/PtzRequests.h"

namespace {

using handlertest::RecordingContext;

// Feeds requests straight into PtzRequests::handle, with a RecordingContext in place of the
// module. A test builds its request with ptz() and then looks in three places: m_calls for the
// commands that reached the connection, the directory fake for the lists stored under "7:2", and
// the context for notifications and replies. The connection callback fails when m_commandsWork is
// false or the login is not positive, so one flag opens the failure path. m_context.clear()
// separates the traffic of the setup from the step under test, but leaves m_calls and the
// directory's lists as they are.
constexpr int32_t kDevice = 7;
constexpr int32_t kLogin = 21;
constexpr int kChannel = 2;

class PtzRequestsTest : public ::testing::Test {
 protected:
  struct PtzCall {
    int32_t login;
    int command;
    int channel;
    PtzParameters parameters;
  };

  PtzRequestsTest() {
    m_context.directoryFake.addDevice(kDevice, kLogin);
    // The call is recorded before its outcome is decided, so m_calls also holds commands that
    // failed; an empty m_calls therefore means that nothing was even tried. A null parameter
    // pointer is stored as default parameters.
    m_context.connectionFake.ptz = [this](int32_t login, int command, int channel, const PtzParameters* p) {
      m_calls.push_back(PtzCall{login, command, channel, p ? *p : PtzParameters{}});
      return m_commandsWork && login > 0;
    };
  }

  // The extra words are written last, so they can also replace the channel or the command. For
  // example ptz(253, 17, {{12, 5}}) gives code 253 with word 4 = 2, word 5 = 17, word 11 = 7 and
  // word 12 = 5.
  ProcessMessage ptz(int32_t code, int command, std::initializer_list<std::pair<int, int32_t>> words = {},
                     int32_t device = kDevice) {
    ProcessMessage m = handlertest::request(code, device);
    m.word(4) = kChannel;
    m.word(5) = command;
    for (const auto& [w, v] : words) m.word(w) = v;
    return m;
  }
  int setPreset(int preset) { return m_ptz.handle(ptz(253, 17, {{12, preset}})); }
  // Tour and preset travel in words 6 and 7, the dwell in word 12, which is the word that carries
  // the preset number in requests 253 to 255.
  int addToTour(int tour, int preset, int dwell = 5) {
    return m_ptz.handle(ptz(257, 26, {{6, tour}, {7, preset}, {12, dwell}}));
  }

  std::vector<int> presetNumbers() const {
    std::vector<int> out;
    // The key is device and channel, so "7:2" must follow kDevice and kChannel if either changes.
    // A missing key gives an empty result, just like a list with nothing left in it.
    const auto& all = m_context.directoryFake.presets;
    if (auto it = all.find("7:2"); it != all.end())
      for (const auto& e : it->second) out.push_back(e[1]);
    return out;
  }
  // (channel byte, preset byte) of each point of the tour.
  std::vector<std::pair<int, int>> tour(int number) const {
    std::vector<std::pair<int, int>> out;
    const auto& all = m_context.directoryFake.tours;
    if (auto it = all.find("7:2"); it != all.end())
      if (auto t = it->second.find(number); t != it->second.end())
        for (const auto& e : t->second) out.emplace_back(e[0], e[1]);
    return out;
  }
  // (channel, command, outcome) of every notification 29.
  std::vector<std::array<int, 3>> results() const {
    // The checks inside the loop run for each notification found, so every test that calls this
    // also verifies device and destination.
    std::vector<std::array<int, 3>> out;
    for (const ProcessMessage& m : m_context.posted(BusCode::PtzResultConfigure)) {
      EXPECT_EQ(m.word(11), kDevice);
      EXPECT_EQ(m.destination, ModuleId::Application);
      out.push_back({m.word(4), m.word(5), m.word(6)});
    }
    return out;
  }
  // Counts replies with result 0 only. A count of zero shows that no success was answered, not
  // that no reply was given.
  size_t okReplies() const {
    size_t n = 0;
    for (const auto& [request, result] : m_context.replies()) n += result == 0 ? 1 : 0;
    return n;
  }

  RecordingContext m_context;
  std::vector<PtzCall> m_calls;
  bool m_commandsWork = true;
  // Declared after m_context because it is built from it, and members are initialised in the order
  // of their declaration.
  PtzRequests m_ptz{m_context};
};

TEST_F(PtzRequestsTest, SetPresetTwiceKeepsOneEntryAndReportsEachTime) {
  EXPECT_EQ(setPreset(5), 0);
  EXPECT_EQ(setPreset(5), 0);
  // The second set finds preset 5 in the list already and must not add it again, although the
  // command is sent and reported both times.
  EXPECT_EQ(presetNumbers(), std::vector<int>{5});
  EXPECT_EQ(m_context.directoryFake.presets["7:2"][0][0], kChannel);
  EXPECT_EQ(results(), (std::vector<std::array<int, 3>>{{kChannel, 17, 1}, {kChannel, 17, 1}}));
  EXPECT_EQ(okReplies(), 2u);
  const auto calls = m_calls;
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].login, kLogin);
  EXPECT_EQ(calls[0].command, 17);
  EXPECT_EQ(calls[0].channel, kChannel);
  // The preset number from word 12 arrives as p1. The 2 and 3 appear in no word of the request, so
  // they are supplied on the way to the connection.
  EXPECT_EQ((std::array<int, 4>{calls[0].parameters.p1, calls[0].parameters.p2, calls[0].parameters.p3,
                                calls[0].parameters.stop}),
            (std::array<int, 4>{5, 2, 3, 0}));
}

TEST_F(PtzRequestsTest, ClearPresetLeavesTheListAndEveryTour) {
  setPreset(5);
  setPreset(6);
  addToTour(1, 5);
  addToTour(1, 6);
  addToTour(2, 5);
  // Drops the notifications of the two sets, so that the single one expected below can only come
  // from the clear.
  m_context.clear();
  EXPECT_EQ(m_ptz.handle(ptz(254, 18, {{12, 5}})), 0);
  EXPECT_EQ(presetNumbers(), std::vector<int>{6});
  // Tour 1 held presets 5 and 6 and keeps 6; tour 2 held only 5 and ends up empty.
  EXPECT_EQ(tour(1), (std::vector<std::pair<int, int>>{{kChannel, 6}}));
  EXPECT_TRUE(tour(2).empty());
  EXPECT_EQ(results(), (std::vector<std::array<int, 3>>{{kChannel, 18, 1}}));
  EXPECT_EQ(okReplies(), 1u) << "one clear, one answer";
}

TEST_F(PtzRequestsTest, GotoPresetMovesTheCameraOnlyAndReportsNothing) {
  setPreset(5);
  addToTour(1, 5);
  m_context.clear();
  EXPECT_EQ(m_ptz.handle(ptz(255, 19, {{12, 5}})), 0);
  EXPECT_EQ(m_calls.back().command, 19);
  EXPECT_EQ(presetNumbers(), std::vector<int>{5});
  EXPECT_EQ(tour(1).size(), 1u);
  EXPECT_TRUE(results().empty());
  EXPECT_EQ(okReplies(), 1u);
}

TEST_F(PtzRequestsTest, AGotoPresetMovesAtTheSpeedItNamesElseTheDevicesOwn) {
  setPreset(5);
  struct Case {
    int speed;  // word 6; 0: none named
    int p2;
  } cases[] = {{0, 2}, {3, 3}, {1, 1}, {-4, 2}, {300, 2}};
  // Speeds 3 and 1 are used as given, the others fall back to 2. Cut down to a byte, -4 would
  // become 252 and 300 would become 44, so the expected 2 shows that the range is checked before
  // the value is narrowed.
  for (const Case& c : cases) {
    EXPECT_EQ(m_ptz.handle(ptz(255, 19, {{12, 5}, {6, c.speed}})), 0) << c.speed;
    // Stops the test before back() is called on an empty vector, which would be undefined.
    ASSERT_FALSE(m_calls.empty());
    EXPECT_EQ(m_calls.back().command, 19);
    EXPECT_EQ(m_calls.back().parameters.p1, 5);
    EXPECT_EQ(m_calls.back().parameters.p2, c.p2) << c.speed;
  }
}

TEST_F(PtzRequestsTest, TourPointsCarryTheCachedPresetOrChannelZero) {
  setPreset(4);
  EXPECT_EQ(addToTour(1, 4, 9), 0);
  EXPECT_EQ(addToTour(1, 9), 0);
  // Preset 4 is in the cache, so its point takes over channel 2. Preset 9 was never set; its point
  // is still added, with channel byte 0.
  EXPECT_EQ(tour(1), (std::vector<std::pair<int, int>>{{kChannel, 4}, {0, 9}}));
  const auto call = m_calls.back();
  EXPECT_EQ(call.command, 26);
  // Tour 1, preset 9 and the helper's default dwell of 5, in that order.
  EXPECT_EQ((std::array<int, 3>{call.parameters.p1, call.parameters.p2, call.parameters.p3}),
            (std::array<int, 3>{1, 9, 5}));
  // Removing a point takes the first of that preset from that tour only.
  addToTour(2, 4);
  EXPECT_EQ(m_ptz.handle(ptz(258, 27, {{6, 1}, {7, 4}})), 0);
  EXPECT_EQ(tour(1), (std::vector<std::pair<int, int>>{{0, 9}}));
  EXPECT_EQ(tour(2).size(), 1u);
  EXPECT_EQ(results().size(), 1u) << "only the preset set reports; tour points do not";
}

TEST_F(PtzRequestsTest, ClearTourEmptiesItAndReports) {
  addToTour(3, 1);
  addToTour(3, 2);
  EXPECT_EQ(m_ptz.handle(ptz(259, 30, {{6, 3}})), 0);
  EXPECT_TRUE(tour(3).empty());
  EXPECT_EQ(results(), (std::vector<std::array<int, 3>>{{kChannel, 30, 1}}));
  // The tour number from word 6 goes out as p1.
  EXPECT_EQ(m_calls.back().parameters.p1, 3);
}

TEST_F(PtzRequestsTest, FailedCommandsChangeNoListButStillReport) {
  setPreset(5);
  addToTour(1, 5);
  m_context.clear();
  // Switched off only after the setup, so that preset 5 and its tour point exist and can be seen
  // to survive.
  m_commandsWork = false;
  EXPECT_EQ(setPreset(6), -1);
  EXPECT_EQ(m_ptz.handle(ptz(254, 18, {{12, 5}})), -1);
  EXPECT_EQ(m_ptz.handle(ptz(259, 30, {{6, 1}})), -1);
  EXPECT_EQ(addToTour(1, 6), -1);
  EXPECT_EQ(presetNumbers(), std::vector<int>{5});
  EXPECT_EQ(tour(1).size(), 1u);
  // Four requests failed but three are reported: adding a tour point sends no notification,
  // whether it works or not. The outcome is 0 here where a success gives 1.
  EXPECT_EQ(results(),
            (std::vector<std::array<int, 3>>{{kChannel, 17, 0}, {kChannel, 18, 0}, {kChannel, 30, 0}}));
  EXPECT_EQ(okReplies(), 0u);
}

TEST_F(PtzRequestsTest, PanStartReportsItsResultAndStopReportsNothing) {
  EXPECT_EQ(m_ptz.handle(ptz(260, 3, {{6, 4}, {13, 0}})), 0);
  EXPECT_EQ(m_ptz.handle(ptz(260, 3, {{6, 4}, {13, 1}})), 0);
  // A move reports the handler's result, 0 for success and -1 for failure, unlike presets and
  // tours with their 1 and 0. Only the first request shows up, because word 13 = 1 makes the
  // second a stop.
  EXPECT_EQ(results(), (std::vector<std::array<int, 3>>{{kChannel, 3, 0}}));
  const auto calls = m_calls;
  ASSERT_EQ(calls.size(), 2u);
  // The speed in word 6 fills both p1 and p2 for a move; a lens command has it in p2 only.
  EXPECT_EQ((std::array<int, 3>{calls[0].parameters.p1, calls[0].parameters.p2, calls[0].parameters.stop}),
            (std::array<int, 3>{4, 4, 0}));
  EXPECT_EQ(calls[1].parameters.stop, 1);
  m_context.clear();
  m_commandsWork = false;
  // Word 13 is not given here, which counts as a start, so the failure is reported.
  EXPECT_EQ(m_ptz.handle(ptz(260, 0, {{6, 4}})), -1);
  EXPECT_EQ(results(), (std::vector<std::array<int, 3>>{{kChannel, 0, -1}}));
}

TEST_F(PtzRequestsTest, LensCommandsCarrySpeedAndStopAndReportNothing) {
  EXPECT_EQ(m_ptz.handle(ptz(261, 9, {{6, 6}, {13, 1}})), 0);
  const auto call = m_calls.back();
  EXPECT_EQ(call.command, 9);
  EXPECT_EQ((std::array<int, 3>{call.parameters.p1, call.parameters.p2, call.parameters.stop}),
            (std::array<int, 3>{0, 6, 1}));
  EXPECT_TRUE(results().empty());
}

TEST_F(PtzRequestsTest, RequestsThatCannotBeSentAreRefusedQuietly) {
  m_context.directoryFake.addDevice(8, 0);  // known, not logged in
  struct Case {
    ProcessMessage request;
    const char* why;
  };
  // Each case is turned down before the connection is used. The limits are those of a byte: 256 is
  // the first tour number that no longer fits. Codes and commands must also match, so 260 refuses
  // command 8 and 261 refuses command 3.
  const Case cases[] = {
      {ptz(253, 17, {{12, 5}}, 99), "unknown device"},
      {ptz(253, 17, {{12, 5}}, 8), "not logged in"},
      {ptz(259, 30, {{6, 1}}, 8), "not logged in"},
      {ptz(260, 1, {}, 8), "not logged in"},
      {ptz(253, 17, {{12, 300}}), "preset beyond a byte"},
      {ptz(257, 26, {{6, 256}, {7, 1}}), "tour beyond a byte"},
      {ptz(260, 8), "lens command as a move"},
      {ptz(261, 3), "move command as a lens"},
      {ptz(262, 17), "not a tour command"},
      {ptz(256, 0), "no such request"},
  };
  for (const Case& c : cases) EXPECT_EQ(m_ptz.handle(c.request), -1) << c.why;
  EXPECT_TRUE(m_calls.empty());
  EXPECT_TRUE(m_context.posted().empty());
  EXPECT_TRUE(m_context.replies().empty());
  // From here the context returns a null connection. The request itself is valid, so the missing
  // connection is the only ground for the refusal.
  m_context.noConnection = true;
  EXPECT_EQ(m_ptz.handle(ptz(253, 17, {{12, 5}})), -1);
  EXPECT_TRUE(m_context.posted().empty());
}

TEST_F(PtzRequestsTest, TourRunRecordsTheDeviceInTheTourState) {
  EXPECT_EQ(m_ptz.handle(ptz(262, 28, {{6, 2}})), 0);
  const auto call = m_calls.back();
  EXPECT_EQ(call.command, 28);
  EXPECT_EQ((std::array<int, 3>{call.parameters.p1, call.parameters.p2, call.parameters.p3}),
            (std::array<int, 3>{2, 1, 3}));
  ConfigDeviceDirectory::PtzTourState state{};
  ASSERT_TRUE(m_context.directoryFake.ptzTourState("7:2", &state));
  // Element 2 of the stored state holds the device id, found under the same "7:2" key as the
  // presets.
  EXPECT_EQ(state[2], kDevice);
  EXPECT_EQ(okReplies(), 1u);
}

TEST_F(PtzRequestsTest, TourRunForANeverLoggedInDeviceLogsInFirst) {
  m_context.directoryFake.addDevice(9, 0);  // login state 0
  const ProcessMessage request = ptz(262, 29, {{6, 1}}, 9);
  // Accepted with 0 although nothing was sent: the request waits for the login, so there is no
  // reply yet either. Requests 253, 259 and 260 answer -1 for a device without a login instead of
  // asking for one.
  EXPECT_EQ(m_ptz.handle(request), 0);
  EXPECT_TRUE(m_calls.empty());
  ASSERT_EQ(m_context.loginAsked().size(), 1u);
  EXPECT_EQ(m_context.loginAsked()[0].word(11), 9);
  EXPECT_TRUE(m_context.replies().empty());
  // The module hands the request back after the login: the command goes out.
  m_context.directoryFake.addDevice(9, 33);
  EXPECT_EQ(m_ptz.handle(request), 0);
  ASSERT_EQ(m_calls.size(), 1u);
  EXPECT_EQ(m_calls[0].login, 33);
  EXPECT_EQ(m_calls[0].command, 29);
  // A device still out after its login round is refused, as the module answers a second round.
  m_context.directoryFake.addDevice(9, 0);
  m_context.loginAnswer = -1;
  // The answer of loginThenResume becomes the result of handle, so the -1 set above comes back and
  // no second command goes out.
  EXPECT_EQ(m_ptz.handle(request), -1);
  EXPECT_EQ(m_calls.size(), 1u);
}

}  // namespace
