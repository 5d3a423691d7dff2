#include "CAddGroupDlg.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "CGlobalLogic.h"
#include "devicetree/GroupNameRules.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
QString limitNotice() {
  return QStringLiteral("%1 %2 %3")
      .arg(CAddGroupDlg::tr("Group name"), CAddGroupDlg::tr("Maximum character limit is"))
      .arg(GroupNameRules::kMaxNameBytes + 1);
}
}  // namespace

CAddGroupDlg::CAddGroupDlg(QWidget* parent) : CDialogWidget(parent, tr("Add Group")) {
  setObjectName(QStringLiteral("BoxDialog_CAddGroupDlg"));
  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("BoxDialog"));
  frame->setFixedSize(400, 160);
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(20, 30, 20, 10);
  layout->setSpacing(10);
  auto* nameRow = new QHBoxLayout;
  auto* label = new QLabel(tr("Name:"), frame);
  label->setFixedHeight(30);
  m_name = new QLineEdit(frame);
  m_name->setObjectName(QStringLiteral("lineEditGroupName"));
  m_name->setFixedHeight(30);
  m_name->setPlaceholderText(tr("Input group name please"));
  nameRow->addWidget(label);
  nameRow->addWidget(m_name);
  layout->addLayout(nameRow);
  auto* buttons = new QHBoxLayout;
  auto button = [frame](const QString& text, const char* style, const char* name) {
    auto* b = new QToolButton(frame);
    b->setText(text);
    b->setObjectName(QLatin1String(style));
    b->setAccessibleName(QLatin1String(name));
    b->setFixedSize(120, 30);
    return b;
  };
  QToolButton* more = button(tr("Save and Continue"), "WhiteToolButton", "btnSaveAndContinue");
  more->hide();
  QToolButton* save = button(tr("Save"), "NormalToolButton", "btnSave");
  QToolButton* cancel = button(tr("Cancel"), "WhiteToolButton", "btnCancel");
  buttons->addWidget(more);
  buttons->addWidget(save);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  contentLayout()->addWidget(frame);
  connect(more, &QToolButton::clicked, this, &CAddGroupDlg::onSaveAndContinue);
  connect(save, &QToolButton::clicked, this, &CAddGroupDlg::onSave);
  connect(cancel, &QToolButton::clicked, this, &CAddGroupDlg::onCancel);
  connect(m_name, &QLineEdit::textChanged, this, &CAddGroupDlg::onEditGroupName);
}

void CAddGroupDlg::onEditGroupName(const QString& text) {
  if (text.toUtf8().size() > GroupNameRules::kMaxNameBytes) {
    FancyMessageBox::showMessage(limitNotice());
  } else {
    m_lastName = text.trimmed();
  }
  if (m_name->text() == m_lastName) return;
  const QSignalBlocker block(m_name);
  m_name->setText(m_lastName);
}

bool CAddGroupDlg::save() {
  const QString name = m_name->text();
  switch (GroupNameRules::checkText(name)) {
    case GroupNameRules::Verdict::Empty: FancyMessageBox::showMessage(tr("Input group name!")); return false;
    case GroupNameRules::Verdict::TooLong: FancyMessageBox::showMessage(limitNotice()); return false;
    case GroupNameRules::Verdict::Quote:
      FancyMessageBox::showMessage(tr("Group name can't contains American single quotes!"));
      return false;
    default: break;
  }
  if (GroupNameRules::check(*CGlobalLogic::Instance(), name, -1) == GroupNameRules::Verdict::Taken) {
    FancyMessageBox::showMessage(tr("Group name exist!"));
    return false;
  }
  const bool added = CGlobalLogic::Instance()->addGroup(name) > 0;
  if (added) FancyMessageBox::showMessage(tr("Added Success!"));
  m_name->clear();
  return added;
}

void CAddGroupDlg::onSave() {
  // A refused text keeps the dialog open; a name taken or a failed add closes it.
  const bool textOk = GroupNameRules::checkText(m_name->text()) == GroupNameRules::Verdict::Ok;
  save();
  if (textOk) accept();
}

void CAddGroupDlg::onSaveAndContinue() { save(); }
