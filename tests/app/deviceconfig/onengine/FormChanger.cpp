/*
 * Picks a new value for a form widget by its Qt class and field kind, works a list's add and
 * remove buttons, and compares a value sent with the one read back. changeField tries one widget
 * class after another and leaves the choice of numbers to otherNumber. editList builds on it: each
 * entry it adds is filled through changeField, except for text lines, which get numbered names.
 * Success of an add or remove is judged by the row count alone or, for a table, also by which row
 * moved up. The name counter is the only state kept between calls.
 */
#include "FormChanger.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QIntValidator>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>

#include "binding/ConfigRecordBinder.h"
#include "editors/CChannelFlagCombo.h"
#include "widgets/editors/CCheckGroupWidget.h"
#include "widgets/editors/CMyIpAddrEdit.h"

namespace roundtrip {
namespace {

// Another number inside the field's range (and a validator's, when set).
bool otherNumber(const BoundField& field, qint64 now, qint64 low, qint64 high, qint64* out) {
  // Both limits apply, so the narrower one wins on each side. A range with a single value leaves
  // nothing to change to and gives false. Otherwise the result is the next number up, or the
  // lowest when that falls outside: in 0 to 10, 3 gives 4 and 10 gives 0.
  low = std::max<qint64>(low, field.minimum);
  high = std::min<qint64>(high, field.maximum);
  if (high <= low) return false;
  *out = now + 1 <= high && now + 1 >= low ? now + 1 : low;
  if (*out == now) *out = low + 1 <= high ? low + 1 : low;
  return *out != now;
}

}  // namespace

// The first matching cast decides, so a more specific class has to be tested before any class it
// derives from.
bool changeField(const BoundField& field, QWidget* widget) {
  if (auto* group = qobject_cast<CCheckGroupWidget*>(widget)) {
    if (group->buttonCount() == 0) return false;
    group->button(0)->click();
    return true;
  }
  if (auto* list = qobject_cast<CChannelFlagCombo*>(widget)) {
    // The first channel's flag turned over with its "Enable" box.
    if (list->count() == 0 || !list->enableBox()->isEnabled()) return false;
    list->setCurrentIndex(0);
    list->enableBox()->click();
    return true;
  }
  if (auto* ip = qobject_cast<CMyIpAddrEdit*>(widget)) {
    // Two fixed values take turns, so the text differs from the present one even on a repeated
    // call.
    ip->setText(ip->text() == QStringLiteral("10.1.2.3") ? QStringLiteral("10.1.2.4")
                                                         : QStringLiteral("10.1.2.3"));
    return true;
  }
  if (auto* box = qobject_cast<QComboBox*>(widget)) {
    if (box->count() < 2) return false;
    // With no entry selected the index is -1, which counts as 0, so entry 1 is chosen. The last
    // entry wraps round to the first.
    box->setCurrentIndex((std::max(box->currentIndex(), 0) + 1) % box->count());
    return true;
  }
  if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
    qint64 next = 0;
    if (!otherNumber(field, spin->value(), spin->minimum(), spin->maximum(), &next)) return false;
    spin->setValue(int(next));
    return true;
  }
  if (auto* slider = qobject_cast<QAbstractSlider*>(widget)) {
    qint64 next = 0;
    if (!otherNumber(field, slider->value(), slider->minimum(), slider->maximum(), &next)) return false;
    slider->setValue(int(next));
    return true;
  }
  // This has to come before the plain button case, which would only toggle this one button instead
  // of moving the choice on to another.
  if (field.kind == FieldKind::ButtonGroupId) {
    // The next button of the group, clicked so the page's own rules run.
    auto* button = qobject_cast<QAbstractButton*>(widget);
    const QList<QAbstractButton*> buttons =
        button && button->group() ? button->group()->buttons() : QList<QAbstractButton*>();
    // A widget that is no button, or has no group, ends here with an empty list, so button is not
    // null below.
    if (buttons.size() < 2) return false;
    // With nothing checked indexOf gives -1, and the first button is clicked. In a group of three,
    // index 2 goes on to 0.
    const qsizetype at = buttons.indexOf(button->group()->checkedButton());
    buttons[(at + 1) % buttons.size()]->click();
    return true;
  }
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setChecked(!button->isChecked());
    return true;
  }
  // QTime wraps at midnight, so 23:30 becomes 00:30.
  if (auto* edit = qobject_cast<QDateTimeEdit*>(widget)) {
    // A time alone moves by an hour (a day would leave it as it was); a
    // date alone by more than the day a running clock may cross meanwhile.
    if (field.kind == FieldKind::Time)
      edit->setTime(edit->time().addSecs(3600));
    else if (field.kind == FieldKind::Date)
      edit->setDate(edit->date().addDays(3));
    else
      edit->setDateTime(edit->dateTime().addDays(1));
    return true;
  }
  if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    if (field.kind == FieldKind::Text || field.kind == FieldKind::HashedAnswer) {
      line->setText(line->text() == QStringLiteral("Yard") ? QStringLiteral("Gate") : QStringLiteral("Yard"));
      return true;
    }
    if (field.kind == FieldKind::HostText || field.kind == FieldKind::Ipv4) {
      // An address any address editor or validator takes.
      const QString next = line->text() == QStringLiteral("192.0.2.10") ? QStringLiteral("192.0.2.11")
                                                                        : QStringLiteral("192.0.2.10");
      line->setText(next);
      return true;
    }
    // The remaining kinds are edited as numbers. Empty or non-numeric text reads as 0, so with a
    // range of 10 to 99 the try at 1 falls outside and 10 is entered.
    qint64 low = INT32_MIN, high = INT32_MAX;
    if (const auto* validator = qobject_cast<const QIntValidator*>(line->validator())) {
      low = validator->bottom();
      high = validator->top();
    }
    qint64 next = 0;
    if (!otherNumber(field, line->text().toLongLong(), low, high, &next)) return false;
    line->setText(QString::number(next));
    return true;
  }
  return false;
}

