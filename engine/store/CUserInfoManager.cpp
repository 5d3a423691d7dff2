#include "store/CUserInfoManager.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSqlError>
#include <atomic>
#include <cstring>
#include <mutex>

#include "kelmconf/KelmPaths.h"
#include "kelmconf/PasswordCodec.h"
#include "kelmconf/PathSanitizer.h"
#include "kelmconf/PrivateFiles.h"
#include "kelmconf/SecuritySettings.h"
#include "store/StoreLog.h"
#include "store/StoreRecords.h"

namespace {

const char* const kCreateUsers =
    "CREATE TABLE Users (ID INTEGER PRIMARY KEY AUTOINCREMENT,Name VARCHAR(64) NOT NULL UNIQUE,"
    "Password VARCHAR(64),Type INTEGER NOT NULL,Right INTEGER NOT NULL)";

std::mutex g_instanceMutex;
std::atomic<CUserInfoManager*> g_instance{nullptr};

// Room for the longest stored form the loader accepts (a 63-byte password
// takes 128 digits); longer texts do not decode and give an empty password.
constexpr size_t kPasswordBufferSize = KELM_NAME_LEN;

QByteArray encodeUserPassword(const char* password) {
  char stored[2 * KELM_NAME_LEN + 1] = {};
  if (!blowfishEncryptHex(password, stored, sizeof(stored))) return QByteArray();
  return QByteArray(stored);
}

bool isUniqueViolation(const QString& error) {
  return error.contains(QLatin1String("UNIQUE"), Qt::CaseInsensitive) ||
         error.contains(QLatin1String("not unique"), Qt::CaseInsensitive);
}
}  // namespace

CUserInfoManager* CUserInfoManager::Instance() {
  CUserInfoManager* s = g_instance.load(std::memory_order_acquire);
  if (s) return s;
  std::lock_guard lock(g_instanceMutex);
  s = g_instance.load(std::memory_order_relaxed);
  if (!s) {
    s = new CUserInfoManager();
    g_instance.store(s, std::memory_order_release);
  }
  return s;
}

CUserInfoManager* CUserInfoManager::current() { return g_instance.load(std::memory_order_acquire); }

void CUserInfoManager::UnInstance() {
  std::lock_guard lock(g_instanceMutex);
  delete g_instance.exchange(nullptr);
}

QString CUserInfoManager::usersFolder() { return QFileInfo(KelmPaths::userStoreFile()).absolutePath(); }

bool CUserInfoManager::isValidName(const char* name) {
  return name && std::strlen(name) <= size_t(kMaxNameBytes) && PathSanitizer::isSafeComponent(name);
}

bool CUserInfoManager::isValidPassword(const char* password) {
  return password && std::strlen(password) <= size_t(kMaxPasswordBytes);
}

CUserInfoManager::CUserInfoManager() : SqliteStore(QStringLiteral("users"), QString()) {
  PrivateFiles::makeFolder(usersFolder());
  reopen(KelmPaths::userStoreFile());
  if (open()) createTable();
}

CUserInfoManager::~CUserInfoManager() {
  std::lock_guard lock(m_mapMutex);
  for (auto& entry : m_users) std::memset(entry.second.Password, 0, sizeof(entry.second.Password));
  m_users.clear();
}

void CUserInfoManager::createTable() {
  if (!execWrite(QLatin1String(kCreateUsers))) {
    qCDebug(lcStore) << "CUserInfoManager: Users table exists:" << lastError();
    return;
  }
  Rows rows;
  if (select(QStringLiteral("SELECT ID FROM Users WHERE Type=?"), {kAdministratorType}, rows) &&
      rows.isEmpty()) {
    if (!insertAdministrator())
      storeErrorLog(QStringLiteral("create default administrator failed: %1").arg(lastError()));
  }
}

bool CUserInfoManager::insertAdministrator() {
  const SecuritySettingsValues settings = SecuritySettings::current();
  QByteArray name = settings.adminName.toUtf8();
  if (!isValidName(name.constData())) {
    qCWarning(lcStore) << "CUserInfoManager: configured administrator name is not usable; using admin";
    name = QByteArrayLiteral("admin");
  }
  QByteArray password = settings.initialAdminPassword.toUtf8();
  if (!isValidPassword(password.constData())) {
    qCWarning(lcStore)
        << "CUserInfoManager: configured initial administrator password is too long; using empty";
    password.clear();
  }
  return insert(QStringLiteral("INSERT INTO Users (Name,Password,Type,Right) VALUES (?,?,?,?)"),
                {QString::fromUtf8(name), QString::fromLatin1(encodeUserPassword(password.constData())),
                 kAdministratorType, kAdministratorRights})
      .has_value();
}

bool CUserInfoManager::LoadUsers() {
  Rows rows;
  if (!select(QStringLiteral("SELECT ID,Name,Password,Type,Right FROM Users"), {}, rows)) {
    storeErrorLog(
        QStringLiteral("the user store %1 cannot be read, kept as it is: %2").arg(filePath(), lastError()));
    m_readable = false;
    return false;
  }
  std::map<int, Kelm_UserInfo> loaded;
  for (const QVariantList& row : rows) {
    Kelm_UserInfo u;
    std::memset(&u, 0, sizeof(u));
    u.ID = row.value(0).toInt();
    setField(u.Name, row.value(1));
    const QByteArray stored = row.value(2).toString().toLatin1();
    char password[kPasswordBufferSize] = {};
    if (blowfishDecryptHex(stored.constData(), password, sizeof(password)))
      std::memcpy(u.Password, password, sizeof(password));
    std::memset(password, 0, sizeof(password));
    u.AccountType = 0;
    u.Type = row.value(3).toInt();
    u.Right = row.value(4).toInt();
    loaded.emplace(u.ID, u);
  }
  std::lock_guard lock(m_mapMutex);
  m_users.swap(loaded);
  m_readable = true;
  return true;
}

