#include "maintenance/CUserManagerAddUser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "maintenance/CUserManagerConfig.h"
#include "maintenance/DeviceUserList.h"
#include "maintenance/UserFormRules.h"
#include "widgets/messages/FancyMessageBox.h"
#include "widgets/tables/LogTableLook.h"

namespace L = DeviceUserList;

CUserManagerAddUser::CUserManagerAddUser(CUserManagerConfig* page)
    : CDialogWidget(page, tr("Add User")), m_page(page) {
  setObjectName(QStringLiteral("CUserManagerAddUser"));
  QFrame* frame = UserFormRules::boxFrame(this, contentLayout());
  auto* outer = new QGridLayout(frame);
  outer->setSpacing(10);
  outer->setContentsMargins(40, 20, 40, 40);
  auto* fields = new QGridLayout;
  fields->setSpacing(6);
  const auto label = [&](const QString& text, int row, int column) {
    auto* l = new QLabel(text, frame);
    l->setFixedSize(140, 25);
    fields->addWidget(l, row, column);
  };
  m_name = UserFormRules::lineEdit(frame, "lineEditUserName", UserFormRules::kNewNameChars, false);
  m_password = UserFormRules::lineEdit(frame, "lineEditUserPassword", UserFormRules::kPasswordChars, true);
  m_confirm = UserFormRules::lineEdit(frame, "lineEditConfirmPassword", UserFormRules::kPasswordChars, true);
  m_memo = UserFormRules::lineEdit(frame, "lineEditDescribe", UserFormRules::kMemoChars, false);
  m_group = new QComboBox(frame);
  m_group->setObjectName(QStringLiteral("comboBoxGroup"));
  m_group->setFixedSize(120, 25);
  m_sharable = new QCheckBox(tr("Sharable"), frame);
  m_sharable->setObjectName(QStringLiteral("checkBoxSharable"));
  m_selectAll = new QCheckBox(tr("SelectAll"), frame);
  m_selectAll->setObjectName(QStringLiteral("checkBoxSelectAll"));
  label(tr("UserName"), 0, 0);
  fields->addWidget(m_name, 0, 1);
  fields->addWidget(m_sharable, 0, 2);
  label(tr("User Password"), 1, 0);
  fields->addWidget(m_password, 1, 1);
  label(tr("Confirm Password"), 1, 2);
  fields->addWidget(m_confirm, 1, 3);
  label(tr("Memo"), 2, 0);
  fields->addWidget(m_memo, 2, 1);
  label(tr("Group"), 3, 0);
  fields->addWidget(m_group, 3, 1);
  fields->addWidget(m_selectAll, 4, 0);
  outer->addLayout(fields, 0, 0);
  m_model = new QStandardItemModel(0, 2, this);
  m_model->setHorizontalHeaderLabels({tr("No."), tr("Authority")});
  m_table = LogTableLook::table(frame, m_model, {70, 300});
  m_table->setObjectName(QStringLiteral("tableViewRight"));
  outer->addWidget(m_table, 1, 0, 1, 2);
  m_ok = UserFormRules::button(frame, "toolButtonOK", tr("OK"));
  QToolButton* cancel = UserFormRules::button(frame, "toolButtonCancel", tr("Cancel"));
  outer->addLayout(UserFormRules::buttonRow(m_ok, cancel), 2, 0, 1, 2);
  resize(630, 498);
  connect(m_ok, &QToolButton::clicked, this, &CUserManagerAddUser::onbtnOK);
  connect(cancel, &QToolButton::clicked, this, &CUserManagerAddUser::onbtnCancel);
  connect(m_selectAll, &QCheckBox::stateChanged, this, &CUserManagerAddUser::onIsSelectAll);
  connect(m_group, &QComboBox::currentIndexChanged, this, &CUserManagerAddUser::onGroupNameChanged);
}

int CUserManagerAddUser::setUserManageInfo(const QByteArray& list, const QStringList& keys,
                                           const QStringList& displays) {
  m_list = list;
  m_keys = keys;
  m_displays = displays;
  m_waiting = false;
  m_ok->setEnabled(true);
  m_selectAll->setChecked(false);
  m_sharable->setChecked(true);
  for (QLineEdit* edit : {m_name, m_password, m_confirm, m_memo}) edit->clear();
  m_group->clear();
  for (int i = 0; i < L::groupCount(m_list); ++i) {
    const QString name = L::groupName(L::group(m_list, i));
    m_group->addItem(name, name);
  }
  m_group->setCurrentIndex(m_group->count() > 0 ? 0 : -1);
  if (m_group->count() == 0) m_model->removeRows(0, m_model->rowCount());
  return 1;
}

void CUserManagerAddUser::onGroupNameChanged(int index) {
  if (index < 0) return;
  // Every authority the device knows starts chosen.
  UserFormRules::fillAuthorities(*m_model, L::groupAuthorities(L::group(m_list, index)),
                                 L::authorities(m_list), m_keys, m_displays);
}

void CUserManagerAddUser::onIsSelectAll(int state) {
  UserFormRules::checkAll(*m_model, state == Qt::Checked);
}

void CUserManagerAddUser::onbtnOK() {
  if (m_waiting) return;
  if (!UserFormRules::nameAllowed(m_name->text())) {
    FancyMessageBox::showMessage(UserFormRules::nameRuleText());
    return;
  }
  if (m_password->text() != m_confirm->text()) {
    FancyMessageBox::showMessage(tr("The Password is not the same with the Confirm Password !"));
    return;
  }
  const int groupIndex = L::findGroup(m_list, m_group->currentData().toString());
  if (groupIndex < 0) {
    FancyMessageBox::showMessage(tr("Add User Failed!"));
    return;
  }
  QByteArray user(L::kUserSize, '\0');
  if (!L::writeName(user, L::kUserNameAt, L::kNameBytes, m_name->text())) {
    FancyMessageBox::showMessage(UserFormRules::tooLongText(tr("UserName")));
    return;
  }
  if (!L::writeName(user, L::kUserPasswordAt, L::kPasswordBytes, m_password->text())) {
    FancyMessageBox::showMessage(UserFormRules::tooLongText(tr("User Password")));
    return;
  }
  L::writeMemo(user, L::kUserMemoAt, m_memo->text());
  L::writeName(user, L::kUserGroupAt, L::kNameBytes, m_group->currentData().toString());
  user[L::kUserSharableAt] = m_sharable->isChecked() ? 1 : 0;
  const QStringList chosen =
      UserFormRules::checkedAuthorities(*m_model, L::groupAuthorities(L::group(m_list, groupIndex)));
  if (chosen.isEmpty()) {
    FancyMessageBox::showMessage(tr("Empty Authority"));
    return;
  }
  L::writeAuthorities(user, 0, 4, chosen);
  if (!m_page->sendOperation(L::kTypeAddUser, user)) return;
  m_waiting = true;
  m_ok->setEnabled(false);
}

void CUserManagerAddUser::onUpdateAddUserResult(int result) {
  if (UserFormRules::takeAnswer(m_waiting, m_ok, L::kTypeAddUser, result)) accept();
}

void CUserManagerAddUser::onbtnCancel() { reject(); }
