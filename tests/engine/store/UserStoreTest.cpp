/*
 * Runs the user accounts through the exports and, where an export would hide the detail, through
 * CUserInfoManager directly, then compares the answers with the rows of the users database and the
 * folders on disk. The fixture starts an engine before each test, so a users file with the default
 * administrator already exists; tests that need another beginning stop the engine, change the file
 * or config.ini, and start it again. A restart in mid-test shows that a change reached the file
 * and not just memory. The result codes matter: -1 is a refused call, -7 a wrong password, -8 an
 * unknown name and -38 a taken name.
 */
#include <QDir>
#include <QFile>
#include <cstring>
#include <string>

#include "EngineFixture.h"
#include "kelmconf/PasswordCodec.h"
#include "store/CUserInfoManager.h"

using storetest::EngineFixture;

namespace {
class UserStoreTest : public EngineFixture {
 protected:
  // Collects the accounts in the order of the export walk, which the tests rely on: the
  // administrator comes first and added accounts follow. An engine that is stopped or has no
  // readable store gives an empty list.
  std::vector<Kelm_UserInfo> allUsers() {
    std::vector<Kelm_UserInfo> out;
    Kelm_UserInfo u;
    for (int r = Kelm_Client_GetFirstUser(&u); r == 1; r = Kelm_Client_GetNextUser(&u)) out.push_back(u);
    return out;
  }

  // Replaces the whole config.ini. Call it between stopEngine and startEngine, so that the new
  // engine starts with the settings; the file is flushed and closed when f goes out of scope.
  void writeConfig(const QByteArray& text) {
    QFile f(home() + "/config.ini");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
};
}  // namespace

TEST_F(UserStoreTest, FirstStartCreatesExactlyTheDefaultAdministrator) {
  ASSERT_TRUE(QFile::exists(usersDb()));
  const auto rows = query(usersDb(), "SELECT Name,Password,Type,Right FROM Users");
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0][0].toString(), "admin");
  // An empty password is not stored as empty text: its encoded form has 16 characters.
  EXPECT_EQ(rows[0][1].toString().size(), 16) << "the empty initial password, encoded";
  EXPECT_EQ(rows[0][2].toInt(), 0);
  // 65535 is 0xFFFF, all sixteen low bits set.
  EXPECT_EQ(rows[0][3].toInt(), 65535);

  const auto users = allUsers();
  ASSERT_EQ(users.size(), 1u);
  EXPECT_STREQ(users[0].Name, "admin");
  EXPECT_STREQ(users[0].Password, "");
  EXPECT_EQ(users[0].AccountType, 0);
  EXPECT_EQ(users[0].Type, 0);
  EXPECT_EQ(users[0].Right, 65535);

  restartEngine();
  EXPECT_EQ(query(usersDb(), "SELECT ID FROM Users").size(), 1) << "a second start adds nothing";
}

TEST_F(UserStoreTest, AdministratorNameAndInitialPasswordAreSettings) {
  stopEngine();
  // The fixture's first start has already created "admin". Without removing the file the table
  // would exist, and the two settings would have no account to create.
  ASSERT_TRUE(QFile::remove(usersDb()));
  writeConfig("[Security]\nAdminName=chief\nInitialAdminPassword=first-secret\n");
  startEngine();
  EXPECT_FALSE(Kelm_Client_CheckUserExist("admin"));
  // The answer is -7 and not -8, so the configured name exists and only the password is wrong.
  EXPECT_EQ(login("chief", "wrong"), -7);
  EXPECT_EQ(login("chief", "first-secret"), 1);
  const auto rows = query(usersDb(), "SELECT Password FROM Users");
  ASSERT_EQ(rows.size(), 1);
  EXPECT_FALSE(rows[0][0].toString().contains("first-secret")) << "never stored in clear";
}

TEST_F(UserStoreTest, ExistingTableWithoutAdministratorGetsNone) {
  stopEngine();
  // Empties the table but keeps it. The default administrator comes with a new store, not with an
  // empty table, so an administrator removed on purpose does not return at the next start.
  ASSERT_TRUE(execSql(usersDb(), "DELETE FROM Users"));
  startEngine();
  EXPECT_TRUE(allUsers().empty());
}