bool CUserInfoManager::isReadable() const { return m_readable; }

int CUserInfoManager::AddUser(const Kelm_UserInfo& user) {
  const QByteArray name = fieldOf(user.Name);
  const QByteArray password = fieldOf(user.Password);
  if (!isValidName(name.constData()) || !isValidPassword(password.constData())) return 0;
  const auto id =
      insert(QStringLiteral("INSERT INTO Users (Name,Password,Type,Right) VALUES (?,?,?,?)"),
             {QString::fromUtf8(name), QString::fromLatin1(encodeUserPassword(password.constData())),
              user.Type, user.Right});
  if (!id) return 0;
  Kelm_UserInfo copy = user;
  copy.ID = int(*id);
  copy.AccountType = 0;
  std::lock_guard lock(m_mapMutex);
  m_users[copy.ID] = copy;
  return copy.ID;
}

int CUserInfoManager::UpdateUser(int id, Kelm_UserInfo& user) {
  const QByteArray name = fieldOf(user.Name);
  const QByteArray password = fieldOf(user.Password);
  if (!isValidName(name.constData()) || !isValidPassword(password.constData())) return kUpdateFailed;
  int rows = 0;
  if (!execWrite(QStringLiteral("UPDATE Users SET Name=?,Password=?,Right=? WHERE ID=?"),
                 {QString::fromUtf8(name), QString::fromLatin1(encodeUserPassword(password.constData())),
                  user.Right, id},
                 &rows)) {
    const QString error = lastError();
    qCDebug(lcStore).noquote() << "---->>>>> UpdateUser :" << error << QString::fromUtf8(name);
    return isUniqueViolation(error) ? kNameTaken : kUpdateFailed;
  }
  std::lock_guard lock(m_mapMutex);
  auto it = m_users.find(id);
  if (it != m_users.end()) {
    user.Type = it->second.Type;
    it->second = user;
    it->second.ID = id;
    it->second.AccountType = 0;
    return kUpdated;
  }
  if (rows <= 0) return kUpdateFailed;  // no such row either: nothing was written
  Kelm_UserInfo copy = user;
  copy.ID = id;
  copy.Type = kAddedUserType;
  copy.AccountType = 0;
  m_users[id] = copy;
  return kAddedToMemory;
}

bool CUserInfoManager::RemoveUserByName(const char* name) {
  if (!name) return false;
  if (!execWrite(QStringLiteral("DELETE FROM Users WHERE Name=?"), {QString::fromUtf8(name)})) return false;
  std::lock_guard lock(m_mapMutex);
  for (auto it = m_users.begin(); it != m_users.end(); ++it) {
    if (fieldOf(it->second.Name) == QByteArray(name)) {
      m_users.erase(it);
      break;
    }
  }
  return true;
}

bool CUserInfoManager::FindUserByName(const char* name, Kelm_UserInfo* out) const {
  if (!name) return false;
  const QByteArray wanted(name);
  std::lock_guard lock(m_mapMutex);
  for (const auto& entry : m_users) {
    if (fieldOf(entry.second.Name) == wanted) {
      if (out) *out = entry.second;
      return true;
    }
  }
  return false;
}

bool CUserInfoManager::FindUserById(int id, Kelm_UserInfo* out) const {
  std::lock_guard lock(m_mapMutex);
  auto it = m_users.find(id);
  if (it == m_users.end()) return false;
  if (out) *out = it->second;
  return true;
}

bool CUserInfoManager::FirstUser(Kelm_UserInfo* out) {
  std::lock_guard lock(m_mapMutex);
  m_lastVisited.reset();
  return nextUserLocked(out);
}

bool CUserInfoManager::NextUser(Kelm_UserInfo* out) {
  std::lock_guard lock(m_mapMutex);
  return nextUserLocked(out);
}

bool CUserInfoManager::nextUserLocked(Kelm_UserInfo* out) {
  auto it = m_lastVisited ? m_users.upper_bound(*m_lastVisited) : m_users.begin();
  if (it == m_users.end()) return false;
  if (out) *out = it->second;
  m_lastVisited = it->first;
  return true;
}

int CUserInfoManager::userCount() const {
  std::lock_guard lock(m_mapMutex);
  return int(m_users.size());
}

int CUserInfoManager::CheckPassword(const char* name, const char* password) const {
  Kelm_UserInfo u;
  if (!FindUserByName(name, &u)) return kNoSuchUser;
  const bool same = password && fieldOf(u.Password) == QByteArray(password);
  std::memset(u.Password, 0, sizeof(u.Password));
  return same ? 1 : kWrongPassword;
}

int CUserInfoManager::UserRight(const char* name, int16_t mask) const {
  Kelm_UserInfo u;
  if (!FindUserByName(name, &u)) return kNoSuchUser;
  return int32_t(mask) & u.Right;
}
