/*
 * Draws a flat header bar from the palette's button colour and turns a left press into a signal.
 * The press handler does not call the base class, so a click alone does not change the checked
 * state; whoever receives pressed does that through setChecked.
 */
#include "widgets/frames/CDrawerBoxItem.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace {
const QColor kPlainBase(230, 230, 230);  // when the palette's button brush is no plain colour
constexpr int kLighterTop = 102;
constexpr int kDarkerBottom = 106;
constexpr int kTopLine = 130;
constexpr int kBottomLine = 150;
constexpr int kTextLeft = 18;
constexpr int kTextInset = 22;
}  // namespace

// Created without a parent; adding it to a layout gives it one.
CDrawerBoxItem::CDrawerBoxItem(const QString& title, QWidget* page) : CMyToolButton(title, nullptr) {
  setUp();
  if (page) setLinkedWidget(page);
}

CDrawerBoxItem::CDrawerBoxItem(QWidget* parent) : CMyToolButton(QString(), parent) { setUp(); }

void CDrawerBoxItem::setUp() {
  setAttribute(Qt::WA_Hover);
  setCheckable(true);
  setFixedHeight(kHeight);
  setObjectName(QStringLiteral("DrawerBoxItem"));
}

void CDrawerBoxItem::setAlignment(Qt::Alignment alignment) {
  m_alignment = alignment;
  update();
}

void CDrawerBoxItem::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit pressed(this);
}

void CDrawerBoxItem::paintEvent(QPaintEvent*) {
  const QBrush button = palette().button();
  // A gradient or textured brush has no single colour to derive the shades from.
  const QColor base = button.style() == Qt::SolidPattern ? button.color() : kPlainBase;
  QPainter painter(this);
  QLinearGradient gradient(0, 0, 0, height());
  // The factors are percentages: a grey of 230 runs from about 234 at the top to about 217 at the
  // bottom.
  gradient.setColorAt(0, base.lighter(kLighterTop));
  gradient.setColorAt(1, base.darker(kDarkerBottom));
  painter.setPen(Qt::NoPen);
  painter.setBrush(gradient);
  painter.drawRect(rect());
  // A lighter top line and a darker bottom line give the bar a raised edge.
  painter.setPen(base.lighter(kTopLine));
  painter.drawLine(0, 0, width() - 1, 0);
  painter.setPen(base.darker(kBottomLine));
  painter.drawLine(0, height() - 1, width() - 1, height() - 1);
  // The inset covers the left gap plus 4 pixels on the right: a bar 200 wide gets text from x 18,
  // 178 wide.
  const QRect textArea(kTextLeft, 0, width() - kTextInset, height());
  style()->drawItemText(&painter, textArea, int(m_alignment), palette(), isEnabled(), text(),
                        foregroundRole());
}
