// The simulated device's own accounts through its configuration store: the
// list record a fresh device answers, and each account operation's answer
// and its effect on the list that a reload reads, as a device keeps them.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ConfigStore.h"
#include "tessel/TesselCommands.h"
#include "tessel/TesselRecords.h"
#include "vornet/KestoCodes.h"

namespace {

using devicesim::ConfigStore;
using Users = devicesim::config::DeviceUserStore;

template <size_t N>
void put(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(text.size(), N));
}
template <size_t N>
std::string text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}
template <class R>
std::vector<uint8_t> bytes(const R& r) {
  const auto* at = reinterpret_cast<const uint8_t*>(&r);
  return std::vector<uint8_t>(at, at + sizeof r);
}

class SimDeviceUsers : public ::testing::Test {
 protected:
  SimDeviceUsers() {
    devicesim::DeviceProfile profile;
    profile.users = {{"admin", "secret", false}, {"guest", "g", false}};
    m_store = std::make_unique<ConfigStore>(profile);
  }
  std::unique_ptr<_USER_MANAGE_INFO> list() {
    std::vector<uint8_t> out;
    EXPECT_EQ(m_store->get(TESSEL_CMD_USER_MANAGE, -1, 0, out), KESTO_OK);
    auto record = std::make_unique<_USER_MANAGE_INFO>();
    EXPECT_EQ(out.size(), sizeof *record);
    std::memcpy(record.get(), out.data(), std::min(out.size(), sizeof *record));
    return record;
  }
  std::vector<std::string> userNames() {
    const auto l = list();
    std::vector<std::string> names;
    for (int i = 0; i < l->userCount; ++i) names.push_back(text(l->users[i].name));
    return names;
  }
  static std::unique_ptr<_USER_INFO> user(const std::string& name, const std::string& group,
                                          const std::string& password = "pw") {
    auto u = std::make_unique<_USER_INFO>();
    std::memset(u.get(), 0, sizeof *u);
    put(u->name, name);
    put(u->group, group);
    put(u->password, password);
    u->authorityCount = 1;
    put(u->authorities[0], "Monitor_01");
    return u;
  }
  int op(uint32_t command, const std::vector<uint8_t>& data) { return m_store->set(command, -1, data); }
  int deleteUser(const std::string& name) {
    char field[USER_NAME_SIZE];
    put(field, name);
    return op(TESSEL_CMD_USER_DELETE, bytes(field));
  }
  int deleteGroup(const std::string& name) {
    char field[USER_NAME_SIZE];
    put(field, name);
    return op(TESSEL_CMD_GROUP_DELETE, bytes(field));
  }
  int password(const std::string& name, const std::string& old, const std::string& now) {
    _CONF_MODIFY_PSW change{};
    put(change.userName, name);
    put(change.oldPassword, old);
    put(change.newPassword, now);
    return op(TESSEL_CMD_PASSWORD_MODIFY, bytes(change));
  }

  std::unique_ptr<ConfigStore> m_store;
};

TEST_F(SimDeviceUsers, AFreshDeviceHoldsItsLoginUsersDefaultAndTwoGroupsWithAuthorities) {
  const auto l = list();
  EXPECT_EQ(userNames(), (std::vector<std::string>{"admin", "guest", "default"}));
  ASSERT_EQ(l->groupCount, 2);
  EXPECT_EQ(text(l->groups[0].name), "admin");
  EXPECT_EQ(text(l->groups[1].name), "user");
  EXPECT_GT(l->authorityCount, 60);
  EXPECT_EQ(l->groups[0].authorityCount, l->authorityCount);
  EXPECT_GT(l->groups[1].authorityCount, 0);
  EXPECT_EQ(text(l->users[0].group), "admin");
  EXPECT_EQ(text(l->users[0].password), "secret");
  EXPECT_EQ(text(l->users[2].group), "user");
  for (int i = l->userCount; i < USER_MANAGE_USERS; ++i) EXPECT_EQ(l->users[i].name[0], 0) << i;
}