TEST_F(UserStoreTest, AddRefusesTakenNamesButNamesAreCaseSensitive) {
  const int id = Kelm_Client_AddUser("operator", "pw1", 0x0F);
  // The administrator is the first row, so an added account must get a higher id.
  EXPECT_GT(id, 1);
  EXPECT_EQ(Kelm_Client_AddUser("operator", "other", 1), -38);
  EXPECT_GT(Kelm_Client_AddUser("Operator", "pw2", 1), id);
  EXPECT_EQ(Kelm_Client_AddUser(nullptr, "x", 1), -1);
  EXPECT_EQ(Kelm_Client_AddUser("x", nullptr, 1), -1);
  const auto users = allUsers();
  ASSERT_EQ(users.size(), 3u);
  EXPECT_EQ(users[1].ID, id);
  EXPECT_EQ(users[1].Type, 1);
  EXPECT_EQ(users[1].Right, 0x0F);
}

TEST_F(UserStoreTest, NamesThatWouldLeaveTheDataFolderAreRefused) {
  // An account's name is also the name of its data folder, so separators, dot names, control
  // characters and the empty name are refused before any row is written.
  for (const char* name : {"..", ".", "a/b", "../evil", "back\\slash", "ctl\x01", ""}) {
    EXPECT_EQ(Kelm_Client_AddUser(name, "pw", 1), -1) << name;
  }
  EXPECT_EQ(allUsers().size(), 1u);
  ASSERT_GT(Kelm_Client_AddUser("safe", "pw", 1), 0);
  // A rename follows the same rule as an addition, and the account keeps its old name when it is
  // refused.
  EXPECT_EQ(Kelm_Client_EditUser("safe", "../escape", "pw", 1), -1);
  EXPECT_TRUE(Kelm_Client_CheckUserExist("safe"));
}

TEST_F(UserStoreTest, PasswordsUpTo63BytesSurviveARestartAndLongerAreRefused) {
  // The lengths sit around the limits: 63 bytes is the longest password accepted and 64 the first
  // one refused. A password that is too long is refused, not cut short.
  const std::string p31(31, 'a'), p63(63, 'b'), p64(64, 'c');
  ASSERT_GT(Kelm_Client_AddUser("u31", p31.c_str(), 1), 0);
  ASSERT_GT(Kelm_Client_AddUser("u63", p63.c_str(), 1), 0);
  EXPECT_EQ(Kelm_Client_AddUser("u64", p64.c_str(), 1), -1);
  EXPECT_EQ(Kelm_Client_EditUser("u31", "u31", p64.c_str(), 1), -1);
  restartEngine();
  EXPECT_EQ(login("u31", p31.c_str()), 1);
  EXPECT_EQ(login("u63", p63.c_str()), 1) << "the whole stored text is decoded";
  // Logging in with the first 32 of the 63 bytes must fail; a store that kept or compared only
  // that much would let it through.
  EXPECT_EQ(login("u63", p63.substr(0, 32).c_str()), -7);
  EXPECT_FALSE(Kelm_Client_CheckUserExist("u64"));
}

TEST_F(UserStoreTest, EditChecksNamesAndKeepsTheType) {
  ASSERT_GT(Kelm_Client_AddUser("alice", "a", 1), 0);
  ASSERT_GT(Kelm_Client_AddUser("bob", "b", 1), 0);
  // A name held by another account gives -38, while a missing account to edit gives -8 in the next
  // check.
  EXPECT_EQ(Kelm_Client_EditUser("alice", "bob", "a", 1), -38);
  EXPECT_EQ(Kelm_Client_EditUser("nobody", "x", "a", 1), -8);
  EXPECT_EQ(Kelm_Client_EditUser("alice", "alice", "new", 7), 1) << "own unchanged name";
  // Nobody has logged in during this test, so the rule against renaming the logged-in account does
  // not apply. The export takes no type, which is why the stored one has to be carried over.
  EXPECT_EQ(Kelm_Client_EditUser("admin", "root", "rootpw", 3), 1);
  restartEngine();
  EXPECT_EQ(login("alice", "new"), 1);
  Kelm_UserInfo root;
  ASSERT_TRUE(CUserInfoManager::Instance()->FindUserByName("root", &root));
  EXPECT_EQ(root.Type, 0) << "the administrator stays the administrator";
  EXPECT_EQ(root.Right, 3);
  EXPECT_EQ(CUserInfoManager::Instance()->CheckPassword("root", "rootpw"), 1);
}

