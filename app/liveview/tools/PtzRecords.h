// The camera's preset and cruise records (little-endian 32-bit words), read
// from what the device sent: counts are clamped to what the record holds,
// short records give what they hold and nothing more.
//   preset list (type 351, 1,028 bytes): count, preset[256]
//   tour list   (type 352, 3,364 bytes): count, tour[20] of 168 bytes
//   tour        (168 bytes): tourNo, pointCount, point[20] {preset, stayTime}
#pragma once

#include <QByteArray>
#include <QList>

namespace PtzRecords {

constexpr int kPresetListType = 351;
constexpr int kPresetListBytes = 1028;
constexpr int kMaxPresets = 256;
constexpr int kTourType = 352;
constexpr int kTourListBytes = 3364;
constexpr int kTourBytes = 168;
constexpr int kMaxTours = 20;
constexpr int kMaxTourPoints = 20;

struct TourPoint {
  int preset = 0;
  int stayTime = 0;
};

// The preset numbers of a preset list, negative ones included.
QList<int> presetNumbers(const QByteArray& record);
// The route numbers of a tour list.
QList<int> tourNumbers(const QByteArray& record);
// A route record; empty when points holds more than kMaxTourPoints.
QByteArray tourRecord(int tourNo, const QList<TourPoint>& points);

}  // namespace PtzRecords
