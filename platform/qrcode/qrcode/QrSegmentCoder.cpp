#include "qrcode/QrSegmentCoder.h"

#include <algorithm>
#include <cstring>

#include "qrcode/QrBitStream.h"

namespace {
constexpr int kModeBits = 4;
constexpr char kAlphanumericSet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
constexpr int kAlphanumericRadix = 45;
constexpr int kKanjiBits = 13;
constexpr int kKanjiRowWidth = 0xC0;
constexpr int kKanjiFirstRangeEnd = 0x9FFC;
constexpr int kKanjiFirstRangeBase = 0x8140;
constexpr int kKanjiSecondRangeBase = 0xC140;

int alphanumericValue(uint8_t c) { return int(std::strchr(kAlphanumericSet, c) - kAlphanumericSet); }

qr::Mode classOf(const uint8_t* data, int length, int at) {
  if (QrSegmentCoder::isKanjiPair(data, length, at)) return qr::Kanji;
  if (data[at] >= '0' && data[at] <= '9') return qr::Numeric;
  if (QrSegmentCoder::isAlphanumeric(data[at])) return qr::Alphanumeric;
  return qr::Byte;
}
}  // namespace

bool QrSegmentCoder::isKanjiPair(const uint8_t* data, int length, int at) {
  if (at + 1 >= length) return false;  // the last byte never starts a pair
  const uint8_t first = data[at], second = data[at + 1];
  const bool firstRange = first >= 0x81 && first <= 0x9F;
  const bool secondRange = first >= 0xE0 && first <= 0xEB;
  if (!(firstRange || secondRange) || second < 0x40) return false;
  if (first == 0x9F && second > 0xFC) return false;
  if (first == 0xEB && second > 0xBF) return false;
  return true;
}

bool QrSegmentCoder::isAlphanumeric(uint8_t c) {
  return c != 0 && std::strchr(kAlphanumericSet, c) != nullptr;
}

int QrSegmentCoder::headerBits(qr::Mode mode) const { return kModeBits + qr::countWidth(mode, m_class); }

int QrSegmentCoder::cost(qr::Mode mode, int length) const {
  int data = 0;
  switch (mode) {
    case qr::Numeric: data = 10 * (length / 3) + (length % 3 == 1 ? 4 : length % 3 == 2 ? 7 : 0); break;
    case qr::Alphanumeric: data = 11 * (length / 2) + 6 * (length % 2); break;
    case qr::Byte: data = 8 * length; break;
    case qr::Kanji: data = kKanjiBits * (length / 2); break;
  }
  return headerBits(mode) + data;
}

void QrSegmentCoder::erase(int index) {
  std::copy(m_segments.begin() + index + 1, m_segments.begin() + m_count, m_segments.begin() + index);
  --m_count;
}

bool QrSegmentCoder::segment(const uint8_t* data, int length, int versionClass) {
  m_class = versionClass;
  m_count = 0;
  for (int position = 0; position < length;) {
    const qr::Mode mode = classOf(data, length, position);
    const int step = mode == qr::Kanji ? 2 : 1;
    if (m_count > 0 && at(m_count - 1).mode == mode) {
      at(m_count - 1).length += step;
    } else {
      if (m_count == kMaxSegments) return false;
      m_segments[size_t(m_count++)] = {mode, step};
    }
    position += step;
  }
  mergeNumericAndAlphanumeric();
  mergeIntoBytes();
  return true;
}

