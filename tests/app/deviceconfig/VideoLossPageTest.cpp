// The video loss page with its alarm linkage block on the fake engine: the
// form a record gives, PTZ activation editing, the delay checks, the period
// dialog, the enable rule and bytes the page does not bind.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "ConfigFixture.h"
#include "alarm/AlarmLinkage.h"
#include "alarm/CVDVideoLoss.h"
#include "binding/RecordBytes.h"
#include "editors/CAlarmPeriod.h"
#include "editors/CAlarmPeriodWeekDayWidget.h"
#include "widgets/editors/CCheckGroupWidget.h"

namespace configtest {
namespace {

namespace L = AlarmLinkage;
// Where the linkage block starts in the record. The L:: offsets count from here, while
// CVDVideoLoss::kEnable and the support bytes count from the record's start.
constexpr int kBlock = 24;
constexpr int kSize = CVDVideoLoss::kSize;

// The bound given to writeInt is kSize and not r.size(), so r must already be a full record.
void put(QByteArray& r, int at, int width, int64_t value) {
  RecordBytes::writeInt(r.data(), kSize, at, width, value);
}
int64_t get(const QByteArray& r, int at, int width = 4) {
  return RecordBytes::readInt(r.constData(), kSize, at, width, true);
}

// A recorder's record: every row supported, 2 + 2 channels, 2 alarm outputs.
QByteArray videoLossRecord(int analog = 2, int digital = 2) {
  QByteArray r(kSize, '\0');
  // One support byte per form row; a test clears one to take its row away, such as byte 1 for
  // recording or byte 3 for FTP.
  for (int i = 0; i < 6; ++i) put(r, i, 1, 1);
  put(r, 8, 4, analog);
  put(r, 12, 4, digital);
  put(r, 16, 4, 2);
  put(r, CVDVideoLoss::kEnable, 1, 1);
  put(r, kBlock + L::kRecordDelay, 4, 30);
  put(r, kBlock + L::kAlarmOutDelay, 4, 60);
  // One byte per channel, counted from 0, so this one checks the second button of recordFrame.
  put(r, kBlock + L::kRecordChannels + 1, 1, 1);
  // A PTZ entry takes 8 bytes, the operation and then its value, so channel n starts at (n - 1) *
  // 8. Channel 1's operation stays 0, which is None.
  put(r, kBlock + L::kPtzTable + 4, 4, 7);  // channel 1: None, 7
  put(r, kBlock + L::kPtzTable + 8, 4, 5);  // channel 2: an operation the list does not know
  put(r, kBlock + L::kPtzTable + 12, 4, 7);
  put(r, kBlock + L::kSendEmail, 1, 1);
  return r;
}

class VideoLossPageTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    // The 2 + 2 channels match the default counts of videoLossRecord().
    addDevice(7, 2, 2);
    bind(7, 1);
    m_page.resize(900, 700);
  }
  template <typename T>
  T* w(const char* name) {
    // The object name wins; the form name property is tried only when no child of type T has that
    // name. The result is null if both fail, and the tests use it unchecked.
    if (T* found = m_page.findChild<T*>(QLatin1String(name))) return found;
    for (T* candidate : m_page.findChildren<T*>()) {
      if (candidate->property(CVDVideoLoss::kFormName).toString() == QLatin1String(name)) return candidate;
    }
    return nullptr;
  }
  void load(const QByteArray& record) {
    // Showing comes before the answer. A page already on screen gets no new show event, so a test
    // that loads twice hides the page in between.
    m_page.show();
    answer(CVDVideoLoss::kType, record);
  }
  // The constructor copies kSize bytes, so a snapshot stays as it was while the page goes on
  // editing. The cast is there because configBuffer() is not const.
  QByteArray buffer() const { return QByteArray(const_cast<CVDVideoLoss&>(m_page).configBuffer(), kSize); }
  CVDVideoLoss m_page;
};

