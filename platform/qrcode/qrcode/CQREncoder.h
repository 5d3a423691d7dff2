// A QR Code encoder (ISO/IEC 18004, model 2): versions 1-40, error-correction
// levels L, M, Q and H, numeric, alphanumeric, byte and Kanji segments, the
// eight data masks chosen by penalty, format and version information. It makes
// the symbol's module matrix; callers paint it (each module a square, dark for
// 1). Bytes that form a Shift JIS character of the Kanji ranges are always
// coded as Kanji, so text meant for scanners should be ASCII or Shift JIS.
// Works in fixed buffers inside the object (about 50 KB): no allocation.
// Not thread-safe; one encoding at a time per object.
#pragma once

#include <cstdint>

#include "qrcode/QrBitStream.h"
#include "qrcode/QrErrorCorrection.h"
#include "qrcode/QrMatrix.h"
#include "qrcode/QrSegmentCoder.h"

class CQREncoder {
 public:
  using ModuleMatrix = QrMatrix::Modules;

  CQREncoder() = default;

  // eccLevel 0 L, 1 M, 2 Q, 3 H; version 0 picks the smallest that holds the
  // data, 1-40 asks for that one (a larger one only with autoExtent);
  // maskNumber -1 picks the mask by penalty, 0-7 forces it; length below 1
  // means data is zero-terminated text. False for nothing to encode, data that
  // fits no allowed version or arguments out of range; the previous symbol is
  // then gone (symbolSize() is 0).
  bool encodeData(int eccLevel, int version, bool autoExtent, int maskNumber, const char* data, int length);

  int eccLevel() const { return m_eccLevel; }
  int version() const { return m_version; }
  int maskNumber() const { return m_maskNumber; }
  // Modules per side, 4 x version + 17; 0 without a symbol.
  int symbolSize() const { return m_symbolSize; }
  // [column][row], 1 for a dark module, for the symbolSize() x symbolSize() corner.
  const ModuleMatrix& moduleData() const { return m_modules; }
  bool isDark(int column, int row) const;

 private:
  int chooseVersion(int requested, bool autoExtent, const uint8_t* data, int length);
  void padStream();

  int m_eccLevel = 0;
  int m_version = 0;
  int m_maskNumber = 0;
  int m_symbolSize = 0;
  ModuleMatrix m_modules{};

  QrSegmentCoder m_segments;
  QrBitStream m_stream;
  QrErrorCorrection m_errorCorrection;
  QrMatrix m_matrix;
  uint8_t m_codewords[qr::kMaxCodewords] = {};
};
