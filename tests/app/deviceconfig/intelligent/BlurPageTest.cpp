// The blur detection page on the fake engine: the linkage rows as channel
// lists with an "Enable" box, their flags stored over the whole array, a
// hidden alarm-out row neither checked nor written, the level and frequency
// that are no number, and the intelligent alarm container's tab that
// follows capability byte 31.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include "ConfigFixture.h"
#include "alarm/AlarmLinkage.h"
#include "binding/RecordBytes.h"
#include "editors/CChannelFlagCombo.h"
#include "framework/CConfigTabContainer.h"
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"
#include "intelligent/CBlurCheckAlarmConfig.h"
#include "intelligent/CFaceDetectConfig.h"
#include "intelligent/CLPRDetectConfig.h"

namespace configtest {
namespace {

namespace L = AlarmLinkage;
using Page = CBlurCheckAlarmConfig;
constexpr int kBlock = Page::kBlock;
constexpr int kSize = Page::kSize;

// The array's own size goes along as the bound with every write, so an offset is always judged
// against the record being built and not against a fixed length.
void put(QByteArray& r, int at, int width, int64_t value) {
  RecordBytes::writeInt(r.data(), int(r.size()), at, width, value);
}
int64_t get(const QByteArray& r, int at, int width = 4) {
  return RecordBytes::readInt(r.constData(), int(r.size()), at, width, true);
}

// Every row offered, 2 + 2 channels, `outputs` alarm outputs.
QByteArray blurRecord(int outputs = 2) {
  // The record starts out all zero, so any byte not put below reads 0; the tests count on that for
  // the flags and enable bytes they expect to change.
  QByteArray r(kSize, '\0');
  for (int i = 0; i < 6; ++i) put(r, i, 1, 1);
  // The two counts of 2 add up to the four entries the record channel list is expected to hold;
  // the outputs count at 16 sizes the alarm-out list in the same way.
  put(r, 8, 4, 2);
  put(r, 12, 4, 2);
  put(r, 16, 4, outputs);
  put(r, 20, 1, 1);
  put(r, Page::kLevel, 4, 4);
  put(r, Page::kCheckFrequency, 4, 10);
  put(r, kBlock + L::kRecordDelay, 4, 30);
  // 60 lies inside the 10 to 3000 the page accepts for this delay, so a test that leaves it alone
  // can apply.
  put(r, kBlock + L::kAlarmOutDelay, 4, 60);
  // Index 1 is the second channel, the one the list must show as "Channel2 Enable".
  put(r, kBlock + L::kRecordChannels + 1, 1, 1);
  // A flag past the four channels, which a store of the row clears.
  put(r, kBlock + L::kRecordChannels + 9, 1, 1);
  return r;
}

class BlurPageTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(7, 2, 2);
    bind(7, 1);
    m_page.resize(900, 720);
  }
  // Looks by object name first and then by the form name property, since a styled button can carry
  // its style's name as object name. Gives null when neither matches.
  template <typename T>
  T* w(const char* name) {
    if (T* found = m_page.findChild<T*>(QLatin1String(name))) return found;
    for (T* candidate : m_page.findChildren<T*>()) {
      if (candidate->property(Page::kFormName).toString() == QLatin1String(name)) return candidate;
    }
    return nullptr;
  }
  // show() on a page that is already visible does nothing, so it is hidden first; each load is
  // then a fresh show, followed by the answer to its read.
  void load(const QByteArray& record) {
    m_page.hide();
    m_page.show();
    answer(Page::kType, record);
  }
  // Copies the bytes out, so a record taken after one Apply is not changed by a later load.
  QByteArray buffer() const { return QByteArray(const_cast<Page&>(m_page).configBuffer(), kSize); }
  // The text names device 7 and channel 1 as bound in SetUp, and the comma after 73 keeps longer
  // type numbers from matching.
  size_t saves() const { return callCount("SetDeviceConfig(7,1,73,"); }
  // True only when the click sent exactly one more save. That save is then answered as successful,
  // so the next apply in the same test does not start with one outstanding; a refused Apply has
  // nothing to answer.
  bool apply() {
    const size_t before = saves();
    w<QToolButton>("toolButtonApply")->click();
    if (saves() != before + 1) return false;
    saved(Page::kType, 1);
    return true;
  }
  Page m_page;
};

