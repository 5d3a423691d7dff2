// The gate that runs bursty GUI work at most once an interval: the first ask
// runs it on the next turn, asks within the interval wait for it to end, many
// asks make one run, work left over runs at once, and a run made outside the
// gate stands for the one due.
#include <QCoreApplication>
#include <chrono>

#include "WaitFor.h"
#include "core/services/IntervalGate.h"
#include "gtest/gtest.h"

namespace {

class IntervalGateTest : public ::testing::Test {
 protected:
  void turns() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }

  char m_name[8] = "test";
  char* m_argv[1] = {m_name};
  int m_argc = 1;
  QCoreApplication m_app{m_argc, m_argv};
  QObject m_owner;
  int m_runs = 0;
  // An interval no test outlasts.
  IntervalGate m_gate{&m_owner, std::chrono::hours(1), [this] { ++m_runs; }};
};

TEST_F(IntervalGateTest, TheFirstAskRunsAtOnceAndAsksWithinTheIntervalWait) {
  for (int i = 0; i < 5; ++i) m_gate.request();
  ASSERT_TRUE(kelmtest::waitFor([&] { return m_runs > 0; }));
  turns();
  EXPECT_EQ(m_runs, 1);
  m_gate.request();
  m_gate.request();
  turns();
  EXPECT_EQ(m_runs, 1);
  EXPECT_TRUE(m_gate.isDue());
  // Work left over does not wait for the interval, and serves the ask due.
  m_gate.requestNow();
  ASSERT_TRUE(kelmtest::waitFor([&] { return m_runs == 2; }));
  turns();
  EXPECT_EQ(m_runs, 2);
  EXPECT_FALSE(m_gate.isDue());
}

TEST_F(IntervalGateTest, ARunOutsideTheGateStandsForTheOneDueAndStartsTheInterval) {
  m_gate.request();
  EXPECT_TRUE(m_gate.isDue());
  m_gate.ran();
  EXPECT_FALSE(m_gate.isDue());
  turns();
  EXPECT_EQ(m_runs, 0);
  m_gate.request();
  turns();
  EXPECT_EQ(m_runs, 0);
  EXPECT_TRUE(m_gate.isDue());
  // A shorter interval counts from the last run too.
  m_gate.setInterval(std::chrono::milliseconds(0));
  m_gate.ran();
  m_gate.request();
  ASSERT_TRUE(kelmtest::waitFor([&] { return m_runs == 1; }));
}

}  // namespace
