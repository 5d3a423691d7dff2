#include "FakeUserStore.h"

#include <algorithm>
#include <cstring>

#include "core/facade/EventPayload.h"

namespace facadetest {

UserAnswers& userAnswers() {
  static UserAnswers answers;
  return answers;
}

namespace {
constexpr int kNameExists = -38;
constexpr int kNoSuchUser = -8;

std::vector<Kelm_UserInfo>::iterator byName(const char* name) {
  auto& users = userAnswers().users;
  return std::find_if(users.begin(), users.end(),
                      [&](const Kelm_UserInfo& u) { return std::strncmp(u.Name, name, sizeof u.Name) == 0; });
}

int copyAt(Kelm_UserInfo* info, size_t at) {
  auto& a = userAnswers();
  if (!info || at >= a.users.size()) return 0;
  *info = a.users[at];
  a.cursor = at + 1;
  return 1;
}
}  // namespace

void addUserStore(EngineApi& api) {
  userAnswers() = UserAnswers{};
  api.GetFirstUser = [](Kelm_UserInfo* info) {
    std::lock_guard lock(fakeEngine().mutex);
    return copyAt(info, 0);
  };
  api.GetNextUser = [](Kelm_UserInfo* info) {
    std::lock_guard lock(fakeEngine().mutex);
    return copyAt(info, userAnswers().cursor);
  };
  api.GetLoginedUser = [](Kelm_UserInfo* info) {
    if (!info) return -1;
    std::lock_guard lock(fakeEngine().mutex);
    std::memset(info, 0, sizeof *info);
    for (const Kelm_UserInfo& u : userAnswers().users)
      if (u.ID == userAnswers().loggedInId) *info = u;
    return 1;
  };
  api.AddUser = [](const char* name, const char* password, int rights) {
    fakeEngine().record(callText("AddUser", name, password, rights));
    if (!name || !password) return -1;
    std::lock_guard lock(fakeEngine().mutex);
    auto& a = userAnswers();
    const auto refused = a.addRefusals.find(name);
    if (refused != a.addRefusals.end()) return refused->second;
    if (byName(name) != a.users.end()) return kNameExists;
    Kelm_UserInfo u;
    std::memset(&u, 0, sizeof u);
    for (const Kelm_UserInfo& x : a.users) u.ID = std::max(u.ID, x.ID);
    ++u.ID;
    EventPayload::copyText(u.Name, QByteArray(name));
    EventPayload::copyText(u.Password, QByteArray(password));
    u.Type = 1;
    u.Right = rights;
    a.users.push_back(u);
    return u.ID;
  };
  api.RemoveUser = [](const char* name) {
    fakeEngine().record(callText("RemoveUser", name));
    std::lock_guard lock(fakeEngine().mutex);
    auto& a = userAnswers();
    if (a.removeResult != 1) return a.removeResult;
    const auto it = byName(name);
    if (it == a.users.end()) return kNoSuchUser;
    a.users.erase(it);
    return 1;
  };
  api.EditUser = [](const char* name, const char* newName, const char* newPassword, int rights) {
    fakeEngine().record(callText("EditUser", name, newName, newPassword, rights));
    std::lock_guard lock(fakeEngine().mutex);
    auto& a = userAnswers();
    if (a.editResult != 1) return a.editResult;
    const auto it = byName(name);
    if (it == a.users.end()) return kNoSuchUser;
    const auto other = byName(newName);
    if (other != a.users.end() && other != it) return kNameExists;
    EventPayload::copyText(it->Name, QByteArray(newName));
    EventPayload::copyText(it->Password, QByteArray(newPassword));
    it->Right = rights;
    return 1;
  };
}

Kelm_UserInfo storeUser(int id, const QString& name, int type, int rights, const QString& password) {
  Kelm_UserInfo u;
  std::memset(&u, 0, sizeof u);
  u.ID = id;
  EventPayload::copyText(u.Name, name.toUtf8());
  EventPayload::copyText(u.Password, password.toUtf8());
  u.Type = type;
  u.Right = rights;
  std::lock_guard lock(fakeEngine().mutex);
  userAnswers().users.push_back(u);
  return u;
}

Kelm_UserInfo storedUser(int id) {
  std::lock_guard lock(fakeEngine().mutex);
  for (const Kelm_UserInfo& u : userAnswers().users)
    if (u.ID == id) return u;
  Kelm_UserInfo none;
  std::memset(&none, 0, sizeof none);
  return none;
}

QStringList storedUserNames() {
  std::lock_guard lock(fakeEngine().mutex);
  QStringList names;
  for (const Kelm_UserInfo& u : userAnswers().users) names << EventPayload::field(u.Name);
  return names;
}

}  // namespace facadetest
