#include "maintenance/CUserManagerConfig.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "core/facade/CGlobalLogic.h"
#include "core/settings/CMainIni.h"
#include "framework/ConfigResultTexts.h"
#include "framework/DeviceConfigContext.h"
#include "framework/DeviceConfigRouter.h"
#include "maintenance/CUserManagerAddGroup.h"
#include "maintenance/CUserManagerAddUser.h"
#include "maintenance/CUserManagerDeleteGroup.h"
#include "maintenance/CUserManagerModifyPassword.h"
#include "maintenance/CUserManagerModifyUser.h"
#include "maintenance/CUserManagerSafeQuestion.h"
#include "maintenance/DeviceUserList.h"
#include "widgets/frames/CBoxDialog.h"
#include "widgets/messages/CMessageDlg.h"
#include "widgets/messages/FancyMessageBox.h"
#include "widgets/tables/LogTableLook.h"

namespace {

constexpr const char* kDefaultUser = "default";

QPushButton* formButton(QWidget* parent, const char* name, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setProperty("formName", QString::fromLatin1(name));
  b->setObjectName(QStringLiteral("WhiteToolButton"));
  b->setFixedSize(150, 30);
  return b;
}

}  // namespace

CUserManagerConfig::CUserManagerConfig(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CUserManagerConfig"));
  buildForm();
  initConfigBuffer(kType, &m_record, kSize);
  // The page reads its list itself, on every show and after each change.
  setRowKind(ConfigPageRow::Action);
  m_keys = DeviceUserList::authorityKeys();
  m_displays = DeviceUserList::authorityDisplays();
  m_group = new CUserManagerAddGroup(this);
  m_group->hide();
  connect(this, &CUserManagerConfig::updateAddGroupResult, m_group,
          &CUserManagerAddGroup::onUpdateAddGroupResult);
  connect(this, &CUserManagerConfig::updateModifyGroupResult, m_group,
          &CUserManagerAddGroup::onUpdateModifyGroupResult);
  m_addUser = new CUserManagerAddUser(this);
  m_addUser->hide();
  m_password = new CUserManagerModifyPassword(this);
  m_password->hide();
  m_modifyUser = new CUserManagerModifyUser(this);
  m_modifyUser->hide();
  connect(this, &CUserManagerConfig::updateModifyUserResult, m_modifyUser,
          &CUserManagerModifyUser::onUpdateModifyUserResult);
  m_deleteGroup = new CUserManagerDeleteGroup(this);
  m_deleteGroup->hide();
  connect(this, &CUserManagerConfig::updateDeleteGroupResult, m_deleteGroup,
          &CUserManagerDeleteGroup::onUpdateDeleteGroupResult);
  connect(this, &CUserManagerConfig::updateAddUserResult, m_addUser,
          &CUserManagerAddUser::onUpdateAddUserResult);
  connect(this, &CUserManagerConfig::updateModifyPasswordResult, m_password,
          &CUserManagerModifyPassword::onUpdateModifyPasswordResult);
  updateButtons();
}

CUserManagerConfig::~CUserManagerConfig() = default;

