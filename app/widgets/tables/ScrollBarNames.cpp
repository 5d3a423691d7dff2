#include "widgets/tables/ScrollBarNames.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QStyle>

namespace {

// The style sheet picks a widget's rules when it is polished: a bar named
// after that (a view built, shown, then filled) kept the plain style's light
// colours in every skin, so a renamed bar is polished again.
void name(QScrollBar* bar, const QString& objectName) {
  if (bar->objectName() == objectName) return;
  bar->setObjectName(objectName);
  if (!bar->testAttribute(Qt::WA_WState_Polished)) return;
  bar->style()->unpolish(bar);
  bar->style()->polish(bar);
  bar->update();
}

}  // namespace

void nameScrollBars(QAbstractScrollArea& view) {
  name(view.verticalScrollBar(), QStringLiteral("VerticalScrollBar"));
  name(view.horizontalScrollBar(), QStringLiteral("HorizontalScrollBar"));
}
