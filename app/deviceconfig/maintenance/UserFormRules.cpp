#include "maintenance/UserFormRules.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

#include "maintenance/DeviceUserList.h"
#include "widgets/messages/FancyMessageBox.h"
#include "widgets/tables/LogTableLook.h"

namespace UserFormRules {

namespace {
constexpr const char* kContext = "CUserManagerAddUser";
}  // namespace

QFrame* boxFrame(QWidget* dialog, QVBoxLayout* content) {
  auto* frame = new QFrame(dialog);
  frame->setObjectName(QStringLiteral("BoxDialog"));
  content->addWidget(frame);
  return frame;
}

QLineEdit* lineEdit(QWidget* parent, const char* name, int maxChars, bool password) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMaxLength(maxChars);
  edit->setFixedSize(password ? 150 : 120, 25);
  if (password) edit->setEchoMode(QLineEdit::Password);
  return edit;
}

QToolButton* button(QWidget* parent, const char* formName, const QString& text) {
  auto* b = new QToolButton(parent);
  b->setText(text);
  b->setProperty("formName", QString::fromLatin1(formName));
  b->setObjectName(QStringLiteral("WhiteToolButton"));
  b->setFixedSize(90, 30);
  return b;
}

QHBoxLayout* buttonRow(QToolButton* ok, QToolButton* cancel) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  row->addStretch();
  return row;
}

void fillAuthorities(QStandardItemModel& model, const QStringList& names, const QStringList& checked,
                     const QStringList& keys, const QStringList& displays) {
  model.removeRows(0, model.rowCount());
  for (const QString& name : names) {
    QStandardItem* number = LogTableLook::centred(QString::number(model.rowCount() + 1));
    number->setCheckable(true);
    number->setCheckState(checked.contains(name) ? Qt::Checked : Qt::Unchecked);
    model.appendRow({number, LogTableLook::centred(DeviceUserList::displayText(name, keys, displays))});
  }
}

QStringList checkedAuthorities(const QStandardItemModel& model, const QStringList& names) {
  QStringList chosen;
  for (int row = 0; row < model.rowCount() && row < names.size(); ++row)
    if (model.item(row, 0)->checkState() == Qt::Checked) chosen << names[row];
  return chosen;
}

void checkAll(QStandardItemModel& model, bool checked) {
  for (int row = 0; row < model.rowCount(); ++row)
    model.item(row, 0)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool takeAnswer(bool& waiting, QWidget* send, int type, int result) {
  if (!waiting) return false;
  waiting = false;
  send->setEnabled(true);
  FancyMessageBox::showMessage(DeviceUserList::resultText(type, result));
  return result > 0;
}

bool nameAllowed(const QString& name) {
  const QByteArray bytes = name.trimmed().toUtf8();
  if (bytes.isEmpty() || bytes.startsWith('&')) return false;
  for (const char c : bytes)
    if (c == '.' || c == '[' || c == ']' || c == '%' || c == '"' || c == '\\') return false;
  return true;
}

QString nameRuleText() {
  return QCoreApplication::translate(
      kContext, "User name can not contain .[ ] %\\ can not begin with &, also can not be empty");
}

QString groupNameRuleText() {
  return QCoreApplication::translate(
      "CUserManagerAddGroup",
      "Group name can not contain .[ ] %\\ can not begin with &, also can not be empty");
}

QString tooLongText(const QString& field) {
  return QCoreApplication::translate(kContext, "%1 is too long for the device").arg(field);
}

}  // namespace UserFormRules
