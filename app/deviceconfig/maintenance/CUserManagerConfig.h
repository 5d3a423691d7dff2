// The page of the device's own accounts (function "User Manager"): the users
// the bound device keeps, with their groups, and the start of every change
// to them: add or modify a user or a group (their dialogs), change a
// password, delete a user or groups, reload.
//
// The list record (727,732 bytes) is read on every show and after every
// change the device took; while a read is outstanding, or after one failed,
// no button acts on the list (only Refresh and Cancel), so no operation is
// built from a list the device no longer holds or never sent. The users
// named "default" are left out when a channel is bound. Each change is one
// request with its own record, sent through the router with the page as its
// asker; its result comes back here and goes on to the dialog that made it.
//
// An action page: the base reads nothing; the page reads its list itself.
// GUI thread only.
#pragma once

#include <QByteArray>
#include <QMetaObject>
#include <QStringList>
#include <QVector>
#include <memory>

#include "framework/CConfigPageBase.h"

class CUserManagerAddGroup;
class CUserManagerAddUser;
class CUserManagerDeleteGroup;
class CUserManagerModifyUser;
class CUserManagerModifyPassword;
class CUserManagerSafeQuestion;
class CBoxDialog;
class QPushButton;
class QStandardItemModel;
class QTableView;

class CUserManagerConfig : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = 54;
  static constexpr int kSize = 727732;
  // The add-user dialog opens only while the list has fewer users than
  // this (one slot is kept), the add-group one fewer groups than kGroupLimit.
  static constexpr int kUserLimit = 59;
  static constexpr int kGroupLimit = 49;

  explicit CUserManagerConfig(QWidget* parent = nullptr);
  ~CUserManagerConfig() override;

  QStandardItemModel* model() const { return m_model; }
  const QByteArray& list() const { return m_list; }
  // True while a read of the list waits for its answer.
  bool reading() const { return m_reading; }
  CUserManagerAddUser* addUserDialog() const { return m_addUser; }
  CUserManagerAddGroup* groupDialog() const { return m_group; }
  CUserManagerModifyPassword* passwordDialog() const { return m_password; }
  CUserManagerDeleteGroup* deleteGroupDialog() const { return m_deleteGroup; }
  CUserManagerModifyUser* modifyUserDialog() const { return m_modifyUser; }
  // The security questions' window, once asked for (else null).
  CBoxDialog* safeQuestionWindow() const { return m_safeWindow.get(); }
  CUserManagerSafeQuestion* safeQuestionPage() const { return m_safeQuestion; }

  // Sends one operation's record (the router copies it); false when nothing
  // may be sent now (no list held, a read outstanding, no router).
  bool sendOperation(int type, const QByteArray& record);

 signals:
  void updateAddUserResult(int result);
  void updateAddGroupResult(int result);
  void updateModifyGroupResult(int result);
  void updateModifyPasswordResult(int result);
  void updateDeleteGroupResult(int result);
  void updateModifyUserResult(int result);

 public slots:
  void onSaveConfig() override {}
  void onNotifyUpdateResult(int nType, int nResult) override;
  void onAddUser();
  void onAddGroup();
  void onModifyGroup();
  void onModifyPassword();
  void onModifyUser();
  void onDeleteUser();
  void onDeleteGroup();
  void onRefrush();
  // Shows the security questions' window (made at the first call, then kept).
  void on_btnSafeQuestion_clicked();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildForm();
  void connectRouter();
  void onUpdateUserManagerInfo(long device, int channel, int type, const QByteArray& record, int result,
                               QObject* asker);
  void onUpdateUserManagerResult(long device, int channel, int type, int result, QObject* asker);
  void rebuildTable();
  void updateButtons();
  // The security questions are offered where the device has them
  // (capability byte 177) and the login may set them: the built-in
  // administrator where the device has one, else a user holding "Account".
  bool safeQuestionOffered() const;
  // The bound device is logged in as the built-in administrator.
  bool adminLogin() const;
  // The account the device is logged in with holds the "Account" right.
  bool loginHoldsAccountRight() const;
  bool listUsable() const { return m_held && !m_reading; }

  QTableView* m_table;
  QStandardItemModel* m_model;
  QVector<QPushButton*> m_listButtons;  // the buttons that act on the list
  QPushButton* m_refresh;
  QPushButton* m_safeButton;
  std::unique_ptr<CBoxDialog> m_safeWindow;
  CUserManagerSafeQuestion* m_safeQuestion = nullptr;
  CUserManagerAddUser* m_addUser;
  CUserManagerAddGroup* m_group;
  CUserManagerModifyPassword* m_password;
  CUserManagerDeleteGroup* m_deleteGroup;
  CUserManagerModifyUser* m_modifyUser;
  QByteArray m_list;
  bool m_held = false;
  bool m_reading = false;
  bool m_hideDefault = false;
  QStringList m_keys;
  QStringList m_displays;
  QVector<QMetaObject::Connection> m_routerConnections;
  char* m_record = nullptr;
};
