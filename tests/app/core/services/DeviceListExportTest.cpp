// The exported device list.
#include <tinyxml2.h>

#include <QTemporaryDir>
#include <cstring>

#include "ServicesFakes.h"
#include "core/services/CGlobalData.h"
#include "core/services/DeviceListExport.h"
#include "core/settings/StoredPassword.h"
#include "gtest/gtest.h"

using servicestest::FakeDirectory;

TEST(DeviceListExportTest, NoDevicesGiveAnEmptyDeviceManager) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("devices.xml"));
  CGlobalData data;
  FakeDirectory directory;
  // With no devices known, the export still has to succeed and leave a well-formed file holding
  // just the root element.
  ASSERT_TRUE(data.exportDeviceXml(path, directory));
  tinyxml2::XMLDocument doc;
  ASSERT_EQ(doc.LoadFile(path.toLocal8Bit().constData()), tinyxml2::XML_SUCCESS);
  const auto* root = doc.FirstChildElement("DeviceManager");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->FirstChildElement(), nullptr);
}

TEST(DeviceListExportTest, KnownDevicesAreWrittenInIdOrderWithTheirStoredPasswords) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("devices.xml"));
  FakeDirectory directory;
  directory.devices[7] = servicestest::device(7, "Gate", 2);
  Kelm_DeviceInfo longName = servicestest::device(3, "", 9);
  // All 64 bytes are filled, so the writer has to stop at the end of the field; the exported name
  // is then 64 characters long.
  std::memset(longName.Name, 'n', sizeof longName.Name);  // no terminator in the field
  directory.devices[3] = longName;
  Kelm_DeviceGroupInfo group{};
  group.ID = 2;
  std::strcpy(group.Name, "Yard");
  directory.groups[2] = group;

  CGlobalData data;
  // Added as 7, 3, 11 but expected in the file as 3, 7. The directory has no entry for 11, so it
  // is left out without making the export fail.
  for (int id : {7, 3, 11}) data.addDeviceTalkState({nullptr, id, false});  // 11 is unknown to the engine
  ASSERT_TRUE(data.exportDeviceXml(path, directory));

  tinyxml2::XMLDocument doc;
  ASSERT_EQ(doc.LoadFile(path.toLocal8Bit().constData()), tinyxml2::XML_SUCCESS);
  const auto* first = doc.FirstChildElement("DeviceManager")->FirstChildElement("Device");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(std::strlen(first->Attribute("Name")), 64u);
  // Device 3 names group 9, which the directory does not hold: the device is still written, with
  // an empty group name.
  EXPECT_STREQ(first->Attribute("GroupName"), "");
  const auto* second = first->NextSiblingElement("Device");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->NextSiblingElement("Device"), nullptr);
  EXPECT_STREQ(second->Attribute("GroupName"), "Yard");
  EXPECT_STREQ(second->Attribute("Name"), "Gate");
  EXPECT_STREQ(second->Attribute("IP"), "127.0.0.1");
  EXPECT_STREQ(second->Attribute("SN"), "SN0001");
  // servicestest::device sets no port, so this value comes from Kelm_DefaultDeviceInfo.
  EXPECT_EQ(second->IntAttribute("Port"), 34567);
  EXPECT_STREQ(second->Attribute("UserName"), "admin");
  EXPECT_EQ(second->IntAttribute("GroupID"), 2);
  // Compared after decoding, so the test asks for a password that can be read back and does not
  // fix its stored form.
  EXPECT_EQ(StoredPassword::decode(QString::fromLatin1(second->Attribute("Password"))),
            QStringLiteral("pass123"));
  // Matches the AnalogChan of 4 that servicestest::device fills in.
  EXPECT_EQ(second->IntAttribute("ChanNum"), 4);
  // Attribute order as the import expects it.
  QStringList names;
  // Walks the attributes in document order; the list comparison then fails on a missing, extra or
  // moved attribute.
  for (const auto* a = second->FirstAttribute(); a; a = a->Next()) names << QString::fromLatin1(a->Name());
  EXPECT_EQ(names, (QStringList{"GroupName", "Name", "IP", "SN", "Port", "UserName", "GroupID", "Password",
                                "LoginType", "Vendor", "DevcType", "ChanNum"}));
}

TEST(DeviceListExportTest, AnUnwritablePathFails) {
  FakeDirectory directory;
  // The folder does not exist, so the file cannot be created; even an empty device list has to
  // report that.
  EXPECT_FALSE(DeviceListExport::write(QStringLiteral("/nonexistent-folder/devices.xml"), {}, directory));
}
