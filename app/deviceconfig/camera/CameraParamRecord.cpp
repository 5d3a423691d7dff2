#include "camera/CameraParamRecord.h"

#include <algorithm>
#include <cmath>

#include "binding/RecordBytes.h"

namespace CameraParamRecord {
namespace {

constexpr int kMicrosPerSecond = 1000000;
constexpr double kMicrosPerMilli = 1000.0;
// Added before the cut so that a typed 0.1 is not stored as 99.
constexpr double kRoundingSlack = 0.0001;

uint32_t entry(const char* record, int size, int i) {
  return uint32_t(RecordBytes::readInt(record, size, kExposureTable + 4 * i, 4, false));
}

}  // namespace

int entryAt(int first, int stride, int channel) {
  return channel >= 0 && channel < kChannels ? first + stride * channel : -1;
}

int exposureCount(const char* record, int size) {
  const int64_t stored = RecordBytes::readInt(record, size, kExposureCount, 4, true);
  return int(std::clamp<int64_t>(stored, 0, kExposureSlots));
}

void sortExposureTable(char* record, int size) {
  const int n = exposureCount(record, size);
  for (int i = 0; i < n; ++i) {
    for (int j = i; j < n - 1; ++j) {
      const uint32_t a = entry(record, size, i);
      const uint32_t b = entry(record, size, j + 1);
      if (a < b) {
        RecordBytes::writeInt(record, size, kExposureTable + 4 * i, 4, b);
        RecordBytes::writeInt(record, size, kExposureTable + 4 * (j + 1), 4, a);
      }
    }
  }
}

QStringList exposureItems(const char* record, int size, const QString& handOper) {
  QStringList items;
  const int n = exposureCount(record, size);
  for (int i = 0; i < n; ++i) {
    const uint32_t time = entry(record, size, i);
    const uint32_t perSecond = time == 0 ? 0 : uint32_t(kMicrosPerSecond) / time;
    items << handOper + QStringLiteral("%1%2").arg(QStringLiteral("1/")).arg(perSecond);
  }
  return items;
}

QString limitText(uint32_t microseconds) {
  return QString::asprintf("%0.3f", double(microseconds) / kMicrosPerMilli);
}

int64_t limitFromText(const QString& text) {
  bool ok = false;
  const double ms = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(ms) || std::fabs(ms) > 1e9) return -1;
  return int64_t((ms + kRoundingSlack) * kMicrosPerMilli);
}

bool limitInRange(int64_t microseconds) {
  return microseconds >= kShortestExposure && microseconds <= kLongestExposure;
}

}  // namespace CameraParamRecord
