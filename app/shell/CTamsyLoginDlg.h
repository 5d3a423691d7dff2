// A second, differently styled login dialog: a title strip with a close
// button, the skin's logo, user and password fields with icons and
// placeholder texts instead of labels (the password field with a
// show-password eye), "Remember Password" and the Login and Exit buttons.
// It always logs in locally; after a successful login from the shown dialog
// it stores the account and the remember flag, never the automatic login.
// GUI thread only.
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QToolButton;
class QPngLineEdit;

class CTamsyLoginDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CTamsyLoginDlg(QWidget* parent = nullptr);

 public slots:
  bool onAccept();
  void onCancel();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void buildForm();
  void readStoredAccount();

  QToolButton* m_close;
  QToolButton* m_logo;
  QLineEdit* m_user;
  QLineEdit* m_password;
  QPngLineEdit* m_userIcon;
  QPngLineEdit* m_passwordIcon;
  QCheckBox* m_savePassword;
  QToolButton* m_accept;
  QToolButton* m_cancel;
};
