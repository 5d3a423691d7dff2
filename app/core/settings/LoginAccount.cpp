#include "core/settings/LoginAccount.h"

#include <mutex>

namespace {
std::mutex g_userMutex;
QString& userName() {
  static QString name = QStringLiteral("admin");
  return name;
}
}  // namespace

QString currentUserName() {
  std::lock_guard lock(g_userMutex);
  return userName();
}

void setCurrentUserName(const QString& name) {
  std::lock_guard lock(g_userMutex);
  userName() = name;
}