void CUserManagerConfig::buildForm() {
  auto* outer = new QGridLayout(this);
  outer->setSpacing(20);
  outer->setContentsMargins(40, 40, 40, 40);
  m_model = new QStandardItemModel(0, 3, this);
  m_model->setHorizontalHeaderLabels({tr("No."), tr("User Name"), tr("Group")});
  m_table = LogTableLook::table(this, m_model, {40, 200, 200});
  m_table->setObjectName(QStringLiteral("tableViewUser"));
  m_table->setFixedSize(450, 460);
  outer->addWidget(m_table, 0, 0);
  auto* buttons = new QGridLayout;
  buttons->setSpacing(6);
  buttons->setContentsMargins(0, 20, 0, 0);
  struct Entry {
    const char* name;
    const char* text;
    void (CUserManagerConfig::*slot)();
  };
  const Entry entries[] = {
      {"toolButtonModUser", QT_TR_NOOP("Modify User"), &CUserManagerConfig::onModifyUser},
      {"toolButtonModGroup", QT_TR_NOOP("Modify Group"), &CUserManagerConfig::onModifyGroup},
      {"toolButtonModPassword", QT_TR_NOOP("Modify Password"), &CUserManagerConfig::onModifyPassword},
      {"toolButtonAddUser", QT_TR_NOOP("Add User"), &CUserManagerConfig::onAddUser},
      {"toolButtonAddGroup", QT_TR_NOOP("Add Group"), &CUserManagerConfig::onAddGroup},
      {"toolButtonDeleteUser", QT_TR_NOOP("Delete User"), &CUserManagerConfig::onDeleteUser},
      {"toolButtonDeleteGroup", QT_TR_NOOP("Delete Group"), &CUserManagerConfig::onDeleteGroup},
  };
  int row = 0;
  for (const Entry& e : entries) {
    QPushButton* b = formButton(this, e.name, tr(e.text));
    connect(b, &QPushButton::clicked, this, e.slot);
    buttons->addWidget(b, row++, 0);
    m_listButtons.append(b);
  }
  m_safeButton = formButton(this, "btnSafeQuestion", tr("SafeQuestion"));
  connect(m_safeButton, &QPushButton::clicked, this, &CUserManagerConfig::on_btnSafeQuestion_clicked);
  buttons->addWidget(m_safeButton, row++, 0);
  m_safeButton->hide();
  m_refresh = formButton(this, "toolButtonRefrush", tr("Refresh"));
  connect(m_refresh, &QPushButton::clicked, this, &CUserManagerConfig::onRefrush);
  buttons->addWidget(m_refresh, row++, 0);
  QPushButton* cancel = formButton(this, "toolButtonCancel", tr("Cancel"));
  connect(cancel, &QPushButton::clicked, this, &CConfigPageBase::returnToMainPanel);
  buttons->addWidget(cancel, ++row, 0);
  buttons->setRowStretch(row + 1, 1);
  outer->addLayout(buttons, 0, 1);
  outer->setColumnStretch(2, 1);
  outer->setRowStretch(1, 1);
}

void CUserManagerConfig::updateButtons() {
  for (QPushButton* b : m_listButtons) b->setEnabled(listUsable());
  m_refresh->setEnabled(!m_reading);
}

void CUserManagerConfig::showEvent(QShowEvent* event) {
  CConfigPageBase::showEvent(event);
  connectRouter();
  // What was shown belongs to the binding before: nothing acts on it.
  m_held = false;
  m_list.clear();
  rebuildTable();
  onRefrush();
}

void CUserManagerConfig::connectRouter() {
  for (const QMetaObject::Connection& c : m_routerConnections) disconnect(c);
  m_routerConnections.clear();
  DeviceConfigRouter* router = DeviceConfigRouter::current();
  if (!router) return;
  m_routerConnections = {
      connect(router, &DeviceConfigRouter::updateUserManagerInfo, this,
              &CUserManagerConfig::onUpdateUserManagerInfo),
      connect(router, &DeviceConfigRouter::updateUserManagerResult, this,
              &CUserManagerConfig::onUpdateUserManagerResult),
  };
}

void CUserManagerConfig::onRefrush() {
  DeviceConfigRouter* router = DeviceConfigRouter::current();
  if (!router || m_reading) return;
  m_reading = router->requestConfig(this, DeviceUserList::kTypeReload, kSize);
  updateButtons();
}

void CUserManagerConfig::onUpdateUserManagerInfo(long device, int channel, int, const QByteArray& record, int,
                                                 QObject* asker) {
  if (asker != this) return;
  m_reading = false;
  const DeviceConfigRouter* router = DeviceConfigRouter::current();
  if (!router || device != router->currentDevice() || channel != router->currentChannel() ||
      record.size() != kSize) {
    updateButtons();
    return;
  }
  m_list = record;
  m_held = true;
  m_hideDefault = channel != DeviceConfigContext::kWholeDevice;
  noteRecordRead(device, channel);
  rebuildTable();
  m_safeButton->setVisible(safeQuestionOffered());
  updateButtons();
}

