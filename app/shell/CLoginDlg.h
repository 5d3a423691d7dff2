// The login dialog: user name and password, "Remember Password" and "Auto
// Login", and a login-type chooser filled from the engine's platform
// capability bits (always the first offered type, kept hidden). It logs in
// through the facade; after a successful login from the visible dialog it
// stores the account, the two choices and the login type.
//
// Start-up uses it in one of two ways: with automatic login on, onAccept()
// on the hidden dialog logs in with the remembered account (nothing is
// written; the logged-in name becomes the current user all the same); else,
// or when that fails, exec() shows it.
// GUI thread only.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;

class CLoginDlg : public QDialog {
  Q_OBJECT

 public:
  // Login types: the bit number of the platform capability value.
  enum LoginType { Local = 0, Cloud = 1, Platform = 2, Arsp = 3 };
  static constexpr int kLoginTypeCount = 4;
  static constexpr int kMaxFieldLength = 32;

  explicit CLoginDlg(QWidget* parent = nullptr);

  int loginType() const { return m_loginType; }
  // Puts an account into the two fields (the demo's login of the hidden dialog).
  void setAccount(const QString& user, const QString& password);
  // The type chooser's translated texts, by type.
  static QString loginTypeText(int type);

 public slots:
  bool onAccept();
  void onCancel();
  void on_isAutoLoginBtn_stateChanged(int state);
  void on_isSaveBtn_stateChanged(int state);
  void onClickedShowPassword(bool show);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void buildForm();
  void readStoredAccount();
  void fillTypeChooser();
  void storeAccount(const QString& user, const QString& password);

  QLineEdit* m_user;
  QLineEdit* m_password;
  QFrame* m_typeFrame;
  QLabel* m_typeLabel;
  QComboBox* m_typeChooser;
  QCheckBox* m_savePassword;
  QCheckBox* m_autoLogin;
  QToolButton* m_accept;
  QToolButton* m_cancel;
  QFrame* m_logo;
  QLabel* m_refusal;  // why the last login was refused, when the operator must act
  int m_loginType = Local;
};