TEST_F(UserStoreTest, ARenamedAccountTakesItsDataFolderAlong) {
  ASSERT_GT(Kelm_Client_AddUser("alice", "a", 1), 0);
  ASSERT_EQ(login("alice", "a"), 1);
  QFile marker(userFolder("alice") + "/marker.txt");
  ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
  marker.write("alice's");
  marker.close();
  // Her stores are open in the folder while she is logged in: her name stays,
  // her password may change.
  EXPECT_EQ(Kelm_Client_EditUser("alice", "carol", "a", 1), -1);
  EXPECT_TRUE(Kelm_Client_CheckUserExist("alice"));
  EXPECT_EQ(Kelm_Client_EditUser("alice", "alice", "a2", 1), 1);

  // Logging in as another user ends the use of alice's stores, and the same rename now succeeds.
  ASSERT_EQ(login("admin", ""), 1);
  EXPECT_EQ(Kelm_Client_EditUser("alice", "carol", "a2", 1), 1);
  EXPECT_FALSE(QFile::exists(userFolder("alice")));
  EXPECT_TRUE(QFile::exists(userFolder("carol") + "/marker.txt"));
  // After the restart the name in the users file and the folder on disk must still agree, or carol
  // would start with empty stores.
  restartEngine();
  ASSERT_EQ(login("carol", "a2"), 1);
  EXPECT_TRUE(QFile::exists(userFolder("carol") + "/marker.txt"));

  // A folder a removed account left under the new name is not taken over.
  ASSERT_EQ(login("admin", ""), 1);
  ASSERT_TRUE(QDir().mkpath(userFolder("erin")));
  // The rename fails as a whole when the target folder exists: the account keeps its name and its
  // folder stays in place.
  EXPECT_EQ(Kelm_Client_EditUser("carol", "erin", "a2", 1), -1);
  EXPECT_TRUE(Kelm_Client_CheckUserExist("carol"));
  EXPECT_FALSE(Kelm_Client_CheckUserExist("erin"));
  EXPECT_TRUE(QFile::exists(userFolder("carol") + "/marker.txt"));

  // An account that never logged in has no folder to move.
  ASSERT_GT(Kelm_Client_AddUser("frank", "f", 1), 0);
  EXPECT_EQ(Kelm_Client_EditUser("frank", "gina", "f", 1), 1);
  // The rename itself creates no folder for gina.
  EXPECT_FALSE(QFile::exists(userFolder("gina")));
}

TEST_F(UserStoreTest, ARemovedAccountsFolderIsSetAsideForNoLaterAccountToInherit) {
  ASSERT_GT(Kelm_Client_AddUser("alice", "a", 1), 0);
  ASSERT_EQ(login("alice", "a"), 1);
  QFile marker(userFolder("alice") + "/marker.txt");
  ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
  marker.close();
  EXPECT_EQ(Kelm_Client_RemoveUser("alice"), -1) << "the logged-in account stays";
  EXPECT_TRUE(Kelm_Client_CheckUserExist("alice"));

  ASSERT_EQ(login("admin", ""), 1);
  Kelm_UserInfo alice;
  // The id must be fetched before the removal, because the folder set aside is named after the
  // account and its id, as in alice-2 for id 2.
  ASSERT_TRUE(CUserInfoManager::Instance()->FindUserByName("alice", &alice));
  EXPECT_EQ(Kelm_Client_RemoveUser("alice"), 1);
  EXPECT_FALSE(QFile::exists(userFolder("alice")));
  const QString kept = home() + "/data/removedusers/alice-" + QString::number(alice.ID);
  EXPECT_TRUE(QFile::exists(kept + "/marker.txt"));

  // A new account of that name starts empty; a second removal keeps both folders.
  const int second = Kelm_Client_AddUser("alice", "b", 1);
  ASSERT_GT(second, 0);
  ASSERT_EQ(login("alice", "b"), 1);
  EXPECT_FALSE(QFile::exists(userFolder("alice") + "/marker.txt"));
  ASSERT_EQ(login("admin", ""), 1);
  const QString taken = home() + "/data/removedusers/alice-" + QString::number(second);
  // Occupies the name the second removal would use, so that it has to move on to the same name
  // with "-2" added.
  ASSERT_TRUE(QDir().mkpath(taken));
  EXPECT_EQ(Kelm_Client_RemoveUser("alice"), 1);
  EXPECT_TRUE(QFile::exists(kept + "/marker.txt"));
  EXPECT_FALSE(QFile::exists(userFolder("alice")));
  EXPECT_TRUE(QFile::exists(taken + "-2"));
}

