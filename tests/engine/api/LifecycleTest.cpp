/*
 * Runs Kelm_Client_Init and Kelm_Client_UnInit against fake modules and checks the order of start
 * and stop, event delivery and repeated use. The fake factory journals the engine's calls as
 * strings, while EventRecorder collects what the program's callback receives. Messages pass from a
 * module through the router to the delivery thread, so tests wait for events instead of expecting
 * them at once. The home variable has to be set before Init and stays set until UnInit has
 * returned.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <atomic>
#include <thread>

#include "EventRecorder.h"
#include "FakeModuleFactory.h"
#include "KelmClient.h"
#include "WaitFor.h"
#include "core/CClientCore.h"
#include "core/CLogicMdl.h"
#include "core/EngineState.h"
#include "core/LanSearchState.h"

using kelmtest::EventRecorder;
using kelmtest::FakeModuleFactory;
using kelmtest::ScopedFactory;

namespace {

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home.isValid());
    qputenv("NORVDESK_HOME", home.path().toUtf8());
  }
  void TearDown() override {
    // Stops the engine while the recorder and the factory still exist, since members are destroyed
    // only after TearDown. A test that has already stopped it loses nothing, as a further UnInit
    // returns 0.
    Kelm_Client_UnInit();
    qunsetenv("NORVDESK_HOME");
  }

  // Posts a message from the monitor module to the application side, the way
  // a module reports to the program.
  static void fromModule(int code, int w4) {
    // Needs a running engine, because current() is null after UnInit. Word 4 reaches the callback
    // as a4, which lets a test number its messages.
    ClientEvent e;
    e.code() = code;
    e.kind() = MessageKind::Notification;
    e.word(4) = w4;
    e.word(11) = 1;
    CClientCore::current()->logicMdl()->pushMessage(
        ProcessMessage(e, ModuleId::Monitor, ModuleId::Application));
  }

  QTemporaryDir home;
  FakeModuleFactory factory;
  // Declared after the factory it points to, so it is destroyed first.
  ScopedFactory scope{&factory};
  EventRecorder rec;
};

}  // namespace

TEST_F(LifecycleTest, StartAndStopSequences) {
  ASSERT_EQ(Kelm_Client_Init(0, &EventRecorder::callback, &rec, 0), 0);
  EXPECT_TRUE(EngineState::isRunning());
  auto started = factory.journal.entries();
  ASSERT_GE(started.size(), 3u);
  EXPECT_EQ(started[0], "startDeviceAccess");
  EXPECT_EQ(started[1], "decodePool 512");
  EXPECT_EQ(started[2], "create 1");
  EXPECT_EQ(started.back(), "startStores 0") << "the stores start once the delivery thread runs";
  // Drops the start entries, so what follows comes from the stop alone.
  factory.journal.clear();
  ASSERT_EQ(Kelm_Client_UnInit(), 0);
  EXPECT_FALSE(EngineState::isRunning());
  EXPECT_EQ(CClientCore::current(), nullptr);
  // The recordings end first, while the delivery thread still runs (their
  // record files reach the index); then the stop sequence proper.
  const std::vector<std::string> stopped = {
      "stopRecord",      "stopStoreWork",   "stopRecord",      "stop 1",
      "stop 7",          "stop 4",          "stop 2",          "stop 3",
      "delete record",   "releaseFacade 0", "releaseFacade 1", "releaseFacade 2",
      "releaseFacade 3", "releaseFacade 4", "releaseStores",   "stopDeviceAccess"};
  auto entries = factory.journal.entries();
  std::vector<std::string> relevant;
  for (auto& e : entries)
    if (e.rfind("start", 0) != 0 && e.rfind("create", 0) != 0) relevant.push_back(e);
  EXPECT_EQ(relevant, stopped);
}

TEST_F(LifecycleTest, EventsReachTheProgramInTheOrderTheyWereStored) {
  ASSERT_EQ(Kelm_Client_Init(0, &EventRecorder::callback, &rec, 0), 0);
  for (int i = 0; i < 50; ++i) fromModule(29, i);  // each becomes (3, 18, 1, i, ...)
  ASSERT_TRUE(kelmtest::waitFor([&] { return rec.size() == 50; }));
  auto events = rec.events();
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(events[i].category, 3);
    EXPECT_EQ(events[i].event, 18);
    EXPECT_EQ(events[i].a4, i);
  }
}

TEST_F(LifecycleTest, SecondInitKeepsTheEngineAndReplacesTheCallback) {
  EventRecorder second;
  ASSERT_EQ(Kelm_Client_Init(0, &EventRecorder::callback, &rec, 0), 0);
  // Kept to compare addresses: a rebuilt router would show that the second Init had restarted the
  // engine.
  CLogicMdl* router = CClientCore::current()->existingLogicMdl();
  ASSERT_EQ(Kelm_Client_Init(0, &EventRecorder::callback, &second, 0), 0);
  EXPECT_EQ(CClientCore::current()->existingLogicMdl(), router) << "no second router";
  EXPECT_EQ(factory.journal.count("create 1"), 1u);
  fromModule(31, 4);
  ASSERT_TRUE(kelmtest::waitFor([&] { return second.size() == 1; }));
  EXPECT_EQ(rec.size(), 0u);
}

TEST_F(LifecycleTest, RepeatedInitAndUnInitInOneProcess) {
  for (int round = 0; round < 3; ++round) {
    // The recorder is shared by the rounds; without clearing, the wait for one event would fail
    // from the second round on.
    rec.clear();
    ASSERT_EQ(Kelm_Client_Init(0, &EventRecorder::callback, &rec, 0), 0);
    fromModule(30, round);
    ASSERT_TRUE(kelmtest::waitFor([&] { return rec.size() == 1; })) << "round " << round;
    ASSERT_EQ(Kelm_Client_UnInit(), 0);
  }
  EXPECT_EQ(factory.journal.count("create 1"), 3u);
}

TEST_F(LifecycleTest, NoCallbackAfterUnInitReturns) {
  ASSERT_EQ(Kelm_Client_Init(0, &EventRecorder::callback, &rec, 0), 0);
  std::atomic<bool> uninitDone{false};
  std::atomic<int> postedAfter{0};
  size_t countAtUnInit = 0;
  // An engine thread that keeps reporting while the engine stops.
  std::thread reporter([&] {
    while (postedAfter.load() < 2000) {
      // Read before posting, so a post counts as late only if it began after UnInit had returned.
      // The loop ends after 2000 such posts, each made with no engine left.
      const bool after = uninitDone.load();
      CClientCore::postAppEvent(3, 21, -1, -1, -1, 0, 0, 0);
      if (after) ++postedAfter;
    }
  });
  // Makes sure the stop meets a reporter whose events are already being delivered.
  ASSERT_TRUE(kelmtest::waitFor([&] { return rec.size() > 10; }));
  ASSERT_EQ(Kelm_Client_UnInit(), 0);
  // Taken before the flag is raised, so a callback caused by a late post would raise the size
  // above this count.
  countAtUnInit = rec.size();
  uninitDone = true;
  reporter.join();
  EXPECT_EQ(rec.size(), countAtUnInit);
}

TEST_F(LifecycleTest, UnInitWaitsForARunningLanSearch) {
  ASSERT_EQ(Kelm_Client_Init(0, &EventRecorder::callback, &rec, 0), 0);
  setLanSearchIdle(false);
  std::atomic<bool> returned{false};
  // UnInit blocks until the search is idle, so it runs on its own thread and leaves this one free
  // to end the search.
  std::thread stopper([&] {
    Kelm_Client_UnInit();
    returned = true;
  });
  // The engine stays up while the search runs.
  ASSERT_TRUE(kelmtest::waitFor([&] { return !EngineState::isRunning(); }));
  EXPECT_FALSE(returned.load());
  EXPECT_NE(CClientCore::current(), nullptr);
  // Has to come before the join, which would otherwise wait for a thread that cannot finish.
  setLanSearchIdle(true);
  stopper.join();
  EXPECT_TRUE(returned.load());
  EXPECT_EQ(CClientCore::current(), nullptr);
}

TEST_F(LifecycleTest, UnInitWithoutInitIsHarmless) {
  EXPECT_EQ(Kelm_Client_UnInit(), 0);
  EXPECT_EQ(Kelm_Client_UnInit(), 0);
  EXPECT_EQ(CClientCore::current(), nullptr);
}
