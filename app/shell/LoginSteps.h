// What the program's login dialogs share: the login through the facade with
// its toast on refusal, storing the remembered account, the skin's logo, the
// fade-in when a dialog appears and dragging a frameless dialog from any spot
// that no control covers.
// GUI thread only.
#pragma once

#include <QPixmap>
#include <QString>

class QMouseEvent;
class QWidget;

class LoginSteps {
 public:
  // Result of a successful login.
  static constexpr int kLoginOk = 1;

  // Logs in through the facade. A refused login (or an empty user name)
  // shows its toast and answers false; a good one makes the user the one
  // every log row names from now on and answers true. The engine's result
  // goes to result when given.
  static bool logIn(const QString& user, const QString& password, int loginType, const QString& extra,
                    int* result = nullptr);
  // What a refused login says: the facade's text for the result, and for a
  // user store that cannot be read, that and where the file is.
  static QString refusalText(int result);
  // Stores the account after a login from a shown dialog: the password in
  // its stored form when remembered, else an empty one; then the flag.
  static void storeAccount(const QString& user, const QString& password, int loginType, bool remember);
  // The skin's login logo (a null picture when the skin has none).
  static QPixmap logo();
  // Fades the dialog in from a light transparency.
  static void fadeIn(QWidget* dialog);
  // Starts a system move of the dialog when a left press hits a free spot;
  // answers whether it did.
  static bool dragFromFreeSpot(QWidget* dialog, QMouseEvent* event);
};
