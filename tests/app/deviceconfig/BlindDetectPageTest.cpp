// The camera masking page on the fake engine: the sensitivity before the
// linkage block, which sits four bytes further than on the video loss page,
// a stored level the list has not carried as stored, and the delay checks
// of the rows shown.
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include "ConfigFixture.h"
#include "alarm/AlarmLinkage.h"
#include "alarm/CVDBlindDetect.h"
#include "binding/RecordBytes.h"
#include "widgets/editors/CCheckGroupWidget.h"

namespace configtest {
namespace {

namespace L = AlarmLinkage;
using Page = CVDBlindDetect;
constexpr int kBlock = Page::kBlock;
constexpr int kSize = Page::kSize;

// Every access passes the full kSize, so an offset is always judged against the whole record and
// not against the linkage block alone.
void put(QByteArray& r, int at, int width, int64_t value) {
  RecordBytes::writeInt(r.data(), kSize, at, width, value);
}
// The width defaults to four bytes, and single-byte fields pass 1. The last argument asks for a
// signed read: a stored -1 comes back as -1, as the sensitivity test needs, and not as 4294967295.
int64_t get(const QByteArray& r, int at, int width = 4) {
  return RecordBytes::readInt(r.constData(), kSize, at, width, true);
}

// Every row offered, 2 + 2 channels, `outputs` alarm outputs.
QByteArray maskingRecord(int outputs = 2, int sensitivity = 3) {
  QByteArray r(kSize, '\0');
  for (int i = 0; i < 6; ++i) put(r, i, 1, 1);
  // The two channel counts add up to four, and the channel list then holds five items.
  put(r, 8, 4, 2);
  put(r, 12, 4, 2);
  put(r, 16, 4, outputs);
  put(r, Page::kEnable, 1, 1);
  put(r, Page::kSensitivity, 4, sensitivity);
  put(r, kBlock + L::kRecordDelay, 4, 30);
  // 60 lies within the accepted 10 to 3000, so a record built here saves without a message unless
  // a test changes the delay.
  put(r, kBlock + L::kAlarmOutDelay, 4, 60);
  put(r, kBlock + L::kRecordChannels + 2, 1, 1);
  put(r, kBlock + L::kSendEmail, 1, 1);
  return r;
}

class BlindDetectPageTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(7, 2, 2);
    bind(7, 1);
    m_page.resize(900, 720);
  }
  // Looks for the object name first and falls back to the form name property. It gives null when
  // neither matches, and the tests dereference the result at once, so a name used here must exist
  // on the page.
  template <typename T>
  T* w(const char* name) {
    if (T* found = m_page.findChild<T*>(QLatin1String(name))) return found;
    for (T* candidate : m_page.findChildren<T*>()) {
      if (candidate->property(Page::kFormName).toString() == QLatin1String(name)) return candidate;
    }
    return nullptr;
  }
  // Hiding comes first because showing a widget that is already visible raises no new show event,
  // and the tests load several records into one page.
  void load(const QByteArray& record) {
    m_page.hide();
    m_page.show();
    answer(Page::kType, record);
  }
  // Copies the bytes, so a later change on the page does not alter what a test holds.
  QByteArray buffer() const { return QByteArray(const_cast<Page&>(m_page).configBuffer(), kSize); }
  // The count runs on over the whole test, so loops compare it with the value taken before the
  // click.
  size_t saves() const { return callCount("SetDeviceConfig(7,1,48,"); }
  Page m_page;
};

