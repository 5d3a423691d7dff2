// One local account in the users list: its name and masked password, a tag
// on the logged-in account, and the edit, remove and rights buttons. Saving
// goes straight to the user store through the facade; the card keeps its
// own copy of the account's record and changes it only once the store has
// accepted the change. The name field undoes a keystroke that breaks the name
// rules; the password fields allow no selecting, copying or pasting.
// Threads: GUI thread only.
#pragma once

#include <QWidget>

#include "KelmRecords.h"

class CUserAuthorityWidget;
class QLabel;
class QLineEdit;
class QToolButton;

class CUserInfoWidget : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 210;
  static constexpr int kViewHeight = 150;
  static constexpr int kEditHeight = 220;

  explicit CUserInfoWidget(QWidget* parent = nullptr);

  void initUserInfo(const Kelm_UserInfo& user);
  Kelm_UserInfo userInfo() const { return m_user; }
  void setEditMode(bool edit);
  bool editing() const;
  // Shows its own toast and returns false when text breaks a name rule.
  bool checkUserName(const QString& text);
  CUserAuthorityWidget* authorityDialog() const { return m_authority; }

 signals:
  void showUserAuthority(Kelm_UserInfo user);
  void removeUser(long id);

 public slots:
  void onEditPassword();
  void onOK();
  void onCancel();
  void onEditUserAuthority();
  void onConfirmPasswordChanged(const QString& text);
  void onPasswordChanged(const QString& psw);
  void onRemove();
  void onSetUserInfo(Kelm_UserInfo user);
  void onEditUserName(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showMatch(bool match);
  // Puts the stored name and password back and empties the confirmation.
  void restoreFields();
  void setNameText(const QString& text);

  QToolButton* m_rightsButton;
  QLineEdit* m_name;
  QLineEdit* m_password;
  QToolButton* m_edit;
  QLabel* m_confirmLabel;
  QLineEdit* m_confirm;
  QLabel* m_confirmRight;
  QToolButton* m_ok;
  QToolButton* m_cancel;
  Kelm_UserInfo m_user;
  QToolButton* m_remove;
  QToolButton* m_currentTag;
  CUserAuthorityWidget* m_authority;
  QString m_lastValidName;
};
