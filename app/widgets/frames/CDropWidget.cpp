/*
 * Applies one acceptance rule to drag enter, drag move and drop. Ignoring an event lets Qt offer
 * the drag to the parent widget.
 */
#include "widgets/frames/CDropWidget.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

#include "widgets/frames/DragFormats.h"

CDropWidget::CDropWidget(QWidget* parent) : QWidget(parent) { setAcceptDrops(true); }

CDropWidget::~CDropWidget() = default;

bool CDropWidget::acceptable(const QObject* page, const QObject* source, const QMimeData* data) {
  if (!data) return false;
  const auto* sourcePage = qobject_cast<const CDropWidget*>(source);
  // The source is null for drags from another application, and the cast gives null for other
  // widgets; the null check keeps these from matching a null page.
  if (sourcePage && sourcePage == page) return false;
  // An "id" entry with no content does not count.
  if (!data->data(QStringLiteral("id")).isEmpty()) return false;
  for (const char* format : {DragFormat::kItemList, DragFormat::kChannel, DragFormat::kWindow})
    if (data->hasFormat(QLatin1String(format))) return false;
  return true;
}

void CDropWidget::enterEvent(QEnterEvent* event) {
  // Sets an own cursor, so one set on a parent does not show over the page.
  setCursor(Qt::ArrowCursor);
  QWidget::enterEvent(event);
}

void CDropWidget::dragEnterEvent(QDragEnterEvent* event) {
  if (acceptable(this, event->source(), event->mimeData()))
    event->accept();
  else
    event->ignore();
}

void CDropWidget::dragMoveEvent(QDragMoveEvent* event) {
  if (acceptable(this, event->source(), event->mimeData()))
    event->accept();
  else
    event->ignore();
}

void CDropWidget::dropEvent(QDropEvent* event) {
  // The rule is tested again here, so the drop does not depend on earlier drag events.
  if (!acceptable(this, event->source(), event->mimeData())) return;
  event->setDropAction(Qt::MoveAction);
  event->accept();
}
