// The local user accounts: users.db in data/users of the application folder
// (the same file for every account), mirrored in memory.
//
// The first start creates the Users table with one default administrator
// (name and initial password are settings). Passwords are stored in the
// user-password encoding and held in clear only in memory; a password may
// have at most 63 bytes so that it fits the record and survives a restart.
// Names that could not serve as a folder name are refused.
//
// Thread safety: every method may be called from any thread; the map has its
// own mutex and the database calls go through the store base.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "KelmRecords.h"
#include "store/SqliteStore.h"

class CUserInfoManager : public SqliteStore {
 public:
  static constexpr int kMaxPasswordBytes = KELM_NAME_LEN - 1;
  static constexpr int kMaxNameBytes = KELM_NAME_LEN - 1;
  static constexpr int kAdministratorRights = 0xFFFF;
  static constexpr int kAdministratorType = 0;
  static constexpr int kAddedUserType = 1;

  // Results of UpdateUser.
  static constexpr int kUpdated = 1;
  static constexpr int kAddedToMemory = 0;
  static constexpr int kUpdateFailed = -1;
  static constexpr int kNameTaken = -2;
  // Results of CheckPassword and UserRight.
  static constexpr int kWrongPassword = -7;
  static constexpr int kNoSuchUser = -8;

  // Creates the store on first use (thread-safe); it opens users.db under
  // the current application folder.
  static CUserInfoManager* Instance();
  static CUserInfoManager* current();
  static void UnInstance();

  // The folder of users.db.
  static QString usersFolder();
  // Whether a user name can be stored (and serve as a folder name).
  static bool isValidName(const char* name);
  static bool isValidPassword(const char* password);

  bool LoadUsers();
  // False while the last load could not read the store (a damaged file).
  bool isReadable() const;
  // The new user's id, or 0 (name taken, invalid name or password, failure).
  int AddUser(const Kelm_UserInfo& user);
  // Writes name, password and rights of the user with that id; see the
  // result constants. The caller's Type is replaced by the stored one.
  int UpdateUser(int id, Kelm_UserInfo& user);
  // True when the delete ran; false on a statement failure.
  bool RemoveUserByName(const char* name);

  // Copy-out lookups: true and the record copied when found.
  bool FindUserByName(const char* name, Kelm_UserInfo* out) const;
  bool FindUserById(int id, Kelm_UserInfo* out) const;
  // The walk shared by all callers (first restarts it).
  bool FirstUser(Kelm_UserInfo* out);
  bool NextUser(Kelm_UserInfo* out);
  int userCount() const;

  int CheckPassword(const char* name, const char* password) const;
  int UserRight(const char* name, int16_t mask) const;

 private:
  CUserInfoManager();
  ~CUserInfoManager() override;

  void createTable();
  bool insertAdministrator();
  bool nextUserLocked(Kelm_UserInfo* out);  // m_mapMutex held

  mutable std::mutex m_mapMutex;
  std::map<int, Kelm_UserInfo> m_users;
  std::atomic<bool> m_readable{false};
  std::optional<int> m_lastVisited;  // the walk continues after this id
};