TEST_F(VideoLossPageTest, ARecordFillsTheForm) {
  load(videoLossRecord());
  EXPECT_TRUE(m_page.isEnabled());
  auto* channels = w<QComboBox>("comboBoxCho");
  // Four channels plus the "All" entry.
  ASSERT_EQ(channels->count(), 5);
  EXPECT_EQ(channels->itemText(4), QStringLiteral("All"));
  EXPECT_EQ(channels->currentData().toInt(), 1);
  EXPECT_TRUE(w<QCheckBox>("checkBoxEnable")->isChecked());
  EXPECT_EQ(w<CCheckGroupWidget>("alarmOutFrame")->buttonCount(), 2);
  EXPECT_EQ(w<CCheckGroupWidget>("recordFrame")->buttonCount(), 4);
  EXPECT_TRUE(w<CCheckGroupWidget>("recordFrame")->button(1)->isChecked());
  EXPECT_EQ(w<QLineEdit>("lineEditRecordDelay")->text(), QStringLiteral("30"));
  EXPECT_EQ(w<QLineEdit>("lineEditAlarmOutDelay")->text(), QStringLiteral("60"));
  EXPECT_FALSE(w<QWidget>("tourFrame")->isHidden());
  EXPECT_EQ(w<QComboBox>("comboBoxSendEmail")->currentIndex(), 1);
  EXPECT_EQ(w<QComboBox>("comboBoxFTP")->currentIndex(), 0);
  auto* ptz = w<QComboBox>("comboBoxPTZActivitionChannel");
  ASSERT_EQ(ptz->count(), 4);
  // None leaves out its stored value 7, while the unknown operation 5 of channel 2 keeps its value
  // in the text.
  EXPECT_EQ(ptz->itemText(0), QStringLiteral("Channel1-None"));
  EXPECT_EQ(ptz->itemText(1), QStringLiteral("Channel2-None-7"));
  EXPECT_TRUE(w<QLineEdit>("lineEditPTZActivitionParam")->isHidden());
  widgettest::saveScreenshot(m_page);
}

TEST_F(VideoLossPageTest, RowsFollowTheRecordsSupportBytesAndCounts) {
  QByteArray record = videoLossRecord(1, 0);
  put(record, 16, 4, 0);  // no alarm outputs
  put(record, 1, 1, 0);   // no record row
  put(record, 3, 1, 0);   // no FTP
  load(record);
  for (const char* hidden : {"alarmOutFrame", "labelAlarmOut", "lineEditAlarmOutDelay", "recordFrame",
                             "lineEditRecordDelay", "tourFrame", "comboBoxFTP", "labelFTP"}) {
    EXPECT_TRUE(w<QWidget>(hidden)->isHidden()) << hidden;
  }
  EXPECT_EQ(w<QComboBox>("comboBoxCho")->count(), 1);  // no "All" for one channel
  // A hidden delay is neither checked nor written: a stored 5 the operator
  // cannot see no longer refuses every save.
  put(record, kBlock + L::kAlarmOutDelay, 4, 5);
  put(record, kBlock + L::kRecordDelay, 4, 5);
  m_page.hide();
  load(record);
  // An earlier message would otherwise be taken for one from this save.
  clearToast();
  m_page.onSaveConfig();
  EXPECT_EQ(toast(), QString());
  // The call text holds the device and channel bound in SetUp(), 7 and 1.
  EXPECT_EQ(callCount("SetDeviceConfig(7,1,49,"), 1u);
  EXPECT_EQ(get(buffer(), kBlock + L::kAlarmOutDelay), 5);
  EXPECT_EQ(get(buffer(), kBlock + L::kRecordDelay), 5);
}