TEST_F(UserStoreTest, UniqueNameFailureOfTheStoreIsRecognised) {
  ASSERT_GT(Kelm_Client_AddUser("alice", "a", 1), 0);
  ASSERT_GT(Kelm_Client_AddUser("bob", "b", 1), 0);
  Kelm_UserInfo bob;
  ASSERT_TRUE(CUserInfoManager::Instance()->FindUserByName("bob", &bob));
  Kelm_UserInfo renamed = bob;
  std::strcpy(renamed.Name, "alice");
  // Goes straight to the store, past the name check of the edit export, so that the file's own
  // unique-name rule rejects the update. That rejection must arrive as kNameTaken and leave the
  // record in memory as it was.
  EXPECT_EQ(CUserInfoManager::Instance()->UpdateUser(bob.ID, renamed), CUserInfoManager::kNameTaken);
  // A null output pointer is allowed and asks only whether the name exists.
  EXPECT_TRUE(CUserInfoManager::Instance()->FindUserByName("bob", nullptr)) << "memory unchanged";
}

TEST_F(UserStoreTest, RemoveAndChecks) {
  ASSERT_GT(Kelm_Client_AddUser("temp", "t", 4), 0);
  EXPECT_EQ(Kelm_Client_RemoveUser("nobody"), -8);
  EXPECT_EQ(Kelm_Client_RemoveUser(nullptr), -1);
  EXPECT_EQ(Kelm_Client_RemoveUser("temp"), 1);
  EXPECT_FALSE(Kelm_Client_CheckUserExist("temp"));
  // The first check could be met by memory alone; after a restart the account must be missing from
  // the file as well.
  restartEngine();
  EXPECT_FALSE(Kelm_Client_CheckUserExist("temp"));

  auto* store = CUserInfoManager::Instance();
  EXPECT_EQ(store->CheckPassword("nobody", "x"), -8);
  EXPECT_EQ(store->CheckPassword("admin", "x"), -7);
  EXPECT_EQ(store->CheckPassword("admin", ""), 1);
  // The administrator has every bit of 65535, so asking for right 4 gives 4 back. An unknown name
  // gives a negative code, so a caller must not take any nonzero answer as a granted right.
  EXPECT_EQ(store->UserRight("admin", 4), 4);
  EXPECT_EQ(store->UserRight("nobody", 4), -8);
}

TEST_F(UserStoreTest, StoredPasswordsUseTheConfiguredUserKey) {
  stopEngine();
  // The administrator's row was encoded before the key was configured, so the store has to be
  // created anew under the new key.
  ASSERT_TRUE(QFile::remove(usersDb()));
  writeConfig("[Security]\nUserPasswordKey=0102030405060708\n");
  startEngine();
  ASSERT_GT(Kelm_Client_AddUser("keyed", "s3cret", 1), 0);
  const auto rows = query(usersDb(), "SELECT Password FROM Users WHERE Name='keyed'");
  ASSERT_EQ(rows.size(), 1);
  // The same eight bytes as the hex pairs in the config text.
  const PasswordKey key{1, 2, 3, 4, 5, 6, 7, 8};
  // If decoding fails, the "?" makes the comparison fail instead of reading an empty optional.
  EXPECT_EQ(decodePasswordHex(rows[0][0].toString().toLatin1(), key).value_or("?"), QByteArray("s3cret"));
}