void CUserManagerConfig::onNotifyUpdateResult(int nType, int nResult) {
  if (nType != DeviceUserList::kTypeReload) return;
  // A failed read: the list shown is not what the device holds.
  m_reading = false;
  m_held = false;
  updateButtons();
  FancyMessageBox::showMessage(
      ConfigResultTexts::readFailureText(nType, nResult, DeviceConfigContext::instance().channel));
}

void CUserManagerConfig::rebuildTable() {
  m_model->removeRows(0, m_model->rowCount());
  const int users = DeviceUserList::userCount(m_list);
  for (int i = 0; i < users; ++i) {
    const QByteArray user = DeviceUserList::user(m_list, i);
    const QString name = DeviceUserList::userName(user);
    if (m_hideDefault && name == QLatin1String(kDefaultUser)) continue;
    const QString group = DeviceUserList::userGroup(user);
    QStandardItem* number = LogTableLook::centred(QString::number(m_model->rowCount() + 1));
    number->setToolTip(name);
    number->setStatusTip(group);
    m_model->appendRow({number, LogTableLook::centred(name), LogTableLook::centred(group)});
  }
}

bool CUserManagerConfig::sendOperation(int type, const QByteArray& record) {
  DeviceConfigRouter* router = DeviceConfigRouter::current();
  if (!router || !listUsable()) return false;
  return router->saveConfig(this, type, record.constData(), int(record.size()));
}

void CUserManagerConfig::onUpdateUserManagerResult(long, int, int type, int result, QObject* asker) {
  if (asker != this) return;
  switch (type) {
    case DeviceUserList::kTypeAddUser: emit updateAddUserResult(result); break;
    case DeviceUserList::kTypeAddGroup: emit updateAddGroupResult(result); break;
    case DeviceUserList::kTypeModifyGroup: emit updateModifyGroupResult(result); break;
    case DeviceUserList::kTypeModifyPassword: emit updateModifyPasswordResult(result); break;
    case DeviceUserList::kTypeDeleteGroup: emit updateDeleteGroupResult(result); break;
    case DeviceUserList::kTypeModifyUser: emit updateModifyUserResult(result); break;
    case DeviceUserList::kTypeDeleteUser:
      FancyMessageBox::showMessage(DeviceUserList::resultText(type, result));
      break;
    default: break;
  }
  if (result > 0) onRefrush();
}

void CUserManagerConfig::onAddUser() {
  if (!listUsable()) return;
  if (DeviceUserList::userCount(m_list) >= kUserLimit) {
    FancyMessageBox::showMessage(tr("The number of users isn't more than 60 !"));
    return;
  }
  if (!isVisible()) return;
  m_addUser->setWindowTitle(tr("Add User Dlg"));
  m_addUser->setUserManageInfo(m_list, m_keys, m_displays);
  m_addUser->exec();
}

bool CUserManagerConfig::adminLogin() const {
  Kelm_DeviceInfo info{};
  if (CGlobalLogic::Instance()->getDeviceInfo(int(DeviceConfigContext::instance().deviceId), &info) <= 0)
    return false;
  return QString::fromUtf8(info.UserName, int(qstrnlen(info.UserName, sizeof info.UserName))) ==
         CMainIni::defaultUser();
}

bool CUserManagerConfig::loginHoldsAccountRight() const {
  Kelm_DeviceInfo info{};
  if (CGlobalLogic::Instance()->getDeviceInfo(int(DeviceConfigContext::instance().deviceId), &info) <= 0)
    return false;
  const QString login = QString::fromUtf8(info.UserName, int(qstrnlen(info.UserName, sizeof info.UserName)));
  const int at = DeviceUserList::findUser(m_list, login);
  return at >= 0 &&
         DeviceUserList::userAuthorities(DeviceUserList::user(m_list, at)).contains(QLatin1String("Account"));
}

bool CUserManagerConfig::safeQuestionOffered() const {
  constexpr int kCapSafeQuestion = 177;
  if (!DeviceConfigContext::instance().capability(kCapSafeQuestion)) return false;
  const bool hasAdmin = DeviceUserList::findUser(m_list, CMainIni::defaultUser()) >= 0;
  return hasAdmin ? adminLogin() : loginHoldsAccountRight();
}

