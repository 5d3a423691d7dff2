#include "editors/CRegionalCoverageWidget.h"

#include <QPainter>
#include <QStyleOption>

CRegionalCoverageWidget::CRegionalCoverageWidget(const QRect& bounds, QWidget* parent)
    : CFramelessWidget(bounds, parent, true) {
  setObjectName(QStringLiteral("CoverageWidget"));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(255, 255, 255));
  setPalette(palette);
  setAutoFillBackground(true);
  // A page's or skin's style sheet would paint the mask in its own colour.
  setStyleSheet(QStringLiteral("#CoverageWidget{background:rgb(255,255,255)}"));
  setAttribute(Qt::WA_StyledBackground);
}

void CRegionalCoverageWidget::paintEvent(QPaintEvent*) {
  // Plain widget painting, so a style sheet rule for the object name applies.
  QStyleOption option;
  option.initFrom(this);
  QPainter painter(this);
  style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
