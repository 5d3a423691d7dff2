// The device-list file read back: a good file adds its devices (groups found
// by name or made once, cloud serials completed, passwords decoded) and says
// how many were skipped; a bad file is refused whole with a clear message and
// no device changes; the engine's device limit stops the import. Export and
// import go through the page's buttons with the file dialogs replaced.
#include <QAbstractButton>
#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include "CGlobalLogic.h"
#include "ManagerFixture.h"
#include "devicemanager/CDeviceManagerWidget.h"
#include "devicemanager/DeviceListImport.h"
#include "devicetree/CModelManager.h"
#include "devicetree/CSearchDeviceThread.h"
#include "kelmconf/PasswordCodec.h"

namespace {

using managertest::managerEngine;
using managertest::ManagerTest;

// Encrypts with the program's own codec, so the import has a true password to decode. The zeroed
// buffer gives an empty string should the codec write nothing.
QString hexOf(const char* password) {
  char out[256] = {};
  EXPECT_TRUE(blowfishEncryptHex(password, out, sizeof out));
  return QString::fromLatin1(out);
}

QString device(const QString& attributes) { return QStringLiteral("<Device %1/>").arg(attributes); }

// The first arg() call fills the four lowest markers, %1 to %4, in one pass. Each later single
// call then fills the lowest marker still left, so group id, password and login type must keep
// this order, wherever their attributes stand in the text. The expected engine calls further down
// repeat the fixed port, user and types.
QString fullDevice(const char* name, const char* ip, int groupId, const char* groupName, int loginType = 0,
                   const char* sn = "", const char* password = "pw123") {
  return device(
      QStringLiteral(R"(GroupName="%1" Name="%2" IP="%3" SN="%4" Port="34567" UserName="admin" )"
                     R"(GroupID="%5" Password="%6" LoginType="%7" Vendor="0" DevcType="2" ChanNum="1")")
          .arg(groupName, name, ip, sn)
          .arg(groupId)
          .arg(hexOf(password))
          .arg(loginType));
}

class DeviceListImportTest : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    ASSERT_TRUE(m_dir.isValid());
  }
  QString write(const QByteArray& content, const char* name = "list.xml") {
    const QString path = m_dir.filePath(QLatin1String(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    return path;
  }
  static QByteArray list(const QStringList& devices) {
    return ("<DeviceManager>" + devices.join(QString()) + "</DeviceManager>").toUtf8();
  }
  DeviceListImport::Outcome import(const QString& path) {
    return DeviceListImport::importFile(path, *CGlobalLogic::Instance());
  }

  // GoogleTest builds a new fixture object for each test, so each starts with an empty directory,
  // which is deleted with the object.
  QTemporaryDir m_dir;
};

// Where a broken entry is paired with a good one, the good one comes first. An import that added
// devices while still reading would therefore leave a call in the engine's log.
TEST_F(DeviceListImportTest, BadFilesAreRefusedWholeWithAClearMessage) {
  const QString good = fullDevice("gate", "127.0.0.5", 0, "");
  struct Case {
    const char* what;
    QByteArray content;
    DeviceListImport::Status status;
  };
  // The closing tag has 16 characters, so cutting 20 also takes the last four of the device, 1"/>,
  // and the text ends inside the ChanNum value.
  const QByteArray complete = list({good});
  // The last case puts 10 * 1024 * 1024 = 10485760 spaces before a valid list. Blanks before the
  // root are legal XML, so its size alone must earn the refusal.
  const Case cases[] = {
      {"not XML", "this is no XML at all", DeviceListImport::Status::Damaged},
      {"truncated", complete.left(complete.size() - 20), DeviceListImport::Status::Damaged},
      {"no root", "<Devices>" + good.toUtf8() + "</Devices>", DeviceListImport::Status::Damaged},
      {"missing attribute", list({good, device(R"(Name="x" IP="127.0.0.6")")}),
       DeviceListImport::Status::Damaged},
      {"bad number", list({QString(good).replace("Port=\"34567\"", "Port=\"many\"")}),
       DeviceListImport::Status::Damaged},
      {"bad hex",
       list({good, QString(good).replace(QRegularExpression("Password=\"[0-9A-F]+\""), "Password=\"ZZ\"")}),
       DeviceListImport::Status::Damaged},
      {"10 MB", QByteArray(10 * 1024 * 1024, ' ') + complete, DeviceListImport::Status::TooLarge},
  };
  // Each round truncates and rewrites the same list.xml, so no case sees the content of the one
  // before.
  for (const Case& c : cases) {
    const DeviceListImport::Outcome outcome = import(write(c.content));
    EXPECT_EQ(outcome.status, c.status) << c.what;
    EXPECT_FALSE(DeviceListImport::notice(outcome).isEmpty());
  }
  EXPECT_EQ(DeviceListImport::notice(import(m_dir.filePath("absent.xml"))), "The file cannot be read");
  EXPECT_EQ(DeviceListImport::notice(import(write("junk"))), "The file is not a valid device list");
  // Read after all the imports above, so one check covers every refused file. "AddDevice" also
  // finds the AddDeviceByIP and AddDeviceByID entries, as the next test shows.
  EXPECT_TRUE(calls("AddDevice").empty()) << "nothing of a bad file is added";
  EXPECT_TRUE(calls("AddGroup").empty());
}

// Group ids in the file do not count, the names do: Garden stands there as 7 and as 8, yet both
// devices go to the new group 4, and Yard's 9 becomes the existing 3.
TEST_F(DeviceListImportTest, AGoodFileAddsItsDevicesAndCountsWhatWasSkipped) {
  addGroup(3, "Yard");
  const QByteArray content =
      list({fullDevice("gate", "127.0.0.5", 0, ""), fullDevice("shed", "127.0.0.6", 7, "Garden"),
            fullDevice("porch", "127.0.0.7", 8, "Garden"), fullDevice("yard", "127.0.0.8", 9, "Yard"),
            fullDevice("cloud", "", 0, "", 2, "1234567890abcdef"), fullDevice("twice", "127.0.0.5", 0, "")});
  managerEngine().addResults = {21, 22, 23, 24, 25, -13};
  const DeviceListImport::Outcome outcome = import(write(content));
  EXPECT_EQ(outcome.status, DeviceListImport::Status::Imported);
  EXPECT_EQ(DeviceListImport::notice(outcome), "Imported 5 devices, 1 skipped");
  EXPECT_EQ(calls("AddGroup"), std::vector<std::string>{"AddGroup(\"Garden\")"}) << "made once, then found";
  const auto adds = calls("AddDevice");
  ASSERT_EQ(adds.size(), 6u);
  EXPECT_EQ(adds[0], "AddDeviceByIP(\"127.0.0.5\",34567,\"admin\",\"pw123\",0,\"gate\",0,1,2,1)");
  EXPECT_EQ(adds[1], "AddDeviceByIP(\"127.0.0.6\",34567,\"admin\",\"pw123\",0,\"shed\",4,1,2,1)");
  EXPECT_EQ(adds[2], "AddDeviceByIP(\"127.0.0.7\",34567,\"admin\",\"pw123\",0,\"porch\",4,1,2,1)");
  EXPECT_EQ(adds[3], "AddDeviceByIP(\"127.0.0.8\",34567,\"admin\",\"pw123\",0,\"yard\",3,1,2,1)");
  // Login type 2 is added by serial instead of address. The 16 characters from the file are
  // completed with an underscore and twelve zeros.
  EXPECT_EQ(adds[4], "AddDeviceByID(\"1234567890abcdef_000000000000\",\"admin\",\"pw123\",0,\"cloud\",0)");
}

// A negative answer from AddGroup must not be passed on as the group of a device: the device is
// skipped and counted, and the engine is not asked to add it.
TEST_F(DeviceListImportTest, AGroupThatCannotBeMadeIsNoGroupId) {
  managerEngine().addGroupResult = -6;
  const DeviceListImport::Outcome outcome =
      import(write(list({fullDevice("shed", "127.0.0.6", 7, "Garden")})));
  EXPECT_EQ(DeviceListImport::notice(outcome), "Imported 0 devices, 1 skipped");
  EXPECT_TRUE(calls("AddDevice").empty());
}

// Unlike an ordinary refusal, -100 ends the loop: the third device is never tried, though an
// answer waits for it, and the notice tells of failure although the first device was added.
TEST_F(DeviceListImportTest, TheDeviceLimitStopsTheImport) {
  managerEngine().addResults = {31, -100, 33};
  const DeviceListImport::Outcome outcome =
      import(write(list({fullDevice("a", "127.0.0.5", 0, ""), fullDevice("b", "127.0.0.6", 0, ""),
                         fullDevice("c", "127.0.0.7", 0, "")})));
  EXPECT_EQ(DeviceListImport::notice(outcome), "Import failed!");
  EXPECT_EQ(calls("AddDevice").size(), 2u);
}

TEST_F(DeviceListImportTest, PageExportsAndImportsThroughItsButtons) {
  addDevice(1, "gate", "127.0.0.5", 0, 0, "pw123");
  CSearchDeviceThread search;
  CDeviceManagerWidget page(nullptr, &search);
  const QString path = m_dir.filePath("backup.xml");
  QString suggested;
  DeviceListImport::fileChooser().save = [&](const QString& caption, const QString& start,
                                             const QString& filter) {
    suggested = caption + "|" + start + "|" + filter;
    return path;
  };
  // Returns the path the export wrote to, so the import reads the page's own backup.
  DeviceListImport::fileChooser().open = [&](const QString&, const QString&, const QString&) { return path; };
  button(&page, "BackupBtn")->click();
  EXPECT_EQ(lastNotice(), "Successfully exported device congfig file!");
  // The three dialog arguments were joined with bars, so one pattern checks caption, suggested
  // name (eight digits, underscore, six digits) and filter.
  EXPECT_TRUE(QRegularExpression(R"(^Backup File\|\d{8}_\d{6}_Device\.xml\|XML Files \(\*\.xml\)$)")
                  .match(suggested)
                  .hasMatch())
      << suggested.toStdString();

  managerEngine().addResults = {-13};
  button(&page, "ImportBtn")->click();
  EXPECT_EQ(lastNotice(), "Imported 0 devices, 1 skipped");
  // The plain pw123 in this call proves the round trip: the password written by the export was
  // decoded again by the import.
  EXPECT_EQ(
      calls("AddDeviceByIP"),
      std::vector<std::string>{"AddDeviceByIP(\"127.0.0.5\",34567,\"admin\",\"pw123\",0,\"gate\",0,4,1,1)"});

  // An empty path is what Qt's file dialogs return when cancelled. The log is emptied afterwards,
  // or the add call of the import above would be counted here.
  DeviceListImport::fileChooser().open = [](const QString&, const QString&, const QString&) {
    return QString();
  };
  facadetest::fakeEngine().takeCalls();
  button(&page, "ImportBtn")->click();
  EXPECT_TRUE(calls("AddDevice").empty()) << "a cancelled dialog does nothing";
}

}  // namespace
