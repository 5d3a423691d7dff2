#include "maintenance/CUserManagerModifyUser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/settings/CMainIni.h"
#include "maintenance/CUserManagerConfig.h"
#include "maintenance/DeviceUserList.h"
#include "maintenance/UserFormRules.h"
#include "widgets/messages/FancyMessageBox.h"
#include "widgets/tables/LogTableLook.h"

namespace L = DeviceUserList;

namespace {
// The new values' user record inside the modify record.
constexpr int kUserAt = L::kNameBytes;
}  // namespace

CUserManagerModifyUser::CUserManagerModifyUser(CUserManagerConfig* page)
    : CDialogWidget(page, tr("ModifyUser")), m_page(page) {
  setObjectName(QStringLiteral("CUserManagerModifyUser"));
  QFrame* frame = UserFormRules::boxFrame(this, contentLayout());
  auto* outer = new QVBoxLayout(frame);
  outer->setContentsMargins(40, 20, 40, 20);
  auto* fields = new QGridLayout;
  m_user = new QComboBox(frame);
  m_user->setObjectName(QStringLiteral("comboBoxUserName"));
  m_user->setFixedSize(120, 25);
  m_name = UserFormRules::lineEdit(frame, "lineEditUser", UserFormRules::kModifyNameChars, false);
  m_memo = UserFormRules::lineEdit(frame, "lineEditDescribe", UserFormRules::kMemoChars, false);
  m_group = new QComboBox(frame);
  m_group->setObjectName(QStringLiteral("comboBoxGroup"));
  m_group->setFixedSize(120, 25);
  m_sharable = new QCheckBox(tr("Sharable"), frame);
  m_sharable->setObjectName(QStringLiteral("checkBoxSharable"));
  m_selectAll = new QCheckBox(tr("SelectAll"), frame);
  m_selectAll->setObjectName(QStringLiteral("checkBoxSelectAll"));
  const QString labels[] = {tr("User"), tr("UserName"), tr("Memo"), tr("Group")};
  QWidget* widgets[] = {m_user, m_name, m_memo, m_group};
  for (int row = 0; row < 4; ++row) {
    auto* l = new QLabel(labels[row], frame);
    l->setMinimumWidth(120);
    fields->addWidget(l, row, 0);
    fields->addWidget(widgets[row], row, 1);
  }
  fields->addWidget(m_sharable, 1, 2);
  fields->addWidget(m_selectAll, 4, 0);
  fields->setColumnStretch(3, 1);
  outer->addLayout(fields);
  m_model = new QStandardItemModel(0, 2, this);
  m_model->setHorizontalHeaderLabels({tr("No."), tr("Authority")});
  m_table = LogTableLook::table(frame, m_model, {70, 300});
  m_table->setObjectName(QStringLiteral("tableViewRight"));
  outer->addWidget(m_table);
  m_modify = UserFormRules::button(frame, "toolButtonModify", tr("Modify"));
  QToolButton* cancel = UserFormRules::button(frame, "toolButtonCancel", tr("Cancel"));
  outer->addLayout(UserFormRules::buttonRow(m_modify, cancel));
  resize(556, 492);
  connect(m_modify, &QToolButton::clicked, this, &CUserManagerModifyUser::onbtnOK);
  connect(cancel, &QToolButton::clicked, this, &CUserManagerModifyUser::onbtnCancel);
  connect(m_selectAll, &QCheckBox::stateChanged, this, &CUserManagerModifyUser::onIsSelectAll);
  connect(m_user, &QComboBox::currentIndexChanged, this, &CUserManagerModifyUser::onUserNameChanged);
  connect(m_group, &QComboBox::currentIndexChanged, this, &CUserManagerModifyUser::onGroupNameChanged);
}

int CUserManagerModifyUser::setUserManageInfo(const QByteArray& list, bool hideDefault,
                                              const QStringList& keys, const QStringList& displays) {
  m_list = list;
  m_keys = keys;
  m_displays = displays;
  m_waiting = false;
  m_selectAll->setChecked(false);
  const QSignalBlocker blocker(m_user);
  m_user->clear();
  for (int i = 0; i < L::userCount(m_list); ++i) {
    const QString name = L::userName(L::user(m_list, i));
    if (hideDefault && name == QLatin1String("default")) continue;
    m_user->addItem(name, i);
  }
  m_user->setCurrentIndex(m_user->count() > 0 ? 0 : -1);
  onUserNameChanged(m_user->currentIndex());
  return 1;
}

