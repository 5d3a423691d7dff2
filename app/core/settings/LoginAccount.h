// The remembered login (Login/username, Login/password, Login/type of the
// global config.ini) as one record, and the name of the logged-in client
// user.
#pragma once

#include <QString>

struct LoginAccount {
  QString user = QStringLiteral("admin");
  // The stored (encoded) password text, or empty.
  QString password;
  // 0 local account, 1 cloud account.
  int loginType = 0;
};

// The logged-in client user's name, "admin" until a login sets it. The
// facade writes it into every log record from the engine's threads, so any
// thread may read it; the login sets it on the GUI thread.
QString currentUserName();
void setCurrentUserName(const QString& name);
