#include "qrcode/CQREncoder.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr int kLevelCount = 4;
constexpr int kMaxTerminatorBits = 4;
constexpr uint8_t kPadBytes[2] = {236, 17};
constexpr int kClasses = 3;
}  // namespace

bool CQREncoder::encodeData(int eccLevel, int version, bool autoExtent, int maskNumber, const char* data,
                            int length) {
  m_symbolSize = 0;
  if (eccLevel < 0 || eccLevel >= kLevelCount || version < 0 || version > qr::kMaxVersion ||
      maskNumber < -1 || maskNumber >= QrMatrix::kMasks || !data)
    return false;
  if (length < 1) length = int(std::strlen(data));
  if (length < 1) return false;
  m_eccLevel = eccLevel;

  const auto* bytes = reinterpret_cast<const uint8_t*>(data);
  const int chosen = chooseVersion(version, autoExtent, bytes, length);
  if (chosen == 0) return false;
  m_version = chosen;
  padStream();

  const qr::BlockLayout layout = qr::blockLayout(m_version, m_eccLevel);
  m_errorCorrection.interleave(m_stream.bytes(), layout, m_codewords);
  m_matrix.build(m_version, m_codewords, qr::totalCodewords(m_version));

  if (maskNumber < 0) {
    int best = 0, bestScore = -1;
    for (int mask = 0; mask < QrMatrix::kMasks; ++mask) {
      m_matrix.applyMask(mask);
      const int score = m_matrix.penalty();
      m_matrix.applyMask(mask);  // undone: a mask is its own inverse
      if (bestScore < 0 || score < bestScore) {
        best = mask;
        bestScore = score;
      }
    }
    maskNumber = best;
  }
  m_maskNumber = maskNumber;
  m_matrix.applyMask(m_maskNumber);
  m_matrix.writeFormat(m_eccLevel, m_maskNumber);
  m_matrix.copyTo(m_modules);
  m_symbolSize = m_matrix.size();
  return true;
}

// Encodes the input with the count widths of each version class in turn,
// starting with the requested version's class, and takes the smallest version
// of the first class that holds it. The stream is left encoded for that class.
int CQREncoder::chooseVersion(int requested, bool autoExtent, const uint8_t* data, int length) {
  for (int versionClass = qr::versionClassOf(std::max(requested, 1)); versionClass < kClasses;
       ++versionClass) {
    if (!m_segments.segment(data, length, versionClass)) return 0;
    m_stream.clear();
    if (!m_segments.write(data, m_stream)) continue;
    const int neededBytes = (m_stream.bitCount() + 7) / 8;
    for (int v = qr::firstVersionOf(versionClass); v <= qr::lastVersionOf(versionClass); ++v) {
      if (qr::dataCodewords(v, m_eccLevel) < neededBytes) continue;
      if (requested >= v) return requested;
      return requested == 0 || autoExtent ? v : 0;
    }
  }
  return 0;
}

// The terminator (up to four zero bits), zero bits to the byte boundary, then
// the pad bytes 236 and 17 in turn up to the version's data capacity.
void CQREncoder::padStream() {
  const int capacityBits = qr::dataCodewords(m_version, m_eccLevel) * 8;
  const int terminator = std::min(kMaxTerminatorBits, capacityBits - m_stream.bitCount());
  m_stream.append(0, terminator);
  if (m_stream.bitCount() % 8) m_stream.append(0, 8 - m_stream.bitCount() % 8);
  for (int i = 0; m_stream.bitCount() < capacityBits; ++i) m_stream.append(kPadBytes[i % 2], 8);
}

bool CQREncoder::isDark(int column, int row) const {
  if (column < 0 || row < 0 || column >= m_symbolSize || row >= m_symbolSize) return false;
  return m_modules[size_t(column)][size_t(row)] != 0;
}
