// The circular direction pad of the PTZ panel: eight ring-sector buttons
// around a disabled centre disc, 93 x 93 pixels. Every button covers the whole
// pad and is cut to its sector by a mask, so a press reaches the one sector
// under the pointer and nothing reacts in the corners or the centre. Each
// sector reports its movement code through clicked(code, value) (1 down, 0
// up). The pictures come from the skin's style sheet (object name
// "PtzButtons"). GUI thread only.
#pragma once

#include <QFrame>
#include <QPoint>
#include <QPolygon>
#include <QSize>
#include <array>

class CCommandButton;

class CPTZButtons : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kPadSide = 93;
  static constexpr int kOuterRadius = 46;
  static constexpr int kInnerRadius = 20;
  static constexpr int kRingPoints = 16;

  explicit CPTZButtons(QWidget* parent = nullptr);

  // The 16 points of the circle of radius r around the pad's centre, at
  // 22.5-degree steps in the pad's own index order (top, first quarter,
  // right, second quarter backwards, ...).
  static std::array<QPoint, kRingPoints> ringPoints(int radius);
  // The six-point polygon of sector i (0 up, 1 up-right, 2 right, 3
  // down-right, 4 down, 5 down-left, 6 left, 7 up-left) and its code.
  static QPolygon sectorPolygon(int sector);
  static int sectorCode(int sector);
  // The 16-point inner polygon, clockwise.
  static QPolygon centrePolygon();

  CCommandButton* sectorButton(int sector) const { return m_sectors[size_t(sector)]; }
  CCommandButton* centreButton() const { return m_centre; }

 signals:
  void clicked(int code, int value);

 private:
  CCommandButton* makeButton(const QPolygon& mask, int code);

  std::array<CCommandButton*, 8> m_sectors{};
  CCommandButton* m_centre = nullptr;
  QSize m_padSize{kPadSide, kPadSide};
  int m_outerRadius = kOuterRadius;
  int m_innerRadius = kInnerRadius;
};
