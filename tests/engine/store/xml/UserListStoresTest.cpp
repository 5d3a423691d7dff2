// The user-info, user-list and drive-list stores: round trips with awkward
// texts, the case rules of user names, the walk that removes as it goes,
// required attributes, and damaged files refused and kept.
#include <gtest/gtest.h>

#include "XmlTestFiles.h"
#include "store/xml/CXmlDrivesInfo.h"
#include "store/xml/CXmlUserInfo.h"
#include "store/xml/CXmlUserList.h"

using namespace xmltest;

namespace {

// Each test gets a fresh fixture object and so its own scratch folder, which QTemporaryDir deletes
// with the fixture. Within a test every file goes to the same list.xml, each write replacing the
// one before.
class UserListStoresTest : public ::testing::Test {
 protected:
  QString path() const { return m_dir.path() + "/list.xml"; }
  QTemporaryDir m_dir;
};

TEST_F(UserListStoresTest, AUserAndTheirDevicesComeBackWhole) {
  CXmlUserInfo written;
  // The seven values are all non-default so that a dropped one shows up after the round trip. The
  // 130 digits of the phone text are cut to 127 on entry, so the stored user, not the literal, is
  // what the reloaded one must equal.
  written.setUser({4000, kAwkwardText, "6A0F3C", "/bilder/ich.png", std::string(130, '1'), 2, 65535});
  EXPECT_EQ(written.user().UserPhone.size(), 127u);
  // The address identifies a device: the second entry is refused although its name and port
  // differ. The third has a new address and is taken, with port -1 and a name beyond ASCII.
  ASSERT_EQ(written.addDevice({"Tor <Nord>", "192.0.2.1", 34567, 1}), 0);
  ASSERT_EQ(written.addDevice({"Tor", "192.0.2.1", 1, 1}), -1);
  ASSERT_EQ(written.addDevice({"\xE6\x9D\xB1", "::1", -1, 0}), 0);
  ASSERT_EQ(written.save(path()), 0);

  CXmlUserInfo read;
  ASSERT_EQ(read.load(path()), 0);
  EXPECT_EQ(read.user(), written.user());
  EXPECT_EQ(read.devices(), written.devices());
  EXPECT_EQ(read.save(QString()), -101);
  EXPECT_EQ(read.load(QString()), -101);
}

TEST_F(UserListStoresTest, UserInfoReadingStopsAtTheFirstMissingAttribute) {
  CXmlUserInfo store;
  store.setUser({1, "old", "p", "pic", "ph", 1, 1});
  // UserType is the one attribute left out. UserID has already been stored as 7 when the load
  // gives up with -401, while the name waits for the full set and stays "old".
  writeBytes(path(),
             "<Userinfo UserName=\"new\" PicturePath=\"\" UserPhone=\"\" UserPassword=\"\" UserID=\"7\" "
             "UserPower=\"3\"/>");
  EXPECT_EQ(store.load(path()), -401);
  EXPECT_EQ(store.user().UserID, 7) << "numbers are kept as they are read";
  EXPECT_EQ(store.user().UserName, "old") << "texts only once all seven are there";

  // Two devices share address "x". Loading keeps both, but addDevice checks for the address and
  // refuses a third.
  writeBytes(
      path(),
      "<Userinfo UserName=\"n\" PicturePath=\"\" UserPhone=\"\" UserPassword=\"\" UserID=\"1\" "
      "UserType=\"0\" UserPower=\"0\"><UserDevice DeviceName=\"a\" DeviceIP=\"x\" DeviceType=\"0\" "
      "DevicePort=\"1\"/><UserDevice DeviceName=\"b\" DeviceIP=\"x\" DeviceType=\"0\" DevicePort=\"2\"/>"
      "</Userinfo>");
  ASSERT_EQ(store.load(path()), 0);
  EXPECT_EQ(store.devices().size(), 2u) << "a file may list one address twice";
  EXPECT_EQ(store.addDevice({"c", "x", 0, 0}), -1);
  // Removal takes only the first device with that address, so "a" goes and "b" moves to index 0.
  EXPECT_EQ(store.removeDevice("x"), 0);
  EXPECT_EQ(store.devices().at(0).DeviceName, "b");

  // The code depends on which attribute is missing: here UserPassword is absent too, giving -402
  // where a lone missing UserType gave -401.
  writeBytes(path(), "<Userinfo UserName=\"n\" PicturePath=\"\" UserPhone=\"\"/>");
  EXPECT_EQ(store.load(path()), -402);
  writeBytes(path(), "<User/>");
  EXPECT_EQ(store.load(path()), -201);
}

TEST_F(UserListStoresTest, UserNamesAreUniqueWithoutRegardToCaseButRemovedByBytes) {
  CXmlUserList list;
  // The list hands out its own ids and returns them: the 99 passed in is ignored and the first
  // user becomes 1.
  EXPECT_EQ(list.addUser({"Anna", 99}), 1);
  EXPECT_TRUE(list.hasUserName("anna"));
  EXPECT_EQ(list.addUser({"ANNA", 0}), -1);
  // The refused "ANNA" used up no id, so this user gets 2. The literal is split because "b" and
  // "e" are hex digits and would otherwise be read as part of the \x escape.
  EXPECT_EQ(list.addUser({"\xC3\x9C"
                          "ber",
                          0}),
            2);
  EXPECT_EQ(list.addUser({"\xC3\xBC"
                          "BER",
                          0}),
            -1)
      << "letter case beyond ASCII too";
  // Adding folds case but removing compares exact bytes, so "anna" finds nobody here although
  // hasUserName has just found her.
  EXPECT_EQ(list.removeUserByName("anna"), -1);
  EXPECT_EQ(list.users().size(), 2u);
  EXPECT_EQ(list.removeUserByName("Anna"), 0);
  EXPECT_EQ(list.removeUserById(2), 0);
  EXPECT_EQ(list.removeUserById(2), -1);
}

TEST_F(UserListStoresTest, TheUserListComesBackAndItsFileCounterIsBelieved) {
  CXmlUserList written;
  written.addUser({kAwkwardText, 0});
  written.addUser({"b", 0});
  ASSERT_EQ(written.save(path()), 0);
  CXmlUserList read;
  ASSERT_EQ(read.load(path()), 0);
  EXPECT_EQ(read.users(), written.users());
  // Ids 1 and 2 are taken, and the saved counter holds the next one to give out, 3.
  EXPECT_EQ(read.globalId(), 3);

  // The counter says 2 although ids 1 to 4 are in use. Loading does not raise it past the highest
  // id, so the next add lands on an id that is already taken.
  writeBytes(
      path(),
      "<Userinfo><GlobalID ID=\"2\"/><User UserID=\"1\" UserName=\"a\"/><User UserID=\"2\" UserName=\"b\"/>"
      "<User UserID=\"3\" UserName=\"c\"/><User UserID=\"4\" UserName=\"d\"/></Userinfo>");
  ASSERT_EQ(read.load(path()), 0);
  EXPECT_EQ(read.globalId(), 2);
  EXPECT_EQ(read.addUser({"e", 0}), 2) << "the next id replaces user 2";
  EXPECT_EQ(read.users().at(2).UserName, "e");

  writeBytes(path(), "<Userinfo><GlobalID/></Userinfo>");
  EXPECT_EQ(read.load(path()), -401);
  writeBytes(path(), "<Userinfo><User UserID=\"1\"/></Userinfo>");
  EXPECT_EQ(read.load(path()), -402);
}

// Passing true makes nextUser drop the user it leaves before moving on. "a" came from firstUser,
// so the loop sees only "b" and "c", and the call that finds no successor still removes "c".
TEST_F(UserListStoresTest, TheWalkWithRemoveEmptiesTheList) {
  CXmlUserList list;
  for (const char* name : {"a", "b", "c"}) list.addUser({name, 0});
  UserListItem item;
  ASSERT_EQ(list.firstUser(item), 0);
  EXPECT_EQ(item.UserName, "a");
  std::vector<std::string> seen;
  while (list.nextUser(item, true) == 0) seen.push_back(item.UserName);
  EXPECT_EQ(seen, (std::vector<std::string>{"b", "c"}));
  EXPECT_TRUE(list.users().empty());
  EXPECT_EQ(list.firstUser(item), -1);
  EXPECT_EQ(list.nextUser(item, false), -1);
}

TEST_F(UserListStoresTest, DrivesAreListedOnceAndComeBack) {
  // The repeated /media/a is dropped while loading, and the entities come back as plain "&", "<"
  // and ">". Three elements therefore give two drives.
  writeBytes(path(),
             "<DrivesInfo><Drive FilePath=\"/media/a\"/><Drive FilePath=\"/media/a\"/><Drive "
             "FilePath=\"/mnt/\xC3\xBC &amp; &lt;b&gt;\"/></DrivesInfo>");
  CXmlDrivesInfo drives;
  ASSERT_EQ(drives.load(path()), 0);
  EXPECT_EQ(drives.drives(), (std::vector<std::string>{"/media/a", "/mnt/\xC3\xBC & <b>"}));
  EXPECT_FALSE(drives.addDrive("/media/a"));
  ASSERT_EQ(drives.save(path()), 0);
  CXmlDrivesInfo read;
  ASSERT_EQ(read.load(path()), 0);
  EXPECT_EQ(read.drives(), drives.drives());
  read.removeDrive("/media/a");
  std::string first;
  ASSERT_EQ(read.firstDrive(first), 0);
  EXPECT_EQ(first, "/mnt/\xC3\xBC & <b>");
  EXPECT_EQ(read.nextDrive(first), -1);

  // A missing FilePath fails the load midway. The earlier drive is gone and "/x" is in, so the old
  // list is cleared before reading and is not restored on failure.
  writeBytes(path(), "<DrivesInfo><Drive FilePath=\"/x\"/><Drive/></DrivesInfo>");
  EXPECT_EQ(read.load(path()), -202);
  EXPECT_EQ(read.drives(), std::vector<std::string>{"/x"});
}

TEST_F(UserListStoresTest, DamagedFilesAreRefusedAndChangeNothing) {
  // The text ends inside an attribute value, so it is not well-formed XML. All three stores report
  // -102 before touching their contents, unlike a missing attribute, which can leave a store
  // partly changed.
  const QByteArray damaged = "<Userinfo UserName=\"a";
  writeBytes(path(), damaged);
  CXmlUserInfo info;
  info.setUser({5, "kept", "", "", "", 0, 0});
  EXPECT_EQ(info.load(path()), -102);
  EXPECT_EQ(info.user().UserName, "kept");
  CXmlUserList list;
  list.addUser({"kept", 0});
  EXPECT_EQ(list.load(path()), -102);
  EXPECT_EQ(list.users().size(), 1u);
  CXmlDrivesInfo drives;
  drives.addDrive("/kept");
  EXPECT_EQ(drives.load(path()), -102);
  EXPECT_EQ(drives.drives().size(), 1u);
  EXPECT_EQ(readBytes(path()), damaged);
}

}  // namespace