TEST_F(VideoLossPageTest, DelayChecks) {
  struct Case {
    // Put into the record before loading, whereas the next two are typed into the form afterwards.
    int storedAlarmOut;
    const char* alarmOut;  // null: left as loaded
    const char* record;
    const char* message;  // null: the record is sent
  } cases[] = {
      {60, "9", nullptr, "The time of alarmout delay must be more than the 10!"},
      {60, "", nullptr, "The time of alarmout delay must be more than the 10!"},
      {60, nullptr, "9", "The time of record delay must be more than the 10!"},
      {60, nullptr, "301", "The time of record delay must be less than the 300!"},
      {60, "10", "300", nullptr},
      {3000, nullptr, nullptr, nullptr},
      {3001, nullptr, nullptr, "The time of alarmout delay must be less than the 3000!"},
  };
  // Both limits are themselves accepted: 10 to 3000 for the alarm output delay, 10 to 300 for the
  // record delay. An empty field is refused with the message for a value that is too small.
  for (const Case& c : cases) {
    QByteArray record = videoLossRecord();
    put(record, kBlock + L::kAlarmOutDelay, 4, c.storedAlarmOut);
    m_page.hide();
    load(record);
    clearToast();
    if (c.alarmOut) w<QLineEdit>("lineEditAlarmOutDelay")->setText(QString::fromLatin1(c.alarmOut));
    if (c.record) w<QLineEdit>("lineEditRecordDelay")->setText(QString::fromLatin1(c.record));
    // Calls add up over the cases, so each case compares with the count just before its own click.
    const size_t before = callCount("SetDeviceConfig(7,1,49,");
    w<QToolButton>("toolButtonApply")->click();
    if (c.message) {
      EXPECT_EQ(toast(), QString::fromLatin1(c.message)) << c.storedAlarmOut;
      EXPECT_EQ(callCount("SetDeviceConfig(7,1,49,"), before);
    } else {
      EXPECT_EQ(callCount("SetDeviceConfig(7,1,49,"), before + 1) << c.storedAlarmOut;
      saved(CVDVideoLoss::kType, 1);
    }
  }
}

TEST_F(VideoLossPageTest, PtzActivationEditing) {
  load(videoLossRecord());
  auto* channels = w<QComboBox>("comboBoxPTZActivitionChannel");
  auto* operation = w<QComboBox>("comboBoxPTZActionOpr");
  auto* value = w<QLineEdit>("lineEditPTZActivitionParam");
  // Merely visiting channel 2 must not write the list's missing choice back; its operation 5 is
  // checked again after the save.
  channels->setCurrentIndex(1);
  EXPECT_EQ(operation->currentIndex(), -1);  // operation 5 is none of the list's
  channels->setCurrentIndex(0);
  operation->setCurrentIndex(1);
  EXPECT_FALSE(value->isHidden());
  EXPECT_EQ(value->text(), QStringLiteral("7"));
  EXPECT_EQ(channels->itemText(0), QStringLiteral("Channel1-Preset-7"));
  value->clear();
  // Real key events, so the text goes through the field's own input handling as an operator's
  // would. The list shows it as typed, "012", but the record gets the number 12.
  QTest::keyClicks(value, QStringLiteral("012"));
  EXPECT_EQ(channels->itemText(0), QStringLiteral("Channel1-Preset-012"));
  w<QToolButton>("toolButtonApply")->click();
  const QByteArray r = buffer();
  EXPECT_EQ(get(r, kBlock + L::kPtzTable), 1);
  EXPECT_EQ(get(r, kBlock + L::kPtzTable + 4), 12);
  EXPECT_EQ(get(r, kBlock + L::kPtzTable + 8), 5);  // kept
  // The loaded record had 0 here; the save sets it because channels have an operation.
  EXPECT_EQ(get(r, kBlock + L::kPtzEnable, 1), 1);
}

TEST_F(VideoLossPageTest, UnboundBytesSurviveAndDerivedBytesFollowTheFlags) {
  // A fixed seed gives the same noise on each run.
  QRandomGenerator random(11);
  QByteArray record = videoLossRecord();
  // Noise wherever the page binds nothing.
  for (int at : {6, 7, 21, 22, 23, kBlock + 516, kBlock + 600, kBlock + L::kInterval, kBlock + 2351,
                 kBlock + 2353, kBlock + 2400, kBlock + 2558}) {
    // The range is 1 to 255, never 0, so a byte the page clears cannot pass unnoticed.
    put(record, at, 1, random.bounded(1, 256));
  }
  put(record, kBlock + L::kBuzzer, 1, 2);               // an ON the combo shows as ON, kept as 2
  // This is channel 3's operation. Cut to 16 bits it would come back as 0x2345.
  put(record, kBlock + L::kPtzTable + 16, 4, 0x12345);  // an operation wider than 16 bits, kept
  load(record);
  w<CCheckGroupWidget>("snapFrame")->button(3)->click();
  w<QToolButton>("toolButtonApply")->click();
  // Starting from the loaded record makes any byte changed beyond the four below fail the
  // comparison.
  QByteArray expected = record;
  put(expected, kBlock + L::kSnapChannels + 3, 1, 1);
  put(expected, kBlock + L::kSnapEnable, 1, 1);
  // Derived from channel 2's record flag, which was loaded and not clicked; the PTZ byte below
  // likewise follows from the loaded operations of channels 2 and 3.
  put(expected, kBlock + L::kRecordEnable, 1, 1);
  put(expected, kBlock + L::kPtzEnable, 1, 1);
  EXPECT_EQ(buffer().toHex(), expected.toHex());
}

