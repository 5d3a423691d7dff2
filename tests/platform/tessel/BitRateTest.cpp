// The bit-rate evaluation of an encode record's stream: the tables, the frame
// rate scaling, where the stream's format is found, and the answer block.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>

#include "tessel/BitRateTables.h"
#include "tessel/TesselApi.h"

using namespace tessel;

namespace {

constexpr int32_t kDevice = 4401;
constexpr int32_t k1080P = 14;
constexpr int32_t k720P = 11;
constexpr int32_t k4K = 24;
constexpr int32_t kD1 = 0;
constexpr int32_t k1080N = 19;
constexpr int32_t kUntouched = 0x5A5A5A5A;

struct Encode {
  std::unique_ptr<ENCODE_CONFIG_INFO> record = std::make_unique<ENCODE_CONFIG_INFO>();

  template <typename T>
  void put(size_t offset, T v) {
    std::memcpy(record->bytes + offset, &v, sizeof v);
  }
  void format(size_t settings, int stream, SDK_VIDEO_FORMAT f) {
    std::memcpy(record->bytes + settings + (stream == 0 ? ENCODE_MAIN_FORMAT : ENCODE_EXTRA_FORMAT), &f,
                sizeof f);
  }
  static size_t local(int channel) {
    return ENCODE_LOCAL_STREAMS + size_t(channel) * ENCODE_STREAM_SETTINGS_SIZE;
  }
  static size_t digital(int d, int entry) {
    return ENCODE_DIGITAL_STREAMS +
           (size_t(d) * ENCODE_CHANNELS + size_t(entry)) * ENCODE_STREAM_SETTINGS_SIZE;
  }
};

SDK_VIDEO_FORMAT fmt(int32_t compression, int32_t resolution, int32_t quality, int32_t fps,
                     int32_t interval) {
  return {compression, resolution, 0, quality, fps, 0, interval};
}

struct Block {
  int32_t words[BIT_RATE_BLOCK_WORDS];
  Block() {
    for (auto& w : words) w = kUntouched;
  }
};

}  // namespace

TEST(BitRateTables, TheTableCellsAndTheirChoice) {
  EXPECT_EQ(bitRateCell(BitRateTable::Standard, k4K, 6), 13312);
  EXPECT_EQ(bitRateCell(BitRateTable::Limited, k720P, 6), 6096);
  EXPECT_EQ(bitRateCell(BitRateTable::Limited, k4K, 6), 0);
  EXPECT_EQ(bitRateCell(BitRateTable::Reduced, kD1, 1), 384);
  EXPECT_EQ(bitRateCell(BitRateTable::Reduced, k1080N, 3), 0);
  EXPECT_EQ(bitRateCell(BitRateTable::H265, kD1, 6), 1664);
  EXPECT_EQ(bitRateCell(BitRateTable::H265, 31, 6), 6656);
  EXPECT_EQ(bitRateCell(BitRateTable::H265, 26, 1), 582);
  EXPECT_EQ(bitRateCell(BitRateTable::Standard, 32, 1), 0);
  EXPECT_EQ(bitRateCell(BitRateTable::Standard, 0, 7), 0);
  EXPECT_EQ(chooseBitRateTable(true, true, kCodecH265), BitRateTable::Reduced);
  EXPECT_EQ(chooseBitRateTable(false, true, kCodecH265), BitRateTable::Limited);
  EXPECT_EQ(chooseBitRateTable(false, false, kCodecH265), BitRateTable::H265);
  EXPECT_EQ(chooseBitRateTable(false, false, 7), BitRateTable::Standard);
}