TEST_F(BlurPageTest, ChannelListsShowAndEditEachChannelsFlag) {
  load(blurRecord());
  auto* record = w<CChannelFlagCombo>("comboBoxRecordChannel");
  ASSERT_TRUE(record);
  auto* enable = w<QCheckBox>("checkBoxEnableRecord");
  ASSERT_EQ(record->count(), 4);
  EXPECT_EQ(record->itemText(0), QStringLiteral("Channel1"));
  EXPECT_EQ(record->itemText(1), QStringLiteral("Channel2 Enable"));
  // The box shows the flag of the current channel. The list opens on channel 1, whose flag is 0,
  // and moving to index 1 must tick it.
  EXPECT_FALSE(enable->isChecked());
  record->setCurrentIndex(1);
  EXPECT_TRUE(enable->isChecked());
  EXPECT_EQ(w<CChannelFlagCombo>("comboBoxAlarmOutChannel")->count(), 2);
  ASSERT_TRUE(w<QWidget>("comboBoxChannel"));
  // isVisibleTo asks about the combo relative to the page, so the result does not depend on
  // whether the page itself is on screen.
  EXPECT_FALSE(w<QWidget>("comboBoxChannel")->isVisibleTo(&m_page));
  widgettest::saveScreenshot(m_page);

  // Channel 3 flagged, channel 2 cleared: the whole array is stored.
  enable->click();
  EXPECT_EQ(record->itemText(1), QStringLiteral("Channel2"));
  record->setCurrentIndex(2);
  enable->click();
  EXPECT_EQ(record->itemText(2), QStringLiteral("Channel3 Enable"));
  ASSERT_TRUE(apply());
  const QByteArray sent = buffer();
  const char expected[] = {0, 0, 1, 0};
  EXPECT_EQ(sent.mid(kBlock + L::kRecordChannels, 4), QByteArray(expected, 4));
  // Bytes 4 to 127 of the flag array belong to no channel of this device. The record had a 1 at
  // index 9, which must come back as 0.
  EXPECT_EQ(sent.mid(kBlock + L::kRecordChannels + 4, 124), QByteArray(124, '\0'));
  // Both enable bytes were 0 in the record read. The record row still has channel 3 flagged when
  // it is stored.
  EXPECT_EQ(get(sent, kBlock + L::kRecordEnable, 1), 1);
  EXPECT_EQ(get(sent, kBlock + L::kPtzEnable, 1), 1);
}

TEST_F(BlurPageTest, LevelFrequencyAndDelaysOfTheRowsShown) {
  struct Case {
    int outputs;
    int storedAlarmOut;
    const char* level;
    const char* message;  // null: sent
    // Compared only when the save went out, so the 0 in the two refused rows is not checked.
    int savedLevel;
  } cases[] = {
      {2, 60, "", nullptr, 0},
      {2, 60, "6", nullptr, 6},
      {2, 9, "5", "The time of alarmout delay must be more than the 10!", 0},
      {2, 3001, "5", "The time of alarmout delay must be less than the 3000!", 0},
      // No alarm outputs: the row is hidden, its stored delay carried.
      {0, 5, "2", nullptr, 2},
  };
  for (const Case& c : cases) {
    QByteArray r = blurRecord(c.outputs);
    // Written before the load, so the delay under test reaches the page as a stored value and not
    // as typed text.
    put(r, kBlock + L::kAlarmOutDelay, 4, c.storedAlarmOut);
    load(r);
    EXPECT_EQ(w<QWidget>("comboBoxAlarmOutChannel")->isHidden(), c.outputs == 0);
    EXPECT_EQ(w<QWidget>("checkBoxEnableAlarmOut")->isHidden(), c.outputs == 0);
    EXPECT_EQ(w<QLineEdit>("lineEditCheckFrequency")->text(), QStringLiteral("10"));
    // Set after the load, which fills the edits from the record. An empty text must be saved as 0,
    // not as the 4 that was read.
    w<QLineEdit>("lineEditLevel")->setText(QString::fromLatin1(c.level));
    // A message left from the previous case could otherwise pass for this one's.
    clearToast();
    const bool sent = apply();
    EXPECT_EQ(sent, c.message == nullptr) << c.storedAlarmOut << " " << toast().toStdString();
    if (c.message) { EXPECT_EQ(toast(), QString::fromLatin1(c.message)); }
    if (sent) {
      EXPECT_EQ(get(buffer(), Page::kLevel), c.savedLevel);
      // In the last case the stored 5 is below the minimum of 10, yet the save goes out with 5
      // unchanged because the row is hidden.
      EXPECT_EQ(get(buffer(), kBlock + L::kAlarmOutDelay), c.storedAlarmOut);
    }
  }
}

TEST_F(BlurPageTest, TheContainersBlurTabFollowsItsCapabilityByte) {
  ConfigPageTable& table = ConfigPageTable::instance();
  registerConfigPages(table);
  const ConfigPageRow* row = table.find(ConfigFunctionId::IntelligentAlarm);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->kind, ConfigPageRow::TestOnly);
  CConfigTabContainer container(ConfigFunctionId::IntelligentAlarm);
  ASSERT_EQ(container.tabCount(), 3);
  EXPECT_TRUE(qobject_cast<Page*>(container.tab(0)));
  EXPECT_TRUE(qobject_cast<CLPRDetectConfig*>(container.tab(1)));
  EXPECT_TRUE(qobject_cast<CFaceDetectConfig*>(container.tab(2)));
  // Each tab follows its own byte: blur 31, plate 178, face 181.
  const int bytes[] = {31, 178, 181};
  for (int tab = 0; tab < 3; ++tab) {
    // The false pass expects all three tabs hidden; the true pass expects only the tab whose byte
    // is set, which catches two tabs wired to the same byte.
    for (bool offered : {false, true}) {
      for (int b : bytes) m_capabilities[b] = 0;
      m_capabilities[bytes[tab]] = offered;
      container.applyGates();
      for (int t = 0; t < 3; ++t) EXPECT_EQ(container.tabShown(t), offered && t == tab) << tab << " " << t;
    }
  }
  // The device itself bound: the byte alone still decides.
  bind(7, -1);
  // The last loop pass left byte 181 set and the other two clear, so tab 2 is the one to be shown
  // here.
  container.applyGates();
  EXPECT_TRUE(container.tabShown(2));
}

}  // namespace
}  // namespace configtest
