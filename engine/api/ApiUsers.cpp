// User exports: the local accounts of the user store, the login that opens a
// user's folder and stores, and the logged-in user's rights.
#include <cstring>

#include "KelmClient.h"
#include "api/ApiGuard.h"
#include "api/ApiLog.h"
#include "api/CloudErrors.h"
#include "core/ICloudLogin.h"
#include "kelmconf/PathSanitizer.h"
#include "skylop/JorixCloudClient.h"
#include "store/CDataCenter.h"
#include "store/CUserInfoManager.h"
#include "store/StoreRecords.h"

namespace {

enum AccountKind { kLocal = 0, kCloud = 1, kOther = 2 };

CDataCenter* dc() { return CDataCenter::Instance(); }
CUserInfoManager* userStore() { return CUserInfoManager::Instance(); }

// The cloud account login: on the service's acceptance the account is the
// logged-in user (the login made it so); its folder data/cloudusers/<name>
// is created and the per-user data loaded.
int cloudLogin(const char* name, const char* password) {
  // The account name becomes a folder name: refused before anything is sent.
  if (!name || !password || !PathSanitizer::isSafeComponent(name)) return KELM_ERR_BAD_ARGUMENT;
  const std::shared_ptr<ICloudLogin> login = currentCloudLogin();
  const int result = login ? login->login(name, password) : JORIX_CLOUD_ERR_NETWORK;
  if (result != 1) {
    qCInfo(lcApi) << "Kelm_Client_UserLogin: cloud login failed:" << result;
    return cloudErrorToClientError(result);
  }
  return dc()->enterCloudAccount(name);
}
}  // namespace

KELM_API int Kelm_Client_GetFirstUser(Kelm_UserInfo* info) {
  KELM_REQUIRE_ENGINE(KELM_NOT_FOUND);
  if (!info) return KELM_NOT_FOUND;
  return userStore()->FirstUser(info) ? KELM_DONE : KELM_NOT_FOUND;
}

KELM_API int Kelm_Client_GetNextUser(Kelm_UserInfo* info) {
  KELM_REQUIRE_ENGINE(KELM_NOT_FOUND);
  if (!info) return KELM_NOT_FOUND;
  return userStore()->NextUser(info) ? KELM_DONE : KELM_NOT_FOUND;
}

KELM_API int Kelm_Client_AddUser(const char* name, const char* password, int rights) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  return dc()->addUser(name, password, rights);
}

KELM_API int Kelm_Client_RemoveUser(const char* name) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  return dc()->removeUser(name);
}

KELM_API int Kelm_Client_EditUser(const char* name, const char* newName, const char* newPassword,
                                  int rights) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  if (!name || !newName || !newPassword) return KELM_ERR_BAD_ARGUMENT;
  Kelm_UserInfo user;
  std::memset(&user, 0, sizeof(user));
  // A longer text would be cut here and then stored cut: refuse it instead.
  if (std::strlen(newName) >= sizeof(user.Name) || std::strlen(newPassword) >= sizeof(user.Password))
    return KELM_ERR_BAD_ARGUMENT;
  setField(user.Name, QByteArray(newName));
  setField(user.Password, QByteArray(newPassword));
  user.Right = rights;
  const int result = dc()->editUser(name, user);
  std::memset(user.Password, 0, sizeof(user.Password));
  return result;
}

KELM_API int Kelm_Client_GetUserPower(int bit) {
  KELM_REQUIRE_ENGINE(KELM_NOT_FOUND);
  return dc()->userRight(bit);
}

KELM_API bool Kelm_Client_CheckUserExist(const char* name) {
  KELM_REQUIRE_ENGINE(false);
  return name && userStore()->FindUserByName(name, nullptr);
}

KELM_API int Kelm_Client_UserLogin(const char* name, const char* password, int accountKind, int unused) {
  (void)unused;
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  switch (accountKind) {
    case kLocal: return dc()->loginLocal(name, password);
    case kCloud: return cloudLogin(name, password);
    case kOther: return KELM_ERR_NOT_SUPPORTED;
    default: return KELM_NOT_FOUND;
  }
}

KELM_API int Kelm_Client_GetLoginedUser(Kelm_UserInfo* info) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  if (!info) return KELM_ERR_BAD_ARGUMENT;
  dc()->loginedUser(info);
  return KELM_DONE;
}