TEST(BitRateTables, ScalingToTheFrameRate) {
  EXPECT_EQ(scaledBitRate(8192, 25, 2, 25), 8192);
  EXPECT_EQ(scaledBitRate(8192, 12, 2, 25), 4581);
  EXPECT_EQ(scaledBitRate(0, 25, 2, 25), 0);
  // Whatever a device record holds, the result stays a sane number.
  EXPECT_EQ(scaledBitRate(8192, 25, -9, 1), 0) << "a divisor of 0";
  EXPECT_EQ(scaledBitRate(INT_MAX, INT_MAX, INT_MAX, 1), INT_MAX);
  EXPECT_EQ(scaledBitRate(8192, INT_MIN, 2, 25), 0);
}

TEST(CodeStreamValue, ProposesTheRateOfTheStreamsQualityAndListsTheRow) {
  Encode e;
  e.put(ENCODE_LOCAL_CHANNEL_COUNT, int32_t(4));
  e.format(Encode::local(1), 0, fmt(7, k1080P, 6, 12, 2));
  Block block;
  EXPECT_EQ(Tessel_GetCodeStreamValue(e.record.get(), 1, 0, block.words, kDevice), 4581);
  // The 1080P row, each value scaled by (2 x 12 + 9) / (2 x 25 + 9).
  const int32_t row[] = {1024, 2048, 3072, 4096, 6144, 8192};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(block.words[i], row[i] * 33 / 59) << i;
  for (int i = 6; i < BIT_RATE_BLOCK_WORDS; ++i) EXPECT_EQ(block.words[i], kUntouched) << "word " << i;
}

TEST(CodeStreamValue, TheVideoStandardSetsTheFullFrameRate) {
  Encode e;
  e.put(ENCODE_LOCAL_CHANNEL_COUNT, int32_t(4));
  e.format(Encode::local(0), 1, fmt(7, kD1, 3, 30, 2));
  Block block;
  EXPECT_EQ(Tessel_GetCodeStreamValue(e.record.get(), 0, 1, block.words, kDevice), 1024 * 69 / 59) << "PAL";
  e.put(ENCODE_VIDEO_STANDARD, int32_t(1));
  EXPECT_EQ(Tessel_GetCodeStreamValue(e.record.get(), 0, 1, block.words, kDevice), 1024) << "NTSC";
  // Without local channels each channel carries its own standard.
  e.put(ENCODE_LOCAL_CHANNEL_COUNT, int32_t(0));
  EXPECT_EQ(Tessel_GetCodeStreamValue(e.record.get(), 0, 1, block.words, kDevice), 1024 * 69 / 59);
  e.put(ENCODE_CHANNEL_VIDEO_STANDARD, int32_t(1));
  EXPECT_EQ(Tessel_GetCodeStreamValue(e.record.get(), 0, 1, block.words, kDevice), 1024);
}

TEST(CodeStreamValue, TheRecordsSelectionBytesAndH265ChooseTheTable) {
  Encode e;
  e.put(ENCODE_LOCAL_CHANNEL_COUNT, int32_t(1));
  e.format(Encode::local(0), 0, fmt(kCodecH265, kD1, 1, 25, 1));
  Block block;
  EXPECT_EQ(Tessel_GetCodeStreamValue(e.record.get(), 0, 0, block.words, kDevice), 332);
  e.record->bytes[ENCODE_BITRATE_TABLE_SELECT1] = 1;
  EXPECT_EQ(Tessel_GetCodeStreamValue(e.record.get(), 0, 0, block.words, kDevice), 384);
  // Rows without values propose 0 and list nothing.
  e.format(Encode::local(0), 0, fmt(7, k1080N, 1, 25, 1));
  EXPECT_EQ(Tessel_GetCodeStreamValue(e.record.get(), 0, 0, block.words, kDevice), 0);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(block.words[i], 0);
}

