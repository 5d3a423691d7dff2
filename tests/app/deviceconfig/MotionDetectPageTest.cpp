// The motion detection page and the video detection container on the fake
// engine: the page writes the motion linkage block of its record, the bound
// channel's humanoid switch and the sound played from the device's list (a
// stored sound the list lacks is carried, the custom voice shows its
// button), its delays refuse what the device cannot take, its region and
// rule follow the smart alert's rules, and a channel past the 64 entries is
// only shown; the container shows the detections the device offers, in
// their order.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "MotionPageFixture.h"
#include "alarm/AlarmLinkage.h"
#include "alarm/AlarmPageForm.h"
#include "alarm/CSetSoundPlayType.h"
#include "alarm/CVDBlindDetect.h"
#include "alarm/CVDMotionDetect.h"
#include "alarm/CVDVideoLoss.h"
#include "alarm/CVideoDetectConfig.h"
#include "alarm/MotionAlarmRecord.h"
#include "binding/RecordBytes.h"
#include "editors/CAreaSelect.h"
#include "framework/CConfigTabContainer.h"
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"
#include "widgets/frames/CTabWidget.h"

namespace configtest {
namespace {

namespace L = AlarmLinkage;
namespace M = MotionAlarmRecord;
using Page = CVDMotionDetect;
constexpr int kSize = M::kSize;
constexpr int kBlock = M::kLinkage;

void put(QByteArray& r, int at, int width, int64_t value) {
  RecordBytes::writeInt(r.data(), kSize, at, width, value);
}
int64_t get(const QByteArray& r, int at, int width = 1) {
  return RecordBytes::readInt(r.constData(), kSize, at, width, true);
}

// Noise elsewhere; every row offered, four channels and two outputs, a
// valid grid, valid delays, the sound list of three with the custom voice.
QByteArray motionRecord(int soundType = 2) {
  QByteArray r = randomBytes(kSize, 4712);
  for (int at = 0; at <= M::kSupportSoundPlayType; ++at) put(r, at, 1, at != M::kSupportHumanoidRule);
  put(r, M::kChannelCount, 4, 4);
  put(r, M::kChannelCount2, 4, 0);
  put(r, M::kAlarmOutCount, 4, 2);
  put(r, M::kRegionRows, 4, 18);
  put(r, M::kRegionCols, 4, 22);
  put(r, M::kRegionValid, 1, 1);
  put(r, M::kEnable, 1, 1);
  put(r, M::kSensitivity, 4, 4);
  put(r, kBlock + L::kInterval, 4, 5);
  put(r, kBlock + L::kRecordDelay, 4, 30);
  put(r, kBlock + L::kAlarmOutDelay, 4, 60);
  for (int k = 0; k < 64; ++k) put(r, kBlock + L::kPtzTable + 8 * k, 4, k % 4);
  for (int at = L::kRecordEnable; at <= L::kWriteLog; ++at) put(r, kBlock + at, 1, 0);
  put(r, kBlock + L::kSoundPlayType, 4, soundType);
  for (int c = 0; c < M::kChannels; ++c) put(r, M::humanoidRuleAt(c), 1, 0);
  put(r, M::kSoundCount, 4, 3);
  const int ids[] = {1, 2, L::kCustomVoiceSound};
  const char* names[] = {"Alarm", "Doorbell", "Custom Voice"};
  for (int i = 0; i < 3; ++i) {
    const int at = M::kSounds + M::kSoundBytes * i;
    put(r, at, 4, ids[i]);
    std::memset(r.data() + at + M::kSoundName, 0, M::kSoundNameBytes);
    std::memcpy(r.data() + at + M::kSoundName, names[i], std::strlen(names[i]));
  }
  return r;
}

class MotionDetectPageTest : public MotionPageTest<Page> {
 protected:
  void SetUp() override {
    MotionPageTest<Page>::SetUp();
    m_page.resize(1000, 820);
    m_capabilities[L::kCapAlarmSound] = 1;
  }
};

TEST_F(MotionDetectPageTest, TheLinkageBlockTheHumanoidSwitchAndTheSoundReachTheRecord) {
  device(4, 2);
  const QByteArray record = motionRecord();
  load(record);
  widgettest::saveScreenshot(m_page);
  EXPECT_EQ(w<QLineEdit>("lineEditInterval")->text(), QStringLiteral("5"));
  ASSERT_EQ(w<QComboBox>("comboBoxSoundPlayType")->count(), 3);
  EXPECT_EQ(w<QComboBox>("comboBoxSoundPlayType")->currentText(), QStringLiteral("Doorbell"));
  EXPECT_TRUE(w<QToolButton>("btnSetSound")->isHidden());
  w<QLineEdit>("lineEditInterval")->setText(QStringLiteral("90"));
  w<QComboBox>("comboBoxAlarmSound")->setCurrentIndex(1);
  w<QComboBox>("comboBoxSoundPlayType")->setCurrentIndex(2);
  EXPECT_FALSE(w<QToolButton>("btnSetSound")->isHidden());
  w<QCheckBox>("checkBoxHumanoidDetect")->click();
  w<QComboBox>("comboBoxSendEmail")->setCurrentIndex(1);
  apply();
  ASSERT_EQ(saves(), 1u);
  const QByteArray sent = buffer();
  EXPECT_EQ(get(sent, kBlock + L::kInterval, 4), 90);
  EXPECT_EQ(get(sent, kBlock + L::kAlarmSound), 1);
  EXPECT_EQ(get(sent, kBlock + L::kSoundPlayType, 4), L::kCustomVoiceSound);
  EXPECT_EQ(get(sent, M::humanoidRuleAt(2)), 1);
  EXPECT_EQ(get(sent, kBlock + L::kSendEmail), 1);
  // The custom voice's button opens the voice dialog, made once.
  saved(Page::kType, 1);
  bool shown = false;
  QTimer::singleShot(0, &m_page, [&] {
    ASSERT_NE(m_page.voiceDialog(), nullptr);
    shown = m_page.voiceDialog()->isVisible();
    m_page.voiceDialog()->reject();
  });
  w<QToolButton>("btnSetSound")->click();
  EXPECT_TRUE(shown);
  ASSERT_NE(m_page.voiceDialog(), nullptr);
  EXPECT_FALSE(m_page.voiceDialog()->isVisible());
  // Nothing of another channel's entries, nor of the sound list, changes.
  for (int i = M::kHumanoidRules; i < kSize; ++i) {
    if (i == M::humanoidRuleAt(2)) continue;
    ASSERT_EQ(sent[i], record[i]) << i;
  }
}

TEST_F(MotionDetectPageTest, StoredValuesTheFormCannotShowAreCarried) {
  device(4, 0);
  struct Case {
    const char* what;
    int at, width;
    int64_t stored;
  } cases[] = {
      {"a sound the list lacks", kBlock + L::kSoundPlayType, 4, 77},
      {"a sensitivity outside 1..6", M::kSensitivity, 4, 9},
      {"a switch stored as 2", kBlock + L::kFtpUpload, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QByteArray record = motionRecord();
    put(record, c.at, c.width, c.stored);
    load(record);
    w<QLineEdit>("lineEditInterval")->setText(QStringLiteral("6"));
    apply();
    EXPECT_EQ(get(buffer(), c.at, c.width), c.stored);
    saved(Page::kType, 1);
  }
  // An empty list with the sound offered: nothing chosen, the stored id kept.
  QByteArray record = motionRecord(550);
  put(record, M::kSoundCount, 4, 0);
  load(record);
  EXPECT_EQ(w<QComboBox>("comboBoxSoundPlayType")->count(), 0);
  w<QLineEdit>("lineEditInterval")->setText(QStringLiteral("7"));
  apply();
  EXPECT_EQ(get(buffer(), kBlock + L::kSoundPlayType, 4), 550);
}

TEST_F(MotionDetectPageTest, DelaysTheDeviceCannotTakeAreRefusedAndAHiddenOneIsCarried) {
  device(4, 0);
  struct Case {
    int outputs, outDelay, recordDelay;
    const char* message;  // null: saved
  } cases[] = {
      {2, 9, 30, "The time of alarmout delay must be more than the 10!"},
      {2, 3001, 30, "The time of alarmout delay must be less than the 3000!"},
      {2, 60, 9, "The time of record delay must be more than the 10!"},
      {2, 60, 301, "The time of record delay must be less than the 300!"},
      {0, 5, 30, nullptr},  // no outputs: the hidden delay is not the operator's to mend
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outDelay);
    QByteArray record = motionRecord();
    put(record, M::kAlarmOutCount, 4, c.outputs);
    put(record, kBlock + L::kAlarmOutDelay, 4, c.outDelay);
    put(record, kBlock + L::kRecordDelay, 4, c.recordDelay);
    load(record);
    clearToast();
    const size_t before = saves();
    apply();
    if (c.message) {
      EXPECT_EQ(toast(), QLatin1String(c.message));
      EXPECT_EQ(saves(), before);
    } else {
      EXPECT_EQ(saves(), before + 1);
      EXPECT_EQ(get(buffer(), kBlock + L::kAlarmOutDelay, 4), c.outDelay);
      saved(Page::kType, 1);
    }
  }
}

TEST_F(MotionDetectPageTest, RegionAndMessageRowsFollowTheRecordAndTheDevice) {
  // A camera's message row is its alarm lights, shown only with byte 189.
  struct Case {
    int type;
    bool lights;
    bool shown;
    const char* text;
  } cases[] = {
      {1, false, true, "Show Message"}, {2, true, true, "Alarm Lights"}, {2, false, false, "Alarm Lights"}};
  for (const Case& c : cases) {
    device(1, 0, c.type);
    m_capabilities[L::kCapAlarmLights] = c.lights;
    QByteArray one = motionRecord();
    put(one, M::kChannelCount, 4, 1);
    load(one);
    EXPECT_EQ(w<QComboBox>("comboBoxShowMessage")->isHidden(), !c.shown) << c.type;
    EXPECT_EQ(w<QLabel>("labelShowMessage")->text(), QLatin1String(c.text));
    // One channel in the record: no tour row.
    EXPECT_TRUE(w<QWidget>("tourFrame")->isHidden());
  }
  // The region the plain grid accepts reaches the record; with the grid
  // not valid the button is off and the masks stay.
  device(4, 1);
  const QString file = picture();
  QByteArray record = motionRecord();
  for (int row = 0; row < 32; ++row) put(record, M::kRegionMask + 4 * row, 4, 0);
  load(record);
  ASSERT_TRUE(w<QToolButton>("toolButtonRegionSetting")->isEnabled());
  QTimer::singleShot(0, &m_page, [&] {
    m_page.editors().plain()->onSelectAll();
    m_page.editors().plain()->onbtnOK();
  });
  m_page.onUpdateCapturePic(file);
  EXPECT_EQ(get(buffer(), M::kRegionMask + 4 * 17, 4), (1 << 22) - 1);
  // Hidden, the page opens no editor (one that opened would be closed here,
  // after it was seen).
  bool opened = false;
  QTimer::singleShot(0, &m_page, [&] {
    opened = m_page.editors().anyShown();
    if (opened) m_page.editors().plain()->reject();
  });
  m_page.hide();
  m_page.onUpdateCapturePic(file);
  QCoreApplication::processEvents();
  EXPECT_FALSE(opened);
  m_page.show();
  put(record, M::kRegionValid, 1, 0);
  load(record);
  EXPECT_FALSE(w<QToolButton>("toolButtonRegionSetting")->isEnabled());
  // Rule mode with humanoid detection on: "Rule", whatever the grid.
  put(record, M::kSupportHumanoidRule, 1, 1);
  put(record, M::humanoidRuleAt(1), 1, 1);
  load(record);
  EXPECT_EQ(w<QLabel>("labelRegion")->text(), QStringLiteral("Rule"));
  EXPECT_TRUE(w<QToolButton>("toolButtonRegionSetting")->isEnabled());
  // A channel past the entries is only shown.
  device(66, 64);
  load(motionRecord());
  EXPECT_FALSE(w<QWidget>("checkBoxEnable")->isEnabled());
  EXPECT_FALSE(w<QWidget>("toolButtonApply")->isEnabled());
  const size_t before = saves();
  m_page.onSaveConfig();
  EXPECT_EQ(saves(), before);
  // A channel with an entry gets its form back, Apply and OK with it.
  bind(m_device, 1);
  m_channel = 1;
  load(motionRecord());
  for (const char* name : {"checkBoxEnable", "comboBoxSensitivity", "toolButtonApply", "toolButtonOK"})
    EXPECT_TRUE(w<QWidget>(name)->isEnabled()) << name;
  const size_t saved = saves();
  apply();
  EXPECT_EQ(saves(), saved + 1);
}

TEST_F(MotionDetectPageTest, TheContainerShowsTheOfferedDetectionsInTheirOrder) {
  // Registering again adds no second set of tabs.
  registerConfigPages(ConfigPageTable::instance());
  registerConfigPages(ConfigPageTable::instance());
  const ConfigPageRow* row = ConfigPageTable::instance().find(ConfigFunctionId::VideoDetectTabs);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->kind, ConfigPageRow::TestOnly);
  device(4, 0);
  std::unique_ptr<QWidget> built(buildConfigPage(*row, nullptr));
  auto* videoDetect = qobject_cast<CVideoDetectConfig*>(built.get());
  ASSERT_TRUE(videoDetect);
  CVideoDetectConfig& container = *videoDetect;
  ASSERT_EQ(container.tabCount(), 3);
  EXPECT_NE(qobject_cast<CVDMotionDetect*>(container.tab(0)), nullptr);
  EXPECT_NE(qobject_cast<CVDBlindDetect*>(container.tab(1)), nullptr);
  EXPECT_NE(qobject_cast<CVDVideoLoss*>(container.tab(2)), nullptr);
  struct Case {
    int motion, masking, loss;
  } cases[] = {{1, 1, 1}, {0, 1, 1}, {1, 0, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    m_capabilities[13] = c.motion;
    m_capabilities[14] = c.masking;
    m_capabilities[15] = c.loss;
    container.applyGates();
    EXPECT_EQ(container.tabShown(0), c.motion != 0);
    EXPECT_EQ(container.tabShown(1), c.masking != 0);
    EXPECT_EQ(container.tabShown(2), c.loss != 0);
  }
  m_capabilities[13] = m_capabilities[14] = m_capabilities[15] = 1;
  container.resize(1000, 820);
  container.show();
  ASSERT_TRUE(container.showTab(0));
  answer(Page::kType, motionRecord());
  widgettest::saveScreenshot(container);
}

}  // namespace
}  // namespace configtest
