// The plain rules of the record panels: size and duration texts, picture
// numbers, the by-time progress image and the local path limit.
#include <gtest/gtest.h>

#include <QString>

#include "RecordTexts.h"

namespace {

TEST(RecordTextsTest, SizeAndDurationTexts) {
  // A unit changes only above its limit: 1024 stays in KB and 1025 is the first value in MB, 1025
  // / 1024 rounded to 1.0. The same holds at 1048576 and 1048577 for GB.
  const struct {
    int64_t kb;
    const char* text;
  } sizes[] = {{0, ""},
               {1, "1KB"},
               {1024, "1024KB"},
               {1025, "1.0MB"},
               {1536, "1.5MB"},
               {1048576, "1024.0MB"},
               {1048577, "1.0GB"},
               {3145728, "3.0GB"}};
  for (const auto& c : sizes) EXPECT_EQ(RecordTexts::sizeText(c.kb), QString::fromLatin1(c.text)) << c.kb;

  // Seconds appear only below one minute, and minutes that are zero are left out: 7259 is 2 hours,
  // 0 minutes and 59 seconds, shown as 2Hours. Hours are not turned into days.
  const struct {
    int64_t seconds;
    const char* text;
  } durations[] = {{0, "0Seconds"},  {59, "59Seconds"},        {60, "1Minutes"}, {3599, "59Minutes"},
                   {3600, "1Hours"}, {3725, "1Hours2Minutes"}, {7259, "2Hours"}, {90061, "25Hours1Minutes"}};
  for (const auto& c : durations)
    EXPECT_EQ(RecordTexts::durationText(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
}

TEST(RecordTextsTest, TypeIndexAndPictureNumbers) {
  const std::pair<int, int> indexes[] = {{-1, 0}, {0, 0}, {6, 6}, {14, 14}, {15, 0}, {1000, 0}};
  for (const auto& [type, index] : indexes) EXPECT_EQ(RecordTexts::typeIndex(type), index) << type;
  // The numbers are not a plain offset of 7: item 6 gives 14, so 13 is skipped.
  const std::pair<int, int> pictures[] = {{0, 7}, {1, 8}, {4, 11}, {5, 12}, {6, 14}};
  for (const auto& [type, picture] : pictures) EXPECT_EQ(RecordTexts::pictureType(type), picture) << type;
}

TEST(RecordTextsTest, TimeDownloadImageFollowsTheChosenShareOfTheRecord) {
  // The position runs in thousandths of the chosen span. The values fit 1 + floor(position * 16 *
  // full / (1000 * chosen)), capped at 16: 62 gives 0.992 and image 1, 63 gives 1.008 and image 2.
  // Choosing half the record doubles the step, so 469 already reaches 16.
  const struct {
    int64_t full;
    int64_t chosen;
    int position;
    int image;
  } cases[] = {
      {7200, 7200, 1, 1},
      {7200, 7200, 62, 1},
      {7200, 7200, 63, 2},
      {7200, 7200, 937, 15},
      {7200, 7200, 938, 16},
      {7200, 7200, 999, 16},
      {7200, 3600, 468, 15},
      {7200, 3600, 469, 16},
      {7200, 3600, 900, 16},
      // A record without span cannot be mapped: the last image.
      {0, 0, 10, 16},
      {0, 100, 500, 16},
      {-5, 100, 500, 16},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RecordTexts::timeDownloadImage(c.full, c.chosen, c.position), c.image)
        << c.full << " " << c.chosen << " " << c.position;
}

TEST(RecordTextsTest, LocalPathsMustFitTheRecordField) {
  // The limit counts bytes, not characters: 35 * 3 + 2 = 107 still fits, while 36 characters of
  // three bytes are too long.
  EXPECT_TRUE(RecordTexts::fitsLocalPath(QString(107, QLatin1Char('a'))));
  EXPECT_FALSE(RecordTexts::fitsLocalPath(QString(108, QLatin1Char('a'))));
  // 36 three-byte characters are 108 bytes.
  EXPECT_TRUE(RecordTexts::fitsLocalPath(QString(35, QChar(0x6587)) + QLatin1String("ab")));
  EXPECT_FALSE(RecordTexts::fitsLocalPath(QString(36, QChar(0x6587))));
}

TEST(RecordTextsTest, RecordTimesKeepSixtyFourBits) {
  // 2040-01-01 00:00:00 UTC does not fit a signed 32-bit time.
  const int64_t late = 2208988800LL;
  // Cut to 32 bits, this value would come back as -2085978496.
  EXPECT_EQ(RecordTexts::recordTime(late).toSecsSinceEpoch(), late);
}

}  // namespace
