// The tour runner of the live-view facade, on a running engine with the
// real tour store and a scripted monitor module: projects take turns on the
// tour's page, each for its stay time on an injected clock.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>

#include "MonitorFixture.h"
#include "facade/CMonitorProcess.h"

namespace monitortest {
namespace {

constexpr int kMonitor = ModuleId::Monitor;
constexpr int kFirstWindow = 64;
constexpr int64_t kStart = 1'700'000'000;
// Words of the monitor module's messages.
constexpr int kOpenChannelWord = 4;
constexpr int kOpenWindowWord = 13;
constexpr int kCloseWindowWord = 5;

class TourRunnerTest : public MonitorFixture {
 protected:
  void SetUp() override {
    m_makeRunner = [this](CMonitorHandle& monitor) {
      CMonitorProcess::Services s;
      s.now = [this] {
        m_clockReads.fetch_add(1);
        return m_clock.load();
      };
      s.checkInterval = std::chrono::milliseconds(1);
      s.windowPace = std::chrono::milliseconds(0);
      return std::make_unique<CMonitorProcess>(monitor, s);
    };
    start(0, true);
    clearModules();
  }
  void TearDown() override {
    Kelm_Client_StopTour();
    stop();
  }

  int addGroup(const char* name) {
    Kelm_TourGroupInfo g{};
    std::strncpy(g.Name, name, sizeof g.Name - 1);
    EXPECT_EQ(Kelm_Client_AppendTourGroup(&g), 1);
    return g.ID;
  }

  // A project showing channel `channel` of the device in its window
  // `window` (none for -1).
  void addProject(int group, const char* name, int stay, int mode, int window, int channel) {
    Kelm_ProjectInfo p{};
    p.GroupID = group;
    std::strncpy(p.Name, name, sizeof p.Name - 1);
    p.StayTime = stay;
    p.WindowMode = mode;
    if (window >= 0) {
      p.Windows[window].isValid = 1;
      p.Windows[window].DeviceID = m_device;
      p.Windows[window].Channel = channel;
      p.Windows[window].Stream = 1;
    }
    ASSERT_EQ(Kelm_Client_AppendTourProject(&p), 1);
  }

  // The window modes of the layout events so far.
  std::vector<int> layouts() const {
    std::vector<int> modes;
    for (const auto& e : events())
      if (e.category == AppEvents::TourLayoutChanged.category &&
          e.event == AppEvents::TourLayoutChanged.event)
        modes.push_back(e.a5);
    return modes;
  }
  bool waitForLayouts(size_t n) {
    return kelmtest::waitFor([&] { return layouts().size() >= n; });
  }
  // (window, channel) of every open the monitor module received.
  std::vector<std::pair<int, int>> opens() const {
    std::vector<std::pair<int, int>> out;
    for (const auto& m : m_factory->scripted(kMonitor)->received())
      if (m.code() == BusCode::OpenVideo) out.emplace_back(m.word(kOpenWindowWord), m.word(kOpenChannelWord));
    return out;
  }
  // The windows of the tour's page that were closed, in order.
  std::vector<int> closedWindows() const {
    std::vector<int> out;
    for (const auto& m : m_factory->scripted(kMonitor)->received()) {
      const int w = m.word(kCloseWindowWord);
      if (m.code() == BusCode::CloseWindowVideo && w >= kFirstWindow && w < kFirstWindow + 64)
        out.push_back(w);
    }
    return out;
  }
  // Sets the clock and waits until the runner has looked at it a few times.
  void setClockAndLetRunnerLook(int64_t t) {
    m_clock.store(t);
    const int seen = m_clockReads.load();
    ASSERT_TRUE(kelmtest::waitFor([&] { return m_clockReads.load() >= seen + 3; }));
  }

