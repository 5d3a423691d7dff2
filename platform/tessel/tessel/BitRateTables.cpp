#include "tessel/BitRateTables.h"

#include <array>
#include <cstddef>
#include <limits>

namespace tessel {

namespace {

using Row = std::array<int32_t, kBitRateQualities>;
using Table = std::array<Row, kBitRateResolutions>;

constexpr Table kStandard = {{
    {512, 768, 1024, 1536, 2048, 2560},      // 0 D1
    {384, 512, 768, 1024, 1536, 2048},       // 1 HD1
    {384, 512, 768, 1024, 1536, 2048},       // 2 BCIF
    {64, 192, 384, 512, 768, 1024},          // 3 CIF
    {64, 128, 192, 384, 448, 512},           // 4 QCIF
    {512, 768, 896, 1280, 1536, 2048},       // 5 VGA
    {256, 384, 512, 640, 768, 1024},         // 6 QVGA
    {512, 768, 896, 1280, 1536, 2048},       // 7 SVCD
    {64, 128, 192, 384, 448, 512},           // 8 QQVGA
    {64, 128, 256, 448, 512, 768},           // 9 ND1
    {896, 1024, 1536, 2048, 3072, 4096},     // 10 960H
    {1024, 1536, 2048, 2560, 3072, 4096},    // 11 720P
    {1024, 1536, 2048, 3072, 4096, 5120},    // 12 960P
    {1024, 2048, 3072, 4096, 6144, 8192},    // 13 UXGA
    {1024, 2048, 3072, 4096, 6144, 8192},    // 14 1080P
    {1177, 2355, 3532, 4710, 7065, 10240},   // 15 WUXGA
    {1280, 2560, 3840, 5120, 7680, 10240},   // 16 2.5M
    {1536, 3072, 4096, 6144, 8192, 10240},   // 17 3M
    {2048, 3072, 4096, 6144, 8192, 10240},   // 18 5M
    {1024, 1536, 2048, 2560, 3072, 4096},    // 19 1080N
    {1536, 3072, 4096, 6144, 8192, 10240},   // 20 4M
    {1536, 3072, 4096, 6144, 8192, 10240},   // 21 6M
    {1536, 3072, 4096, 6144, 8192, 10240},   // 22 8M
    {1536, 3072, 4096, 6144, 8192, 10240},   // 23 12M
    {2048, 4096, 6144, 8192, 11264, 13312},  // 24 4K
    {512, 768, 1024, 1536, 2048, 2560},      // 25 720N
    {1024, 1536, 2048, 2560, 3072, 4096},    // 26 WSVGA
    {512, 768, 896, 1280, 1536, 2048},       // 27 NHD
    {1024, 1536, 2048, 3072, 4096, 5120},    // 28 3M_N
    {1024, 2048, 3072, 4096, 6144, 8192},    // 29 4M_N
    {1280, 2560, 3840, 5120, 7680, 10240},   // 30 5M_N
    {1536, 3072, 4096, 6144, 8192, 10240},   // 31 4K_N
}};

constexpr Row kEmpty = {0, 0, 0, 0, 0, 0};

constexpr Table makeReduced() {
  Table t = kStandard;
  t[0] = {384, 576, 768, 1152, 1536, 1920};
  t[3] = {48, 144, 288, 384, 576, 768};
  t[4] = {48, 96, 144, 288, 336, 384};
  t[11] = {768, 1152, 1536, 1920, 2304, 3072};
  t[15] = t[16] = t[17] = {640, 1024, 1536, 2048, 3072, 4096};
  t[18] = {720, 1024, 1536, 2048, 3072, 5120};
  for (int r = 19; r < kBitRateResolutions; ++r) t[std::size_t(r)] = kEmpty;
  return t;
}

constexpr Table makeLimited() {
  Table t = kStandard;
  t[11] = {1536, 2048, 2560, 3072, 4096, 6096};
  for (int r : {21, 22, 23, 24, 27, 28, 29, 30, 31}) t[std::size_t(r)] = kEmpty;
  return t;
}

// H.265 streams need about 65 % of the standard rates.
constexpr int32_t kH265Percent = 65;

constexpr Table makeH265() {
  Table t{};
  for (std::size_t r = 0; r < t.size(); ++r)
    for (std::size_t q = 0; q < t[r].size(); ++q) t[r][q] = kStandard[r][q] * kH265Percent / 100;
  t[26] = {582, 665, 998, 1331, 1996, 2662};
  t[27] = {332, 499, 582, 832, 998, 1327};
  t[31] = {1331, 1996, 2665, 3993, 5324, 6656};
  return t;
}

constexpr Table kReduced = makeReduced();
constexpr Table kLimited = makeLimited();
constexpr Table kH265 = makeH265();
static_assert(kH265[0][0] == 332 && kH265[0][5] == 1664, "H.265 table is 65 % of the standard one");

const Table& tableOf(BitRateTable table) {
  switch (table) {
    case BitRateTable::Reduced: return kReduced;
    case BitRateTable::Limited: return kLimited;
    case BitRateTable::H265: return kH265;
    case BitRateTable::Standard: break;
  }
  return kStandard;
}

}  // namespace

BitRateTable chooseBitRateTable(bool select1, bool select2, int32_t compression) {
  if (select1) return BitRateTable::Reduced;
  if (select2) return BitRateTable::Limited;
  return compression == kCodecH265 ? BitRateTable::H265 : BitRateTable::Standard;
}

int32_t bitRateCell(BitRateTable table, int32_t resolution, int32_t quality) {
  if (resolution < 0 || resolution >= kBitRateResolutions || quality < 1 || quality > kBitRateQualities)
    return 0;
  return tableOf(table)[std::size_t(resolution)][std::size_t(quality - 1)];
}

int32_t scaledBitRate(int32_t value, int32_t frameRate, int32_t iFrameInterval, int32_t fullFrameRate) {
  // 128-bit: the inputs come from a device record and may be anything, and
  // three 32-bit factors need more than 64 bits.
  using Wide = __int128;
  const Wide g = iFrameInterval;
  const Wide divisor = g * fullFrameRate + 9;
  if (divisor <= 0) return 0;
  const Wide rate = (g * frameRate + 9) * Wide(value) / divisor;
  if (rate <= 0) return 0;
  return rate > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : int32_t(rate);
}

}  // namespace tessel
