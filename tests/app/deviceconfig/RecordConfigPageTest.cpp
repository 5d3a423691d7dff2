// The device record page on the fake engine: the channel chooser with
// "ALL", the form a record gives, the mode gating the week plan, the OK
// checks, what a save writes (and keeps), a failed read and the -40 text.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "ConfigFixture.h"
#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "editors/CTimePeriodWeekDayWidget.h"
#include "editors/CTimePeriodWidget.h"
#include "record/CRecordConfig.h"

namespace configtest {
namespace {

using R = CRecordConfig;
constexpr int kSize = R::kSize;

// The bound handed to writeInt is kSize, not the array's own size, so the record passed in must be
// a full kSize bytes long.
void put(QByteArray& r, int at, int width, int64_t value) {
  RecordBytes::writeInt(r.data(), kSize, at, width, value);
}
// The default width suits the four-byte fields such as mode and record length. The one-byte flags
// need an explicit width of 1, or their neighbours would be read in with them.
int64_t get(const QByteArray& r, int at, int width = 4) {
  return RecordBytes::readInt(r.constData(), kSize, at, width, true);
}

// A channel's record: SD and USB present and on, redundancy on, 45 minutes,
// 10 seconds before, automatic, Monday 08:00-12:00 normal and detection.
QByteArray recordSettings(int mode = R::Automatic) {
  // Starting from zeros means that a field not written below reads as 0 or off, which the save
  // test relies on when it compares whole records.
  QByteArray r(kSize, '\0');
  put(r, R::kHasSd, 1, 1);
  put(r, R::kHasUsb, 1, 1);
  put(r, R::kPreRecord, 4, 10);
  put(r, R::kRedundancy, 1, 1);
  put(r, R::kRecordLength, 4, 45);
  put(r, R::kMode, 4, mode);
  // The plan gives a day 168 bytes, and Monday is day 1. A period is seven ints: a flag, then
  // start hour, minute and second, then end hour, minute and second. So +4 is the start hour and
  // +16 the end hour.
  const int monday = R::kSchedule + 168;
  put(r, monday, 4, 1);
  put(r, monday + 4, 4, 8);
  put(r, monday + 16, 4, 12);
  // Behind the week's periods come the type masks, 24 bytes a day, the first int belonging to the
  // day's first period. Bit 1 is normal, 2 is alarm and 4 is detection, so 1 | 4 gives the two
  // types that Monday morning has.
  put(r, R::kSchedule + WeekSchedule::kWeekBytes + 24, 4, 1 | 4);
  put(r, R::kToUsb, 1, 1);
  put(r, R::kToSd, 1, 1);
  return r;
}

// The page is a member of this derived fixture, so it is destroyed before the members of the
// ConfigTest base.
class RecordConfigPageTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    // Device 7 has four channels and device 8 has one, which is what makes the chooser offer "ALL"
    // for the first and not for the second. Channels count from 0, so bind(7, 1) is the channel
    // shown as "2".
    addDevice(7, 4, 0);
    addDevice(8, 1, 0);
    bind(7, 1);
    m_page.resize(888, 675);
  }
  // Gives null when the name is unknown or the widget is not a T. The tests dereference the result
  // at once, so the name and type must match the form. Asking for a plain QWidget is enough for
  // isHidden() and isEnabled().
  template <typename T>
  T* w(const char* name) {
    return qobject_cast<T*>(ConfigRecordBinder::findNamed(&m_page, name));
  }
  // The page is shown first and the device's answer delivered afterwards. Calling show() on a
  // visible page raises no new show event, which is why the tests hide the page before they load a
  // second record.
  void load(const QByteArray& record, int result = 1) {
    m_page.show();
    answer(R::kType, record, result);
  }
  // Puts an entry's text and its data in one string, such as "2=1", so that a single comparison
  // covers order, labels and channel numbers. The data is the channel counted from 0, or -1 for
  // "ALL".
  QStringList entries() {
    QStringList out;
    auto* box = w<QComboBox>("comboBoxCho");
    for (int i = 0; i < box->count(); ++i)
      out << QStringLiteral("%1=%2").arg(box->itemText(i)).arg(box->itemData(i).toInt());
    return out;
  }
  // Copies the bytes out, so a snapshot doesn't change when the page later rewrites its buffer.
  QByteArray buffer() const { return QByteArray(m_page.configBuffer(), kSize); }
  CRecordConfig m_page;
};

