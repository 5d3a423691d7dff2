#include "widgets/tables/ScrollBarNames.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

void nameScrollBars(QAbstractScrollArea& view) {
  view.verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
  view.horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
}