TEST_F(UserStoreTest, ExportsOutsideTheEngineDoNothing) {
  stopEngine();
  Kelm_UserInfo u;
  // With no engine the walk ends at once with 0, and the calls below are refused with -1.
  EXPECT_EQ(Kelm_Client_GetFirstUser(&u), 0);
  EXPECT_EQ(Kelm_Client_AddUser("late", "x", 1), -1);
  EXPECT_EQ(Kelm_Client_UserLogin("admin", "", 0, 0), -1);
  EXPECT_FALSE(Kelm_Client_CheckUserExist("admin"));
  startEngine();
  // The refused addition was not kept back for the next start.
  EXPECT_FALSE(Kelm_Client_CheckUserExist("late"));
}

TEST_F(UserStoreTest, AnUnopenableUsersFileIsReportedToTheProgram) {
  stopEngine();
  ASSERT_TRUE(QFile::remove(usersDb()));
  ASSERT_TRUE(QDir().mkpath(usersDb()));  // a folder where the file should be
  // Drops the events of the fixture's first start, so that only the report of this start can
  // satisfy the loop.
  m_events.clear();
  startEngine();
  bool reported = false;
  for (const auto& e : m_events.events()) {
    if (e.category == 7 && e.event == 0) {
      reported = true;
      EXPECT_FALSE(e.text.empty()) << "the driver's error text";
      // The event's a5 carries the length of its text.
      EXPECT_EQ(e.a5, int(e.text.size()));
    }
  }
  EXPECT_TRUE(reported);
  Kelm_UserInfo u;
  EXPECT_EQ(Kelm_Client_GetFirstUser(&u), 0);
  // The arguments are valid, so the result is 0 for a failed insert and not the -1 of a refused
  // call.
  EXPECT_EQ(Kelm_Client_AddUser("x", "y", 1), 0) << "the failed insert is reported";
  EXPECT_EQ(login("admin", ""), KELM_ERR_USER_STORE_UNREADABLE)
      << "not \"no such user\": nobody could log in";
}

// A damaged users.db: every login says the store cannot be read (a wrong
// name or password would send the operator looking for a typing mistake),
// nothing is written into the file, and a store put back in its place is read
// at the next start.
TEST_F(UserStoreTest, AUsersFileOfRandomBytesRefusesLoginsAsUnreadableAndIsKept) {
  stopEngine();
  QByteArray damaged(64 * 1024, '\0');
  quint32 state = 0x2545F491u;
  for (char& c : damaged) {
    state = state * 1664525u + 1013904223u;  // a fixed sequence: the same bytes every run
    // Takes the top byte, because the low bits of such a generator repeat after short periods.
    c = char(state >> 24);
  }
  {
    // The braces close the file, and so flush it, before the engine opens it.
    QFile f(usersDb());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(damaged), damaged.size());
  }
  startEngine();
  // The default administrator's name and an unknown name get the same answer, since neither can be
  // looked up.
  for (const char* name : {"admin", "nobody"})
    EXPECT_EQ(login(name, ""), KELM_ERR_USER_STORE_UNREADABLE) << name;
  EXPECT_EQ(Kelm_Client_AddUser("x", "y", 1), 0);
  // The engine is stopped before the comparison, so anything written on closing would be noticed
  // too.
  stopEngine();
  QFile f(usersDb());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), damaged) << "the file is kept as it was";
  f.close();
  // SQLite's side files must not be left either: a journal beside the file could be applied to a
  // store later put in its place.
  for (const char* suffix : {"-wal", "-shm", "-journal"})
    EXPECT_FALSE(QFile::exists(usersDb() + suffix)) << suffix;

  ASSERT_TRUE(QFile::remove(usersDb()));
  startEngine();
  EXPECT_EQ(login("admin", ""), 1) << "a new store starts with the default administrator";
}