QByteArray CUserManagerModifyUser::currentUser() const {
  return m_user->currentIndex() < 0 ? QByteArray() : L::user(m_list, m_user->currentData().toInt());
}

void CUserManagerModifyUser::onUserNameChanged(int index) {
  const QByteArray user = currentUser();
  if (index < 0 || user.isEmpty()) {
    m_modify->setEnabled(false);
    return;
  }
  const QString name = L::userName(user);
  m_name->setText(name);
  m_memo->setText(L::userMemo(user));
  // Each account shows its own sharing, so a save never changes it unasked.
  m_sharable->setChecked(L::userSharable(user));
  const bool admin = name == CMainIni::defaultUser();
  for (QWidget* w : std::initializer_list<QWidget*>{m_name, m_group, m_table, m_selectAll, m_sharable})
    w->setEnabled(!admin);
  m_modify->setEnabled(!admin && !m_waiting);
  const QSignalBlocker blocker(m_group);
  m_group->clear();
  int chosen = 0;
  for (int i = 0; i < L::groupCount(m_list); ++i) {
    const QString group = L::groupName(L::group(m_list, i));
    m_group->addItem(group, group);
    if (group == L::userGroup(user)) chosen = i;
  }
  m_group->setCurrentIndex(m_group->count() > 0 ? chosen : -1);
  onGroupNameChanged(m_group->currentIndex());
}

void CUserManagerModifyUser::onGroupNameChanged(int index) {
  m_model->removeRows(0, m_model->rowCount());
  const QByteArray user = currentUser();
  if (index < 0 || user.isEmpty()) return;
  UserFormRules::fillAuthorities(*m_model, L::groupAuthorities(L::group(m_list, index)),
                                 L::userAuthorities(user), m_keys, m_displays);
}

void CUserManagerModifyUser::onIsSelectAll(int state) {
  UserFormRules::checkAll(*m_model, state == Qt::Checked);
}

void CUserManagerModifyUser::onbtnOK() {
  const QByteArray user = currentUser();
  if (m_waiting || user.isEmpty()) return;
  if (!UserFormRules::nameAllowed(m_name->text())) {
    FancyMessageBox::showMessage(UserFormRules::nameRuleText());
    return;
  }
  QByteArray record(L::kModifyUserSize, '\0');
  L::writeName(record, 0, L::kNameBytes, L::userName(user));
  if (!L::writeName(record, kUserAt + L::kUserNameAt, L::kNameBytes, m_name->text())) {
    FancyMessageBox::showMessage(UserFormRules::tooLongText(tr("UserName")));
    return;
  }
  L::writeMemo(record, kUserAt + L::kUserMemoAt, m_memo->text());
  L::writeName(record, kUserAt + L::kUserGroupAt, L::kNameBytes, m_group->currentData().toString());
  record[kUserAt + L::kUserDeviceFlagAt] = user[L::kUserDeviceFlagAt];
  record[kUserAt + L::kUserSharableAt] = m_sharable->isChecked() ? 1 : 0;
  const int group = L::findGroup(m_list, m_group->currentData().toString());
  const QStringList chosen =
      UserFormRules::checkedAuthorities(*m_model, L::groupAuthorities(L::group(m_list, group)));
  if (chosen.isEmpty()) {
    FancyMessageBox::showMessage(tr("Empty Authority"));
    return;
  }
  L::writeAuthorities(record, kUserAt, kUserAt + 4, chosen);
  if (!m_page->sendOperation(L::kTypeModifyUser, record)) return;
  m_waiting = true;
  m_modify->setEnabled(false);
}

void CUserManagerModifyUser::onUpdateModifyUserResult(int result) {
  if (UserFormRules::takeAnswer(m_waiting, m_modify, L::kTypeModifyUser, result)) accept();
}

void CUserManagerModifyUser::onbtnCancel() { reject(); }
