#include "widgets/layouts/FlowLayout.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>

FlowLayout::FlowLayout(QWidget* parent, int margin, int hSpacing, int vSpacing)
    : QLayout(parent), m_hSpace(hSpacing), m_vSpace(vSpacing) {
  if (margin >= 0) setContentsMargins(margin, margin, margin, margin);
}

FlowLayout::FlowLayout(int margin, int hSpacing, int vSpacing) : m_hSpace(hSpacing), m_vSpace(vSpacing) {
  if (margin >= 0) setContentsMargins(margin, margin, margin, margin);
}

FlowLayout::~FlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) { m_items.append(item); }

int FlowLayout::horizontalSpacing() const {
  return m_hSpace >= 0 ? m_hSpace : smartSpacing(QStyle::PM_LayoutHorizontalSpacing);
}

int FlowLayout::verticalSpacing() const {
  return m_vSpace >= 0 ? m_vSpace : smartSpacing(QStyle::PM_LayoutVerticalSpacing);
}

int FlowLayout::heightForWidth(int width) const { return doLayout(QRect(0, 0, width, 0), true); }

QSize FlowLayout::minimumSize() const {
  QSize size;
  for (const QLayoutItem* item : m_items) size = size.expandedTo(item->minimumSize());
  const QMargins margins = contentsMargins();
  return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  doLayout(rect, false);
}

QLayoutItem* FlowLayout::takeAt(int index) {
  if (index < 0 || index >= m_items.size()) return nullptr;
  return m_items.takeAt(index);
}

int FlowLayout::doLayout(const QRect& rect, bool testOnly) const {
  const QMargins margins = contentsMargins();
  const QRect area = rect.adjusted(margins.left(), margins.top(), -margins.right(), -margins.bottom());
  int x = area.x();
  int y = area.y();
  int lineHeight = 0;
  for (QLayoutItem* item : m_items) {
    const QWidget* widget = item->widget();
    const QStyle* style = widget ? widget->style() : QApplication::style();
    int spaceX = horizontalSpacing();
    if (spaceX == -1)
      spaceX = style->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Horizontal);
    int spaceY = verticalSpacing();
    if (spaceY == -1)
      spaceY = style->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Vertical);

    const QSize hint = item->sizeHint();
    int nextX = x + hint.width() + spaceX;
    // The first item of a line stays on it, however wide. An item whose right
    // edge lands exactly on the area's edge still fits (right() is inclusive).
    if (nextX - spaceX > area.x() + area.width() && lineHeight > 0) {
      x = area.x();
      y = y + lineHeight + spaceY;
      nextX = x + hint.width() + spaceX;
      lineHeight = 0;
    }
    if (!testOnly) item->setGeometry(QRect(QPoint(x, y), hint));
    x = nextX;
    lineHeight = std::max(lineHeight, hint.height());
  }
  return y + lineHeight - rect.y() + margins.bottom();
}

int FlowLayout::smartSpacing(QStyle::PixelMetric metric) const {
  QObject* owner = parent();
  if (!owner) return -1;
  if (owner->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(owner);
    return widget->style()->pixelMetric(metric, nullptr, widget);
  }
  return static_cast<QLayout*>(owner)->spacing();
}
