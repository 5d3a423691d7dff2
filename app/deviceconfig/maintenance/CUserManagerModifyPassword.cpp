#include "maintenance/CUserManagerModifyPassword.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/settings/CMainIni.h"
#include "maintenance/CUserManagerConfig.h"
#include "maintenance/DeviceUserList.h"
#include "maintenance/UserFormRules.h"
#include "widgets/messages/FancyMessageBox.h"

namespace L = DeviceUserList;

namespace {
constexpr int kOldAt = 32;
constexpr int kNewAt = 160;
}  // namespace

CUserManagerModifyPassword::CUserManagerModifyPassword(CUserManagerConfig* page)
    : CDialogWidget(page, tr("Modify Password")), m_page(page) {
  setObjectName(QStringLiteral("CUserManagerModifyPassword"));
  QFrame* frame = UserFormRules::boxFrame(this, contentLayout());
  auto* outer = new QGridLayout(frame);
  outer->setSpacing(6);
  outer->setContentsMargins(40, 20, 40, 40);
  auto* fields = new QGridLayout;
  m_user = new QComboBox(frame);
  m_user->setObjectName(QStringLiteral("comboBoxUserName"));
  m_user->setFixedSize(120, 25);
  m_old = UserFormRules::lineEdit(frame, "lineEditOldPassword", UserFormRules::kPasswordChars, true);
  m_new = UserFormRules::lineEdit(frame, "lineEditNewPassword", UserFormRules::kPasswordChars, true);
  m_confirm = UserFormRules::lineEdit(frame, "lineEditConfirmPassword", UserFormRules::kPasswordChars, true);
  const QString labels[] = {tr("UserName"), tr("Old Password"), tr("New Password"), tr("Confirm Password")};
  QWidget* widgets[] = {m_user, m_old, m_new, m_confirm};
  for (int row = 0; row < 4; ++row) {
    fields->addWidget(new QLabel(labels[row], frame), row, 0);
    fields->addWidget(widgets[row], row, 1);
  }
  outer->addLayout(fields, 0, 0);
  m_ok = UserFormRules::button(frame, "toolButtonOK", tr("OK"));
  QToolButton* cancel = UserFormRules::button(frame, "toolButtonCancel", tr("Cancel"));
  outer->addLayout(UserFormRules::buttonRow(m_ok, cancel), 1, 0);
  resize(448, 274);
  connect(m_ok, &QToolButton::clicked, this, &CUserManagerModifyPassword::onbtnOK);
  connect(cancel, &QToolButton::clicked, this, &CUserManagerModifyPassword::onbtnCancel);
}

int CUserManagerModifyPassword::setUserManageInfo(const QByteArray& list, bool hideDefault) {
  m_waiting = false;
  m_ok->setEnabled(true);
  for (QLineEdit* edit : {m_old, m_new, m_confirm}) edit->clear();
  m_user->clear();
  for (int i = 0; i < L::userCount(list); ++i) {
    const QString name = L::userName(L::user(list, i));
    if (hideDefault && name == QLatin1String("default")) continue;
    m_user->addItem(name, name);
  }
  return 1;
}

void CUserManagerModifyPassword::onbtnOK() {
  if (m_waiting) return;
  if (m_new->text() != m_confirm->text()) {
    FancyMessageBox::showMessage(tr("The New Password is not the same with the Confirm Password !"));
    return;
  }
  const QString name = m_user->currentData().toString();
  builtinAccountModified = name == CMainIni::defaultUser();
  QByteArray record(L::kPasswordChangeSize, '\0');
  if (!L::writeName(record, 0, L::kNameBytes, name) ||
      !L::writeName(record, kOldAt, L::kPasswordBytes, m_old->text())) {
    FancyMessageBox::showMessage(L::resultText(L::kTypeModifyPassword, 0));
    return;
  }
  if (!L::writeName(record, kNewAt, L::kPasswordBytes, m_new->text())) {
    FancyMessageBox::showMessage(UserFormRules::tooLongText(tr("New Password")));
    return;
  }
  if (!m_page->sendOperation(L::kTypeModifyPassword, record)) return;
  m_waiting = true;
  m_ok->setEnabled(false);
}

void CUserManagerModifyPassword::onUpdateModifyPasswordResult(int result) {
  if (UserFormRules::takeAnswer(m_waiting, m_ok, L::kTypeModifyPassword, result)) accept();
}

void CUserManagerModifyPassword::onbtnCancel() { reject(); }