// Neighbouring numeric and alphanumeric segments become one alphanumeric
// segment when that is shorter, unless one of them is better taken into a
// byte segment beside the pair.
void QrSegmentCoder::mergeNumericAndAlphanumeric() {
  int i = 0;
  while (i + 1 < m_count) {
    const Segment a = at(i), b = at(i + 1);
    const bool pair = (a.mode == qr::Numeric && b.mode == qr::Alphanumeric) ||
                      (a.mode == qr::Alphanumeric && b.mode == qr::Numeric);
    const int merged = pair ? cost(qr::Alphanumeric, a.length + b.length) : 0;
    if (!pair || merged >= cost(a) + cost(b)) {
      ++i;
      continue;
    }
    bool intoLeft = false, intoRight = false;
    int leftCost = 0, rightCost = 0;
    if (i > 0 && at(i - 1).mode == qr::Byte) {
      const int byteLength = at(i - 1).length;
      leftCost = cost(qr::Byte, byteLength + a.length) + cost(b);
      intoLeft = leftCost <= merged + cost(qr::Byte, byteLength);
    }
    if (i + 2 < m_count && at(i + 2).mode == qr::Byte) {
      const int byteLength = at(i + 2).length;
      rightCost = cost(a) + cost(qr::Byte, b.length + byteLength);
      intoRight = rightCost <= merged + cost(qr::Byte, byteLength);
    }
    if (intoLeft && intoRight) {
      if (leftCost < rightCost)
        intoRight = false;
      else
        intoLeft = false;  // on equal cost the right one
    }
    if (intoLeft) {
      at(i - 1).length += a.length;
      erase(i);
    } else if (intoRight) {
      at(i + 2).length += b.length;
      erase(i + 1);
    } else {
      at(i) = {qr::Alphanumeric, a.length + b.length};
      erase(i + 1);
      if (i + 1 < m_count && at(i + 1).mode == qr::Alphanumeric) {
        at(i).length += at(i + 1).length;
        erase(i + 1);
      }
      if (i > 0 && at(i - 1).mode == qr::Alphanumeric) {
        at(i - 1).length += at(i).length;
        erase(i);
        --i;  // the merged segment is examined with its new neighbour
      }
    }
  }
}

// Any neighbouring pair becomes one byte segment when that is shorter,
// counting the headers saved by joining byte segments beside the pair.
void QrSegmentCoder::mergeIntoBytes() {
  const int byteHeader = headerBits(qr::Byte);
  int i = 0;
  while (i + 1 < m_count) {
    const Segment a = at(i), b = at(i + 1);
    const bool byteBefore = i > 0 && at(i - 1).mode == qr::Byte;
    const bool byteAfter = i + 2 < m_count && at(i + 2).mode == qr::Byte;
    int asBytes = cost(qr::Byte, a.length + b.length);
    if (byteBefore) asBytes -= byteHeader;
    if (byteAfter) asBytes -= byteHeader;
    if (asBytes >= cost(a) + cost(b)) {
      ++i;
      continue;
    }
    at(i) = {qr::Byte, a.length + b.length};
    erase(i + 1);
    if (byteAfter) {
      at(i).length += at(i + 1).length;
      erase(i + 1);
    }
    if (byteBefore) {
      at(i - 1).length += at(i).length;
      erase(i);
      --i;
    }
    i = std::max(i - 1, 0);  // resume at the segment before the merged one
  }
}

bool QrSegmentCoder::write(const uint8_t* data, QrBitStream& stream) const {
  int start = 0;
  for (int s = 0; s < m_count; ++s) {
    const Segment& segment = m_segments[size_t(s)];
    const uint8_t* p = data + start;
    const int n = segment.length;
    const int count = segment.mode == qr::Kanji ? n / 2 : n;
    const int width = qr::countWidth(segment.mode, m_class);
    if (count >= (1 << width)) return false;  // cannot be said in this class
    stream.append(uint32_t(qr::modeIndicator(segment.mode)), kModeBits);
    stream.append(uint32_t(count), width);
    switch (segment.mode) {
      case qr::Numeric:
        for (int i = 0; i < n; i += 3) {
          const int digits = std::min(3, n - i);
          int value = 0;
          for (int d = 0; d < digits; ++d) value = value * 10 + (p[i + d] - '0');
          stream.append(uint32_t(value), digits == 3 ? 10 : digits == 2 ? 7 : 4);
        }
        break;
      case qr::Alphanumeric:
        for (int i = 0; i < n; i += 2) {
          if (i + 1 < n)
            stream.append(
                uint32_t(alphanumericValue(p[i]) * kAlphanumericRadix + alphanumericValue(p[i + 1])), 11);
          else
            stream.append(uint32_t(alphanumericValue(p[i])), 6);
        }
        break;
      case qr::Byte:
        for (int i = 0; i < n; ++i) stream.append(p[i], 8);
        break;
      case qr::Kanji:
        for (int i = 0; i + 1 < n; i += 2) {
          int value = (p[i] << 8) | p[i + 1];
          value -= value <= kKanjiFirstRangeEnd ? kKanjiFirstRangeBase : kKanjiSecondRangeBase;
          stream.append(uint32_t((value >> 8) * kKanjiRowWidth + (value & 0xFF)), kKanjiBits);
        }
        break;
    }
    start += n;
  }
  return !stream.overflowed();
}