int listRows(const QWidget* view) {
  if (const auto* list = qobject_cast<const QListWidget*>(view)) return list->count();
  if (const auto* table = qobject_cast<const QTableWidget*>(view)) return table->rowCount();
  return -1;
}

// An empty list with room for eight goes to 2 rows, then 1, then 2; a table goes to 3, 1, 2. Every
// add refills changed from scratch, so it ends up describing the last entry added.
bool editList(ConfigRecordBinder& binder, QWidget* page, int g, QSet<QWidget*>* changed) {
  if (g < 0 || g >= binder.table().groups.size()) return false;
  const BoundGroup& group = binder.table().groups[g];
  QWidget* view = ConfigRecordBinder::findNamed(page, group.list.view);
  auto* list = qobject_cast<QListWidget*>(view);
  auto* table = qobject_cast<QTableWidget*>(view);
  auto* add = qobject_cast<QAbstractButton*>(ConfigRecordBinder::findNamed(page, group.list.add));
  auto* remove = qobject_cast<QAbstractButton*>(ConfigRecordBinder::findNamed(page, group.list.remove));
  if ((!list && !table) || !add || !remove) return false;
  // The entry shown gets a valid value in every field it lets change; a
  // name of its own, so what is sent always differs from what was loaded.
  static int serial = 0;
  const auto fillShown = [&] {
    // Asked again for each entry, so the set is the one that holds after the add.
    const QVector<QWidget*> writable = binder.writableWidgets();
    changed->clear();
    for (const BoundField& field : group.fields) {
      QWidget* widget = ConfigRecordBinder::findNamed(page, field.widget);
      if (!widget || !writable.contains(widget) || !widget->isVisibleTo(page)) continue;
      auto* line = qobject_cast<QLineEdit*>(widget);
      if (line && field.kind == FieldKind::Text) {
        // The counter is static, so names stay distinct across calls too; changeField would only
        // swap between two fixed texts.
        line->setText(QStringLiteral("Host %1").arg(++serial));
        changed->insert(widget);
      } else if (changeField(field, widget)) {
        changed->insert(widget);
      }
    }
  };
  const auto addOne = [&] {
    const int before = listRows(view);
    add->click();
    // The count must have risen by the time click() returns. Filling before this check could
    // overwrite an existing entry when the add was refused.
    if (listRows(view) != before + 1) return false;
    fillShown();
    return true;
  };
  // Two entries at least, so the delete has one to move up; a table's
  // check column takes two rows at once, so it gets three.
  const int wanted = table ? 3 : 2;
  while (listRows(view) < wanted && listRows(view) < group.count) {
    if (!addOne()) return false;
  }
  const int before = listRows(view);
  if (list && before > 0) {
    list->setCurrentRow(0);
    remove->click();
    if (listRows(view) != before - 1) return false;
  }
  if (table && before > 0) {
    // The checked rows go, not the current one: the last row stays shown.
    const int checked = std::min(before, 2);
    // Read before the removal, while the row is still in its old place. With three rows, the text
    // of row 2 must turn up in row 0 afterwards; with two or fewer no row is left to compare.
    const QString moving = before > checked ? table->item(checked, 1)->text() : QString();
    table->setCurrentCell(before - 1, 0);
    for (int row = 0; row < checked; ++row) table->item(row, 0)->setCheckState(Qt::Checked);
    remove->click();
    if (listRows(view) != before - checked) return false;
    if (!moving.isEmpty() && table->item(0, 1)->text() != moving) return false;
  }
  // A list still at its capacity counts as done without another add.
  return listRows(view) >= group.count || addOne();
}

bool liveValueClose(const BoundField& field, const QVariant& sent, const QVariant& read,
                    int toleranceSeconds) {
  // Two invalid values agree; one alone does not.
  if (!sent.isValid() || !read.isValid()) return sent.isValid() == read.isValid();
  constexpr int kDaySeconds = 24 * 3600;
  switch (field.kind) {
    case FieldKind::Time: {
      const int apart = std::abs(sent.toTime().secsTo(read.toTime()));
      // The shorter way round the clock counts: 23:59:50 and 00:00:05 are 86385 seconds apart one
      // way and 15 the other.
      return std::min(apart, kDaySeconds - apart) <= toleranceSeconds;
    }
    // The tolerance plays no part here: one day covers a clock passing midnight between sending
    // and reading.
    case FieldKind::Date: return std::abs(sent.toDate().daysTo(read.toDate())) <= 1;
    case FieldKind::DateTime:
      return std::abs(sent.toDateTime().secsTo(read.toDateTime())) <= toleranceSeconds;
    default: return std::abs(sent.toLongLong() - read.toLongLong()) <= toleranceSeconds;
  }
}

}  // namespace roundtrip
