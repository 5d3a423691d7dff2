#include "CPTZButtons.h"

#include <QRegion>
#include <cmath>

#include "CCommandButton.h"
#include "PtzControlCode.h"

namespace {
// The angle between two neighbouring ring points (22.5 degrees), with the
// precision the pad has always been drawn with.
constexpr double kStep = 3.1415927 / 8;
constexpr int kCentre = CPTZButtons::kOuterRadius;

struct Sector {
  int outer[3];  // start, middle and end angle on the outer circle
  int code;
};

// Sectors in their order of creation; the inner points are the outer ones
// walked back.
constexpr Sector kSectors[8] = {
    {{13, 0, 1}, PtzMoveUp},       {{1, 2, 3}, PtzMoveUpRight},   {{3, 4, 7}, PtzMoveRight},
    {{7, 6, 5}, PtzMoveDownRight}, {{5, 8, 9}, PtzMoveDown},      {{9, 10, 11}, PtzMoveDownLeft},
    {{11, 12, 15}, PtzMoveLeft},   {{13, 14, 15}, PtzMoveUpLeft},
};

// The inner circle clockwise: the two backward quarters are walked forward.
constexpr int kCentreOrder[CPTZButtons::kRingPoints] = {0, 1, 2, 3, 4, 7, 6, 5, 8, 9, 10, 11, 12, 15, 14, 13};
}  // namespace

std::array<QPoint, CPTZButtons::kRingPoints> CPTZButtons::ringPoints(int radius) {
  std::array<QPoint, kRingPoints> p;
  const int c = kCentre;
  p[0] = QPoint(c, c - radius);
  p[4] = QPoint(c + radius, c);
  p[8] = QPoint(c, c + radius);
  p[12] = QPoint(c - radius, c);
  for (int i = 1; i <= 3; ++i) {
    // std::lround rounds halves away from zero.
    const int dx = int(std::lround(radius * std::sin(i * kStep)));
    const int dy = int(std::lround(radius * std::cos(i * kStep)));
    p[size_t(i)] = QPoint(c + dx, c - dy);
    p[size_t(4 + i)] = QPoint(c + dx, c + dy);
    p[size_t(8 + i)] = QPoint(c - dx, c + dy);
    p[size_t(12 + i)] = QPoint(c - dx, c - dy);
  }
  return p;
}

QPolygon CPTZButtons::sectorPolygon(int sector) {
  const auto outer = ringPoints(kOuterRadius);
  const auto inner = ringPoints(kInnerRadius);
  const Sector& s = kSectors[sector];
  QPolygon polygon;
  for (int i = 0; i < 3; ++i) polygon << outer[size_t(s.outer[i])];
  for (int i = 2; i >= 0; --i) polygon << inner[size_t(s.outer[i])];
  return polygon;
}

int CPTZButtons::sectorCode(int sector) { return kSectors[sector].code; }

QPolygon CPTZButtons::centrePolygon() {
  const auto inner = ringPoints(kInnerRadius);
  QPolygon polygon;
  for (int index : kCentreOrder) polygon << inner[size_t(index)];
  return polygon;
}

CPTZButtons::CPTZButtons(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("PtzButtons"));
  setFixedSize(m_padSize);
  for (int i = 0; i < 8; ++i) m_sectors[size_t(i)] = makeButton(sectorPolygon(i), sectorCode(i));
  m_centre = makeButton(centrePolygon(), 0);
  m_centre->setEnabled(false);
}

CCommandButton* CPTZButtons::makeButton(const QPolygon& mask, int code) {
  auto* button = new CCommandButton(this);
  button->setObjectName(QStringLiteral("PtzButtons"));
  button->move(0, 0);
  button->setFixedSize(m_padSize);
  button->setMask(QRegion(mask, Qt::OddEvenFill));
  button->setFocusPolicy(Qt::NoFocus);
  button->setCommand(code);
  connect(button, qOverload<int, int>(&CCommandButton::clicked), this, &CPTZButtons::clicked);
  return button;
}
