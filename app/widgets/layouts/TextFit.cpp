#include "widgets/layouts/TextFit.h"

#include <QFontMetrics>
#include <QFrame>
#include <QWidget>
#include <algorithm>

int TextFit::height(const QWidget& widget, int designed) {
  // The style sheet may set the font: apply it first.
  widget.ensurePolished();
  const QMargins margins = widget.contentsMargins();
  int frame = 0;
  if (const auto* framed = qobject_cast<const QFrame*>(&widget)) frame = 2 * framed->frameWidth();
  const int needed = QFontMetrics(widget.font()).height() + margins.top() + margins.bottom() + frame;
  return std::max(designed, needed);
}

QSize TextFit::size(const QWidget& widget, QSize designed) {
  widget.ensurePolished();
  return designed.expandedTo(widget.sizeHint());
}