// Runs the chooser through four bindings and then changes the selection by hand. A device with a
// single channel gets no "ALL", a binding to -1 selects it, and a channel beyond the device's
// count falls back to the first entry.
TEST_F(RecordConfigPageTest, TheChooserListsTheChannelsAndAll) {
  struct Case {
    long device;
    int channel;
    QStringList entries;
    QString current;
  } cases[] = {
      {8, 0, {"1=0"}, "1"},
      {7, 1, {"1=0", "2=1", "3=2", "4=3", "ALL=-1"}, "2"},
      {7, -1, {"1=0", "2=1", "3=2", "4=3", "ALL=-1"}, "ALL"},
      {7, 6, {"1=0", "2=1", "3=2", "4=3", "ALL=-1"}, "1"},  // not in the list: the first
  };
  for (const Case& c : cases) {
    bind(c.device, c.channel);
    m_page.hide();
    // The spy has to exist before the load, because signals from refilling the box would otherwise
    // go unseen.
    QSignalSpy asked(&m_page, &R::updateConfigByChannelChanged);
    load(recordSettings());
    EXPECT_EQ(entries(), c.entries) << c.device << "/" << c.channel;
    EXPECT_EQ(w<QComboBox>("comboBoxCho")->currentText(), c.current) << c.device << "/" << c.channel;
    // Rebuilding and restoring the selection asks for nothing.
    EXPECT_EQ(asked.size(), 0);
  }
  QSignalSpy asked(&m_page, &R::updateConfigByChannelChanged);
  // The last case left the box on its first entry, so index 1 is a real change. Setting the index
  // already selected would emit nothing.
  w<QComboBox>("comboBoxCho")->setCurrentIndex(1);
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked[0][0].toLongLong(), 7);
  EXPECT_EQ(asked[0][1].toInt(), 1);
  // A hidden page asks nothing.
  m_page.hide();
  w<QComboBox>("comboBoxCho")->setCurrentIndex(4);
  EXPECT_EQ(asked.size(), 1);
}

// Checks the form against one full record, then loads records that differ in the presence bytes to
// see which storage boxes are hidden.
TEST_F(RecordConfigPageTest, ARecordFillsTheFormAndTheStorageBytesShowTheirBoxes) {
  load(recordSettings());
  EXPECT_TRUE(m_page.isEnabled());
  EXPECT_TRUE(w<QCheckBox>("checkBoxEnableReduce")->isChecked());
  EXPECT_TRUE(w<QCheckBox>("checkBoxEnableSD")->isChecked());
  EXPECT_TRUE(w<QCheckBox>("checkBoxEnableUSB")->isChecked());
  EXPECT_EQ(w<QLineEdit>("lineEditRecordLen")->text(), QStringLiteral("45"));
  EXPECT_EQ(w<QLineEdit>("lineEditPreRecord")->text(), QStringLiteral("10"));
  EXPECT_TRUE(w<QRadioButton>("radioButtonAuto")->isChecked());
  EXPECT_TRUE(m_page.schedule()->isEnabled());
  // Cells are indexed by row, then by half hour: 08:00 is cell 8 * 2 = 16. Row 1 is detection and
  // row 2 is alarm, so the row order differs from the order of the mask bits.
  EXPECT_TRUE(m_page.schedule()->dayBar(1)->cells()[1][16]);  // Monday 08:00, detection
  EXPECT_FALSE(m_page.schedule()->dayBar(1)->cells()[2][16]);
  widgettest::saveScreenshot(m_page);

  QByteArray bare = recordSettings();
  // Just the presence byte is cleared. The kToSd and kToUsb flags stay at 1, so the boxes must be
  // hidden by presence and not by whether recording to that storage is on.
  put(bare, R::kHasSd, 1, 0);
  put(bare, R::kHasUsb, 1, 0);
  m_page.hide();
  load(bare);
  EXPECT_TRUE(w<QWidget>("checkBoxEnableSD")->isHidden());
  EXPECT_TRUE(w<QWidget>("checkBoxEnableUSB")->isHidden());
  EXPECT_FALSE(w<QWidget>("lineEditPreRecord")->isHidden());
  // A presence byte of 3 must count as present, so the page may not compare it with 1.
  put(bare, R::kHasSd, 1, 3);
  m_page.hide();
  load(bare);
  EXPECT_FALSE(w<QWidget>("checkBoxEnableSD")->isHidden());
  EXPECT_TRUE(w<QWidget>("checkBoxEnableUSB")->isHidden());
}

