// The motion-region outline a live window draws, read from a channel's
// motion-detection record: the set cells give the outline, a record that
// shows none gives an empty one, and what is not a record gives nothing.
#include <gtest/gtest.h>

#include <cstring>

#include "PictureRegion.h"

namespace {

using namespace PictureRegion::MotionRecord;
using PictureRegion::motionOutline;

// A motion record with a region grid and the channel's enable byte.
struct Record {
  QByteArray bytes = QByteArray(kSize, '\0');
  Record(int rows, int columns, int channel = 0) {
    setWord(kRowsOffset, rows);
    setWord(kColumnsOffset, columns);
    enable(channel, true);
  }
  void setWord(qsizetype offset, int32_t value) { std::memcpy(bytes.data() + offset, &value, sizeof value); }
  void setRow(int row, uint32_t mask) { setWord(kMasksOffset + row * 4, int32_t(mask)); }
  void enable(int channel, bool on) { bytes[kEnableOffset + channel * kEnableStride] = on ? 1 : 0; }
};

// The most rows whose masks fit in the record.
constexpr int kMostRows = (kSize - kMasksOffset) / 4;

TEST(MotionOutline, TheFirstSetCellItsRowAndItsColumnGiveTheOutline) {
  // 18 rows x 22 columns: cells 455 x 372, the last row 457, the last column 380.
  Record grid(18, 22, 3);
  grid.setRow(2, 0b1110000);  // columns 4-6 of row 2 ...
  grid.setRow(3, 0b0010000);  // ... and column 4 below it
  grid.setRow(17, 1u << 21);  // a far corner cell, not in the first cell's row or column
  EXPECT_EQ(motionOutline(grid.bytes, 3), QRect(4 * 372, 2 * 455, 3 * 372, 2 * 455));

  // The last row and column take what the division left over.
  Record corner(18, 22);
  corner.setRow(17, 1u << 21);
  EXPECT_EQ(motionOutline(corner.bytes, 0), QRect(21 * 372, 17 * 455, 8192 - 21 * 372, 8192 - 17 * 455));

  // A full 32-column grid, and its last column alone.
  Record wide(1, 32);
  wide.setRow(0, 0xFFFFFFFFu);
  EXPECT_EQ(motionOutline(wide.bytes, 0), QRect(0, 0, 8192, 8192));
  wide.setRow(0, 0x80000000u);
  EXPECT_EQ(motionOutline(wide.bytes, 0), QRect(31 * 256, 0, 256, 8192));

  // The most rows that fit still read within the record.
  Record tall(kMostRows, 1);
  tall.setRow(kMostRows - 1, 1);
  const auto lastRow = motionOutline(tall.bytes, 0);
  ASSERT_TRUE(lastRow);
  EXPECT_EQ(lastRow->bottom() + 1, 8192);
}

// Detection off, a disabled channel and a grid without a set cell are the
// record's own answer, "no outline" (the window's outline is cleared); only
// what is not a record is refused.
TEST(MotionOutline, ARecordThatShowsNoneGivesAnEmptyOutlineAndWhatIsNotARecordNothing) {
  struct Case {
    const char* what;
    int rows, columns, channel;
    bool off, cellSet;
    qsizetype size;
    std::optional<QRect> expected;
  };
  const std::optional<QRect> none = QRect();
  const std::optional<QRect> refused;
  const Case cases[] = {
      {"detection off", 18, 22, 0, true, true, kSize, none},
      {"detection off over a grid of no rows", 0, 22, 0, true, true, kSize, none},
      {"the channel disabled", 18, 22, 1, false, true, kSize, none},
      {"the channel disabled, its grid of too many columns", 18, 33, 1, false, true, kSize, none},
      {"no set cell", 18, 22, 0, false, false, kSize, none},
      {"short record", 18, 22, 0, false, true, kSize - 1, refused},
      {"long record", 18, 22, 0, false, true, kSize + 1, refused},
      {"no rows", 0, 22, 0, false, true, kSize, refused},
      {"negative columns", 18, -1, 0, false, true, kSize, refused},
      {"more columns than bits", 18, 33, 0, false, true, kSize, refused},
      {"masks past the end", kMostRows + 1, 22, 0, false, true, kSize, refused},
      {"enable byte past the end", 18, 22, 240, false, true, kSize, refused},
      {"negative channel", 18, 22, -1, false, true, kSize, refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only channel 0 is enabled: the disabled channel is 1.
    Record record(c.rows, c.columns);
    if (c.cellSet) record.setRow(0, 1);
    if (c.off) record.bytes[kNoOutlineOffset] = 1;
    record.bytes.resize(c.size);
    EXPECT_EQ(motionOutline(record.bytes, c.channel), c.expected);
  }
}

}  // namespace
