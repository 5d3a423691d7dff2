/*
 * Copies the state of a form's value widgets into m_values and writes it back on demand. take()
 * walks the widgets under a root and stores one Value for each kind it knows; restore() repeats
 * the same chain of casts to choose the matching setter, so a kind added to one chain has to be
 * added to the other. Table rows are held as cloned items that belong to the snapshot until
 * release() deletes them. One take() can serve several restores, and restore() before take() does
 * nothing.
 */
#include "FormSnapshot.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardItemModel>

namespace {

// Asks kept about the widget and its ancestors up to root, but not about root itself. kept must
// hold a callable, as calling an empty std::function throws.
bool underKept(const QWidget* widget, const QWidget* root, const std::function<bool(const QWidget*)>& kept) {
  for (const QWidget* w = widget; w && w != root; w = w->parentWidget())
    if (kept(w)) return true;
  return false;
}

// A spin box's or combo box's own line edit belongs to them.
bool innerEdit(const QWidget* widget) {
  const QWidget* parent = widget->parentWidget();
  return qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QComboBox*>(parent);
}

void setChecked(QAbstractButton* button, bool checked) {
  if (button->isChecked() == checked) return;
  // An exclusive group keeps one button checked: not while values go back.
  QButtonGroup* group = button->group();
  // Qt refuses to uncheck the checked button of an exclusive set. With A checked now and no button
  // checked in the snapshot, A would stay on, so both kinds of exclusivity are lifted for the
  // change and then put back as they were.
  const bool groupExclusive = group && group->exclusive();
  const bool autoExclusive = button->autoExclusive();
  if (groupExclusive) group->setExclusive(false);
  button->setAutoExclusive(false);
  button->setChecked(checked);
  button->setAutoExclusive(autoExclusive);
  if (groupExclusive) group->setExclusive(true);
}

// Null for a widget that is no item view and for a view on another kind of model; take() then
// skips the widget.
QStandardItemModel* tableModel(QWidget* widget) {
  auto* view = qobject_cast<QAbstractItemView*>(widget);
  return view ? qobject_cast<QStandardItemModel*>(view->model()) : nullptr;
}

}  // namespace

FormSnapshot::FormSnapshot() = default;

FormSnapshot::~FormSnapshot() { release(); }

// Leaves m_taken alone: taken() tells that take() has run, even if it found nothing to store.
void FormSnapshot::release() {
  for (Value& v : m_values)
    for (QList<QStandardItem*>& row : v.rows) qDeleteAll(row);
  m_values.clear();
}

void FormSnapshot::take(QWidget* root, const std::function<bool(const QWidget*)>& kept) {
  release();
  m_taken = true;
  for (QWidget* widget : root->findChildren<QWidget*>()) {
    // findChildren() also descends into child dialogs, whose window differs from root's; they are
    // left out.
    if (widget->window() != root->window() || underKept(widget, root, kept) || innerEdit(widget)) continue;
    Value v;
    v.widget = widget;
    if (auto* date = qobject_cast<QDateTimeEdit*>(widget)) {
      v.value = date->dateTime();
    } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
      v.value = spin->value();
    } else if (auto* real = qobject_cast<QDoubleSpinBox*>(widget)) {
      v.value = real->value();
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      for (int i = 0; i < combo->count(); ++i) v.items.append({combo->itemText(i), combo->itemData(i)});
      // Typed text may match no item, so an editable box is stored by its text. Others are stored
      // by index, with -1 for no selection.
      v.value = combo->isEditable() ? QVariant(combo->currentText()) : QVariant(combo->currentIndex());
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      v.value = edit->text();
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      if (!button->isCheckable()) continue;
      v.value = button->isChecked();
    } else if (auto* slider = qobject_cast<QAbstractSlider*>(widget)) {
      v.value = slider->value();
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
      if (!label->pixmap().isNull()) continue;
      v.value = label->text();
    } else if (QStandardItemModel* model = tableModel(widget)) {
      for (int r = 0; r < model->rowCount(); ++r) {
        QList<QStandardItem*> row;
        // A cell without an item is stored as null to keep the columns aligned.
        for (int c = 0; c < model->columnCount(); ++c)
          row.append(model->item(r, c) ? model->item(r, c)->clone() : nullptr);
        v.rows.append(row);
      }
    } else {
      continue;
    }
    m_values.append(std::move(v));
  }
}

void FormSnapshot::restore() {
  for (const Value& v : std::as_const(m_values)) {
    QWidget* widget = v.widget;
    if (!widget) continue;
    const QSignalBlocker quiet(widget);
    if (auto* date = qobject_cast<QDateTimeEdit*>(widget)) {
      date->setDateTime(v.value.toDateTime());
    } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
      // setValue() clamps to the range the spin box has now; the range is not part of the
      // snapshot.
      spin->setValue(v.value.toInt());
    } else if (auto* real = qobject_cast<QDoubleSpinBox*>(widget)) {
      real->setValue(v.value.toDouble());
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      // The items go back before the selection, since an index means nothing until its item
      // exists.
      combo->clear();
      for (const Item& item : v.items) combo->addItem(item.text, item.data);
      if (combo->isEditable()) {
        combo->setEditText(v.value.toString());
      } else {
        combo->setCurrentIndex(v.value.toInt());
      }
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      edit->setText(v.value.toString());
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      setChecked(button, v.value.toBool());
    } else if (auto* slider = qobject_cast<QAbstractSlider*>(widget)) {
      slider->setValue(v.value.toInt());
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
      // A picture (a camera's snapshot under a drawing) is no record's value.
      if (label->pixmap().isNull()) label->setText(v.value.toString());
    } else if (QStandardItemModel* model = tableModel(widget)) {
      // The model tells its views; only the page's own slots wait.
      const QSignalBlocker quietModel(model);
      // Removing rows, rather than clearing the model, keeps its column headers.
      model->removeRows(0, model->rowCount());
      for (const QList<QStandardItem*>& row : v.rows) {
        QList<QStandardItem*> copy;
        // appendRow() gives the items to the model, so it gets clones and the snapshot's own stay
        // usable for the next restore. A null cell comes back as an empty item.
        for (QStandardItem* item : row) copy.append(item ? item->clone() : new QStandardItem);
        model->appendRow(copy);
      }
      // With the model's signals blocked the view heard of no row change; reset() makes it read
      // the model afresh.
      if (auto* view = qobject_cast<QAbstractItemView*>(widget)) view->reset();
    }
  }
}