TEST_F(RecordConfigPageTest, TheModeGatesTheWeekPlan) {
  struct Case {
    int stored;
    const char* checked;  // after a load that started from Manual (null: none)
    bool planEnabled;
  } cases[] = {
      {R::Closed, "radioButtonClosed", false},
      {R::Manual, "radioButtonManual", false},
      {R::Automatic, "radioButtonAuto", true},
      // Unknown: no button is checked (never the previous load's), the plan
      // as the load left it.
      {3, nullptr, true},
  };
  for (const Case& c : cases) {
    // Each round begins with a Manual load, which leaves its button checked and the plan disabled.
    // A button left over from before, or a plan that the second load failed to enable, would
    // therefore show up.
    load(recordSettings(R::Manual));
    m_page.hide();
    load(recordSettings(c.stored));
    for (const char* mode : {"radioButtonClosed", "radioButtonManual", "radioButtonAuto"})
      EXPECT_EQ(w<QRadioButton>(mode)->isChecked(), c.checked && qstrcmp(mode, c.checked) == 0)
          << c.stored << " " << mode;
    EXPECT_EQ(m_page.schedule()->isEnabled(), c.planEnabled) << c.stored;
    m_page.hide();
  }
  // An unknown stored mode survives a save that leaves the buttons alone.
  load(recordSettings(3));
  // With no button checked there is no mode to read from the form, so the stored 3 has to come
  // back from the record itself.
  w<QToolButton>("toolButtonApply")->click();
  EXPECT_EQ(get(buffer(), R::kMode), 3);
  saved(R::kType, 1);
  // Clicking a mode gates at once and is saved.
  for (const auto& [button, mode, enabled] :
       {std::tuple{"radioButtonClosed", 0, false}, std::tuple{"radioButtonAuto", 2, true},
        std::tuple{"radioButtonManual", 1, false}}) {
    w<QRadioButton>(button)->click();
    EXPECT_EQ(m_page.schedule()->isEnabled(), enabled) << button;
    w<QToolButton>("toolButtonApply")->click();
    // The expected modes are written as plain numbers, which pins the values stored in the record
    // rather than the names of the enum.
    EXPECT_EQ(get(buffer(), R::kMode), mode) << button;
    saved(R::kType, 1);
  }
}

// OK refuses an empty or zero length with a message and writes nothing, while Apply writes both as
// 0. An empty pre-record field passes either button and is stored as 0.
TEST_F(RecordConfigPageTest, OkChecksTheRecordLengthApplyDoesNot) {
  struct Case {
    const char* length;
    const char* preRecord;
    bool ok;              // OK, else Apply
    const char* message;  // null: saved
    int savedLength;
    int savedPreRecord;
  } cases[] = {
      {"", "10", true, "record length can't empty", 0, 0},
      {"0", "10", true, "record length can't equal zero", 0, 0},
      {"0", "10", false, nullptr, 0, 10},
      {"", "", false, nullptr, 0, 0},
      {"120", "", true, nullptr, 120, 0},
  };
  for (const Case& c : cases) {
    m_page.hide();
    load(recordSettings());
    // Without this, the message of the case before could satisfy the check in this one.
    clearToast();
    w<QLineEdit>("lineEditRecordLen")->setText(QString::fromLatin1(c.length));
    w<QLineEdit>("lineEditPreRecord")->setText(QString::fromLatin1(c.preRecord));
    QSignalSpy back(&m_page, &R::returnToMainPanel);
    // The count of calls grows over the cases, so each case compares with the count just before
    // its own click.
    const size_t before = callCount("SetDeviceConfig(7,1,37,");
    w<QToolButton>(c.ok ? "toolButtonOK" : "toolButtonApply")->click();
    if (c.message) {
      EXPECT_EQ(toast(), QString::fromLatin1(c.message)) << c.length;
      EXPECT_EQ(callCount("SetDeviceConfig(7,1,37,"), before) << c.length;
      EXPECT_EQ(back.size(), 0);
      // A refused OK has started no write, so there is no result to deliver with saved().
      continue;
    }
    EXPECT_EQ(callCount("SetDeviceConfig(7,1,37,"), before + 1) << c.length;
    EXPECT_EQ(get(buffer(), R::kRecordLength), c.savedLength) << c.length;
    EXPECT_EQ(get(buffer(), R::kPreRecord), c.savedPreRecord) << c.length;
    // This is checked before saved() delivers the result: OK leaves for the main panel on the
    // click and does not wait for the device.
    EXPECT_EQ(back.size(), c.ok ? 1 : 0);
    saved(R::kType, 1);
  }
}

