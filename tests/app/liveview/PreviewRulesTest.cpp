// The live page's preview rules on chosen numbers.
#include <gtest/gtest.h>

#include "LivePreviewRules.h"

namespace {

using namespace LivePreview;

TEST(PreviewRules, BudgetSplitAndStreamChoice) {
  struct Budget {
    int residentMb, stream, channels;
  };
  const Budget budgets[] = {
      {900, kMainStream, 5},  {900, kSubStream, 6},  {200, kMainStream, 22},  {200, 2, 30},
      {1100, kMainStream, 0}, {1100, kSubStream, 0}, {1160, kMainStream, -1}, {1099, kSubStream, 0},
  };
  for (const Budget& b : budgets)
    EXPECT_EQ(deviceBudget(b.residentMb, b.stream), b.channels) << b.residentMb << " MB, stream " << b.stream;
  EXPECT_EQ(autoOpenBudget(31), 1);
  EXPECT_EQ(autoOpenBudget(32), 0);
  EXPECT_FALSE(refusesOpen(1150));
  EXPECT_TRUE(refusesOpen(1151));

  const std::pair<int, int> splits[] = {{0, 1},   {1, 1},   {2, 4},   {5, 6},   {7, 8},  {9, 9},
                                        {10, 16}, {17, 25}, {37, 64}, {64, 64}, {65, 64}};
  for (auto [n, split] : splits) EXPECT_EQ(splitAtLeast(n), split) << n;

  struct Choice {
    int split;
    bool firstWindow;
    int stream;
  };
  const Choice choices[] = {{1, false, kMainStream}, {4, false, kMainStream}, {6, true, kMainStream},
                            {6, false, kSubStream},  {8, true, kMainStream},  {8, false, kSubStream},
                            {9, true, kSubStream},   {16, true, kSubStream},  {64, false, kSubStream}};
  for (const Choice& c : choices)
    EXPECT_EQ(streamBySplit(c.split, c.firstWindow), c.stream) << c.split << " " << c.firstWindow;
}

}  // namespace