TEST_F(SimDeviceUsers, EachOperationAnswersAsADeviceDoesAndTheReloadShowsIt) {
  const auto added = user("anna", "user");
  EXPECT_EQ(op(TESSEL_CMD_USER_ADD, bytes(*added)), KESTO_OK);
  EXPECT_EQ(userNames().back(), "anna");
  struct Case {
    const char* name;
    std::function<int()> act;
    int answer;
  };
  const Case cases[] = {
      {"an existing user added", [&] { return op(TESSEL_CMD_USER_ADD, bytes(*user("anna", "user"))); },
       Users::kUserExists},
      {"a user of no group", [&] { return op(TESSEL_CMD_USER_ADD, bytes(*user("bob", "nobody"))); },
       Users::kNoGroup},
      {"a name filling its field",
       [&] { return op(TESSEL_CMD_USER_ADD, bytes(*user(std::string(32, 'x'), "user"))); },
       KESTO_ERR_CONFIG_FAILED},
      {"a record of the wrong size", [&] { return op(TESSEL_CMD_USER_ADD, std::vector<uint8_t>(100)); },
       KESTO_ERR_CONFIG_FAILED},
      {"a wrong old password", [&] { return password("anna", "nope", "new"); }, Users::kWrongPassword},
      {"a password of no user", [&] { return password("zed", "pw", "new"); }, Users::kNoUser},
      {"the password changed", [&] { return password("anna", "pw", "new"); }, KESTO_OK},
      {"a reserved user deleted", [&] { return deleteUser("default"); }, Users::kReservedUser},
      {"the administrator deleted", [&] { return deleteUser("admin"); }, Users::kReservedUser},
      {"no such user deleted", [&] { return deleteUser("zed"); }, Users::kNoUser},
      {"a group with users deleted", [&] { return deleteGroup("user"); }, Users::kGroupInUse},
      {"no such group deleted", [&] { return deleteGroup("staff"); }, Users::kNoGroup},
  };
  for (const Case& c : cases) EXPECT_EQ(c.act(), c.answer) << c.name;

  // A modify with an empty password keeps the password; a rename onto
  // another user is refused.
  auto change = std::make_unique<_CONF_MODIFYUSER>();
  std::memset(change.get(), 0, sizeof *change);
  put(change->currentName, "anna");
  change->user = *user("anna2", "admin", "");
  put(change->user.memo, "renamed");
  EXPECT_EQ(op(TESSEL_CMD_USER_MODIFY, bytes(*change)), KESTO_OK);
  auto l = list();
  ASSERT_EQ(l->userCount, 4);
  EXPECT_EQ(text(l->users[3].name), "anna2");
  EXPECT_EQ(text(l->users[3].group), "admin");
  EXPECT_EQ(text(l->users[3].memo), "renamed");
  EXPECT_EQ(text(l->users[3].password), "new");
  put(change->currentName, "anna2");
  put(change->user.name, "guest");
  EXPECT_EQ(op(TESSEL_CMD_USER_MODIFY, bytes(*change)), Users::kUserExists);
  put(change->currentName, "zed");
  EXPECT_EQ(op(TESSEL_CMD_USER_MODIFY, bytes(*change)), Users::kNoUser);

  // Groups: added, renamed (its members follow), refused when the name is taken, deleted when empty.
  auto group = std::make_unique<_USER_GROUP_INFO>();
  std::memset(group.get(), 0, sizeof *group);
  put(group->name, "staff");
  EXPECT_EQ(op(TESSEL_CMD_GROUP_ADD, bytes(*group)), KESTO_OK);
  EXPECT_EQ(op(TESSEL_CMD_GROUP_ADD, bytes(*group)), Users::kGroupExists);
  auto rename = std::make_unique<_CONF_MODIFYGROUP>();
  std::memset(rename.get(), 0, sizeof *rename);
  put(rename->currentName, "user");
  put(rename->group.name, "viewers");
  EXPECT_EQ(op(TESSEL_CMD_GROUP_MODIFY, bytes(*rename)), KESTO_OK);
  l = list();
  EXPECT_EQ(text(l->groups[1].name), "viewers");
  EXPECT_EQ(text(l->users[2].group), "viewers") << "a member follows its group's name";
  put(rename->currentName, "viewers");
  put(rename->group.name, "staff");
  EXPECT_EQ(op(TESSEL_CMD_GROUP_MODIFY, bytes(*rename)), Users::kGroupExists);
  EXPECT_EQ(deleteGroup("staff"), KESTO_OK);
  EXPECT_EQ(deleteUser("anna2"), KESTO_OK);
  l = list();
  EXPECT_EQ(l->groupCount, 2);
  EXPECT_EQ(l->userCount, 3);
  EXPECT_EQ(l->users[3].name[0], 0) << "the slot after the last user is cleared";
}

TEST_F(SimDeviceUsers, AFullListRefusesAnotherEntry) {
  for (int i = 3; i < USER_MANAGE_USERS; ++i)
    ASSERT_EQ(op(TESSEL_CMD_USER_ADD, bytes(*user(std::string("u").append(std::to_string(i)), "user"))),
              KESTO_OK)
        << i;
  EXPECT_EQ(op(TESSEL_CMD_USER_ADD, bytes(*user("one more", "user"))), KESTO_ERR_CONFIG_FAILED);
  EXPECT_EQ(list()->userCount, USER_MANAGE_USERS);
}

}  // namespace
