/*
 * Answers lookups from constant tables in which a code is a position: a resolution's number is
 * both its row and its bit in a mask. Name and pixel lookups check the range first and give null
 * or 0 outside it. largestIn and fitFrameRate compare resolutions through pixels, so their results
 * can change with the video standard. Bit rates come from the tessel functions instead.
 */
#include "EncodeTables.h"

#include <algorithm>

#include "tessel/BitRateTables.h"

namespace {

struct Resolution {
  const char* name;
  uint32_t pal;
  uint32_t ntsc;
  uint32_t extraMask;
};

// The extra masks of WSVGA and NHD are the device's own business nowhere:
// they allow no extra resolution.
constexpr uint32_t kNoExtra = 0;

// Row order must not change: kResolution5M names row 18, and the bits of extraMask point back at
// rows. D1's 91 is 64 + 16 + 8 + 2 + 1, which allows rows 0, 1, 3, 4 and 6: D1, HD1, CIF, QCIF and
// QVGA.
constexpr Resolution kTable[EncodeTables::kResolutions] = {
    {"D1", 405504, 337920, 91},        {"HD1", 202752, 168960, 26},       {"BCIF", 202752, 168960, 28},
    {"CIF", 101376, 84480, 24},        {"QCIF", 25344, 21120, 16},        {"VGA", 307200, 307200, 96},
    {"QVGA", 76800, 76800, 64},        {"SVCD", 230400, 230400, 128},     {"QQVGA", 20480, 20480, 256},
    {"ND1", 46080, 46080, 512},        {"960H", 534528, 445440, 91},      {"720P", 921600, 921600, 91},
    {"960P", 1228800, 1228800, 91},    {"UXGA", 1920000, 1920000, 91},    {"1080P", 2073600, 2073600, 2139},
    {"WUXGA", 2304000, 2304000, 2139}, {"2.5M", 2635776, 2635776, 2139},  {"3M", 3145728, 3145728, 2139},
    {"5M", 4915200, 4915200, 91},      {"1080N", 1019520, 1019520, 3161}, {"4M", 3686400, 3686400, 2139},
    {"6M", 6291456, 6291456, 18497},   {"8M", 7990272, 7990272, 18497},   {"12M", 12000000, 12000000, 18497},
    {"4K", 8294400, 8294400, 18505},   {"720N", 460800, 460800, 24},      {"WSVGA", 589824, 589824, kNoExtra},
    {"NHD", 230400, 230400, kNoExtra}, {"3M_N", 1572864, 1572864, 73},    {"4M_N", 1843200, 1843200, 73},
    {"5M_N", 2457600, 2457600, 73},    {"4K_N", 4147200, 4147200, 73},
};

constexpr const char* kCodecNames[EncodeTables::kCodecs] = {
    "DIVX MPEG4", "MS MPEG4", "MPEG2", "MPEG1", "H.263", "MJPG", "FCC MPEG4", "H.264", "H.265"};

constexpr const char* kAudioNames[EncodeTables::kAudioCodecs] = {
    "NONE",      "G729_8K",   "G726_16K",    "G726_24K",        "G726_32K",     "G726_40K",
    "PCM_8K16b", "PCM_A",     "PCM_U",       "ADPCM_8K16b",     "ADPCM_16K16b", "G711A_8K16b",
    "MPEG2",     "AMR_8K16b", "G711U_8K16b", "IMA_ADPCM_8K16b", "AAC_8K16b",    "AAC_44100Hz"};

constexpr const char* kQualityNames[EncodeTables::kQualities] = {"Worst", "Worse",  "General",
                                                                 "Good",  "Better", "Best"};

// Also turns away the -1 that largestIn and fitFrameRate use for no resolution.
bool inTable(int r) { return r >= 0 && r < EncodeTables::kResolutions; }

}  // namespace

const char* EncodeTables::resolutionName(int r) { return inTable(r) ? kTable[r].name : nullptr; }

uint32_t EncodeTables::pixels(int r, bool ntsc) {
  if (!inTable(r)) return 0;
  return ntsc ? kTable[r].ntsc : kTable[r].pal;
}

uint32_t EncodeTables::extraStreamMask(int r) { return inTable(r) ? kTable[r].extraMask : 0; }

// For D1 and a device mask of 15, 15 & 91 = 11 leaves D1, HD1 and CIF; BCIF drops out.
uint32_t EncodeTables::allowedExtraResolutions(int mainResolution, uint32_t deviceMask) {
  if (mainResolution == kResolution5M) return deviceMask;
  return deviceMask & extraStreamMask(mainResolution);
}

int EncodeTables::largestIn(uint32_t mask, bool ntsc) {
  int best = -1;
  for (int r = 0; r < kResolutions; ++r) {
    if (!(mask & (1u << r))) continue;
    // The strict comparison keeps the lower index on a tie: HD1 and BCIF have equal counts, so
    // mask 6 gives 1.
    if (best < 0 || pixels(r, ntsc) > pixels(best, ntsc)) best = r;
  }
  return best;
}

const char* EncodeTables::codecName(int c, bool h265x) {
  if (c < 0 || c >= kCodecs) return nullptr;
  if (c == kCodecH264 && h265x) return "H.265X";
  return kCodecNames[c];
}

const char* EncodeTables::audioCodecName(int a) {
  return a >= 0 && a < kAudioCodecs ? kAudioNames[a] : nullptr;
}

const char* EncodeTables::qualityName(int q) {
  return q >= 1 && q <= kQualities ? kQualityNames[q - 1] : nullptr;
}

// The standard only sets the full rate the cell is scaled from, 30 or 25; it plays no part in
// choosing the cell.
int32_t EncodeTables::proposedBitRate(int r, int q, int f, int g, bool ntsc, bool select1, bool select2,
                                      int compression) {
  const tessel::BitRateTable table = tessel::chooseBitRateTable(select1, select2, compression);
  return tessel::scaledBitRate(tessel::bitRateCell(table, r, q), f, g, fullFrameRate(ntsc));
}

void EncodeTables::fitFrameRate(int* r, int* f, int64_t budget, bool ntsc) {
  if (budget <= 0) return;
  const int64_t p = pixels(*r, ntsc);
  // Testing for 0 pixels here also protects the division below.
  if (p == 0 || p > budget) {
    *r = -1;
    *f = -1;
    return;
  }
  *f = int(std::min<int64_t>(budget / p, fullFrameRate(ntsc)));
  // *f is already fixed for the resolution passed in, while *r may still grow to the largest one
  // whose single frame fits. From 720P with a budget of 4000000, *f is 4000000 / 921600 = 4 and *r
  // becomes 20 (4M, 3686400 pixels).
  int64_t best = p;
  for (int i = 0; i < kResolutions; ++i) {
    const int64_t pi = pixels(i, ntsc);
    if (pi <= budget && pi > best) {
      best = pi;
      *r = i;
    }
  }
}