TEST_F(BlindDetectPageTest, TheRecordFillsTheFormFromItsOwnOffsets) {
  load(maskingRecord());
  EXPECT_TRUE(m_page.isEnabled());
  EXPECT_EQ(w<QComboBox>("comboBoxSensitivity")->count(), 6);
  EXPECT_EQ(w<QComboBox>("comboBoxSensitivity")->currentText(), QStringLiteral("Middle"));
  EXPECT_EQ(w<QLineEdit>("lineEditRecordDelay")->text(), QStringLiteral("30"));
  EXPECT_EQ(w<QLineEdit>("lineEditAlarmOutDelay")->text(), QStringLiteral("60"));
  EXPECT_TRUE(w<CCheckGroupWidget>("recordFrame")->button(2)->isChecked());
  EXPECT_EQ(w<QComboBox>("comboBoxSendEmail")->currentIndex(), 1);
  EXPECT_EQ(w<QComboBox>("comboBoxCho")->count(), 5);
  widgettest::saveScreenshot(m_page);

  // A level chosen is stored one above its index; the block's bytes move with it.
  w<QComboBox>("comboBoxSensitivity")->setCurrentIndex(5);
  // The record left both snap bytes at zero, so this one click has to set the channel's byte and
  // the enable byte checked below.
  w<CCheckGroupWidget>("snapFrame")->button(0)->click();
  w<QToolButton>("toolButtonApply")->click();
  ASSERT_EQ(saves(), 1u);
  EXPECT_EQ(get(buffer(), Page::kSensitivity), 6);
  EXPECT_EQ(get(buffer(), kBlock + L::kSnapChannels, 1), 1);
  EXPECT_EQ(get(buffer(), kBlock + L::kSnapEnable, 1), 1);
  EXPECT_EQ(get(buffer(), kBlock + L::kRecordDelay), 30);
}

TEST_F(BlindDetectPageTest, AStoredSensitivityTheListHasNotIsCarried) {
  // The six items stand for stored levels 1 to 6. These three would give the indexes 6, -1 and -2,
  // all outside the list.
  for (int stored : {7, 0, -1}) {
    load(maskingRecord(2, stored));
    // A real edit shows that the form is written back while the level nobody touched stays.
    w<QLineEdit>("lineEditRecordDelay")->setText(QStringLiteral("40"));
    const size_t before = saves();
    w<QToolButton>("toolButtonApply")->click();
    ASSERT_EQ(saves(), before + 1) << stored;
    EXPECT_EQ(get(buffer(), Page::kSensitivity), stored);
    EXPECT_EQ(get(buffer(), kBlock + L::kRecordDelay), 40);
    // Reports the save as done before the next pass loads another record into the same page.
    saved(Page::kType, 1);
  }
}

// Both limits are accepted values: 10 and 3000 are sent, 9 and 3001 are refused, and an empty
// field gets the lower limit's message.
TEST_F(BlindDetectPageTest, DelayChecksOfTheRowsShown) {
  struct Case {
    int outputs;
    int storedAlarmOut;
    const char* alarmOut;  // null: left as loaded
    const char* message;   // null: the record is sent
  } cases[] = {
      {2, 60, "9", "The time of alarmout delay must be more than the 10!"},
      {2, 60, "", "The time of alarmout delay must be more than the 10!"},
      {2, 3001, nullptr, "The time of alarmout delay must be less than the 3000!"},
      {2, 3000, nullptr, nullptr},
      {2, 60, "10", nullptr},
      // Without alarm outputs the delay is not shown, so not checked: carried.
      {0, 5, nullptr, nullptr},
      {0, 3001, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    QByteArray record = maskingRecord(c.outputs);
    put(record, kBlock + L::kAlarmOutDelay, 4, c.storedAlarmOut);
    load(record);
    // Drops the message of the previous case, which could otherwise satisfy this one.
    clearToast();
    EXPECT_EQ(w<QLineEdit>("lineEditAlarmOutDelay")->isHidden(), c.outputs == 0);
    if (c.alarmOut) w<QLineEdit>("lineEditAlarmOutDelay")->setText(QString::fromLatin1(c.alarmOut));
    const size_t before = saves();
    w<QToolButton>("toolButtonApply")->click();
    if (c.message) {
      EXPECT_EQ(toast(), QString::fromLatin1(c.message)) << c.storedAlarmOut;
      // A refused delay must stop the save before the device is called, not just show a message.
      EXPECT_EQ(saves(), before);
    } else {
      ASSERT_EQ(saves(), before + 1) << c.outputs << " " << c.storedAlarmOut;
      if (!c.alarmOut) { EXPECT_EQ(get(buffer(), kBlock + L::kAlarmOutDelay), c.storedAlarmOut); }
      saved(Page::kType, 1);
    }
  }
}

}  // namespace
}  // namespace configtest
