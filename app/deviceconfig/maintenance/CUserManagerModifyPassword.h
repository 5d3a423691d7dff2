// The dialog that changes the password of one account of the bound device:
// the account, its old password and the new one typed twice. The device
// decides whether the old password is right (-1009 "The Password is
// Error!"); a new password that does not fit its field is refused, never
// cut. Only a success closes the dialog; OK stays unusable while a save
// waits for its answer. GUI thread only.
#pragma once

#include <QByteArray>

#include "widgets/frames/CDialogWidget.h"

class CUserManagerConfig;
class QComboBox;
class QLineEdit;
class QToolButton;

class CUserManagerModifyPassword : public CDialogWidget {
  Q_OBJECT

 public:
  explicit CUserManagerModifyPassword(CUserManagerConfig* page);

  // Prepares one opening from the page's list record; the accounts named
  // "default" are left out when hideDefault. 1.
  int setUserManageInfo(const QByteArray& list, bool hideDefault);
  // The last OK past the password check chose the device's built-in
  // administrator account.
  bool builtinAccountModified = false;

 public slots:
  void onbtnOK();
  void onbtnCancel();
  void onUpdateModifyPasswordResult(int result);

 private:
  CUserManagerConfig* m_page;
  QComboBox* m_user;
  QLineEdit* m_old;
  QLineEdit* m_new;
  QLineEdit* m_confirm;
  QToolButton* m_ok;
  bool m_waiting = false;
};