TEST_F(RecordConfigPageTest, ASaveWritesTheFormAndThePlanAndKeepsEverythingElse) {
  // A fixed seed gives the same noise on each run. The range 1 to 255 leaves out 0, so a noise
  // byte that a save cleared would be noticed.
  QRandomGenerator random(37);
  QByteArray record = recordSettings();
  // Noise wherever the page binds nothing.
  for (int at : {0, 3, 4, 7, 13, 14, 15, 1368, 1371}) put(record, at, 1, random.bounded(1, 256));
  put(record, R::kRedundancy, 1, 5);  // an ON the box shows, kept as 5 while untouched
  // Tuesday off the half hours, with seconds: an untouched day is not an edit.
  const int tuesday = R::kSchedule + 2 * 168;
  for (const auto& [word, value] : {std::pair{0, 1}, {1, 8}, {2, 15}, {3, 20}, {4, 9}, {5, 45}, {6, 59}})
    put(record, tuesday + 4 * word, 4, value);
  put(record, R::kSchedule + WeekSchedule::kWeekBytes + 2 * 24, 4, 1 | 8);
  load(record);
  EXPECT_FALSE(m_page.isDirty());
  w<QCheckBox>("checkBoxEnableUSB")->click();
  w<QLineEdit>("lineEditRecordLen")->setText(QStringLiteral("90"));
  // Friday 20:00-21:00 in the Alarm row.
  CTimePeriodWeekDayWidget* friday = m_page.schedule()->dayBar(5);
  // The drag covers cells 40 and 41, that is 20:00 and 20:30. The last cell is included, so the
  // period ends at 21:00 and the hours stored are 20 and 21.
  QTest::mousePress(friday, Qt::LeftButton, {}, friday->cellCentre(2, 40));
  QTest::mouseRelease(friday, Qt::LeftButton, {}, friday->cellCentre(2, 41));
  EXPECT_TRUE(m_page.isDirty());
  w<QToolButton>("toolButtonApply")->click();
  // The expected record starts as the loaded one and takes just the edits, so a stray change to
  // any other byte fails the comparison.
  QByteArray expected = record;
  put(expected, R::kToUsb, 1, 0);
  put(expected, R::kRecordLength, 4, 90);
  const int fridaySection = R::kSchedule + 5 * 168;
  put(expected, fridaySection, 4, 1);
  put(expected, fridaySection + 4, 4, 20);
  put(expected, fridaySection + 16, 4, 21);
  // The type mask 2 is alarm alone, for Friday's first period.
  put(expected, R::kSchedule + WeekSchedule::kWeekBytes + 5 * 24, 4, 2);
  // Hex text lets a failure show which bytes differ.
  EXPECT_EQ(buffer().toHex(), expected.toHex());
  ASSERT_EQ(callCount("SetDeviceConfig(7,1,37,"), 1u);
  saved(R::kType, 1);
  EXPECT_FALSE(m_page.isDirty());
}

TEST_F(RecordConfigPageTest, AFailedReadLeavesOnlyCancelAndTheChooser) {
  load(recordSettings());
  // Hiding the page makes the next load a fresh showing, this time with an empty record and result
  // 0, which stands for a failed read.
  m_page.hide();
  // The buffer still holds the automatic mode of the last read.
  load(QByteArray(), 0);
  for (const char* off : {"checkBoxEnableReduce", "lineEditRecordLen", "radioButtonAuto", "toolButtonApply",
                          "toolButtonOK", "timeWidget"}) {
    EXPECT_FALSE(w<QWidget>(off)->isEnabled()) << off;
  }
  // These two stay usable so that the operator can leave the page or pick another channel after
  // the failure.
  EXPECT_TRUE(w<QWidget>("toolButtonCancel")->isEnabled());
  EXPECT_TRUE(w<QWidget>("comboBoxCho")->isEnabled());
  // The next good read enables the form again.
  m_page.hide();
  load(recordSettings());
  EXPECT_TRUE(w<QWidget>("toolButtonApply")->isEnabled());
  EXPECT_TRUE(m_page.schedule()->isEnabled());
}

TEST_F(RecordConfigPageTest, AnswersForOthersAreIgnoredAndMinusFortyIsExplained) {
  load(recordSettings());
  // The page is bound to channel 1, so an answer for channel 2 must not touch it. Its mode is
  // Closed, which would uncheck the automatic button if it were taken.
  emit m_logic->deviceConfigUpdated(7, 2, R::kType, recordSettings(R::Closed), kSize, 1);
  EXPECT_TRUE(w<QRadioButton>("radioButtonAuto")->isChecked());
  // Apply lets a length of 0 through, unlike OK, so the write really goes out and the refusal
  // comes from the device's result.
  w<QLineEdit>("lineEditRecordLen")->setText(QStringLiteral("0"));
  w<QToolButton>("toolButtonApply")->click();
  saved(R::kType, -40);
  EXPECT_EQ(toast(), QStringLiteral("this time  must be greater than 0 seconds"));
  EXPECT_TRUE(m_page.isEnabled());
}

}  // namespace
}  // namespace configtest
