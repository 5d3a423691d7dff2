// The alarm input page on the fake engine: which of the record's 65 entries
// the alarm type list offers for a channel, a save that writes the entry
// shown and no other, a switch that drops the edit of the entry left, the
// header's offer bytes, the camera input's enable box, the period dialog
// that edits only the entry it was opened for, and stored values the form
// cannot show carried as read.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "ConfigFixture.h"
#include "alarm/AlarmLinkage.h"
#include "alarm/CAlarmInputConfig.h"
#include "binding/RecordBytes.h"
#include "editors/CAlarmPeriod.h"
#include "editors/WeekSchedule.h"
#include "widgets/editors/CCheckGroupWidget.h"

namespace configtest {
namespace {

namespace L = AlarmLinkage;
using Page = CAlarmInputConfig;
constexpr int kSize = Page::kSize;

int entryAt(int entry) { return Page::kEntries + Page::kEntryBytes * entry; }
int blockAt(int entry) { return entryAt(entry) + Page::kLinkage; }
void put(QByteArray& r, int at, int width, int64_t value) {
  RecordBytes::writeInt(r.data(), kSize, at, width, value);
}
int64_t get(const QByteArray& r, int at, int width = 4) {
  return RecordBytes::readInt(r.constData(), kSize, at, width, true);
}

// Every row offered; the counts given; noise in every byte the page does
// not bind; each entry enabled with valid delays and a record delay telling
// the entries apart (100 + entry).
QByteArray inputRecord(int local, int digital, int analog, int outputs = 2) {
  QByteArray r = randomBytes(kSize, 50);
  for (int at : {0, 2, 3, 4, 5, 8, 9, 10, 11}) put(r, at, 1, 1);
  put(r, Page::kLocalInputs, 4, local);
  put(r, Page::kDigitalChannels, 4, digital);
  put(r, Page::kAnalogChannels, 4, analog);
  put(r, Page::kAlarmOutputs, 4, outputs);
  for (int k = 0; k < Page::kEntryCount; ++k) {
    put(r, entryAt(k) + Page::kEnable, 1, 1);
    put(r, entryAt(k) + Page::kSensorType, 4, k % 2);
    put(r, blockAt(k) + L::kRecordDelay, 4, 100 + k);
    put(r, blockAt(k) + L::kAlarmOutDelay, 4, 60);
    put(r, blockAt(k) + L::kInterval, 4, 5);
    for (int at : {L::kShowMessage, L::kSendEmail, L::kPhoneReport, L::kBuzzer, L::kFtpUpload, L::kWriteLog})
      put(r, blockAt(k) + at, 1, 0);
  }
  return r;
}

// Armed 08:00-18:00 every day, as the period dialog writes it.
QByteArray armedWeek() {
  QByteArray week(WeekSchedule::kWeekBytes, '\0');
  WeekSchedule::DayCells cells{};
  for (int cell = 16; cell < 36; ++cell) cells[size_t(cell)] = true;
  for (int day = 0; day < WeekSchedule::kDays; ++day)
    WeekSchedule::cellsToDay(cells, week.data() + day * WeekSchedule::kDayBytes);
  return week;
}

// The bytes of a that differ from b, as ranges "from-to".
QString differences(const QByteArray& a, const QByteArray& b) {
  QStringList out;
  for (int i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i] == b[i]) continue;
    int j = i;
    while (j + 1 < a.size() && a[j + 1] != b[j + 1]) ++j;
    out << QStringLiteral("%1-%2").arg(i).arg(j);
    i = j;
  }
  return out.join(QLatin1Char(' '));
}

// True when every byte a and b differ in lies in entry.
bool onlyEntryDiffers(const QByteArray& a, const QByteArray& b, int entry) {
  for (int i = 0; i < a.size(); ++i) {
    if (a[i] != b[i] && (i < entryAt(entry) || i >= entryAt(entry) + Page::kEntryBytes)) return false;
  }
  return a.size() == b.size();
}

class AlarmInputPageTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    m_page.resize(900, 760);
  }
  void device(int analog, int digital, int inputs, int channel, int type = 1) {
    addDevice(7, analog, digital, inputs, type);
    bind(7, channel);
    m_channel = channel;
  }
  template <typename T>
  T* w(const char* name) {
    return formWidget<T>(m_page, name);
  }
  void load(const QByteArray& record) {
    m_page.hide();
    m_page.show();
    answer(Page::kType, record);
    ASSERT_TRUE(m_page.isEnabled());
  }
  QStringList types() {
    QStringList out;
    auto* box = w<QComboBox>("comboBoxAlarmType");
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
  }
  void apply() { w<QToolButton>("toolButtonApply")->click(); }
  QByteArray buffer() const { return QByteArray(const_cast<Page&>(m_page).configBuffer(), kSize); }
  size_t saves() const { return callCount("SetDeviceConfig(7," + std::to_string(m_channel) + ",50,"); }
  int m_channel = 0;
  Page m_page;
};

TEST_F(AlarmInputPageTest, TheChannelChoosesTheEntriesOffered) {
  struct Case {
    const char* what;
    int analog, digital, inputs, channel;
    QStringList listed;
    int shown;  // the entry shown first, -1: none
  } cases[] = {
      {"hybrid recorder, digital channel 5", 4, 4, 0, 5, {"IPC Alarm"}, 1},
      {"local inputs on a digital channel below their count", 2, 4, 4, 3, {"Local Alarm", "IPC Alarm"}, 64},
      {"an analog channel with a local input", 4, 0, 4, 1, {"Local Alarm"}, 64},
      {"an analog channel past the local inputs", 4, 0, 2, 3, {}, -1},
      {"the first digital channel", 4, 4, 0, 4, {"IPC Alarm"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    device(c.analog, c.digital, c.inputs, c.channel);
    const QByteArray record = inputRecord(c.inputs, c.digital, c.analog);
    load(record);
    EXPECT_EQ(types(), c.listed);
    EXPECT_EQ(m_page.shownEntry(), c.shown);
    EXPECT_EQ(w<QLineEdit>("lineEditRecordDelay")->isHidden(), c.shown < 0);
    if (c.shown < 0) {
      // Nothing offered: nothing to write, so nothing is sent.
      const size_t before = saves();
      apply();
      EXPECT_EQ(saves(), before);
      continue;
    }
    EXPECT_EQ(w<QLineEdit>("lineEditRecordDelay")->text(), QString::number(100 + c.shown));
    w<QLineEdit>("lineEditRecordDelay")->setText(QStringLiteral("45"));
    const size_t before = saves();
    apply();
    ASSERT_EQ(saves(), before + 1);
    const QByteArray sent = buffer();
    EXPECT_EQ(get(sent, blockAt(c.shown) + L::kRecordDelay), 45);
    EXPECT_TRUE(onlyEntryDiffers(sent, record, c.shown)) << differences(sent, record).toStdString();
    saved(Page::kType, 1);
  }
}

TEST_F(AlarmInputPageTest, TheHybridRecordersCameraInputIsWrittenAndTheLocalEntryLeftAlone) {
  device(4, 4, 0, 5);
  QByteArray record = inputRecord(0, 4, 4);
  put(record, entryAt(64) + Page::kSensorType, 4, 1);
  load(record);
  widgettest::saveScreenshot(m_page);
  ASSERT_EQ(types(), QStringList{QStringLiteral("IPC Alarm")});
  w<QComboBox>("comboBoxType")->setCurrentIndex(0);
  w<CCheckGroupWidget>("tourFrame")->button(3)->click();
  w<QComboBox>("comboBoxSendEmail")->setCurrentIndex(1);
  apply();
  ASSERT_EQ(saves(), 1u);
  const QByteArray sent = buffer();
  EXPECT_EQ(sent.size(), 166952);
  EXPECT_EQ(get(sent, entryAt(1) + Page::kSensorType), 0);
  EXPECT_EQ(get(sent, blockAt(1) + L::kSendEmail, 1), 1);
  EXPECT_EQ(get(sent, blockAt(1) + L::kTourEnable, 1), 1);
  EXPECT_EQ(sent.mid(164380, Page::kEntryBytes), record.mid(164380, Page::kEntryBytes));
  EXPECT_TRUE(onlyEntryDiffers(sent, record, 1)) << differences(sent, record).toStdString();
}

TEST_F(AlarmInputPageTest, ASwitchDropsTheEditOfTheEntryLeftAndApplyWritesTheEntryShown) {
  device(2, 4, 4, 3);
  const QByteArray record = inputRecord(4, 4, 2);
  load(record);
  ASSERT_EQ(m_page.shownEntry(), 64);
  auto* delay = w<QLineEdit>("lineEditRecordDelay");
  auto* alarmType = w<QComboBox>("comboBoxAlarmType");
  delay->setText(QStringLiteral("77"));
  alarmType->setCurrentIndex(1);
  EXPECT_EQ(m_page.shownEntry(), 1);
  EXPECT_EQ(delay->text(), QStringLiteral("101"));
  alarmType->setCurrentIndex(0);
  EXPECT_EQ(delay->text(), QStringLiteral("164"));  // as read, the 77 gone
  alarmType->setCurrentIndex(1);
  delay->setText(QStringLiteral("55"));
  apply();
  ASSERT_EQ(saves(), 1u);
  const QByteArray sent = buffer();
  EXPECT_EQ(get(sent, blockAt(1) + L::kRecordDelay), 55);
  EXPECT_EQ(get(sent, blockAt(64) + L::kRecordDelay), 164);
  EXPECT_TRUE(onlyEntryDiffers(sent, record, 1)) << differences(sent, record).toStdString();
}

TEST_F(AlarmInputPageTest, HeaderBytesOfferTheRows) {
  struct Case {
    int byte;
    const char* widget;
  } cases[] = {
      {0, "comboBoxPhoneReport"}, {2, "comboBoxAlarmType"},   {3, "comboBoxBuzzer"},
      {4, "comboBoxFTP"},         {5, "comboBoxWriteLog"},    {8, "comboBoxPTZActivitionChannel"},
      {9, "recordFrame"},         {9, "lineEditRecordDelay"}, {10, "snapFrame"},
  };
  device(4, 0, 4, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.widget);
    for (bool offered : {true, false}) {
      QByteArray record = inputRecord(4, 0, 4);
      put(record, c.byte, 1, offered);
      load(record);
      EXPECT_EQ(w<QWidget>(c.widget)->isHidden(), !offered) << offered;
    }
  }
  // Hidden rows are never written: an offer-less buzzer set ON stays as read.
  QByteArray record = inputRecord(4, 0, 4);
  put(record, 3, 1, 0);
  load(record);
  w<QComboBox>("comboBoxBuzzer")->setCurrentIndex(1);
  w<QLineEdit>("lineEditInterval")->setText(QStringLiteral("600"));
  apply();
  ASSERT_EQ(saves(), 1u);
  EXPECT_EQ(get(buffer(), blockAt(64) + L::kBuzzer, 1), 0);
  EXPECT_EQ(get(buffer(), blockAt(64) + L::kInterval), 600);
  // The mobile and multimedia message switches show nowhere.
  EXPECT_TRUE(w<QWidget>("comboBoxMobileMsg")->isHidden());
  EXPECT_TRUE(w<QWidget>("comboBoxMultiMedia")->isHidden());
}

TEST_F(AlarmInputPageTest, TheCameraInputsEnableBoxFollowsItsOfferByte) {
  struct Case {
    int inputs, channel, ipcEnable;
    bool usable;
  } cases[] = {{0, 5, 1, true}, {0, 5, 0, false}, {4, 1, 0, true}};
  for (const Case& c : cases) {
    device(4, 4, c.inputs, c.channel);
    QByteArray record = inputRecord(c.inputs, 4, 4);
    put(record, Page::kSupportIpcEnable, 1, c.ipcEnable);
    load(record);
    auto* enable = w<QCheckBox>("checkBoxEnable");
    EXPECT_EQ(enable->isEnabled(), c.usable) << c.inputs << " " << c.ipcEnable;
    // Unticked, the rows grey and the alarm type row stays usable.
    enable->setChecked(false);
    EXPECT_FALSE(w<QLineEdit>("lineEditRecordDelay")->isEnabled());
    EXPECT_TRUE(w<QComboBox>("comboBoxAlarmType")->isEnabled());
    enable->setChecked(true);
    EXPECT_TRUE(w<QLineEdit>("lineEditRecordDelay")->isEnabled());
  }
}

TEST_F(AlarmInputPageTest, ThePeriodDialogWritesOnlyTheEntryItWasOpenedFor) {
  device(2, 4, 4, 3);
  const QByteArray record = inputRecord(4, 4, 2);
  const QByteArray armed = armedWeek();
  auto confirm = [&] {
    // OK on the bars as the dialog holds them, after a full week was loaded into it.
    m_page.periodDialog()->setAlarmPeriod(armed.constData());
    m_page.periodDialog()->onbtnOK();
  };
  auto* alarmType = w<QComboBox>("comboBoxAlarmType");
  // Opened on the local entry, closed by a switch: nothing written anywhere.
  load(record);
  w<QToolButton>("toolButtoPeriodSetting")->click();
  EXPECT_TRUE(m_page.periodDialog()->isVisible());
  EXPECT_TRUE(m_page.isEnabled());  // not modal: the page stays usable
  alarmType->setCurrentIndex(1);
  EXPECT_FALSE(m_page.periodDialog()->isVisible());
  confirm();
  EXPECT_EQ(buffer(), record) << differences(buffer(), record).toStdString();
  // Opened on the camera's entry and confirmed: that entry takes it.
  w<QToolButton>("toolButtoPeriodSetting")->click();
  confirm();
  EXPECT_EQ(buffer().mid(blockAt(1) + L::kAlarmPeriod, WeekSchedule::kWeekBytes), armed);
  EXPECT_TRUE(onlyEntryDiffers(buffer(), record, 1));
  // A reload (another channel chosen) closes it too.
  load(record);
  w<QToolButton>("toolButtoPeriodSetting")->click();
  load(record);
  EXPECT_FALSE(m_page.periodDialog()->isVisible());
  confirm();
  EXPECT_EQ(buffer(), record) << differences(buffer(), record).toStdString();
}

TEST_F(AlarmInputPageTest, DelayChecksOfTheRowsShownAndValuesCarried) {
  struct Case {
    int outputs;
    int storedAlarmOut;
    const char* alarmOut;  // typed; null: as loaded
    int storedRecord;
    const char* message;  // null: sent
  } cases[] = {
      {2, 60, "9", 30, "The time of alarmout delay must be more than the 10!"},
      {2, 3001, nullptr, 30, "The time of alarmout delay must be less than the 3000!"},
      {2, 2000, nullptr, 30, nullptr},
      {2, 60, nullptr, 301, "The time of record delay must be less than the 300!"},
      // No alarm outputs: the delay is not shown, so not checked, and carried.
      {0, 5, nullptr, 30, nullptr},
  };
  device(4, 0, 4, 0);
  for (const Case& c : cases) {
    QByteArray record = inputRecord(4, 0, 4, c.outputs);
    put(record, blockAt(64) + L::kAlarmOutDelay, 4, c.storedAlarmOut);
    put(record, blockAt(64) + L::kRecordDelay, 4, c.storedRecord);
    put(record, entryAt(64) + Page::kSensorType, 4, 7);  // no such contact type
    put(record, blockAt(64) + L::kMobileMessage, 1, 3);
    put(record, blockAt(64) + L::kMultiMediaMessage, 1, 4);
    load(record);
    clearToast();
    if (c.alarmOut) w<QLineEdit>("lineEditAlarmOutDelay")->setText(QString::fromLatin1(c.alarmOut));
    w<QComboBox>("comboBoxSendEmail")->setCurrentIndex(1);
    const size_t before = saves();
    apply();
    if (c.message) {
      EXPECT_EQ(toast(), QString::fromLatin1(c.message)) << c.storedAlarmOut;
      EXPECT_EQ(saves(), before);
      continue;
    }
    ASSERT_EQ(saves(), before + 1) << c.outputs << " " << c.storedAlarmOut;
    const QByteArray sent = buffer();
    EXPECT_EQ(get(sent, blockAt(64) + L::kAlarmOutDelay), c.storedAlarmOut);
    EXPECT_EQ(get(sent, entryAt(64) + Page::kSensorType), 7);
    EXPECT_EQ(get(sent, blockAt(64) + L::kMobileMessage, 1), 3);
    EXPECT_EQ(get(sent, blockAt(64) + L::kMultiMediaMessage, 1), 4);
    EXPECT_EQ(get(sent, blockAt(64) + L::kSendEmail, 1), 1);
    saved(Page::kType, 1);
  }
}

}  // namespace
}  // namespace configtest
