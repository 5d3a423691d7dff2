#include "LivePreviewRules.h"

#include <cstdint>
#include <cstring>

namespace LivePreview {
namespace {
// Offsets in the motion-detection record.
constexpr qsizetype kDetectionOffOffset = 8;
constexpr qsizetype kRowsOffset = 24;
constexpr qsizetype kColumnsOffset = 28;
constexpr qsizetype kMasksOffset = 40;
constexpr qsizetype kChannelEnableOffset = 2732;
constexpr qsizetype kChannelStride = 1056;
constexpr int kMaskBits = 32;
// Up to 4 windows every window is large; above 8 every window is small.
constexpr int kLargeWindowsUpTo = 4;
constexpr int kSmallWindowsAbove = 8;

int32_t wordAt(const QByteArray& record, qsizetype offset) {
  int32_t value = 0;
  std::memcpy(&value, record.constData() + offset, sizeof value);
  return value;
}
}  // namespace

int deviceBudget(int residentMb, int stream) {
  const int perChannel = stream == kMainStream ? kMainStreamMbPerChannel : kSubStreamMbPerChannel;
  return (kBudgetCeilingMb - residentMb) / perChannel;
}

int splitAtLeast(int n) {
  for (int split : kSplits)
    if (split >= n) return split;
  return kLargestSplit;
}

int streamBySplit(int split, bool firstWindowCurrent) {
  if (split <= kLargeWindowsUpTo) return kMainStream;
  if (split > kSmallWindowsAbove) return kSubStream;
  return firstWindowCurrent ? kMainStream : kSubStream;
}

std::optional<QRect> motionOutline(const QByteArray& record, int channel) {
  if (record.size() != kMotionRecordSize || channel < 0) return std::nullopt;
  const qsizetype enableAt = kChannelEnableOffset + qsizetype(channel) * kChannelStride;
  if (enableAt >= record.size()) return std::nullopt;
  const int rows = wordAt(record, kRowsOffset);
  const int columns = wordAt(record, kColumnsOffset);
  if (rows <= 0 || columns <= 0 || columns > kMaskBits) return std::nullopt;
  if (kMasksOffset + qsizetype(rows) * qsizetype(sizeof(int32_t)) > record.size()) return std::nullopt;
  if (record.at(kDetectionOffOffset) != 0 || record.at(enableAt) == 0) return QRect();

  const int cellHeight = kPictureUnits / rows;
  const int cellWidth = kPictureUnits / columns;
  const auto heightOf = [&](int row) {
    return row == rows - 1 ? kPictureUnits - (rows - 1) * cellHeight : cellHeight;
  };
  const auto widthOf = [&](int column) {
    return column == columns - 1 ? kPictureUnits - (columns - 1) * cellWidth : cellWidth;
  };
  const auto isSet = [&](int row, int column) {
    const auto mask = uint32_t(wordAt(record, kMasksOffset + qsizetype(row) * qsizetype(sizeof(int32_t))));
    return (mask >> column) & 1u;
  };

  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      if (!isSet(row, column)) continue;
      int width = 0;
      for (int c = 0; c < columns; ++c) width += isSet(row, c) ? widthOf(c) : 0;
      int height = 0;
      for (int r = 0; r < rows; ++r) height += isSet(r, column) ? heightOf(r) : 0;
      return QRect(column * cellWidth, row * cellHeight, width, height);
    }
  }
  return QRect();
}

}  // namespace LivePreview
