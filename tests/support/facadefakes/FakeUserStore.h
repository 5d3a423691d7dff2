// A user store for the fake engine: the user walk, add (ids from 1 above the
// largest), edit by name and removal answered from a list, the logged-in
// account, and answers a test can turn into refusals. The users pages' tests
// install it over fakeEngineApi().
#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "FakeEngine.h"

namespace facadetest {

struct UserAnswers {
  std::vector<Kelm_UserInfo> users;
  size_t cursor = 0;
  int loggedInId = 1;  // the account GetLoginedUser copies (zeroed when unknown)
  int editResult = 1;  // an answer other than 1 refuses every edit with it
  int removeResult = 1;
  std::map<std::string, int> addRefusals;  // name -> the answer AddUser gives it
};
UserAnswers& userAnswers();

// Answers the user calls of api from the store (and empties it).
void addUserStore(EngineApi& api);

// Puts an account into the store, as if stored earlier; type 0 is the administrator.
Kelm_UserInfo storeUser(int id, const QString& name, int type, int rights, const QString& password = {});
// The stored account of that id (zeroed when none).
Kelm_UserInfo storedUser(int id);
QStringList storedUserNames();

}  // namespace facadetest
