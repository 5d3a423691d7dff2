#include "store/UserSession.h"

#include <QDir>
#include <QFileInfo>
#include <cstring>

#include "kelmconf/KelmPaths.h"
#include "kelmconf/PathSanitizer.h"
#include "kelmconf/PrivateFiles.h"
#include "store/CUserInfoManager.h"
#include "store/StoreLog.h"
#include "store/StoreRecords.h"

namespace {
CUserInfoManager* users() { return CUserInfoManager::Instance(); }
}  // namespace

UserSession::UserSession() { clear(); }

int UserSession::checkLocalLogin(const char* name, const char* password, Kelm_UserInfo* user) const {
  if (!name || !password || !user) return kBadArgument;
  if (!users()->isReadable()) return kUserStoreUnreadable;
  if (!users()->FindUserByName(name, user)) return kNoSuchUser;
  return fieldOf(user->Password) == QByteArray(password) ? 1 : kWrongPassword;
}

bool UserSession::isLoggedIn(const char* name) const {
  std::lock_guard lock(m_mutex);
  return m_user.AccountType == kAccountLocal && m_user.ID != 0 && fieldOf(m_user.Name) == QByteArray(name);
}

QString UserSession::folderFor(const Kelm_UserInfo& user) {
  const QByteArray name = fieldOf(user.Name);
  if (!PathSanitizer::isSafeComponent(name.constData())) return QString();
  if (user.AccountType == kAccountLocal)
    return KelmPaths::dataDir() + QStringLiteral("/users/") + QString::fromUtf8(name);
  if (user.AccountType == kAccountCloud)
    return KelmPaths::dataDir() + QStringLiteral("/cloudusers/") + QString::fromUtf8(name);
  return QString();
}

void UserSession::set(const Kelm_UserInfo& user, const QString& folder) {
  std::lock_guard lock(m_mutex);
  m_user = user;
  m_folder = folder;
}

void UserSession::clear() {
  std::lock_guard lock(m_mutex);
  std::memset(&m_user, 0, sizeof(m_user));
  m_folder.clear();
}

void UserSession::loggedInUser(Kelm_UserInfo* out) const {
  if (!out) return;
  std::lock_guard lock(m_mutex);
  *out = m_user;
}

int UserSession::userRight(int bit) const {
  std::lock_guard lock(m_mutex);
  const int shift = ((bit % 32) + 32) % 32;
  return (uint32_t(m_user.Right) >> shift) & 1u;
}

QString UserSession::userDataPath() const {
  std::lock_guard lock(m_mutex);
  return m_folder;
}

int UserSession::addUser(const char* name, const char* password, int rights) {
  if (!name || !password) return kBadArgument;
  if (users()->FindUserByName(name, nullptr)) return kUserNameExists;
  if (!CUserInfoManager::isValidName(name) || !CUserInfoManager::isValidPassword(password))
    return kBadArgument;
  Kelm_UserInfo u;
  std::memset(&u, 0, sizeof(u));
  setField(u.Name, QByteArray(name));
  setField(u.Password, QByteArray(password));
  u.Type = CUserInfoManager::kAddedUserType;
  u.Right = rights;
  const int id = users()->AddUser(u);
  std::memset(u.Password, 0, sizeof(u.Password));
  return id;
}

int UserSession::removeUser(const char* name) {
  if (!name) return kBadArgument;
  Kelm_UserInfo old;
  if (!users()->FindUserByName(name, &old)) return kNoSuchUser;
  std::memset(old.Password, 0, sizeof(old.Password));
  // The logged-in account's stores are open in its folder.
  if (isLoggedIn(name)) return kBadArgument;
  if (!users()->RemoveUserByName(name)) return 0;
  retireFolder(old);
  return 1;
}

void UserSession::retireFolder(const Kelm_UserInfo& removed) {
  // A later account of the same name must start empty rather than inherit
  // the devices and their passwords; the folder is kept, set aside.
  const QString from = folderFor(removed);
  if (from.isEmpty() || !QFileInfo::exists(from)) return;
  const QString parent = KelmPaths::dataDir() + QStringLiteral("/removedusers");
  const QString base = parent + QStringLiteral("/") + QFileInfo(from).fileName() + QStringLiteral("-") +
                       QString::number(removed.ID);
  QString to = base;
  for (int n = 2; QFileInfo::exists(to); ++n) to = base + QStringLiteral("-%1").arg(n);
  if (!PrivateFiles::makeFolder(parent) || !QDir().rename(from, to))
    qCWarning(lcStore) << "UserSession: the removed account's folder could not be set aside:" << from;
}

int UserSession::editUser(const char* oldName, Kelm_UserInfo& user) {
  Kelm_UserInfo old;
  if (!users()->FindUserByName(oldName, &old)) return kNoSuchUser;
  std::memset(old.Password, 0, sizeof(old.Password));
  const QByteArray newName = fieldOf(user.Name);
  const bool renamed = newName != fieldOf(old.Name);
  if (renamed && users()->FindUserByName(newName.constData(), nullptr)) return kUserNameExists;
  if (!CUserInfoManager::isValidName(newName.constData()) ||
      !CUserInfoManager::isValidPassword(fieldOf(user.Password).constData())) {
    return kBadArgument;
  }
  // An account's devices, tours and settings live in the folder named after
  // it: the folder moves with the name, or the renamed account would start
  // empty and its data be left behind.
  QString from;
  QString to;
  if (renamed) {
    // The logged-in account's stores are open in its folder.
    if (isLoggedIn(oldName)) return kBadArgument;
    Kelm_UserInfo target = old;
    setField(target.Name, newName);
    from = folderFor(old);
    to = folderFor(target);
    if (from.isEmpty() || to.isEmpty()) return kBadArgument;
    if (!QFileInfo::exists(from)) {
      from.clear();  // nothing stored yet
    } else if (QFileInfo::exists(to) || !QDir().rename(from, to)) {
      // A folder left by a removed account of that name is never taken over.
      return kBadArgument;
    }
  }
  const int result = users()->UpdateUser(old.ID, user);
  if (result < 0 && !from.isEmpty()) QDir().rename(to, from);
  return result;
}
