// The login dialog on the real engine: the texts of a refused login, the
// coupling of its two check boxes, what a login from the dialog stores, and
// the automatic login that never shows the dialog and still makes the
// logged-in user the one every log row names; the demo data root's login by
// itself, on that root only; a user store that cannot be read, named.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "ShellTestSupport.h"
#include "WaitFor.h"
#include "core/settings/CMainIni.h"
#include "core/settings/LoginAccount.h"
#include "core/settings/StoredPassword.h"
#include "shell/CLoginDlg.h"
#include "shell/CNorvMainWidget.h"
#include "shell/DemoMode.h"

namespace shelltest {
namespace {

class LoginTest : public ShellTest {
 protected:
  static void tryLogin(CLoginDlg& dialog, const QString& user, const QString& password) {
    ShellTest::tryLogin(dialog, user, password, "NormalToolButton");
  }
};

TEST_F(LoginTest, RefusedLoginsShowTheEngineTextAndKeepTheDialogOpen) {
  startProgram();
  addUser(QStringLiteral("operator"), QStringLiteral("secret"), 0x3ff);
  CLoginDlg dialog;
  dialog.show();
  struct Case {
    const char* user;
    const char* password;
    const char* toast;
  };
  const Case cases[] = {
      {"", "secret", "Identification failed: user is empty!"},
      {"nobody", "secret", "User Not Exist"},
      {"operator", "wrong", "Invalid Password"},
      {"operator", "", "Invalid Password"},
  };
  for (const Case& c : cases) {
    tryLogin(dialog, QString::fromLatin1(c.user), QString::fromLatin1(c.password));
    EXPECT_EQ(toast(), QString::fromLatin1(c.toast)) << c.user << "/" << c.password;
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
  }
  // A refused login changes no stored setting.
  EXPECT_TRUE(global("Login", "username").isEmpty());
  EXPECT_EQ(currentUserName(), "admin");
  widgettest::saveScreenshot(dialog);
}

TEST_F(LoginTest, TheTwoBoxesPullEachOther) {
  startProgram();
  CLoginDlg dialog;
  auto* remember = child<QCheckBox>(dialog, "isSaveBtn");
  auto* autoLogin = child<QCheckBox>(dialog, "isAutoLoginBtn");
  EXPECT_FALSE(remember->isChecked());
  autoLogin->setChecked(true);  // automatic login needs the password
  EXPECT_TRUE(remember->isChecked());
  autoLogin->setChecked(false);  // leaves the password remembered
  EXPECT_TRUE(remember->isChecked());
  autoLogin->setChecked(true);
  remember->setChecked(false);  // no automatic login without the password
  EXPECT_FALSE(autoLogin->isChecked());
  // The chooser of login types stays hidden; the first offered type is used.
  EXPECT_TRUE(dialog.findChild<QWidget*>("LoginTypeframe")->isHidden());
}

TEST_F(LoginTest, ALoginFromTheDialogStoresTheAccountAndItsChoices) {
  NorvProgram& program = startProgram();
  addUser(QStringLiteral("operator"), QStringLiteral("secret"), 0x3ff);
  widgettest::whenModal([this](QWidget* modal) {
    auto& dialog = *qobject_cast<CLoginDlg*>(modal);
    widgettest::saveScreenshot(dialog);
    child<QCheckBox>(dialog, "isAutoLoginBtn")->setChecked(true);
    // Return in the password field logs in.
    child<QLineEdit>(dialog, "UserName")->setText(QStringLiteral("operator"));
    child<QLineEdit>(dialog, "Password")->setText(QStringLiteral("secret"));
    QTest::keyClick(child<QLineEdit>(dialog, "Password"), Qt::Key_Return);
  });
  ASSERT_TRUE(program.logIn());
  EXPECT_FALSE(program.loginDialog()->isVisible());
  EXPECT_EQ(currentUserName(), "operator");
  EXPECT_EQ(global("Login", "username"), "operator");
  EXPECT_EQ(global("Login", "autologin"), "true");
  EXPECT_EQ(global("Login", "savepassword"), "true");
  // The password is kept in its stored form only.
  const QString stored = global("Login", "password");
  EXPECT_NE(stored, "secret");
  EXPECT_EQ(StoredPassword::decode(stored).value_or(QString()), "secret");
  EXPECT_TRUE(program.userFolder().endsWith("/data/users/operator"));
}

TEST_F(LoginTest, WithoutRememberingTheStoredPasswordIsErased) {
  setGlobal("Login", "password", StoredPassword::encode(QStringLiteral("old")));
  startProgram();
  CLoginDlg dialog;
  dialog.show();
  tryLogin(dialog, QStringLiteral("admin"), QString());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(global("Login", "username"), "admin");
  EXPECT_TRUE(global("Login", "password").isEmpty());
  EXPECT_EQ(global("Login", "savepassword"), "false");
}

TEST_F(LoginTest, AutomaticLoginNeverShowsTheDialogAndNamesTheUser) {
  setGlobal("Login", "autologin", "true");
  setGlobal("Login", "savepassword", "true");
  setGlobal("Login", "username", "operator");
  setGlobal("Login", "password", StoredPassword::encode(QStringLiteral("secret")));
  NorvProgram& program = startProgram();
  addUser(QStringLiteral("operator"), QStringLiteral("secret"), 0x3ff);
  ModalAnswer refuse([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
  ASSERT_TRUE(program.logIn());
  EXPECT_EQ(refuse.answered(), 0);
  EXPECT_FALSE(program.loginDialog()->isVisible());
  // The log rows of this session carry the user who logged in, not "admin".
  EXPECT_EQ(currentUserName(), "operator");
  EXPECT_TRUE(program.userFolder().endsWith("/data/users/operator"));
  // Nothing is written by an automatic login.
  EXPECT_EQ(StoredPassword::decode(global("Login", "password")).value_or(QString()), "secret");
}

TEST_F(LoginTest, AFailedAutomaticLoginShowsTheDialogWithBothBoxesChecked) {
  setGlobal("Login", "autologin", "true");
  setGlobal("Login", "savepassword", "false");
  setGlobal("Login", "username", "operator");
  NorvProgram& program = startProgram();
  addUser(QStringLiteral("operator"), QStringLiteral("secret"), 0x3ff);
  bool remember = false;
  bool automatic = false;
  QString shownToast;
  widgettest::whenModal([&](QWidget* modal) {
    remember = modal->findChild<QCheckBox*>("isSaveBtn")->isChecked();
    automatic = modal->findChild<QCheckBox*>("isAutoLoginBtn")->isChecked();
    shownToast = toast();
    QTest::mouseClick(modal->findChild<QToolButton*>("WhiteToolButton"), Qt::LeftButton);  // Exit
  });
  EXPECT_FALSE(program.logIn());
  EXPECT_TRUE(remember);
  EXPECT_TRUE(automatic);
  EXPECT_EQ(shownToast, "Invalid Password");  // tried with an empty password
  EXPECT_FALSE(program.isLoggedIn());
}

// A user store that cannot be read is no typing mistake: the dialog shown
// after the refused automatic login says so and where the file is, and keeps
// saying it; the file stays as it was.
TEST_F(LoginTest, AnUnreadableUserStoreIsNamedInTheDialog) {
  setGlobal("Login", "autologin", "true");
  setGlobal("Login", "username", "admin");
  const QString users = m_home.filePath("data/users/users.db");
  const QByteArray damaged = QByteArray("\x13\x88\xfe not a database \x01\x02", 20).repeated(500);
  {
    QDir().mkpath(QFileInfo(users).absolutePath());
    QFile file(users);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(damaged);
  }
  NorvProgram& program = startProgram();
  QString shownToast;
  QString said;
  bool labelShown = false;
  widgettest::whenModal([&](QWidget* modal) {
    shownToast = toast();
    auto* label = modal->findChild<QLabel*>("LoginRefusalLabel");
    labelShown = label && label->isVisible();
    said = label ? label->text() : QString();
    widgettest::saveScreenshot(*modal);
    QTest::mouseClick(modal->findChild<QToolButton*>("WhiteToolButton"), Qt::LeftButton);  // Exit
  });
  EXPECT_FALSE(program.logIn());
  EXPECT_TRUE(labelShown);
  EXPECT_TRUE(said.startsWith("The user store cannot be read: ")) << said.toStdString();
  EXPECT_TRUE(said.contains(users)) << said.toStdString();
  EXPECT_EQ(shownToast, said);
  QFile file(users);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), damaged);
}

TEST_F(LoginTest, OnlyTheMarkedDemoRootLogsTheAdministratorInByItself) {
  // Someone else logged in last, without an automatic login.
  setGlobal("Login", "username", "operator");
  const QString marker = m_home.filePath(QString::fromLatin1(DemoMode::kMarker));
  const QString picture = DemoMode::screenshotFile(m_home.path());
  struct Case {
    bool marked;
    const char* seconds;  // the variable, null: unset
    bool demo;
  };
  const Case cases[] = {{false, "5", false}, {true, nullptr, false}, {true, "0", false}, {true, "5", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "marked " << c.marked << ", variable "
                                    << (c.seconds ? c.seconds : "unset"));
    QFile::remove(marker);
    if (c.marked) {
      QFile file(marker);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    if (c.seconds) {
      qputenv(DemoMode::kVariable, c.seconds);
    } else {
      qunsetenv(DemoMode::kVariable);
    }
    NorvProgram& program = startProgram();
    ModalAnswer refuse([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    EXPECT_EQ(program.logIn(), c.demo);
    EXPECT_EQ(refuse.answered(), c.demo ? 0 : 1) << "the login dialog";
    if (c.demo) {
      EXPECT_EQ(currentUserName(), "admin");
      EXPECT_EQ(global("Login", "username"), "operator") << "the demo's login stores nothing";
      program.openMainWindow();
      ASSERT_TRUE(kelmtest::waitFor([&] { return QFile::exists(picture); })) << "the main window's picture";
      EXPECT_EQ(QImage(picture).size(), program.mainWindow()->grab().size());
    } else {
      EXPECT_FALSE(QFile::exists(picture)) << "no pictures";
    }
    m_program.reset();
  }
  qunsetenv(DemoMode::kVariable);
}

}  // namespace
}  // namespace shelltest
