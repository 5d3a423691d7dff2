// The second login dialog and its icon fields on the real engine: what a
// refused and a good login do, what it stores (never the automatic login),
// and the show-password eye of the password field.
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "ShellTestSupport.h"
#include "core/settings/LoginAccount.h"
#include "core/settings/StoredPassword.h"
#include "shell/CTamsyLoginDlg.h"
#include "shell/QPngLineEdit.h"

namespace shelltest {
namespace {

class TamsyLoginTest : public ShellTest {
 protected:
  static void tryLogin(CTamsyLoginDlg& dialog, const QString& user, const QString& password) {
    ShellTest::tryLogin(dialog, user, password, "AcceptBtn");
  }
};

TEST_F(TamsyLoginTest, RefusedLoginsShowTheEngineTextAndStoreNothing) {
  startProgram();
  addUser(QStringLiteral("operator"), QStringLiteral("secret"), 0x3ff);
  CTamsyLoginDlg dialog;
  dialog.show();
  // Placeholders stand in for the field labels; only one check box.
  EXPECT_EQ(child<QLineEdit>(dialog, "UserName")->placeholderText(), "UserName");
  EXPECT_EQ(child<QLineEdit>(dialog, "Password")->placeholderText(), "Password");
  EXPECT_EQ(dialog.findChildren<QCheckBox*>().size(), 1);
  const struct {
    const char* user;
    const char* password;
    const char* toast;
  } cases[] = {
      {"", "secret", "Identification failed: user is empty!"},
      {"nobody", "secret", "User Not Exist"},
      {"operator", "wrong", "Invalid Password"},
  };
  for (const auto& c : cases) {
    tryLogin(dialog, QString::fromLatin1(c.user), QString::fromLatin1(c.password));
    EXPECT_EQ(toast(), QString::fromLatin1(c.toast)) << c.user;
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
  }
  EXPECT_TRUE(global("Login", "username").isEmpty());
  EXPECT_EQ(currentUserName(), "admin");
  widgettest::saveScreenshot(dialog);
}

TEST_F(TamsyLoginTest, ALoginStoresTheAccountAndTheRememberFlagButNeverTheAutomaticLogin) {
  startProgram();
  addUser(QStringLiteral("operator"), QStringLiteral("secret"), 0x3ff);
  CTamsyLoginDlg dialog;
  dialog.show();
  child<QCheckBox>(dialog, "isSaveBtn")->setChecked(true);
  child<QLineEdit>(dialog, "UserName")->setText(QStringLiteral("operator"));
  child<QLineEdit>(dialog, "Password")->setText(QStringLiteral("secret"));
  // Return in the password field logs in.
  QTest::keyClick(child<QLineEdit>(dialog, "Password"), Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(global("Login", "username"), "operator");
  EXPECT_EQ(global("Login", "savepassword"), "true");
  EXPECT_EQ(global("Login", "type"), "0");
  EXPECT_NE(global("Login", "password"), "secret");
  EXPECT_EQ(StoredPassword::decode(global("Login", "password")).value_or(QString()), "secret");
  EXPECT_TRUE(global("Login", "autologin").isEmpty());
  // The log rows name the user who logged in.
  EXPECT_EQ(currentUserName(), "operator");
}

TEST_F(TamsyLoginTest, WithoutRememberingTheStoredPasswordIsErasedAndExitRejects) {
  setGlobal("Login", "savepassword", "true");
  setGlobal("Login", "username", "admin");
  setGlobal("Login", "password", StoredPassword::encode(QStringLiteral("old")));
  startProgram();
  {
    CTamsyLoginDlg dialog;
    // The remembered account fills the fields.
    EXPECT_EQ(child<QLineEdit>(dialog, "UserName")->text(), "admin");
    EXPECT_EQ(child<QLineEdit>(dialog, "Password")->text(), "old");
    dialog.show();
    child<QCheckBox>(dialog, "isSaveBtn")->setChecked(false);
    tryLogin(dialog, QStringLiteral("admin"), QString());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(global("Login", "username"), "admin");
    EXPECT_TRUE(global("Login", "password").isEmpty());
    EXPECT_EQ(global("Login", "savepassword"), "false");
  }
  CTamsyLoginDlg dialog;
  dialog.show();
  QTest::mouseClick(child<QToolButton>(dialog, "CancelBtn"), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(TamsyLoginTest, TheIconFieldsKeepTheirTextClearOfTheButtonsAndTheEyeShowsThePassword) {
  startProgram();
  CTamsyLoginDlg dialog;
  dialog.show();
  auto* password = child<QLineEdit>(dialog, "Password");
  auto* eye = child<QToolButton>(*password, "PasswordToolButton");
  ASSERT_NE(eye, nullptr);
  auto* icon = password->findChild<QPngLineEdit*>();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->rightButton(), eye);
  // The icon sits at the left inside the field, the eye at the right, and
  // the text runs between them.
  EXPECT_LE(icon->geometry().left(), 1);
  EXPECT_GE(eye->geometry().right(), password->width() - 2);
  EXPECT_EQ(password->textMargins().left(), QPngLineEdit::kButtonSide);
  EXPECT_EQ(password->textMargins().right(), QPngLineEdit::kButtonSide);
  EXPECT_GE(password->height(), QPngLineEdit::kButtonSide);
  EXPECT_FALSE(icon->focusPolicy() & Qt::TabFocus);
  // The user field has an icon and no eye.
  auto* user = child<QLineEdit>(dialog, "UserName");
  EXPECT_EQ(user->findChild<QToolButton*>("PasswordToolButton"), nullptr);
  EXPECT_EQ(user->textMargins().left(), QPngLineEdit::kButtonSide);

  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
  QTest::mouseClick(eye, Qt::LeftButton);
  EXPECT_TRUE(eye->isChecked());
  EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
  QTest::mouseClick(eye, Qt::LeftButton);
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
}

}  // namespace
}  // namespace shelltest
