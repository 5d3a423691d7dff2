/*
 * Stateless steps that a login dialog calls in turn: logIn checks the name, asks the facade and
 * turns a refusal into a toast through refusalText. Storing the account is a separate call, so a
 * login alone leaves the stored account as it was. The rest serves the dialog's looks and
 * dragging.
 */
#include "shell/LoginSteps.h"

#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QWidget>
#include <QWindow>

#include "CGlobalLogic.h"
#include "KelmClient.h"
#include "core/settings/CMainIni.h"
#include "core/settings/LoginAccount.h"
#include "core/settings/StoredPassword.h"
#include "kelmconf/KelmPaths.h"
#include "widgets/Skin.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
// The fade-in when a dialog appears.
constexpr double kFadeFrom = 0.7;
constexpr int kFadeMs = 500;
}  // namespace

bool LoginSteps::logIn(const QString& user, const QString& password, int loginType, const QString& extra,
                       int* resultOut) {
  // Preset so that the early return for an empty user also leaves a result; the facade's answer
  // replaces it.
  if (resultOut) *resultOut = KELM_ERR_BAD_ARGUMENT;
  if (user.isEmpty()) {
    FancyMessageBox::showMessage(
        QCoreApplication::translate("CLoginDlg", "Identification failed: user is empty!"));
    return false;
  }
  const int result = CGlobalLogic::Instance()->userLogin(user, password, loginType, extra);
  if (resultOut) *resultOut = result;
  // Only exactly 1 passes; zero, negative and other positive results all count as refusals.
  if (result != kLoginOk) {
    FancyMessageBox::showMessage(refusalText(result));
    return false;
  }
  // Every log row written from now on carries the logged-in user, whichever
  // dialog and whichever way the login came.
  setCurrentUserName(user);
  return true;
}

QString LoginSteps::refusalText(int result) {
  if (result != KELM_ERR_USER_STORE_UNREADABLE) return CGlobalLogic::errorString(result);
  return QCoreApplication::translate("CLoginDlg",
                                     "The user store cannot be read: %1\n"
                                     "It is kept as it is. Put back a backup of it, or move it away to "
                                     "start again with the default administrator.")
      .arg(QDir::toNativeSeparators(KelmPaths::userStoreFile()));
}

void LoginSteps::storeAccount(const QString& user, const QString& password, int loginType, bool remember) {
  // Without remember, the empty string replaces a password stored by an earlier login.
  CMainIni::setLoginInfo(user, remember ? StoredPassword::encode(password) : QString(), loginType);
  CMainIni::setSavePassword(remember);
}

QPixmap LoginSteps::logo() { return QPixmap(skinPath() + QStringLiteral("/logos/logo_top_login.png")); }

void LoginSteps::fadeIn(QWidget* dialog) {
  // The dialog is the parent, so closing it mid-fade also deletes the animation; otherwise it
  // deletes itself when it stops. At 250 ms the opacity is 0.85.
  auto* fade = new QPropertyAnimation(dialog, "windowOpacity", dialog);
  fade->setStartValue(kFadeFrom);
  fade->setEndValue(1.0);
  fade->setDuration(kFadeMs);
  fade->start(QAbstractAnimation::DeleteWhenStopped);
}

bool LoginSteps::dragFromFreeSpot(QWidget* dialog, QMouseEvent* event) {
  // childAt takes dialog coordinates and gives null where no visible child lies. The window handle
  // is null until the native window exists.
  if (event->button() != Qt::LeftButton || dialog->childAt(event->position().toPoint()) != nullptr ||
      !dialog->windowHandle())
    return false;
  dialog->windowHandle()->startSystemMove();
  event->accept();
  return true;
}
