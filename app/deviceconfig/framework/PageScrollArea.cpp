#include "PageScrollArea.h"

#include <QScrollBar>

PageScrollArea::PageScrollArea(QWidget* parent) : QScrollArea(parent) {
  setObjectName(QStringLiteral("PageScrollArea"));
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  // The page is drawn on what lies behind the room, as it was without one
  // (no style sheet of its own: the page's widgets would each be styled
  // through it, which made a page's first showing several times slower).
  viewport()->setAutoFillBackground(false);
  // Styled as the skin styles scroll bars.
  verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
  horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
}

void PageScrollArea::setPage(QWidget* page) {
  setWidget(page);
  if (page) page->setAutoFillBackground(false);
}
