/*
 * Decodes the preset and tour lists and encodes a single tour. Both decoders get their loop bound
 * from entries, which is what keeps wordAt inside the record.
 */
#include "PtzRecords.h"

#include <QtEndian>
#include <algorithm>

namespace PtzRecords {

namespace {

int wordAt(const QByteArray& record, qsizetype offset) {
  return qFromLittleEndian<qint32>(record.constData() + offset);
}

void putWord(QByteArray& record, qsizetype offset, int value) {
  qToLittleEndian<qint32>(value, record.data() + offset);
}

// The count word clamped to the entries the record holds.
int entries(const QByteArray& record, int max, int entryBytes) {
  if (record.size() < 4) return 0;
  // A 12-byte preset list claiming 5 entries has room for (12 - 4) / 4 = 2, so 2 are read; a
  // negative count gives 0.
  const int fits = int((record.size() - 4) / entryBytes);
  return std::clamp(wordAt(record, 0), 0, std::min(max, fits));
}

}  // namespace

QList<int> presetNumbers(const QByteArray& record) {
  QList<int> numbers;
  const int count = entries(record, kMaxPresets, 4);
  for (int i = 0; i < count; ++i) numbers.append(wordAt(record, 4 + 4 * i));
  return numbers;
}

QList<int> tourNumbers(const QByteArray& record) {
  QList<int> numbers;
  const int count = entries(record, kMaxTours, kTourBytes);
  // Reads just the first word of each 168-byte tour, its number.
  for (int i = 0; i < count; ++i) numbers.append(wordAt(record, 4 + kTourBytes * i));
  return numbers;
}

QByteArray tourRecord(int tourNo, const QList<TourPoint>& points) {
  if (points.size() > kMaxTourPoints) return {};
  QByteArray record(kTourBytes, '\0');
  putWord(record, 0, tourNo);
  putWord(record, 4, int(points.size()));
  // Unused points stay zero. Point 19, the last allowed, fills bytes 160 to 167, the end of the
  // record.
  for (int k = 0; k < points.size(); ++k) {
    putWord(record, 8 + 8 * k, points[k].preset);
    putWord(record, 12 + 8 * k, points[k].stayTime);
  }
  return record;
}

}  // namespace PtzRecords
