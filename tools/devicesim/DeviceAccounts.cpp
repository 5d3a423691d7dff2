/*
 * Keeps a device's accounts and decides logins against them, counting wrong passwords and locking
 * a user at the limit. A device either starts with the profile's users or with one generated
 * factory account, which is the sole and first element of m_accounts while m_factory is true.
 * Replacing that account clears the flag for good. The methods share both under m_mutex.
 */
#include "DeviceAccounts.h"

#include <random>

#include "kelmbase/JsonReader.h"
#include "vornet/KestoCodes.h"

namespace devicesim {

namespace {

// What a factory account looks like: short random texts that fit the LAN
// answer's fields with room to spare.
constexpr size_t kRandomUserChars = 8;
constexpr size_t kRandomPasswordChars = 12;
// Texts of the command's members: a device takes no longer names or passwords.
constexpr size_t kMaxAccountText = 63;
// Names the device keeps for itself.
const char* const kReservedNames[] = {"default", "system"};

std::string randomText(std::mt19937& random, size_t length) {
  static const char kChars[] = "abcdefghijkmnpqrstuvwxyz23456789";
  // Both ends are inclusive and the array ends with a zero byte, so the last usable index is
  // sizeof - 2. The alphabet leaves out l, o, 0 and 1, which are easily misread.
  std::uniform_int_distribution<size_t> pick(0, sizeof(kChars) - 2);
  std::string out;
  for (size_t i = 0; i < length; ++i) out.push_back(kChars[pick(random)]);
  return out;
}

}  // namespace

DeviceAccounts::DeviceAccounts(const DeviceProfile& profile, int wrongPasswordsBeforeLock)
    : m_wrongBeforeLock(wrongPasswordsBeforeLock), m_factory(profile.factoryAccount) {
  // A factory device ignores the profile's user list.
  if (m_factory) {
    std::random_device entropy;
    std::mt19937 random(entropy());
    // Appended, not "r" + text: GCC 12 warns (-Wrestrict, wrongly) about that
    // inlined copy.
    std::string user(1, 'r');
    user += randomText(random, kRandomUserChars - 1);
    m_accounts.push_back({UserSpec{user, randomText(random, kRandomPasswordChars), false}});
    return;
  }
  for (const UserSpec& u : profile.users) m_accounts.push_back({u});
}

// The lock is tested before the password, so a locked user is refused even with the right one.
// With a limit of 3, the third wrong try sets the lock but still answers KESTO_ERR_PASSWORD; the
// fourth answers KESTO_ERR_USER_LOCKED. A correct login in between sets the count back to 0.
int DeviceAccounts::check(const std::string& user, const std::string& password) {
  std::lock_guard<std::mutex> lock(m_mutex);
  for (Account& a : m_accounts) {
    if (a.user.name != user) continue;
    if (a.user.locked) return KESTO_ERR_USER_LOCKED;
    if (a.user.password != password) {
      if (++a.wrongPasswords >= m_wrongBeforeLock) a.user.locked = true;
      return KESTO_ERR_PASSWORD;
    }
    a.wrongPasswords = 0;
    return KESTO_OK;
  }
  return KESTO_ERR_NO_USER;
}

void DeviceAccounts::factoryAccount(std::string& user, std::string& password) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  // Cleared first, so the caller's old contents are never taken for an account.
  user.clear();
  password.clear();
  if (!m_factory || m_accounts.empty()) return;
  user = m_accounts.front().user.name;
  password = m_accounts.front().user.password;
}

// Leaves m_factory alone, so a factory account that is reset is still announced, now with its new
// password.
bool DeviceAccounts::resetPassword(const std::string& user, const std::string& password) {
  std::lock_guard<std::mutex> lock(m_mutex);
  for (Account& a : m_accounts) {
    if (a.user.name != user) continue;
    a.user.password = password;
    a.user.locked = false;
    a.wrongPasswords = 0;
    return true;
  }
  return false;
}

// The first failing check decides the answer: malformed data, then a reserved name, then a device
// that has no factory account, then wrong random credentials. The text is parsed before the lock
// is taken, as it needs no shared state.
int DeviceAccounts::changeRandomUser(const std::string& parameterJson) {
  Json::Value doc;
  if (!kelmbase::parseJsonObject(parameterJson, doc)) return kDataFormat;
  const kelmbase::JsonReader r(doc);
  const std::string randomName = r.getString("RandomName", {}, kMaxAccountText);
  const std::string randomPassword = r.getString("RandomPwd", {}, kMaxAccountText);
  const std::string newName = r.getString("NewName", {}, kMaxAccountText);
  const std::string newPassword = r.getString("NewPwd", {}, kMaxAccountText);
  if (!r.ok() || newName.empty()) return kDataFormat;
  for (const char* reserved : kReservedNames)
    if (newName == reserved) return kReservedUser;
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_factory || m_accounts.empty()) return kNotFactoryAccount;
  const UserSpec& current = m_accounts.front().user;
  if (current.name != randomName || current.password != randomPassword) return kWrongRandomAccount;
  // Drops the random account, and with it what current refers to, so current must not be used
  // after this line.
  m_accounts.assign(1, Account{UserSpec{newName, newPassword, false}});
  // From now on factoryAccount gives empty texts and a repeated change answers kNotFactoryAccount.
  m_factory = false;
  return kChanged;
}

}  // namespace devicesim
