// The alarm centre and active registration tabs on the fake engine: the
// combo lists the offered entries by their record index, edits stay in their
// own entries across switches, a save writes the shown entry, names and
// texts keep to their fields and the switch governs the rows.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "NetworkTabFixture.h"
#include "network/CNetARSPConfig.h"
#include "network/CNetAlarmCenterConfig.h"

namespace configtest {
namespace {

using A = CNetARSPConfig;
using C = CNetAlarmCenterConfig;

template <class Page>
QByteArray entriesRecord(std::initializer_list<const char*> names, int nameAt, int serverAt, int portAt) {
  QByteArray r = randomBytes(Page::kSize, 5);
  int i = 0;
  for (const char* name : names) {
    const int at = i * Page::kEntrySize;
    putFieldText(r, at + nameAt, 67, name);
    r[at] = char(i % 2);
    putFieldText(r, at + serverAt, 68, "10.0.0." + QByteArray::number(i + 1));
    RecordBytes::writeInt(r.data(), Page::kSize, at + portAt, 4, 7000 + i);
    ++i;
  }
  return r;
}

QByteArray arspRecord(std::initializer_list<const char*> names) {
  QByteArray r = entriesRecord<A>(names, A::kKindName, A::kServerAddress, A::kServerPort);
  for (int i = 0; i < A::kEntries; ++i) {
    putFieldText(r, i * A::kEntrySize + A::kUserName, A::kAccountWidth, "user");
    putFieldText(r, i * A::kEntrySize + A::kPassword, A::kAccountWidth, "pass");
    RecordBytes::writeInt(r.data(), A::kSize, i * A::kEntrySize + A::kUpdateInterval, 4, 30);
  }
  return r;
}

QByteArray centerRecord(std::initializer_list<const char*> names) {
  QByteArray r = entriesRecord<C>(names, C::kProtocolName, C::kServerAddress, C::kServerPort);
  for (int i = 0; i < C::kEntries; ++i) {
    r[i * C::kEntrySize + C::kAlarmReport] = 1;
    r[i * C::kEntrySize + C::kLogReport] = 0;
  }
  return r;
}

QStringList items(QComboBox* box) {
  QStringList out;
  for (int i = 0; i < box->count(); ++i)
    out << box->itemText(i) + QLatin1Char('=') + box->itemData(i).toString();
  return out;
}

class ArspPageTest : public NetworkTabTest<CNetARSPConfig> {
 protected:
  QComboBox* kinds() { return w<QComboBox>("comboBoxDDNSType"); }
};

class AlarmCenterPageTest : public NetworkTabTest<CNetAlarmCenterConfig> {
 protected:
  QComboBox* protocols() { return w<QComboBox>("comboBoxProtoType"); }
};

TEST_F(ArspPageTest, KindsSkipNoneAndShowNanRuiAsIpServer) {
  load(arspRecord({"None", "NanRui", "Platform", "Cloud", "None"}));
  EXPECT_EQ(items(kinds()), QStringList({"IPServer=1", "Platform=2", "Cloud=3"}));
  // Position 0 shows entry 1.
  EXPECT_EQ(w<QLineEdit>("lineEditHostIP")->text(), QStringLiteral("10.0.0.2"));
  EXPECT_EQ(w<QLineEdit>("lineEditHostPort")->text(), QStringLiteral("7001"));
  ASSERT_TRUE(save());
  EXPECT_EQ(buffer(),
            arspRecord({"None", "NanRui", "Platform", "Cloud", "None"}));  // the name stays "NanRui"

  // No kind offered: nothing to edit, and a save changes no entry.
  const QByteArray none = arspRecord({"None", "None", "None", "None", "None"});
  load(none);
  EXPECT_EQ(kinds()->count(), 0);
  w<QLineEdit>("lineEditHostPort")->setText(QStringLiteral("8123"));
  ASSERT_TRUE(save());
  EXPECT_EQ(buffer(), none);
}

TEST_F(ArspPageTest, EditsStayInTheirOwnEntriesAcrossSwitches) {
  const QByteArray record = arspRecord({"None", "NanRui", "Platform", "Cloud", "None"});
  // Loaded twice: the second rebuild of the list stores nothing.
  load(record);
  load(record);
  w<QLineEdit>("lineEditHostPort")->setText(QStringLiteral("9001"));
  kinds()->setCurrentIndex(1);
  EXPECT_EQ(w<QLineEdit>("lineEditHostPort")->text(), QStringLiteral("7002"));
  w<QLineEdit>("lineEditFtpUser")->setText(QString(70, QLatin1Char('u')));  // held to 63
  kinds()->setCurrentIndex(2);
  w<QLineEdit>("lineEditUpdateInterval")->setText(QStringLiteral("often"));  // no number: 0
  widgettest::saveScreenshot(m_page);
  ASSERT_TRUE(save()) << toast().toStdString();
  QByteArray expected = record;
  put(expected, 1 * A::kEntrySize + A::kServerPort, 4, 9001);
  putText(expected, 2 * A::kEntrySize + A::kUserName, A::kAccountWidth, QByteArray(63, 'u'));
  put(expected, 3 * A::kEntrySize + A::kUpdateInterval, 4, 0);
  EXPECT_EQ(buffer().toHex(), expected.toHex());

  // A new load shows the first offered kind as the device has it.
  load(record);
  EXPECT_EQ(kinds()->currentIndex(), 0);
  EXPECT_EQ(w<QLineEdit>("lineEditHostPort")->text(), QStringLiteral("7001"));
}

TEST_F(ArspPageTest, AServerNamedByHostIsKeptUnlessTypedOver) {
  QByteArray record = arspRecord({"NanRui", "None", "None", "None", "None"});
  putText(record, A::kServerAddress, A::kServerAddressWidth, "reg.example.net");
  load(record);
  EXPECT_EQ(w<QLineEdit>("lineEditHostIP")->text(), QStringLiteral("reg.example.net"));
  ASSERT_TRUE(save());
  EXPECT_EQ(buffer(), record);
  w<QLineEdit>("lineEditHostIP")->setText(QStringLiteral("192.168.7.7"));
  ASSERT_TRUE(save());
  putText(record, A::kServerAddress, A::kServerAddressWidth, "192.168.7.7");
  EXPECT_EQ(buffer(), record);
}

TEST_F(AlarmCenterPageTest, ProtocolsSkipNoneAndAddressTheirEntries) {
  // An empty name is listed too.
  load(centerRecord({"NONE", "", "GENERAL", "NONE", "SIA"}));
  EXPECT_EQ(items(protocols()), QStringList({"=1", "GENERAL=2", "SIA=4"}));
  w<QLineEdit>("lineEditServerName")->setText(QStringLiteral("10.9.9.9"));
  protocols()->setCurrentIndex(1);
  EXPECT_EQ(w<QLineEdit>("lineEditServerName")->text(), QStringLiteral("10.0.0.3"));
  w<QLineEdit>("lineEditFtpHostPort")->clear();  // an empty port is 0
  protocols()->setCurrentIndex(2);
  w<QCheckBox>("checkBoxEnableLogReport")->setChecked(true);
  widgettest::saveScreenshot(m_page);
  ASSERT_TRUE(save());
  QByteArray expected = centerRecord({"NONE", "", "GENERAL", "NONE", "SIA"});
  putText(expected, 1 * C::kEntrySize + C::kServerAddress, C::kServerAddressWidth, "10.9.9.9");
  put(expected, 2 * C::kEntrySize + C::kServerPort, 4, 0);
  expected[4 * C::kEntrySize + C::kLogReport] = 1;
  EXPECT_EQ(buffer().toHex(), expected.toHex());
}

TEST_F(AlarmCenterPageTest, TheServerTakesOnlyADottedAddress) {
  load(centerRecord({"GENERAL", "NONE", "NONE", "NONE", "NONE"}));
  auto* server = w<QLineEdit>("lineEditServerName");
  struct Case {
    const char* typed;
    bool acceptable;
  } cases[] = {{"192.168.1.255", true}, {"192.168.1.256", false}, {"10.0.0.1", true}, {"host", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    QString text = QString::fromLatin1(c.typed);
    int position = 0;
    EXPECT_EQ(server->validator()->validate(text, position) == QValidator::Acceptable, c.acceptable);
  }
}

TEST_F(AlarmCenterPageTest, TheRowsFollowTheSwitch) {
  const char* rows[] = {"lineEditServerName", "lineEditFtpHostPort", "checkBoxEnableAlarmReport",
                        "checkBoxEnableLogReport"};
  for (int enable : {0, 1}) {
    SCOPED_TRACE(enable);
    QByteArray record = centerRecord({"GENERAL", "NONE", "NONE", "NONE", "NONE"});
    record[C::kEnable] = char(enable);
    load(record);
    for (const char* name : rows) EXPECT_EQ(w<QWidget>(name)->isEnabled(), enable != 0) << name;
  }
  w<QCheckBox>("checkBoxEnableAlarmCenter")->click();
  for (const char* name : rows) EXPECT_FALSE(w<QWidget>(name)->isEnabled()) << name;
}

}  // namespace
}  // namespace configtest
