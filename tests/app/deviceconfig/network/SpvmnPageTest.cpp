// The SPVMN tab on the fake engine: the lists of channels and alarm inputs
// from the bound device's counts (held to 64) with "All", an entry's edits
// kept when another is picked and written to that entry alone, "All"
// writing every entry, the alarm rows hidden without alarm inputs, 16-bit
// ports, texts full width and the SIP row by capability byte 91.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

#include "NetworkTabFixture.h"
#include "network/CNetSPVMNConfig.h"

namespace configtest {
namespace {

using P = CNetSPVMNConfig;

QByteArray spvmnRecord() {
  QByteArray r = randomBytes(P::kSize, 32);
  r[P::kEnable] = 1;
  RecordBytes::writeInt(r.data(), P::kSize, P::kServerPort, 2, 5060);
  RecordBytes::writeInt(r.data(), P::kSize, P::kLocalPort, 2, 5061);
  putFieldText(r, P::kServerId, P::kTextWidth, "server-id");
  putFieldText(r, P::kDomain, P::kTextWidth, "domain");
  putFieldText(r, P::kServerAddress, P::kTextWidth, "10.0.0.50");
  putFieldText(r, P::kDeviceId, P::kTextWidth, "device-id");
  putFieldText(r, P::kPassword, P::kTextWidth, "pass");
  RecordBytes::writeInt(r.data(), P::kSize, P::kHeartbeat, 4, 60);
  RecordBytes::writeInt(r.data(), P::kSize, P::kValidity, 4, 3600);
  for (int i = 0; i < P::kEntries; ++i) {
    putFieldText(r, P::kChannelIds + i * P::kTextWidth, P::kTextWidth, "ch" + QByteArray::number(i + 1));
    RecordBytes::writeInt(r.data(), P::kSize, P::kChannelLevels + i * 4, 4, i);
    putFieldText(r, P::kAlarmIds + i * P::kTextWidth, P::kTextWidth, "al" + QByteArray::number(i + 1));
    RecordBytes::writeInt(r.data(), P::kSize, P::kAlarmLevels + i * 4, 4, 100 + i);
  }
  return r;
}

class SpvmnPageTest : public NetworkTabTest<CNetSPVMNConfig> {
 protected:
  // A recorder of analog + digital channels and alarm inputs, bound whole.
  void bindRecorder(int analog, int digital, int inputs) {
    addDevice(9, analog, digital, inputs);
    bind(9, 0);
    DeviceConfigContext::instance().deviceId = 7;  // the fixture's saves name device 7
    m_router->setBinding(7, 0);
    DeviceConfigContext::instance().analogChannels = analog;
    DeviceConfigContext::instance().digitalChannels = digital;
    DeviceConfigContext::instance().alarmInputs = inputs;
  }
  QStringList items(const char* box) {
    QStringList all;
    for (int i = 0; i < w<QComboBox>(box)->count(); ++i) all << w<QComboBox>(box)->itemText(i);
    return all;
  }
  static QStringList numbered(int count) {
    QStringList all;
    for (int i = 1; i <= count; ++i) all << QString::number(i);
    return all << QStringLiteral("All");
  }
  QString entryId(const QByteArray& r, int at, int entry) {
    return RecordBytes::readText(r.constData(), P::kSize, at + entry * P::kTextWidth, P::kTextWidth);
  }
};

TEST_F(SpvmnPageTest, TheListsFollowTheDeviceAndTheFormGoesBackAsRead) {
  bindRecorder(8, 8, 4);
  const QByteArray record = spvmnRecord();
  load(record);
  EXPECT_EQ(items("comboBoxChannel"), numbered(16));
  EXPECT_EQ(items("comboBoxAlarm"), numbered(4));
  EXPECT_EQ(w<QLineEdit>("lineEditChanSerialNo")->text(), QStringLiteral("ch1"));
  EXPECT_EQ(w<QLineEdit>("lineEditAlarmLevel")->text(), QStringLiteral("100"));
  EXPECT_EQ(w<QLineEdit>("lineEditSerPort")->text(), QStringLiteral("5060"));
  EXPECT_FALSE(w<QLineEdit>("lineEditSip")->isVisibleTo(&m_page));
  widgettest::saveScreenshot(m_page);
  ASSERT_TRUE(save());
  EXPECT_EQ(buffer(), record);

  // More channels than the tables hold list 64.
  bindRecorder(64, 64, 70);
  load(record);
  EXPECT_EQ(w<QComboBox>("comboBoxChannel")->count(), 65);
  EXPECT_EQ(w<QComboBox>("comboBoxAlarm")->count(), 65);
  // The SIP row where byte 91 says so; no record field holds it.
  m_capabilities[91] = 1;
  load(record);
  EXPECT_TRUE(w<QLineEdit>("lineEditSip")->isVisibleTo(&m_page));
  w<QLineEdit>("lineEditSip")->setText(QStringLiteral("10.1.1.1"));
  ASSERT_TRUE(save());
  EXPECT_EQ(buffer(), record);
}

TEST_F(SpvmnPageTest, AnEntrysEditsAreKeptWhenAnotherIsPickedAndAllWritesEveryEntry) {
  bindRecorder(8, 0, 2);
  const QByteArray record = spvmnRecord();
  load(record);
  auto* channels = w<QComboBox>("comboBoxChannel");
  auto* id = w<QLineEdit>("lineEditChanSerialNo");
  auto* level = w<QLineEdit>("lineEditChannelAlarmLevel");
  channels->setCurrentIndex(2);
  EXPECT_EQ(id->text(), QStringLiteral("ch3"));
  id->setText(QStringLiteral("typed"));
  level->setText(QStringLiteral("9"));
  channels->setCurrentIndex(4);
  EXPECT_EQ(id->text(), QStringLiteral("ch5"));
  channels->setCurrentIndex(2);
  EXPECT_EQ(id->text(), QStringLiteral("typed"));
  ASSERT_TRUE(save());
  QByteArray expected = record;
  putFieldText(expected, P::kChannelIds + 2 * P::kTextWidth, P::kTextWidth, "typed");
  RecordBytes::writeInt(expected.data(), P::kSize, P::kChannelLevels + 2 * 4, 4, 9);
  EXPECT_EQ(buffer(), expected);

  // "All" writes the edits shown into every listed entry and none past them.
  load(record);
  channels->setCurrentIndex(1);
  channels->setCurrentIndex(8);  // "All"
  EXPECT_EQ(id->text(), QStringLiteral("ch2"));
  id->setText(QStringLiteral("every"));
  ASSERT_TRUE(save());
  for (int i = 0; i < 8; ++i) EXPECT_EQ(entryId(buffer(), P::kChannelIds, i), QStringLiteral("every")) << i;
  EXPECT_EQ(entryId(buffer(), P::kChannelIds, 8), QStringLiteral("ch9"));
  // From "All" back to a channel the edits go to the one current before.
  load(record);
  channels->setCurrentIndex(3);
  channels->setCurrentIndex(8);
  id->setText(QStringLiteral("back"));
  channels->setCurrentIndex(0);
  EXPECT_EQ(entryId(QByteArray(m_page.configBuffer(), P::kSize), P::kChannelIds, 3), QStringLiteral("back"));
  // A reload shows the first entry and leaves the record as read.
  channels->setCurrentIndex(5);
  load(record);
  EXPECT_EQ(channels->currentIndex(), 0);
  EXPECT_EQ(buffer(), record);
}

// The tables' IDs and levels are the page's own editors: an edit marks the
// page as edited, undoing it clears the mark, an edit kept in the record by
// picking another entry stays one, and a load or a save clears it.
TEST_F(SpvmnPageTest, TableEditsMarkThePageEdited) {
  bindRecorder(8, 0, 2);
  load(spvmnRecord());
  QSignalSpy marks(&m_page, &CConfigPageBase::dirtyChanged);
  auto* id = w<QLineEdit>("lineEditChanSerialNo");
  auto* alarmLevel = w<QLineEdit>("lineEditAlarmLevel");
  EXPECT_FALSE(m_page.isDirty());
  id->setText(QStringLiteral("typed"));
  EXPECT_TRUE(m_page.isDirty());
  ASSERT_EQ(marks.count(), 1);
  EXPECT_TRUE(marks.last().at(0).toBool());
  id->setText(QStringLiteral("ch1"));
  EXPECT_FALSE(m_page.isDirty());
  EXPECT_FALSE(marks.last().at(0).toBool());
  alarmLevel->setText(QStringLiteral("7"));
  EXPECT_TRUE(m_page.isDirty());
  w<QComboBox>("comboBoxAlarm")->setCurrentIndex(1);
  EXPECT_TRUE(m_page.isDirty());
  EXPECT_TRUE(marks.last().at(0).toBool());
  ASSERT_TRUE(save());
  EXPECT_FALSE(m_page.isDirty());
  id->setText(QStringLiteral("again"));
  load(spvmnRecord());
  EXPECT_FALSE(m_page.isDirty());
  EXPECT_FALSE(marks.last().at(0).toBool());
}

TEST_F(SpvmnPageTest, WithoutAlarmInputsTheirRowsHideAndTheirTablesStay) {
  bindRecorder(4, 0, 0);
  const QByteArray record = spvmnRecord();
  load(record);
  for (const char* name : {"comboBoxAlarm", "lineEditAlarmSerialNo", "lineEditAlarmLevel", "labelAlarm"})
    EXPECT_FALSE(ConfigRecordBinder::findNamed(&m_page, name)->isVisibleTo(&m_page)) << name;
  w<QLineEdit>("lineEditChanSerialNo")->setText(QStringLiteral("x"));
  ASSERT_TRUE(save());
  EXPECT_EQ(buffer().mid(P::kAlarmIds, P::kSize - P::kAlarmIds), record.mid(P::kAlarmIds));
}

TEST_F(SpvmnPageTest, PortsAre16BitsTextsFillTheirFieldsAndALongerPasswordIsRefused) {
  bindRecorder(4, 0, 1);
  const QByteArray record = spvmnRecord();
  load(record);
  w<QLineEdit>("lineEditSerPort")->setText(QStringLiteral("40000"));
  w<QLineEdit>("lineEditLocalSer")->clear();
  w<QLineEdit>("lineEditSerSerialNo")->setText(QString(70, QLatin1Char('s')));
  ASSERT_TRUE(save());
  EXPECT_EQ(RecordBytes::readInt(buffer().constData(), P::kSize, P::kServerPort, 2, false), 40000);
  EXPECT_EQ(get(buffer(), P::kLocalPort, 2), 0);
  EXPECT_EQ(buffer().mid(P::kServerId, P::kTextWidth), QByteArray(P::kTextWidth, 's'));
  EXPECT_EQ(buffer().mid(P::kDomain, 7), record.mid(P::kDomain, 7));
  load(buffer());
  EXPECT_EQ(w<QLineEdit>("lineEditSerPort")->text(), QStringLiteral("40000"));
  EXPECT_EQ(w<QLineEdit>("lineEditSerSerialNo")->text(), QString(P::kTextWidth, QLatin1Char('s')));
  w<QLineEdit>("lineEditRegPasswd")->setText(QString(33, QChar(0x00e9)));
  EXPECT_FALSE(save());
  EXPECT_EQ(toast(), QStringLiteral("Invalid value: RegPasswd"));
  // Off, every row but the switch is greyed.
  load(record);
  w<QCheckBox>("checkBoxEnable")->setChecked(false);
  EXPECT_FALSE(w<QComboBox>("comboBoxChannel")->isEnabled());
  EXPECT_FALSE(w<QLineEdit>("lineEditSerIP")->isEnabled());
}

}  // namespace
}  // namespace configtest
