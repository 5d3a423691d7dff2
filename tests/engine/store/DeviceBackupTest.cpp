// The device list backup file: written byte for byte as the format says,
// read back without duplicates, and refusing every line that is not a plain
// row of the device table.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "EngineFixture.h"
#include "store/DeviceBackupFile.h"

using storetest::EngineFixture;

namespace {
class DeviceBackupTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_TRUE(m_folder.isValid());
    ASSERT_EQ(login("admin", ""), 1);
  }

  QString backupPath() const { return m_folder.path() + "/devices.backup"; }
  QByteArray backup() const {
    QFile f(backupPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  void writeBackup(const QByteArray& text) {
    QFile f(backupPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
  }
  QString devicesDb(const char* user = "admin") const { return userFolder(user) + "/devices.db"; }
  int rowCount(const char* user = "admin") const {
    return query(devicesDb(user), "select count(*) from Devices").value(0).value(0).toInt();
  }

  QTemporaryDir m_folder;
};

TEST_F(DeviceBackupTest, AnEmptyListGivesAnEmptyFile) {
  EXPECT_EQ(Kelm_Client_ExportDevicesDB(m_folder.path()), 0);
  EXPECT_EQ(backup(), QByteArray());
}

TEST_F(DeviceBackupTest, ADeviceWithAQuoteInItsNameIsWrittenByteForByte) {
  const int id =
      Kelm_Client_AddDeviceByIP("127.0.0.20", 34567, "op", "secret", 0, "O'Brien's gate", 0, 0, 0, true);
  ASSERT_GT(id, 0);
  const QString password = query(devicesDb(), "select Password from Devices").value(0).value(0).toString();
  ASSERT_FALSE(password.isEmpty());
  ASSERT_NE(password, "secret") << "the stored text is the encoded one";
  ASSERT_EQ(Kelm_Client_ExportDevicesDB(m_folder.path()), 0);
  const QByteArray expected =
      "insert into Devices(ID,GroupID,Name,Address,Port,CloudID,MAC,UserName,Password,AnalogChan,DigitalChan,"
      "AlarmChan,DeviceType,LoginType,Vendor,AlarmInputChan) values(" +
      QByteArray::number(id) + ",0,'O''Brien''s gate','127.0.0.20',34567,'','','op','" + password.toUtf8() +
      "',0,0,0,2,0,0,0);\n";
  EXPECT_EQ(backup(), expected);
}

TEST_F(DeviceBackupTest, ReimportingTheSameFileAddsNoDuplicates) {
  ASSERT_GT(Kelm_Client_AddDeviceByIP("127.0.0.21", 34567, "op", "pw", 0, "one", 0, 0, 0, true), 0);
  ASSERT_GT(Kelm_Client_AddDeviceByIP("127.0.0.22", 34567, "op", "pw", 0, "two", 0, 0, 0, true), 0);
  ASSERT_EQ(Kelm_Client_ExportDevicesDB(m_folder.path()), 0);
  const DeviceBackupFile::ImportResult r = CDataCenter::current()->importDevices(m_folder.path());
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.inserted, 0);
  EXPECT_EQ(r.skipped, 2) << "rows whose ID exists are refused and counted";
  EXPECT_EQ(rowCount(), 2);
}

TEST_F(DeviceBackupTest, AnotherUserGetsEveryDeviceWithItsIdGroupAndStoredPassword) {
  const int group = Kelm_Client_AddGroup("yard");
  ASSERT_GT(group, 0);
  const int id = Kelm_Client_AddDeviceByIP("127.0.0.23", 8000, "op", "pw", 0, "yard cam", group, 0, 0, true);
  ASSERT_GT(id, 0);
  const auto before = query(devicesDb(), "select * from Devices");
  ASSERT_EQ(Kelm_Client_ExportDevicesDB(m_folder.path()), 0);

  ASSERT_GT(Kelm_Client_AddUser("eve", "e", 0xFFFF), 0);
  ASSERT_EQ(login("eve", "e"), 1);
  ASSERT_EQ(Kelm_Client_ImportDevicesDB(m_folder.path()), 0);
  EXPECT_EQ(query(devicesDb("eve"), "select * from Devices"), before)
      << "every column as it was, ID included";
  Kelm_DeviceInfo d;
  EXPECT_EQ(Kelm_Client_GetDeviceInfo(id, &d), -2) << "memory shows the devices after the next load";
  ASSERT_EQ(login("admin", ""), 1);
  ASSERT_EQ(login("eve", "e"), 1);
  ASSERT_EQ(Kelm_Client_GetDeviceInfo(id, &d), 1);
  EXPECT_STREQ(d.Name, "yard cam");
  EXPECT_EQ(d.GroupID, group) << "kept although eve has no such group";
  EXPECT_STREQ(d.Password, "pw");
}

TEST_F(DeviceBackupTest, UnsafeAndMalformedLinesAreSkippedAndCounted) {
  const QByteArray cols =
      "ID,GroupID,Name,Address,Port,CloudID,MAC,UserName,Password,AnalogChan,DigitalChan,"
      "AlarmChan,DeviceType,LoginType,Vendor,AlarmInputChan";
  auto row = [&](const QByteArray& table, const QByteArray& columns, const QByteArray& values) {
    return "insert into " + table + "(" + columns + ") values(" + values + ");\n";
  };
  const QByteArray good = "41,0,'ok',null,34567,'','','u','',0,0,0,2,0,0,0";
  writeBackup(
      row("Devices", cols, good) +                    // taken
      "\n-- a comment\n" +                            // blank: not counted; comment: skipped
      row("Groups", "ID,Name", "9,'g'") +             // another table
      row("DevicesX", cols, good) +                   // a name that only begins with Devices
      row("Devices", "ID,Name,Evil", "42,'x',1") +    // unknown column
      row("Devices", "ID,Name,Name", "43,'x','y'") +  // a column twice
      row("Devices", "ID,Name", "44") +               // too few values
      row("Devices", "ID,GroupID,Name,Port,UserName,LoginType", "45,0,E'4A4B',1,'u',0") +   // upper-case hex
      row("Devices", "ID,GroupID,Name,Port,UserName,LoginType", "46,0,'a'||'b',1,'u',0") +  // an expression
      "insert into Devices(ID) values(47); drop table Devices;\n" +  // a second statement
      "INSERT INTO Devices(ID,GroupID,Name,Port,UserName,LoginType) VALUES(48,0,'n',1,'u',0);\n" +
      row("Devices", "ID,GroupID,Name,Port,UserName,LoginType,MAC", "49,0,'hex',1,'u',0,E'4a4b'"));
  const DeviceBackupFile::ImportResult r = CDataCenter::current()->importDevices(m_folder.path());
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.inserted, 2);
  EXPECT_EQ(r.skipped, 10);
  const auto ids = query(devicesDb(), "select ID from Devices order by ID");
  ASSERT_EQ(ids.size(), 2);
  EXPECT_EQ(ids[0].value(0).toInt(), 41);
  EXPECT_EQ(ids[1].value(0).toInt(), 49);
  EXPECT_EQ(query(devicesDb(), "select MAC from Devices where ID = 49").value(0).value(0).toByteArray(),
            "JK");
  EXPECT_EQ(query(devicesDb(), "select count(*) from Groups where ID = 9").value(0).value(0).toInt(), 0);
}

TEST_F(DeviceBackupTest, MissingFileOrUnwritableFolderFails) {
  EXPECT_EQ(Kelm_Client_ImportDevicesDB(m_folder.path() + "/nowhere"), -1);
  EXPECT_EQ(Kelm_Client_ExportDevicesDB(m_folder.path() + "/nowhere"), -1);
}
}  // namespace
