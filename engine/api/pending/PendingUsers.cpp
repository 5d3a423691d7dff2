// Exports not yet served: users.
// Each answers "not supported" (-25, or false) until the service named in
// its "pending:" line takes it over and the stub is deleted from here.
#include "KelmClient.h"

KELM_API int Kelm_Client_GetFirstUser(Kelm_UserInfo*) {
  // pending: data centre and user store
  return -25;
}

KELM_API int Kelm_Client_GetNextUser(Kelm_UserInfo*) {
  // pending: data centre and user store
  return -25;
}

KELM_API int Kelm_Client_AddUser(const char*, const char*, int) {
  // pending: data centre and user store
  return -25;
}

KELM_API int Kelm_Client_RemoveUser(const char*) {
  // pending: data centre and user store
  return -25;
}

KELM_API int Kelm_Client_EditUser(const char*, const char*, const char*, int) {
  // pending: data centre and user store
  return -25;
}

KELM_API int Kelm_Client_GetUserPower(int) {
  // pending: data centre and user store
  return -25;
}

KELM_API bool Kelm_Client_CheckUserExist(const char*) {
  // pending: data centre and user store
  return false;
}

KELM_API int Kelm_Client_UserLogin(const char*, const char*, int, int) {
  // pending: data centre user login and cloud client
  return -25;
}

KELM_API int Kelm_Client_GetLoginedUser(Kelm_UserInfo*) {
  // pending: data centre and user store
  return -25;
}