  std::atomic<int64_t> m_clock{kStart};
  std::atomic<int> m_clockReads{0};
};

TEST_F(TourRunnerTest, TwoProjectsTakeTurnsEachForItsStayTime) {
  const int group = addGroup("lobby");
  addProject(group, "doors", 5, 4, 0, 1);
  addProject(group, "yard", 5, 9, 2, 3);
  ASSERT_TRUE(Kelm_Client_StartTour(kFirstWindow, -1));
  // A window of the page that shows something when the first project comes.
  showLive(kFirstWindow + 7, m_device, 6);
  // Nothing is shown in the second the tour started.
  setClockAndLetRunnerLook(kStart);
  EXPECT_TRUE(layouts().empty());

  m_clock.store(kStart + 1);
  ASSERT_TRUE(waitForLayouts(1));
  EXPECT_EQ(layouts(), std::vector<int>{4});
  ASSERT_TRUE(kelmtest::waitFor([&] { return opens().size() >= 1; }));
  EXPECT_EQ(opens()[0], std::make_pair(kFirstWindow, 1));
  EXPECT_EQ(closedWindows(), std::vector<int>{kFirstWindow + 7}) << "only live windows are closed";

  // The first project stays up to and including its switch time.
  setClockAndLetRunnerLook(kStart + 6);
  EXPECT_EQ(layouts().size(), 1u);

  m_clock.store(kStart + 7);
  ASSERT_TRUE(waitForLayouts(2));
  ASSERT_TRUE(kelmtest::waitFor([&] { return opens().size() >= 2; }));
  EXPECT_EQ(opens()[1], std::make_pair(kFirstWindow + 2, 3));
  EXPECT_EQ(closedWindows().back(), kFirstWindow) << "the first project's window closed first";

  // After the last project the walk starts again with the first.
  m_clock.store(kStart + 13);
  ASSERT_TRUE(waitForLayouts(3));
  ASSERT_TRUE(kelmtest::waitFor([&] { return opens().size() >= 3; }));
  EXPECT_EQ(layouts(), (std::vector<int>{4, 9, 4}));
  EXPECT_EQ(opens()[2], std::make_pair(kFirstWindow, 1));
  EXPECT_EQ(closedWindows().back(), kFirstWindow + 2);

  EXPECT_TRUE(Kelm_Client_StopTour());
  EXPECT_EQ(Kelm_Client_IsTouring(), 0);
  // The runner has ended: the clock is no longer read.
  const int reads = m_clockReads.load();
  m_clock.store(kStart + 100);
  Kelm_Client_IsTouring();
  EXPECT_EQ(m_clockReads.load(), reads);
}

TEST_F(TourRunnerTest, AGroupTourShowsOnlyThatGroupAndAnEmptyProjectStillLaysOutThePage) {
  const int shown = addGroup("shown");
  const int other = addGroup("other");
  addProject(other, "elsewhere", 0, 16, 0, 5);
  addProject(shown, "blank", 0, 1, -1, 0);
  ASSERT_TRUE(Kelm_Client_StartTour(kFirstWindow, shown));
  showLive(kFirstWindow, m_device, 2);
  // The runner took the start second as its first switch time.
  setClockAndLetRunnerLook(kStart);
  m_clock.store(kStart + 1);
  ASSERT_TRUE(waitForLayouts(1));
  // A stay time of 0: the next show is at the next whole second.
  m_clock.store(kStart + 2);
  ASSERT_TRUE(waitForLayouts(2));
  EXPECT_EQ(layouts(), (std::vector<int>{1, 1}));
  EXPECT_TRUE(opens().empty());
  EXPECT_EQ(closedWindows(), std::vector<int>{kFirstWindow});
}

TEST_F(TourRunnerTest, ARunnerWithoutProjectsShowsOneThatIsAddedLater) {
  ASSERT_TRUE(Kelm_Client_StartTour(kFirstWindow, -1));
  EXPECT_EQ(Kelm_Client_IsTouring(), 1);
  // The runner takes the second its thread starts in as its first switch
  // time; with no projects that is its only look at the clock. A busy
  // machine may start the thread late, so the clock moves only after it.
  ASSERT_TRUE(kelmtest::waitFor([&] { return m_clockReads.load() >= 1; }));
  addProject(addGroup("late"), "late", 30, 6, 1, 4);
  // The runner looks at the clock again once it has the project, and shows
  // nothing in the second it started in.
  setClockAndLetRunnerLook(kStart);
  EXPECT_TRUE(layouts().empty());
  m_clock.store(kStart + 1);
  ASSERT_TRUE(waitForLayouts(1));
  EXPECT_EQ(layouts(), std::vector<int>{6});
  ASSERT_TRUE(kelmtest::waitFor([&] { return opens().size() >= 1; }));
  EXPECT_EQ(opens()[0], std::make_pair(kFirstWindow + 1, 4));
}

}  // namespace
}  // namespace monitortest
