// The PTZ page on the fake engine: the bound channel's two lines from the
// device's protocol lists (an unlisted name carried), the address rule
// while typing and on a loaded value, the line parameters, the power-up
// flags a save writes, and a channel outside the record's entries.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "DialogShot.h"
#include "network/NetworkTabFixture.h"
#include "system/CPTZConfig.h"

namespace configtest {
namespace {

using P = CPTZConfig;
constexpr int kSize = P::kSize;

int ptzBlock(int channel) { return P::kPtzBlocks + channel * P::kBlockBytes; }
int rs485Block(int channel) { return P::kRs485Blocks + channel * P::kBlockBytes; }

void putNames(QByteArray& r, int countAt, int firstAt, const QList<QByteArray>& names) {
  RecordBytes::writeInt(r.data(), kSize, countAt, 4, names.size());
  for (int i = 0; i < names.size(); ++i)
    putFieldText(r, firstAt + i * P::kNameBytes, P::kNameBytes, names[i]);
}
void putLine(QByteArray& r, int block, const QByteArray& protocol, int address, std::array<int, 4> line) {
  putFieldText(r, block, P::kNameBytes, protocol);
  RecordBytes::writeInt(r.data(), kSize, block + P::kAddress, 4, address);
  for (int i = 0; i < 4; ++i)
    RecordBytes::writeInt(r.data(), kSize, block + P::kDataBits + 4 * i, 4, line[i]);
}

// Random bytes everywhere the page does not bind; the lists and channel 0's
// lines set; power-up offered, to preset 5.
QByteArray ptzRecord() {
  QByteArray r = randomBytes(kSize, 44);
  putNames(r, P::kPtzProtocolCount, P::kPtzProtocols, {"NONE", "PELCOD", "PELCOP"});
  putNames(r, P::kRs485ProtocolCount, P::kRs485Protocols, {"NONE", "PELCOD"});
  putLine(r, ptzBlock(0), "PELCOP", 7, {8, 1, 0, 9600});
  putLine(r, rs485Block(0), "PELCOD", 12, {7, 2, 2, 115200});
  r.replace(4, 56, QByteArray(56, '\0'));
  r[P::kPowerUpOffered] = 1;
  r[P::kPowerUpEnabled] = 1;
  r[P::kPresetSelected] = 1;
  RecordBytes::writeInt(r.data(), kSize, P::kPresetNumber, 4, 5);
  RecordBytes::writeInt(r.data(), kSize, P::kTourNumber, 4, 1);
  RecordBytes::writeInt(r.data(), kSize, P::kOffStateNumber, 4, 21);
  return r;
}

class PtzPageTest : public NetworkTabTest<CPTZConfig> {
 protected:
  void SetUp() override {
    NetworkTabTest::SetUp();
    m_page.resize(778, 520);
  }
  QStringList items(const char* combo) {
    QStringList texts;
    auto* box = w<QComboBox>(combo);
    for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
    return texts;
  }
  QString current(const char* combo) { return w<QComboBox>(combo)->currentText(); }
  void type(const char* edit, const QString& text) {
    w<QLineEdit>(edit)->clear();
    QTest::keyClicks(w<QLineEdit>(edit), text);
  }
};

TEST_F(PtzPageTest, TheBoundChannelsLinesShowFromTheDevicesLists) {
  load(ptzRecord());
  EXPECT_EQ(m_page.objectName(), "DeviceConfigWidget_CPTZConfig");
  EXPECT_EQ(items("comboBoxProtocol"), (QStringList{"NONE", "PELCOD", "PELCOP"}));
  EXPECT_EQ(items("comboBoxProtocol485"), (QStringList{"NONE", "PELCOD"}));
  EXPECT_EQ(current("comboBoxProtocol"), "PELCOP");
  EXPECT_EQ(current("comboBoxProtocol485"), "PELCOD");
  EXPECT_EQ(w<QLineEdit>("lineEditAddress")->text(), "7");
  EXPECT_EQ(w<QLineEdit>("lineEditAddress485")->text(), "12");
  EXPECT_EQ(items("comboBoxBaudRate"),
            (QStringList{"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"}));
  EXPECT_EQ(items("comboBoxPartity"), (QStringList{"None", "Odd", "Even", "Mark", "Space"}));
  const std::pair<const char*, const char*> shown[] = {
      {"comboBoxBaudRate", "9600"}, {"comboBoxDataBits", "8"},         {"comboBoxStopBits", "1"},
      {"comboBoxPartity", "None"},  {"comboBoxBaudRate485", "115200"}, {"comboBoxDataBits485", "7"},
      {"comboBoxStopBits485", "2"}, {"comboBoxPartity485", "Even"},
  };
  for (const auto& [combo, text] : shown) EXPECT_EQ(current(combo), text) << combo;
  EXPECT_EQ(w<QLineEdit>("lineEditAddress")->maxLength(), 4);
  EXPECT_EQ(w<QLineEdit>("lineEditAddress")->contextMenuPolicy(), Qt::NoContextMenu);
  widgettest::saveScreenshot(m_page);

  // An unchanged save sends every byte as it came.
  const QByteArray loaded = buffer();
  ASSERT_TRUE(save());
  EXPECT_EQ(buffer().toHex().toStdString(), loaded.toHex().toStdString());

  // Changed lines go to channel 0's blocks only.
  w<QComboBox>("comboBoxProtocol")->setCurrentIndex(1);
  w<QComboBox>("comboBoxBaudRate485")->setCurrentIndex(0);
  w<QComboBox>("comboBoxPartity")->setCurrentIndex(4);
  ASSERT_TRUE(save());
  QByteArray expected = loaded;
  putFieldText(expected, ptzBlock(0), P::kNameBytes, "PELCOD");
  put(expected, rs485Block(0) + 56, 4, 1200);
  put(expected, ptzBlock(0) + 52, 4, 4);
  EXPECT_EQ(buffer().toHex().toStdString(), expected.toHex().toStdString());
}

TEST_F(PtzPageTest, ValuesTheListsLackAreCarried) {
  QByteArray r = ptzRecord();
  putLine(r, ptzBlock(0), "SAMSUNG", 7, {9, 3, 7, 14400});  // nothing of it is listed
  RecordBytes::writeInt(r.data(), kSize, P::kRs485ProtocolCount, 4, 0);
  RecordBytes::writeInt(r.data(), kSize, P::kPtzProtocolCount, 4, 5000);  // past the room for 100 names
  load(r);
  // Never past the room for 100 names, the listed ones first.
  EXPECT_LE(w<QComboBox>("comboBoxProtocol")->count(), P::kNameRoom);
  EXPECT_EQ(items("comboBoxProtocol").mid(0, 3), (QStringList{"NONE", "PELCOD", "PELCOP"}));
  EXPECT_EQ(w<QComboBox>("comboBoxProtocol485")->count(), 0);
  // None of them shows a setting the device does not hold.
  for (const char* box :
       {"comboBoxProtocol", "comboBoxBaudRate", "comboBoxDataBits", "comboBoxStopBits", "comboBoxPartity"})
    EXPECT_EQ(w<QComboBox>(box)->currentIndex(), -1) << box;
  ASSERT_TRUE(save());
  EXPECT_EQ(buffer().mid(ptzBlock(0), P::kBlockBytes).toHex().toStdString(),
            r.mid(ptzBlock(0), P::kBlockBytes).toHex().toStdString());
  EXPECT_EQ(buffer().mid(rs485Block(0), P::kNameBytes), r.mid(rs485Block(0), P::kNameBytes));
}

TEST_F(PtzPageTest, AddressRuleWhileTypingAndOnALoadedValue) {
  struct Case {
    const char* typed;
    const char* shown;
  } cases[] = {{"300", "255"}, {"-5", "1"}, {"255", "255"}, {"0", "0"}, {"abc", "abc"}, {"9999", "255"}};
  for (const Case& c : cases) EXPECT_EQ(P::correctedAddress(c.typed), c.shown) << c.typed;

  QByteArray r = ptzRecord();
  RecordBytes::writeInt(r.data(), kSize, ptzBlock(0) + P::kAddress, 4, 1000);
  RecordBytes::writeInt(r.data(), kSize, rs485Block(0) + P::kAddress, 4, -20);
  load(r);
  EXPECT_EQ(w<QLineEdit>("lineEditAddress")->text(), "255");
  EXPECT_EQ(w<QLineEdit>("lineEditAddress485")->text(), "1");
  ASSERT_TRUE(save());
  EXPECT_EQ(get(buffer(), ptzBlock(0) + P::kAddress), 255);
  EXPECT_EQ(get(buffer(), rs485Block(0) + P::kAddress), 1);

  for (const char* edit : {"lineEditAddress", "lineEditAddress485"}) {
    for (const Case& c : cases) {
      type(edit, QString::fromLatin1(c.typed));
      EXPECT_EQ(w<QLineEdit>(edit)->text(), c.shown) << edit << " " << c.typed;
    }
  }
  type("lineEditAddress", "abc");  // no number: saved as 0
  type("lineEditAddress485", "300");
  ASSERT_TRUE(save());
  EXPECT_EQ(get(buffer(), ptzBlock(0) + P::kAddress), 0);
  EXPECT_EQ(get(buffer(), rs485Block(0) + P::kAddress), 255);
}

TEST_F(PtzPageTest, PowerUpStatesAndTheFlagsASaveWrites) {
  struct Flags {
    int enable, tour, tourNo, preset, presetNo, off, offNo;
  };
  auto flags = [this] {
    const QByteArray b = buffer();
    return Flags{int(get(b, P::kPowerUpEnabled, 1)), int(get(b, P::kTourSelected, 1)),
                 int(get(b, P::kTourNumber)),        int(get(b, P::kPresetSelected, 1)),
                 int(get(b, P::kPresetNumber)),      int(get(b, P::kOffStateSelected, 1)),
                 int(get(b, P::kOffStateNumber))};
  };
  auto expectFlags = [&](Flags want, const char* what) {
    const Flags got = flags();
    EXPECT_EQ(
        (std::array{got.enable, got.tour, got.tourNo, got.preset, got.presetNo, got.off, got.offNo}),
        (std::array{want.enable, want.tour, want.tourNo, want.preset, want.presetNo, want.off, want.offNo}))
        << what;
  };

  // Preset 5 and tour 2 both set: the tour shows, and a save keeps only it.
  QByteArray both = ptzRecord();
  both[P::kTourSelected] = 1;
  put(both, P::kTourNumber, 4, 2);
  load(both);
  EXPECT_TRUE(w<QCheckBox>("checkBoxPowerboot")->isChecked());
  EXPECT_EQ(current("comboBoxState"), "TourState");
  EXPECT_EQ(items("comboBoxStateId"), (QStringList{"1", "2", "3", "4"}));
  EXPECT_EQ(current("comboBoxStateId"), "2");
  ASSERT_TRUE(save());
  expectFlags({1, 1, 2, 0, 1, 0, 21}, "tour over preset");

  // Preset chosen: 64 numbers, the stored 5 selected; the off state's list
  // starts at 21 when its flag is clear.
  load(ptzRecord());
  EXPECT_EQ(current("comboBoxState"), "PresetState");
  EXPECT_EQ(w<QComboBox>("comboBoxStateId")->count(), 64);
  EXPECT_EQ(current("comboBoxStateId"), "5");
  w<QComboBox>("comboBoxState")->setCurrentIndex(P::OffState);
  EXPECT_EQ(w<QComboBox>("comboBoxStateId")->count(), 100);
  EXPECT_EQ(current("comboBoxStateId"), "21");
  w<QComboBox>("comboBoxStateId")->setCurrentText("25");
  ASSERT_TRUE(save());
  expectFlags({1, 0, 1, 0, 1, 1, 25}, "power-off state 25");
  // The saved record holds the off state now: the preset list starts at 1.
  w<QComboBox>("comboBoxState")->setCurrentIndex(P::Preset);
  EXPECT_EQ(current("comboBoxStateId"), "1");

  // Unchecking Powerboot disables both lists at once and clears every state.
  load(ptzRecord());
  w<QCheckBox>("checkBoxPowerboot")->click();
  EXPECT_FALSE(w<QComboBox>("comboBoxState")->isEnabled());
  EXPECT_FALSE(w<QComboBox>("comboBoxStateId")->isEnabled());
  ASSERT_TRUE(save());
  expectFlags({0, 0, 1, 0, 1, 0, 21}, "unchecked");
  w<QCheckBox>("checkBoxPowerboot")->click();
  EXPECT_TRUE(w<QComboBox>("comboBoxState")->isEnabled());

  // No state set: unchecked, the off-state list at its first number, disabled.
  QByteArray none = ptzRecord();
  none[P::kPresetSelected] = 0;
  load(none);
  EXPECT_FALSE(w<QCheckBox>("checkBoxPowerboot")->isChecked());
  EXPECT_EQ(current("comboBoxState"), "PoweroffState");
  EXPECT_EQ(current("comboBoxStateId"), "21");
  EXPECT_FALSE(w<QComboBox>("comboBoxStateId")->isEnabled());
}

TEST_F(PtzPageTest, WithoutPowerUpTheBytesStayAndTheControlsHide) {
  QByteArray r = ptzRecord();
  r[P::kPowerUpOffered] = 0;
  const QByteArray stored = randomBytes(52, 9);
  r.replace(8, 52, stored);
  load(r);
  for (const char* name : {"checkBoxPowerboot", "comboBoxState", "comboBoxStateId"})
    EXPECT_TRUE(w<QWidget>(name)->isHidden()) << name;
  w<QComboBox>("comboBoxDataBits")->setCurrentIndex(0);
  ASSERT_TRUE(save());
  EXPECT_EQ(buffer().mid(8, 52), stored);
}

TEST_F(PtzPageTest, AChannelOutsideTheRecordLeavesTheLinesOff) {
  for (int channel : {-1, 64}) {
    SCOPED_TRACE(channel);
    addDevice(8, 72, 0);
    bind(8, channel);
    QByteArray r = ptzRecord();
    m_page.hide();
    m_page.show();
    emit m_logic->deviceConfigUpdated(8, channel, P::kType, r, kSize, 1);
    for (const char* name :
         {"comboBoxProtocol", "lineEditAddress", "comboBoxBaudRate485", "lineEditAddress485"})
      EXPECT_FALSE(w<QWidget>(name)->isEnabled()) << name;
    w<QLineEdit>("lineEditAddress")->setText("9");
    m_page.onSaveConfig();
    // Whatever went out, no channel block changed.
    EXPECT_EQ(buffer().mid(P::kPtzBlocks, P::kPtzProtocolCount - P::kPtzBlocks),
              r.mid(P::kPtzBlocks, P::kPtzProtocolCount - P::kPtzBlocks));
    EXPECT_EQ(buffer().mid(P::kRs485Blocks, P::kRs485ProtocolCount - P::kRs485Blocks),
              r.mid(P::kRs485Blocks, P::kRs485ProtocolCount - P::kRs485Blocks));
    saved(P::kType, 1);
  }
}

TEST_F(PtzPageTest, OkSavesAndLeavesAtOnceAndAFailedReadLeavesOnlyCancel) {
  load(ptzRecord());
  QSignalSpy back(&m_page, &CPTZConfig::returnToMainPanel);
  const size_t before = callCount("SetDeviceConfig(7,0,44,");
  qobject_cast<QToolButton*>(ConfigRecordBinder::findNamed(&m_page, "toolButtonOK"))->click();
  EXPECT_EQ(callCount("SetDeviceConfig(7,0,44,"), before + 1);
  EXPECT_EQ(back.count(), 1);
  saved(P::kType, 1);

  m_page.hide();
  m_page.show();
  answer(P::kType, ptzRecord(), 0);
  EXPECT_TRUE(
      qobject_cast<QToolButton*>(ConfigRecordBinder::findNamed(&m_page, "toolButtonCancel"))->isEnabled());
  for (const char* name : {"comboBoxProtocol", "comboBoxState", "comboBoxStateId", "checkBoxPowerboot"})
    EXPECT_FALSE(w<QWidget>(name)->isEnabled()) << name;
}

TEST_F(PtzPageTest, DarkSkinShowsThePage) {
  useSkin(QStringLiteral("dark"));
  shotInDialog(m_page, QSize(778, 520), [&] {
    load(ptzRecord());
    EXPECT_TRUE(m_page.isEnabled());
  });
}

}  // namespace
}  // namespace configtest
