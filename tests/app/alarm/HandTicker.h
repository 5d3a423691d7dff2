// A tick source for the alarm preview that ticks only when the test says so.
#pragma once

#include <gtest/gtest.h>

#include <set>

#include "AlarmTicker.h"

namespace alarmtest {

class HandTicker : public AlarmTicker {
 public:
  int startTicks(int intervalMs) override {
    EXPECT_EQ(intervalMs, 1000);
    active.insert(next);
    return next++;
  }
  void stopTicks(int id) override { EXPECT_EQ(active.erase(id), 1u) << id; }
  std::set<int> active;
  int next = 1;
};

}  // namespace alarmtest
