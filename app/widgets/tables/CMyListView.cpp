/*
 * Runs the standard press handling first, so currentIndex() is up to date when checked; the right
 * button must be down alone.
 */
#include "widgets/tables/CMyListView.h"

#include <QMouseEvent>

#include "widgets/tables/ScrollBarNames.h"

CMyListView::CMyListView(QWidget* parent) : QListView(parent) { nameScrollBars(*this); }

void CMyListView::mousePressEvent(QMouseEvent* event) {
  QListView::mousePressEvent(event);
  if (event->buttons() == Qt::RightButton && currentIndex().isValid()) emit rightClicked(currentIndex());
}