TEST(CodeStreamValue, ADigitalChannelUsesItsOwnEntryWhenThatEntryIsOn) {
  Encode e;
  e.put(ENCODE_LOCAL_CHANNEL_COUNT, int32_t(2));
  e.put(ENCODE_DIGITAL_CHANNEL_COUNT, int32_t(4));
  e.format(Encode::digital(1, 0), 0, fmt(7, kD1, 6, 25, 2));
  e.format(Encode::digital(1, 1), 0, fmt(7, k4K, 6, 25, 2));
  Block block;
  EXPECT_EQ(Tessel_GetCodeStreamValue(e.record.get(), 3, 0, block.words, kDevice), 2560) << "entry 0";
  e.record->bytes[Encode::digital(1, 1) + ENCODE_FORMAT_VIDEO_ENABLE] = 1;
  EXPECT_EQ(Tessel_GetCodeStreamValue(e.record.get(), 3, 0, block.words, kDevice), 13312) << "its own entry";
  // "All channels" shows channel 0, a local one.
  e.format(Encode::local(0), 0, fmt(7, k720P, 6, 25, 2));
  EXPECT_EQ(Tessel_GetCodeStreamValue(e.record.get(), -1, 0, block.words, kDevice), 4096);
}

TEST(FrameChange, UsesTheGivenFormatWithTheRecordsTableAndStandard) {
  Encode e;
  e.put(ENCODE_LOCAL_CHANNEL_COUNT, int32_t(1));
  e.put(ENCODE_VIDEO_STANDARD, int32_t(1));
  e.format(Encode::local(0), 0, fmt(7, kD1, 1, 30, 1));
  Block block;
  EXPECT_EQ(Tessel_FrameChange(e.record.get(), 0, fmt(7, k1080P, 6, 30, 2), 0, block.words, kDevice), 8192);
  EXPECT_EQ(block.words[5], 8192);
  EXPECT_EQ(Tessel_FrameChange(e.record.get(), 0, fmt(7, k1080P, 6, 15, 2), 0, block.words, kDevice),
            8192 * 39 / 69);
}

TEST(CodeStreamValue, ArgumentsOutsideTheRecordOrTablesAreRefused) {
  Encode e;
  e.format(Encode::local(0), 0, fmt(7, kD1, 1, 25, 1));
  Block block;
  for (int32_t channel : {-2, 64, INT_MAX}) {
    EXPECT_EQ(Tessel_GetCodeStreamValue(e.record.get(), channel, 0, block.words, kDevice), TESSEL_ERR_PARAM);
  }
  EXPECT_EQ(Tessel_GetCodeStreamValue(e.record.get(), 0, 2, block.words, kDevice), TESSEL_ERR_PARAM);
  EXPECT_EQ(Tessel_GetCodeStreamValue(e.record.get(), 0, 0, nullptr, kDevice), TESSEL_ERR_PARAM);
  EXPECT_EQ(Tessel_GetCodeStreamValue(nullptr, 0, 0, block.words, kDevice), TESSEL_ERR_PARAM);
  for (const SDK_VIDEO_FORMAT& bad :
       {fmt(7, 32, 1, 25, 1), fmt(7, -1, 1, 25, 1), fmt(7, 0, 0, 25, 1), fmt(7, 0, 7, 25, 1)}) {
    EXPECT_EQ(Tessel_FrameChange(e.record.get(), 0, bad, 0, block.words, kDevice), TESSEL_ERR_PARAM);
  }
  EXPECT_EQ(Tessel_FrameChange(e.record.get(), 0, fmt(7, 0, 1, 25, 1), 3, block.words, kDevice),
            TESSEL_ERR_PARAM);
  // A digital channel whose entry lies past the digital area is refused too.
  e.put(ENCODE_LOCAL_CHANNEL_COUNT, int32_t(-100));
  e.put(ENCODE_DIGITAL_CHANNEL_COUNT, int32_t(1));
  EXPECT_EQ(Tessel_GetCodeStreamValue(e.record.get(), 0, 0, block.words, kDevice), TESSEL_ERR_PARAM);
  for (int i = 0; i < BIT_RATE_BLOCK_WORDS; ++i) EXPECT_EQ(block.words[i], kUntouched);
}
