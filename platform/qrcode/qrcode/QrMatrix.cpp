#include "qrcode/QrMatrix.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr int kFinderSide = 7;
constexpr int kTimingLine = 6;
constexpr int kFormatBits = 15;
constexpr int kVersionBits = 18;
constexpr int kFirstVersionWithInfo = 7;
constexpr int kRunStart = 5;  // runs of this length and longer are penalised
constexpr int kRunBase = 3;
constexpr int kBlockPenalty = 3;
constexpr int kFinderLikePenalty = 40;
constexpr int kBalanceStep = 10;
// Dark, light, dark, dark, dark, light, dark: a pattern that looks like a finder.
constexpr bool kFinderLike[7] = {true, false, true, true, true, false, true};
constexpr int kQuietRun = 4;
}  // namespace

void QrMatrix::set(int x, int y, bool dark, bool function) {
  m_modules[size_t(x)][size_t(y)] = uint8_t((dark ? kDark : 0) | (function ? kFunction : 0));
}

void QrMatrix::placeFinder(int cx, int cy) {
  // The 7 x 7 pattern and its light separator ring, clipped to the symbol.
  for (int dy = -4; dy <= 4; ++dy)
    for (int dx = -4; dx <= 4; ++dx) {
      const int x = cx + dx, y = cy + dy;
      if (x < 0 || y < 0 || x >= m_size || y >= m_size) continue;
      const int ring = std::max(std::abs(dx), std::abs(dy));
      set(x, y, ring != 2 && ring != 4, true);
    }
}

void QrMatrix::placeAlignment(int cx, int cy) {
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) set(cx + dx, cy + dy, std::max(std::abs(dx), std::abs(dy)) != 1, true);
}

void QrMatrix::placeVersion(int version) {
  if (version < kFirstVersionWithInfo) return;
  const int bits = qr::versionBits(version);
  for (int i = 0; i < kVersionBits; ++i) {
    const bool dark = (bits >> i) & 1;
    const int a = m_size - 11 + i % 3, b = i / 3;
    set(a, b, dark, true);
    set(b, a, dark, true);
  }
}

template <typename Visit>
void QrMatrix::forEachFormatModule(Visit visit) const {
  for (int i = 0; i <= 5; ++i) visit(i, 8, i);
  visit(6, 8, 7);
  visit(7, 8, 8);
  visit(8, 7, 8);
  for (int i = 9; i < kFormatBits; ++i) visit(i, 14 - i, 8);
  for (int i = 0; i < 8; ++i) visit(i, m_size - 1 - i, 8);
  for (int i = 8; i < kFormatBits; ++i) visit(i, 8, m_size - kFormatBits + i);
}

void QrMatrix::reserveFormatAreas() {
  forEachFormatModule([this](int, int x, int y) { set(x, y, false, true); });
  set(8, m_size - 8, false, true);  // the dark module's place
}

void QrMatrix::build(int version, const uint8_t* codewords, int count) {
  m_size = qr::symbolSizeOf(version);
  for (auto& column : m_modules) column.fill(0);

  placeFinder(3, 3);
  placeFinder(m_size - 4, 3);
  placeFinder(3, m_size - 4);
  reserveFormatAreas();
  placeVersion(version);

  int centres[qr::kMaxAlignmentCentres];
  const int n = qr::alignmentCentres(version, centres);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const bool overFinder = (i == 0 && j == 0) || (i == 0 && j == n - 1) || (i == n - 1 && j == 0);
      if (!overFinder) placeAlignment(centres[i], centres[j]);
    }

  for (int i = kFinderSide + 1; i < m_size - kFinderSide - 1; ++i) {
    if (!isFunction(i, kTimingLine)) set(i, kTimingLine, i % 2 == 0, true);
    if (!isFunction(kTimingLine, i)) set(kTimingLine, i, i % 2 == 0, true);
  }
  placeCodewords(codewords, count);
}

