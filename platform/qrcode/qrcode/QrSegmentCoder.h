// Splits the input of a QR Code symbol into mode segments (numeric,
// alphanumeric, byte, Kanji), merges neighbours where one segment costs fewer
// bits than two, and writes the segments into the bit stream, all for the
// character-count widths of one version class. Fixed buffers, no allocation.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "qrcode/QrTables.h"

class QrBitStream;

class QrSegmentCoder {
 public:
  static constexpr int kMaxSegments = qr::kMaxDataCodewords;

  // False when the input forms more than kMaxSegments segments.
  bool segment(const uint8_t* data, int length, int versionClass);
  // Writes every segment; false when a count does not fit its field or the
  // stream passes the largest symbol's capacity.
  bool write(const uint8_t* data, QrBitStream& stream) const;

  int segmentCount() const { return m_count; }
  qr::Mode modeOf(int index) const { return m_segments[size_t(index)].mode; }
  int lengthOf(int index) const { return m_segments[size_t(index)].length; }

  // A byte pair that starts a Shift JIS character of the Kanji ranges.
  static bool isKanjiPair(const uint8_t* data, int length, int at);
  static bool isAlphanumeric(uint8_t c);

 private:
  struct Segment {
    qr::Mode mode;
    int length;  // in bytes, also for Kanji
  };

  int cost(qr::Mode mode, int length) const;
  int cost(const Segment& segment) const { return cost(segment.mode, segment.length); }
  int headerBits(qr::Mode mode) const;
  void mergeNumericAndAlphanumeric();
  void mergeIntoBytes();
  void erase(int index);
  Segment& at(int index) { return m_segments[size_t(index)]; }

  std::array<Segment, kMaxSegments> m_segments{};
  int m_count = 0;
  int m_class = 0;
};
