#include "widgets/editors/CCheckCombox.h"

#include <QAbstractItemView>
#include <QCursor>
#include <QIcon>
#include <QMouseEvent>

#include "widgets/Skin.h"

namespace {
struct ItemData {
  int value = 0;
  int extra = 0;
  bool checked = false;
};

// The three fields of an item's data; false when it does not have them.
bool parseItem(const QVariant& data, ItemData& out) {
  const QStringList fields = data.toString().split(QLatin1Char(':'));
  if (fields.size() != 3) return false;
  bool valueOk = false;
  bool extraOk = false;
  out.value = fields[0].toInt(&valueOk);
  out.extra = fields[1].toInt(&extraOk);
  out.checked = fields[2].toInt() != 0;
  return valueOk && extraOk;
}

QIcon stateIcon(bool checked) {
  return QIcon(skinPath() +
               (checked ? QStringLiteral("/icons/check.png") : QStringLiteral("/icons/uncheck.png")));
}
}  // namespace

CCheckCombox::CCheckCombox(QWidget* parent) : QComboBox(parent) {
  connect(this, &CCheckCombox::checkedStateChange, this, &CCheckCombox::onCheckedStateChange);
}

void CCheckCombox::writeItem(int index, int value, int extra, bool checked) {
  setItemIcon(index, stateIcon(checked));
  setItemData(index, QStringLiteral("%1:%2:%3").arg(value).arg(extra).arg(checked ? 1 : 0), Qt::UserRole);
}

void CCheckCombox::addCheckItem(const QString& text, bool checked, int value, int extra) {
  addItem(text);
  writeItem(count() - 1, value, extra, checked);
}

void CCheckCombox::setItemChecked(int index, bool checked) {
  if (index < 0 || index >= count()) return;
  ItemData item;
  if (!parseItem(itemData(index, Qt::UserRole), item)) return;
  writeItem(index, item.value, item.extra, checked);
}

bool CCheckCombox::isItemChecked(int index) const {
  ItemData item;
  if (index < 0 || index >= count() || !parseItem(itemData(index, Qt::UserRole), item)) return false;
  return item.checked;
}

void CCheckCombox::onCheckedStateChange(int /*index*/, bool checked) {
  for (int i = 0; i < count(); ++i) {
    ItemData item;
    if (!parseItem(itemData(i, Qt::UserRole), item)) continue;
    if (item.value == kAllValue && item.extra == kAllValue) continue;
    writeItem(i, item.value, item.extra, checked);
  }
}

void CCheckCombox::toggleItem(int index) {
  if (index < 0 || index >= count()) return;
  ItemData item;
  if (!parseItem(itemData(index, Qt::UserRole), item)) return;
  const bool checked = !item.checked;
  writeItem(index, item.value, item.extra, checked);
  if (item.value == kAllValue && item.extra == kAllValue) emit checkedStateChange(index, checked);
}

int CCheckCombox::iconAreaWidth() const { return iconSize().width(); }

void CCheckCombox::mousePressEvent(QMouseEvent* event) {
  if (event->position().x() > iconAreaWidth()) {
    QComboBox::mousePressEvent(event);
    return;
  }
  toggleItem(currentIndex());
  event->accept();
}

void CCheckCombox::hidePopup() {
  // The list asks to close after a click on a row: a click on the row's
  // icon toggles it and keeps the list open for the next choice.
  const int x = QCursor::pos().x() - mapToGlobal(QPoint(0, 0)).x();
  const int row = view() ? view()->currentIndex().row() : -1;
  if (x < 0 || x > iconAreaWidth() || row < 0) {
    QComboBox::hidePopup();
    return;
  }
  toggleItem(row);
}
