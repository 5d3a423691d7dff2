// The alarm linkage block's rows that only some pages show (alarm sound,
// alarm lights, the alarm light kept in the show-message byte, the sound
// played) on a small page holding one block: each row applies only under
// its gate, a closed row is hidden and never written, a sound the list
// lacks is carried, and the message switches no page shows go back as read.
#include <QComboBox>
#include <QGridLayout>

#include "ConfigFixture.h"
#include "alarm/AlarmLinkage.h"
#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "framework/CConfigPageBase.h"

namespace configtest {
namespace {

namespace L = AlarmLinkage;
constexpr int kType = 903;
constexpr int kBlock = 8;  // bytes 0 and 1 offer the light and the sound list
constexpr int kBytes = kBlock + L::kBlockBytes;

class LinkageRowsPage : public CConfigPageBase {
 public:
  explicit LinkageRowsPage(QWidget* parent = nullptr) : CConfigPageBase(parent) {
    initConfigBuffer(kType, &m_record, kBytes);
    auto* grid = new QGridLayout(this);
    L::addSwitch(this, grid, 0, 0, "comboBoxAlarmSound", "labelAlarmSound", "Alarm Sound");
    L::addSwitch(this, grid, 0, 2, "comboBoxAlarmLights", "labelAlarmLights", "Alarm Lights");
    L::addSwitch(this, grid, 1, 0, "comboBoxLight", "labelLight", "Alarm Light");
    auto* sounds = new QComboBox(this);
    sounds->setObjectName(QStringLiteral("comboBoxSoundPlayType"));
    sounds->addItem(QStringLiteral("Bell"), 1);
    sounds->addItem(QStringLiteral("Custom"), L::kCustomVoiceSound);
    grid->addWidget(sounds, 1, 2);
    RecordTable table;
    table.type = kType;
    table.size = kBytes;
    table.groups = {
        BoundGroup::block(kBlock, {L::alarmSound("comboBoxAlarmSound"), L::alarmLights("comboBoxAlarmLights"),
                                   L::alarmLightAtShowMessage("comboBoxLight", {FieldGate::RecordByte, 0}),
                                   L::soundPlayType("comboBoxSoundPlayType", {FieldGate::RecordByte, 1})})};
    bindRecord(table);
  }
  char* m_record = nullptr;
};

int64_t get(const QByteArray& r, int at, int width = 1) {
  return RecordBytes::readInt(r.constData(), kBytes, kBlock + at, width, true);
}

class AlarmLinkageRowsTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(7, 2, 0);
    bind(7, 0);
  }
  QComboBox* box(const char* name) { return m_page.findChild<QComboBox*>(QLatin1String(name)); }
  LinkageRowsPage m_page;
};

TEST_F(AlarmLinkageRowsTest, EachRowAppliesUnderItsGateAndOnlyAnOpenRowIsWritten) {
  struct Case {
    bool soundCap, lightsCap, lightByte, listByte;
  } cases[] = {
      {false, false, false, false},
      {true, false, true, false},
      {false, true, false, true},
      {true, true, true, true},
  };
  for (const Case& c : cases) {
    m_capabilities[L::kCapAlarmSound] = c.soundCap;
    m_capabilities[L::kCapAlarmLights] = c.lightsCap;
    QByteArray record = randomBytes(kBytes, 5);
    record[0] = c.lightByte;
    record[1] = c.listByte;
    // Every switch OFF, a stored sound of 1, the message switches odd values.
    for (int at : {L::kAlarmSound, L::kAlarmLights, L::kShowMessage}) record[kBlock + at] = 0;
    RecordBytes::writeInt(record.data(), kBytes, kBlock + L::kSoundPlayType, 4, 1);
    record[kBlock + L::kMobileMessage] = 7;
    record[kBlock + L::kMultiMediaMessage] = 9;
    m_page.hide();
    m_page.show();
    answer(kType, record);
    ASSERT_TRUE(m_page.isEnabled());
    EXPECT_EQ(box("comboBoxAlarmSound")->isHidden(), !c.soundCap);
    EXPECT_EQ(box("comboBoxAlarmLights")->isHidden(), !c.lightsCap);
    EXPECT_EQ(box("comboBoxLight")->isHidden(), !c.lightByte);
    EXPECT_EQ(box("comboBoxSoundPlayType")->isHidden(), !c.listByte);
    // Turn every row on, visible or not; only the open ones reach the record.
    for (const char* name : {"comboBoxAlarmSound", "comboBoxAlarmLights", "comboBoxLight"})
      box(name)->setCurrentIndex(1);
    box("comboBoxSoundPlayType")->setCurrentIndex(1);
    m_page.onSaveConfig();
    const QByteArray sent(m_page.configBuffer(), kBytes);
    EXPECT_EQ(get(sent, L::kAlarmSound), c.soundCap ? 1 : 0);
    EXPECT_EQ(get(sent, L::kAlarmLights), c.lightsCap ? 1 : 0);
    EXPECT_EQ(get(sent, L::kShowMessage), c.lightByte ? 1 : 0);
    EXPECT_EQ(get(sent, L::kSoundPlayType, 4), c.listByte ? L::kCustomVoiceSound : 1);
    EXPECT_EQ(get(sent, L::kMobileMessage), 7);
    EXPECT_EQ(get(sent, L::kMultiMediaMessage), 9);
    saved(kType, 1);
  }
}

TEST_F(AlarmLinkageRowsTest, ASoundTheListLacksIsCarried) {
  QByteArray record(kBytes, '\0');
  record[1] = 1;
  RecordBytes::writeInt(record.data(), kBytes, kBlock + L::kSoundPlayType, 4, 77);
  m_page.show();
  answer(kType, record);
  ASSERT_TRUE(m_page.isEnabled());
  m_page.onSaveConfig();
  EXPECT_EQ(get(QByteArray(m_page.configBuffer(), kBytes), L::kSoundPlayType, 4), 77);
  // Picked, it is stored.
  saved(kType, 1);
  box("comboBoxSoundPlayType")->setCurrentIndex(1);
  m_page.onSaveConfig();
  EXPECT_EQ(get(QByteArray(m_page.configBuffer(), kBytes), L::kSoundPlayType, 4), L::kCustomVoiceSound);
}

}  // namespace
}  // namespace configtest
