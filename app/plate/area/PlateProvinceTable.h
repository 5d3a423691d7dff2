// The plate prefixes the area dialog offers: 42 provinces with their
// one-character plate code, full name and the city letters that follow the
// code. Texts are kept as UTF-8 and used exactly as listed, including the
// city lists that rows 14/28 and 27/30 carry of each other and the three
// city texts that end in a space. Only provinces 0..30 are offered.
#pragma once

#include <QChar>
#include <QString>
#include <QVector>

struct PlateCityInfo {
  int letterIndex = 0;  // position in kPlateLetters
  QChar letter;
  QString cityName;
};

struct PlateProvinceInfo {
  int provinceNo = 0;
  QString plateCode;
  QString provinceName;
  QVector<PlateCityInfo> cities;
};

namespace PlateProvinceTable {

// The city letters of plates: A..Z without I and O.
inline constexpr char kPlateLetters[] = "ABCDEFGHJKLMNPQRSTUVWXYZ";
constexpr int kProvinces = 42;
constexpr int kOffered = 31;

// The whole table, built once.
const QVector<PlateProvinceInfo>& provinces();

}  // namespace PlateProvinceTable
