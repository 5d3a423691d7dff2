/*
 * Builds three icon buttons whose clicks leave directly as the bar's own signals, and paints the
 * outline behind them. The constructor leaves the buttons unplaced and the resize handler moves
 * them; painting uses the same fixed 300 by 52 coordinates, so neither scales with the widget.
 */
#include "tvwall/CDecoderFuncBar.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include "widgets/Skin.h"

namespace {
constexpr int kButtonSide = 42;
constexpr int kButtonX[] = {50, 129, 208};
}  // namespace

CDecoderFuncBar::CDecoderFuncBar(QWidget* parent) : QFrame(parent) {
  const char* icons[] = {"/icons/PreProgramSave.png", "/icons/PreProgramResave.png",
                         "/icons/AddTourPlan.png"};
  void (CDecoderFuncBar::*clicks[])() = {&CDecoderFuncBar::savePreProgram, &CDecoderFuncBar::saveAsPreProgram,
                                         &CDecoderFuncBar::addTourPlan};
  // The two tables are matched by index, so their order must agree: button i shows icons[i] and
  // fires clicks[i].
  for (int i = 0; i < 3; ++i) {
    auto* b = new QToolButton(this);
    b->setFixedSize(kButtonSide, kButtonSide);
    b->setIconSize(QSize(kButtonSide, kButtonSide));
    b->setObjectName(QStringLiteral("WhiteToolButton"));
    b->setIcon(QIcon(skinPath() + QLatin1String(icons[i])));
    connect(b, &QToolButton::clicked, this, clicks[i]);
    m_buttons[i] = b;
  }
  resize(300, 52);
}

void CDecoderFuncBar::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  for (int i = 0; i < 3; ++i) m_buttons[i]->move(kButtonX[i], 0);
}

void CDecoderFuncBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient gradient(0, 0, 0, 52);
  gradient.setColorAt(0, QColor(42, 68, 63, 255));
  gradient.setColorAt(1, QColor(25, 25, 25, 255));
  QPainterPath path;
  path.moveTo(265, 25);
  // arcTo takes the ellipse's box, a start angle and a sweep, and adds a joining line: this
  // quarter runs from (265, 25.5) up to (255, 20.5).
  path.arcTo(245, 20.5, 20, 10, 0, 90);
  path.lineTo(45, 21);
  path.arcTo(35, 20, 20, 10, 90, 90);
  path.lineTo(20, 45);
  path.arcTo(20, 40, 10, 10, 180, 90);
  path.lineTo(275, 50);
  path.arcTo(270, 40, 10, 10, 270, 90);
  path.closeSubpath();
  painter.setPen(QPen(Qt::red, 2));
  painter.setBrush(gradient);
  painter.drawPath(path);
}
