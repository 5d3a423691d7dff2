// A device's user accounts: the configured users with their wrong-password
// counts and locks, or, for a device fresh from the factory, one account with
// a random name and password that the device announces in its LAN answers
// until a "ChangeRandomUser" command replaces it by the operator's account.
//
// Threads: every call may come from any connection's thread; one mutex.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "DeviceProfile.h"

namespace devicesim {

class DeviceAccounts {
 public:
  // Answers of "ChangeRandomUser" (its "Ret" member).
  static constexpr int kChanged = 100;
  static constexpr int kNotFactoryAccount = 102;
  static constexpr int kDataFormat = 117;
  static constexpr int kWrongRandomAccount = 203;
  static constexpr int kReservedUser = 217;

  DeviceAccounts(const DeviceProfile& profile, int wrongPasswordsBeforeLock);

  // An SDK code: KESTO_OK, or the refusal of that user and password.
  int check(const std::string& user, const std::string& password);
  // The factory account while the device still has it; both empty otherwise.
  void factoryAccount(std::string& user, std::string& password) const;
  // Takes the parameter text of "ChangeRandomUser" ({"RandomName", "RandomPwd",
  // "NewName", "NewPwd"}); one of the answers above.
  int changeRandomUser(const std::string& parameterJson);
  // A password restore: that user's new password, unlocked; false for an
  // unknown user.
  bool resetPassword(const std::string& user, const std::string& password);

 private:
  struct Account {
    UserSpec user;
    int wrongPasswords = 0;
  };

  const int m_wrongBeforeLock;
  mutable std::mutex m_mutex;
  std::vector<Account> m_accounts;
  bool m_factory = false;
};

}  // namespace devicesim
