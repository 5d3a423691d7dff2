/*
 * Holds the process-wide login behind a mutex.
 */
#include "core/ICloudLogin.h"

#include <mutex>

namespace {
std::mutex g_mutex;
std::shared_ptr<ICloudLogin> g_login;
}  // namespace

void setCloudLogin(std::shared_ptr<ICloudLogin> login) {
  std::lock_guard lock(g_mutex);
  g_login = std::move(login);
}

std::shared_ptr<ICloudLogin> currentCloudLogin() {
  std::lock_guard lock(g_mutex);
  // The copy keeps the login alive if it is replaced mid-call.
  return g_login;
}