void CUserManagerConfig::on_btnSafeQuestion_clicked() {
  if (!m_safeWindow) {
    // A window of its own, not a child of the page: it outlives no page.
    m_safeWindow = std::make_unique<CBoxDialog>(nullptr);
    m_safeWindow->setObjectName(QStringLiteral("BoxDialog_CUserManagerSafeQuestion"));
    m_safeQuestion = new CUserManagerSafeQuestion(m_safeWindow.get());
    m_safeWindow->setWindowTitle(m_safeQuestion->windowTitle());
    auto* layout = new QVBoxLayout(m_safeWindow.get());
    layout->setContentsMargins(0, CBoxDialog::titleBandHeight() + 20, 0, 0);
    layout->addWidget(m_safeQuestion);
  }
  m_safeWindow->show();
  m_safeWindow->raise();
}

void CUserManagerConfig::onAddGroup() {
  if (!listUsable()) return;
  if (DeviceUserList::groupCount(m_list) >= kGroupLimit) {
    FancyMessageBox::showMessage(tr("The number of groups isn't more than 50 !"));
    return;
  }
  if (!isVisible()) return;
  m_group->setUserManageInfo(DeviceUserList::kTypeAddGroup, m_list, m_keys, m_displays);
  m_group->setWindowTitle(tr("Add Group Dlg"));
  m_group->exec();
}

void CUserManagerConfig::onModifyGroup() {
  if (!listUsable() || !isVisible()) return;
  if (m_group->setUserManageInfo(DeviceUserList::kTypeModifyGroup, m_list, m_keys, m_displays) <= 0) return;
  m_group->setWindowTitle(tr("Modify Group Dlg"));
  m_group->exec();
}

void CUserManagerConfig::onModifyPassword() {
  if (!listUsable() || !isVisible()) return;
  if (m_password->setUserManageInfo(m_list, m_hideDefault) <= 0) return;
  m_password->setWindowTitle(tr("Modify Password Dlg"));
  if (m_password->exec() != QDialog::Accepted) return;
  // A new administrator password is the moment to set the questions that
  // let it be reset.
  const bool hasAdmin = DeviceUserList::findUser(m_list, CMainIni::defaultUser()) >= 0;
  if (safeQuestionOffered() && (!hasAdmin || m_password->builtinAccountModified))
    on_btnSafeQuestion_clicked();
}

void CUserManagerConfig::onModifyUser() {
  if (!listUsable() || !isVisible()) return;
  m_modifyUser->setWindowTitle(tr("Modify User Dlg"));
  if (m_modifyUser->setUserManageInfo(m_list, m_hideDefault, m_keys, m_displays) <= 0) return;
  m_modifyUser->exec();
}

void CUserManagerConfig::onDeleteGroup() {
  if (!listUsable() || !isVisible()) return;
  if (m_deleteGroup->setUserManageInfo(m_list) <= 0) return;
  m_deleteGroup->setWindowTitle(tr("Delete Group Dlg"));
  m_deleteGroup->exec();
}

void CUserManagerConfig::onDeleteUser() {
  if (!listUsable()) return;
  const QModelIndexList selected = m_table->selectionModel()->selectedRows();
  const int row = selected.isEmpty() ? -1 : selected.last().row();
  if (row < 0 || row >= m_model->rowCount()) {
    FancyMessageBox::showMessage(tr("Please Select One User!"));
    return;
  }
  const QString name = m_model->item(row, 0)->toolTip();
  if (name == CMainIni::defaultUser()) {
    FancyMessageBox::showMessage(tr("Admin are not allowed to delete!"));
    return;
  }
  const int at = DeviceUserList::findUser(m_list, name);
  if (at < 0) return;
  CMessageDlg prompt(nullptr, tr("Delete User"), tr("Are you sure to delete this User?"), true,
                     CMessageDlg::tr("OK"), CMessageDlg::tr("Cancel"));
  if (prompt.exec() != QDialog::Accepted) return;
  // The device finds the user by name; the record goes whole, as read.
  sendOperation(DeviceUserList::kTypeDeleteUser, DeviceUserList::user(m_list, at));
}
