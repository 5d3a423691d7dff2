#include "binding/FieldCaption.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QWidget>

namespace {

bool holds(QLayoutItem* item, const QWidget* field) {
  if (!item) return false;
  if (item->widget() == field) return true;
  QLayout* inner = item->layout();
  if (!inner) return false;
  for (int i = 0; i < inner->count(); ++i)
    if (holds(inner->itemAt(i), field)) return true;
  return false;
}

QLabel* labelOf(QLayoutItem* item) { return item ? qobject_cast<QLabel*>(item->widget()) : nullptr; }

// The label before the field in the layout that holds it, searched from the
// innermost layout outwards.
QLabel* labelBefore(QLayout* layout, const QWidget* field) {
  if (!layout) return nullptr;
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (!holds(item, field)) continue;
    if (item->layout())
      if (QLabel* inner = labelBefore(item->layout(), field)) return inner;
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
      int row = 0, column = 0, rows = 0, columns = 0;
      grid->getItemPosition(i, &row, &column, &rows, &columns);
      for (int c = column - 1; c >= 0; --c)
        if (QLabel* label = labelOf(grid->itemAtPosition(row, c))) return label;
      return nullptr;
    }
    for (int k = i - 1; k >= 0; --k)
      if (QLabel* label = labelOf(layout->itemAt(k))) return label;
    return nullptr;
  }
  return nullptr;
}

QString plain(QString text) {
  text.remove(QLatin1Char('&'));
  text = text.trimmed();
  while (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A))) text.chop(1);
  return text.trimmed();
}

}  // namespace

namespace FieldCaption {

QString of(const QWidget* field) {
  if (!field) return {};
  if (!field->accessibleName().isEmpty()) return plain(field->accessibleName());
  QWidget* parent = field->parentWidget();
  if (parent) {
    for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
      if (label->buddy() == field && !plain(label->text()).isEmpty()) return plain(label->text());
    for (QWidget* at = parent; at; at = at->parentWidget()) {
      if (const QLabel* label = labelBefore(at->layout(), field))
        if (!plain(label->text()).isEmpty()) return plain(label->text());
      // The label lies in the layout of the widget that holds the field.
      if (at->layout() && holds(at->layout(), field)) break;
    }
  }
  return field->objectName();
}

}  // namespace FieldCaption
