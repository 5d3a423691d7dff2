// The live page's preview rules on chosen numbers and motion records.
#include <gtest/gtest.h>

#include <cstring>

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

// A motion record with a region grid and the channel's enable byte.
struct MotionRecord {
  QByteArray bytes = QByteArray(kMotionRecordSize, '\0');
  MotionRecord(int rows, int columns, int channel = 0) {
    setWord(24, rows);
    setWord(28, columns);
    enable(channel, true);
  }
  void setWord(qsizetype offset, int32_t value) { std::memcpy(bytes.data() + offset, &value, sizeof value); }
  void setRow(int row, uint32_t mask) { setWord(40 + row * 4, int32_t(mask)); }
  void enable(int channel, bool on) { bytes[2732 + channel * 1056] = on ? 1 : 0; }
};

TEST(PreviewRules, MotionOutlineFromTheRegionGrid) {
  // 18 rows x 22 columns: cells 455 x 372, the last row 457, the last column 380.
  MotionRecord grid(18, 22, 3);
  grid.setRow(2, 0b1110000);  // columns 4-6 of row 2 ...
  grid.setRow(3, 0b0010000);  // ... and column 4 below it
  grid.setRow(17, 1u << 21);  // a far corner cell, not in the first cell's row or column
  const auto outline = motionOutline(grid.bytes, 3);
  ASSERT_TRUE(outline);
  EXPECT_EQ(*outline, QRect(4 * 372, 2 * 455, 3 * 372, 2 * 455));

  // The last row and column take what the division left over.
  MotionRecord corner(18, 22);
  corner.setRow(17, 1u << 21);
  EXPECT_EQ(*motionOutline(corner.bytes, 0), QRect(21 * 372, 17 * 455, 8192 - 21 * 372, 8192 - 17 * 455));

  // A full 32-column grid.
  MotionRecord wide(1, 32);
  wide.setRow(0, 0xFFFFFFFFu);
  EXPECT_EQ(*motionOutline(wide.bytes, 0), QRect(0, 0, 8192, 8192));
}

TEST(PreviewRules, MotionOutlineRefusesWhatIsNotARecordAndShowsNoneWhenOff) {
  MotionRecord off(18, 22);
  off.setRow(0, 1);
  off.bytes[8] = 1;  // detection off
  EXPECT_EQ(motionOutline(off.bytes, 0), QRect());

  MotionRecord disabled(18, 22, 1);
  disabled.setRow(0, 1);
  EXPECT_EQ(motionOutline(disabled.bytes, 0), QRect());  // channel 0 not enabled

  MotionRecord empty(18, 22);
  EXPECT_EQ(motionOutline(empty.bytes, 0), QRect());

  struct Bad {
    const char* what;
    int rows, columns, channel;
    qsizetype size;
  };
  const Bad bad[] = {
      {"short record", 18, 22, 0, kMotionRecordSize - 1},
      {"long record", 18, 22, 0, kMotionRecordSize + 1},
      {"no rows", 0, 22, 0, kMotionRecordSize},
      {"negative columns", 18, -1, 0, kMotionRecordSize},
      {"more columns than bits", 18, 33, 0, kMotionRecordSize},
      {"masks past the end", (kMotionRecordSize - 40) / 4 + 1, 22, 0, kMotionRecordSize},
      {"enable byte past the end", 18, 22, 240, kMotionRecordSize},
      {"negative channel", 18, 22, -1, kMotionRecordSize},
  };
  for (const Bad& b : bad) {
    MotionRecord record(b.rows, b.columns);
    record.setRow(0, 1);
    record.bytes.resize(b.size);
    EXPECT_FALSE(motionOutline(record.bytes, b.channel)) << b.what;
  }
  // The most rows that fit still read within the record.
  MotionRecord tall((kMotionRecordSize - 40) / 4, 1);
  tall.setRow((kMotionRecordSize - 40) / 4 - 1, 1);
  const auto lastRow = motionOutline(tall.bytes, 0);
  ASSERT_TRUE(lastRow);
  EXPECT_EQ(lastRow->bottom() + 1, 8192);
}

}  // namespace