TEST_F(VideoLossPageTest, EnableRulePeriodDialogAndOk) {
  load(videoLossRecord());
  w<QCheckBox>("checkBoxEnable")->setChecked(false);
  // Switching the alarm off locks the linkage and period settings but leaves Apply, so that the
  // off state can still be saved.
  EXPECT_FALSE(w<QWidget>("recordFrame")->isEnabled());
  EXPECT_FALSE(w<QToolButton>("toolButtoPeriodSetting")->isEnabled());
  EXPECT_TRUE(w<QToolButton>("toolButtonApply")->isEnabled());
  EXPECT_TRUE(w<QComboBox>("comboBoxCho")->isEnabled());
  // The period button has to be enabled again, or the clicks below would open nothing.
  w<QCheckBox>("checkBoxEnable")->setChecked(true);

  // The period dialog writes the record only when confirmed.
  const QByteArray before = buffer();
  // Set up before the click, because the modal dialog holds the click until it is closed.
  widgettest::whenModal([](QWidget* modal) {
    auto* dialog = qobject_cast<CAlarmPeriod*>(modal);
    ASSERT_TRUE(dialog);
    dialog->onbtnCancel();
  });
  w<QToolButton>("toolButtoPeriodSetting")->click();
  EXPECT_EQ(buffer(), before);
  widgettest::whenModal([](QWidget* modal) {
    auto* dialog = qobject_cast<CAlarmPeriod*>(modal);
    ASSERT_TRUE(dialog);
    widgettest::saveScreenshot(*dialog, QStringLiteral("_period"));
    dialog->onbtnOK();
  });
  w<QToolButton>("toolButtoPeriodSetting")->click();
  // OK normalises every day: empty days become six disabled whole-day slots.
  EXPECT_EQ(get(buffer(), kBlock + L::kAlarmPeriod + 16), 24);
  // Confirming the dialog changes only the page's buffer; sending waits for the page's own Apply
  // or OK.
  EXPECT_EQ(callCount("SetDeviceConfig("), 0u);

  QSignalSpy back(&m_page, &CVDVideoLoss::returnToMainPanel);
  w<QToolButton>("toolButtonOK")->click();
  EXPECT_EQ(callCount("SetDeviceConfig(7,1,49,"), 1u);
  // The page goes back on the click itself: no answer to the save has been given yet.
  EXPECT_EQ(back.size(), 1);
}

TEST_F(VideoLossPageTest, ChoosingAChannelAsksTheDialogForIt) {
  load(videoLossRecord());
  QSignalSpy asked(&m_page, &CVDVideoLoss::updateConfigByChannelChanged);
  // Index 4 is "All", after the four channels; its channel number is the -1 in the signal's second
  // argument.
  w<QComboBox>("comboBoxCho")->setCurrentIndex(4);
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked[0][1].toInt(), -1);  // "All"
  // A reply for another channel than the bound one is not this page's.
  answer(CVDVideoLoss::kType, videoLossRecord());
  // The page now belongs to channel 3, so the reply for channel 1 below must not make it ask
  // again.
  bind(7, 3);
  emit m_logic->deviceConfigUpdated(7, 1, CVDVideoLoss::kType, videoLossRecord(), kSize, 1);
  EXPECT_EQ(asked.size(), 1);
}

}  // namespace
}  // namespace configtest
