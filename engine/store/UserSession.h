// The logged-in user: the copy of their record that rights and the program
// read, their data folder, the local login check, and the rules of the user
// exports (over the user store).
//
// Threads: any. One mutex guards the record and the folder; the user store
// has its own.
#pragma once

#include <QString>
#include <mutex>

#include "KelmRecords.h"

class UserSession {
 public:
  // Results of the user rules.
  static constexpr int kBadArgument = -1;
  static constexpr int kWrongPassword = -7;
  static constexpr int kNoSuchUser = -8;
  static constexpr int kUserNameExists = -38;
  static constexpr int kUserStoreUnreadable = -39;
  // Account kinds of Kelm_UserInfo::AccountType.
  static constexpr int kAccountLocal = 0;
  static constexpr int kAccountCloud = 1;

  UserSession();

  // 1, and the user's record in user, when a local user has that name and
  // password; kNoSuchUser, kWrongPassword or kBadArgument otherwise, and
  // kUserStoreUnreadable when the user store could not be read (a damaged
  // file, kept as it is: "no such user" would hide why nobody can log in).
  int checkLocalLogin(const char* name, const char* password, Kelm_UserInfo* user) const;
  // Whether the local user of that name is the one logged in.
  bool isLoggedIn(const char* name) const;
  // The data folder of a user: data/users/<name> for a local account,
  // data/cloudusers/<name> for a cloud account, empty for any other kind and
  // for a name that cannot be a folder name.
  static QString folderFor(const Kelm_UserInfo& user);

  // Makes the record the logged-in user, with its folder.
  void set(const Kelm_UserInfo& user, const QString& folder);
  void clear();
  void loggedInUser(Kelm_UserInfo* out) const;
  // Bit `bit` (modulo 32) of the logged-in user's rights: 0 or 1.
  int userRight(int bit) const;
  QString userDataPath() const;

  // The user exports' rules; results as the user store gives them or the
  // constants above.
  int addUser(const char* name, const char* password, int rights);
  // Refuses the logged-in account; a removed account's folder is set aside
  // in data/removedusers.
  int removeUser(const char* name);
  int editUser(const char* oldName, Kelm_UserInfo& user);

 private:
  // Moves a removed account's folder aside (data/removedusers/<name>-<id>).
  static void retireFolder(const Kelm_UserInfo& removed);

  mutable std::mutex m_mutex;
  Kelm_UserInfo m_user;
  QString m_folder;
};
