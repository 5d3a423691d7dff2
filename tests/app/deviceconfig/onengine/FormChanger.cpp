#include "FormChanger.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QIntValidator>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>

#include "widgets/editors/CCheckGroupWidget.h"
#include "widgets/editors/CMyIpAddrEdit.h"

namespace roundtrip {
namespace {

// Another number inside the field's range (and a validator's, when set).
bool otherNumber(const BoundField& field, qint64 now, qint64 low, qint64 high, qint64* out) {
  low = std::max<qint64>(low, field.minimum);
  high = std::min<qint64>(high, field.maximum);
  if (high <= low) return false;
  *out = now + 1 <= high && now + 1 >= low ? now + 1 : low;
  if (*out == now) *out = low + 1 <= high ? low + 1 : low;
  return *out != now;
}

}  // namespace

bool changeField(const BoundField& field, QWidget* widget) {
  if (auto* group = qobject_cast<CCheckGroupWidget*>(widget)) {
    if (group->buttonCount() == 0) return false;
    group->button(0)->click();
    return true;
  }
  if (auto* ip = qobject_cast<CMyIpAddrEdit*>(widget)) {
    ip->setText(ip->text() == QStringLiteral("10.1.2.3") ? QStringLiteral("10.1.2.4")
                                                         : QStringLiteral("10.1.2.3"));
    return true;
  }
  if (auto* box = qobject_cast<QComboBox*>(widget)) {
    if (box->count() < 2) return false;
    box->setCurrentIndex((std::max(box->currentIndex(), 0) + 1) % box->count());
    return true;
  }
  if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
    qint64 next = 0;
    if (!otherNumber(field, spin->value(), spin->minimum(), spin->maximum(), &next)) return false;
    spin->setValue(int(next));
    return true;
  }
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setChecked(!button->isChecked());
    return true;
  }
  if (auto* edit = qobject_cast<QDateTimeEdit*>(widget)) {
    edit->setDateTime(edit->dateTime().addDays(1));
    return true;
  }
  if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    if (field.kind == FieldKind::Text) {
      line->setText(line->text() == QStringLiteral("Yard") ? QStringLiteral("Gate") : QStringLiteral("Yard"));
      return true;
    }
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

}  // namespace roundtrip