// Bits most significant first, in column pairs from the right edge, upwards
// and downwards in turn, over every module that is no function pattern;
// column 6 (the vertical timing pattern) is jumped over.
void QrMatrix::placeCodewords(const uint8_t* codewords, int count) {
  const int totalBits = count * 8;
  int bit = 0;
  for (int right = m_size - 1; right >= 1; right -= 2) {
    if (right == kTimingLine) right = kTimingLine - 1;
    const bool upwards = ((right + 1) & 2) == 0;
    for (int step = 0; step < m_size; ++step) {
      const int y = upwards ? m_size - 1 - step : step;
      for (int x = right; x >= right - 1; --x) {
        if (isFunction(x, y)) continue;
        const bool dark = bit < totalBits && ((codewords[bit / 8] >> (7 - bit % 8)) & 1);
        set(x, y, dark, false);  // remainder bits stay light
        ++bit;
      }
    }
  }
}

bool QrMatrix::maskCondition(int mask, int i, int j) {
  switch (mask) {
    case 0: return (i + j) % 2 == 0;
    case 1: return i % 2 == 0;
    case 2: return j % 3 == 0;
    case 3: return (i + j) % 3 == 0;
    case 4: return (i / 2 + j / 3) % 2 == 0;
    case 5: return (i * j) % 2 + (i * j) % 3 == 0;
    case 6: return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
    case 7: return ((i + j) % 2 + (i * j) % 3) % 2 == 0;
    default: return false;
  }
}

void QrMatrix::applyMask(int mask) {
  for (int x = 0; x < m_size; ++x)
    for (int y = 0; y < m_size; ++y)
      if (!isFunction(x, y) && maskCondition(mask, y, x)) m_modules[size_t(x)][size_t(y)] ^= kDark;
}

void QrMatrix::writeFormat(int level, int mask) {
  const int bits = qr::formatBits(level, mask);
  forEachFormatModule([this, bits](int i, int x, int y) { set(x, y, (bits >> i) & 1, true); });
  set(8, m_size - 8, true, true);
}

int QrMatrix::runPenalty(bool rows) const {
  int score = 0;
  for (int line = 0; line < m_size; ++line) {
    int run = 0;
    bool colour = false;
    for (int i = 0; i < m_size; ++i) {
      const bool dark = rows ? isDark(i, line) : isDark(line, i);
      if (i > 0 && dark == colour) {
        ++run;
      } else {
        if (run >= kRunStart) score += kRunBase + run - kRunStart;
        colour = dark;
        run = 1;
      }
    }
    if (run >= kRunStart) score += kRunBase + run - kRunStart;
  }
  return score;
}

int QrMatrix::finderLikePenalty(bool rows) const {
  int score = 0;
  for (int line = 0; line < m_size; ++line) {
    // Modules outside the symbol count as light.
    auto dark = [&](int i) { return i >= 0 && i < m_size && (rows ? isDark(i, line) : isDark(line, i)); };
    auto quiet = [&](int from) {
      for (int i = from; i < from + kQuietRun; ++i)
        if (dark(i)) return false;
      return true;
    };
    for (int start = 0; start + 7 <= m_size; ++start) {
      bool matches = true;
      for (int k = 0; k < 7 && matches; ++k) matches = dark(start + k) == kFinderLike[k];
      if (!matches || dark(start - 1) || dark(start + 7)) continue;
      if (quiet(start - kQuietRun) || quiet(start + 7)) score += kFinderLikePenalty;
    }
  }
  return score;
}

int QrMatrix::penalty() const {
  int score = runPenalty(true) + runPenalty(false) + finderLikePenalty(true) + finderLikePenalty(false);
  for (int x = 0; x + 1 < m_size; ++x)
    for (int y = 0; y + 1 < m_size; ++y) {
      const bool c = isDark(x, y);
      if (isDark(x + 1, y) == c && isDark(x, y + 1) == c && isDark(x + 1, y + 1) == c) score += kBlockPenalty;
    }
  int light = 0;
  for (int x = 0; x < m_size; ++x)
    for (int y = 0; y < m_size; ++y) light += isDark(x, y) ? 0 : 1;
  const int percent = light * 100 / (m_size * m_size);
  return score + kBalanceStep * (std::abs(50 - percent) / 5);
}

void QrMatrix::copyTo(Modules& out) const {
  for (int x = 0; x < m_size; ++x)
    for (int y = 0; y < m_size; ++y) out[size_t(x)][size_t(y)] = isDark(x, y) ? 1 : 0;
}
