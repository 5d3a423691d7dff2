// The camera image tab on the fake engine: section 1's period taken from
// section 2's (the rest of the day, 24:00 shown as 23:59), the IR-cut mode
// 0 headings that replace the period row, the acutance word, the day/night
// list and the adjustment saved only where the device and record offer it.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QTimeEdit>
#include <QToolButton>

#include "ConfigFixture.h"
#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "camera/CCameraImageWidget.h"
#include "camera/CameraColourPeriod.h"
#include "camera/CameraParamRecord.h"

namespace configtest {
namespace {

namespace R = CameraParamRecord;
namespace P = CameraColourPeriod;
using I = CCameraImageWidget;
constexpr int kSize = R::kSize;

void put(QByteArray& r, int at, int width, int64_t v) {
  RecordBytes::writeInt(r.data(), kSize, at, width, v);
}
int64_t get(const char* r, int at, int width = 4) { return RecordBytes::readInt(r, kSize, at, width, true); }
int exposure(int field) { return R::kExposure + R::kExposureBytes * 1 + field; }
int colour(int section, int field) {
  return R::kColour + R::kColourBytes * 1 + P::kSectionBytes * section + field;
}
int isp(int field) { return R::kIsp + R::kIspBytes * 1 + field; }

// A section's period as "H:MM-H:MM" of the stored words.
std::string period(const char* r, int section) {
  const auto at = [&](int field) { return int(get(r, colour(section, field))); };
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d-%d:%02d", at(4), at(8), at(16), at(20));
  return text;
}

// Channel 1 of a camera: IR-cut automatic, section 2 on 8:00-20:00 and
// section 1 the rest of the day; every other byte random.
QByteArray image(int irCut = 1) {
  QByteArray r = randomBytes(kSize, 355);
  for (int flag = 0; flag < 8; ++flag) put(r, flag, 1, 0);
  put(r, exposure(56), 4, irCut);
  put(r, exposure(R::kDayNightMode), 4, 1);
  put(r, exposure(60), 4, 30);
  for (int f : {0, 40, 44, 76}) put(r, exposure(f), 4, 0);
  put(r, isp(8), 4, 1);
  const int times[2][4] = {{20, 0, 8, 0}, {8, 0, 20, 0}};
  for (int s = 0; s < 2; ++s) {
    put(r, colour(s, 0), 4, 1);
    const int words[] = {times[s][0], times[s][1], 0, times[s][2], times[s][3], 0};
    for (int i = 0; i < 6; ++i) put(r, colour(s, 4 + 4 * i), 4, words[i]);
    for (int f = 28; f <= 44; f += 4) put(r, colour(s, f), 4, 50);
    put(r, colour(s, 52), 4, 8 | 6 << 8);
    put(r, colour(s, 56), 4, 1);
  }
  return r;
}

class CameraImagePageTest : public PageTest<I> {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    addDevice(7, 0, 4, 0, 3);
    bind(7, 1);
    m_page.resize(834, 658);
  }
  QTimeEdit* time(const char* name) { return w<QTimeEdit>(name); }
  size_t saves() { return callCount("SetDeviceConfig(7,1,355,"); }
  // Applies and gives the record sent.
  const char* apply() {
    const size_t before = saves();
    w<QToolButton>("toolButtonApply")->click();
    EXPECT_EQ(saves(), before + 1) << toast().toStdString();
    saved(I::kType, 1);
    return m_page.configBuffer();
  }
};

TEST(CameraColourPeriodTest, SectionOneIsTheRestOfTheDayAfterSectionTwo) {
  struct Case {
    QTime start2, end2;
    bool on;
    const char* section1;  // as stored
    const char* section2;
  } cases[] = {
      {QTime(8, 0), QTime(20, 0), true, "20:00-8:00", "8:00-20:00"},
      {QTime(0, 0), QTime(6, 0), true, "6:00-24:00", "0:00-6:00"},
      // An end shown at 23:59 is the end of the day, where section 1 begins.
      {QTime(18, 0), QTime(23, 59), true, "0:00-18:00", "18:00-24:00"},
      // Only a whole hour 0 becomes 24: a start at 0:30 ends section 1 at
      // 0:30, not at 24:30, which is no time.
      {QTime(0, 30), QTime(6, 0), true, "6:00-0:30", "0:30-6:00"},
      // Section 2 off: section 1 is the whole day, section 2 kept as shown.
      {QTime(8, 0), QTime(20, 0), false, "0:00-24:00", "8:00-20:00"},
  };
  for (const Case& c : cases) {
    QByteArray entry(P::kEntryBytes, '\x7f');
    P::store(entry.data(), int(entry.size()), c.on, c.start2, c.end2);
    QByteArray record(kSize, 0);
    record.replace(R::kColour + R::kColourBytes, P::kEntryBytes, entry);
    EXPECT_EQ(period(record.constData(), 0), c.section1) << c.section2;
    EXPECT_EQ(period(record.constData(), 1), c.section2);
    const auto word = [&](int at) {
      return RecordBytes::readInt(entry.constData(), P::kEntryBytes, at, 4, true);
    };
    // Seconds: section 2's are 0; section 1's are kept while section 2 is on.
    EXPECT_EQ(word(P::kSectionBytes + 12), 0);
    EXPECT_EQ(word(12), c.on ? 0x7f7f7f7f : 0) << c.section2;
    EXPECT_EQ(word(0), c.on ? 0x7f7f7f7f : 1) << "section 1's enable";
  }
  EXPECT_EQ(P::shown(24, 0), QTime(23, 59));
  EXPECT_EQ(P::shown(25, 0), QTime(0, 0));  // no clock's time
  EXPECT_EQ(P::shown(7, 61), QTime(0, 0));
}

TEST_F(CameraImagePageTest, SectionOneFollowsSectionTwoOnTheFormAndInTheSave) {
  load(image());
  EXPECT_EQ(time("timeEditB1")->time(), QTime(20, 0));
  EXPECT_EQ(time("timeEditE1")->time(), QTime(8, 0));
  EXPECT_FALSE(time("timeEditB1")->isEnabled());
  EXPECT_FALSE(w<QCheckBox>("checkBoxSection1")->isEnabled());
  EXPECT_TRUE(w<QLabel>("labelIrcutClose")->isHidden());
  EXPECT_FALSE(m_page.isDirty());
  widgettest::saveScreenshot(m_page);
  time("timeEditB2")->setTime(QTime(0, 0));
  time("timeEditE2")->setTime(QTime(6, 0));
  EXPECT_EQ(time("timeEditB1")->time(), QTime(6, 0));
  EXPECT_TRUE(m_page.isDirty());
  const char* sent = apply();
  EXPECT_EQ(period(sent, 0), "6:00-24:00");
  EXPECT_EQ(period(sent, 1), "0:00-6:00");

  // An end equal to the start moves a minute on at once.
  time("timeEditE2")->setTime(QTime(0, 0));
  EXPECT_EQ(time("timeEditE2")->time(), QTime(0, 1));
  time("timeEditB2")->setTime(QTime(0, 1));
  EXPECT_EQ(time("timeEditE2")->time(), QTime(0, 2));

  // Unticked: section 1 the whole day, section 2 off with its period kept;
  // its column is locked.
  time("timeEditE2")->setTime(QTime(23, 59));
  w<QCheckBox>("checkBoxSection2")->click();
  EXPECT_FALSE(w<QSlider>("sliderLight2")->isEnabled());
  EXPECT_FALSE(time("timeEditB2")->isEnabled());
  EXPECT_TRUE(w<QSlider>("sliderLight1")->isEnabled());
  sent = apply();
  EXPECT_EQ(period(sent, 0), "0:00-24:00");
  EXPECT_EQ(period(sent, 1), "0:01-24:00");
  EXPECT_EQ(get(sent, colour(1, 56)), 0);
  EXPECT_EQ(get(sent, colour(0, 0)), 1);
}

TEST_F(CameraImagePageTest, IrCutModeZeroHeadsTheColumnsAndKeepsTheSecondEditable) {
  QByteArray record = image(0);
  put(record, colour(1, 56), 4, 0);  // section 2 off
  load(record);
  for (const char* name : {"labelPeriod", "checkBoxSection2", "timeEditB2", "timeEditE1", "label1"})
    EXPECT_TRUE(w<QWidget>(name)->isHidden()) << name;
  EXPECT_FALSE(w<QLabel>("labelIrcutClose")->isHidden());
  EXPECT_EQ(w<QLabel>("labelIrcutOpen")->text(), QStringLiteral("IrcutOpen"));
  EXPECT_TRUE(w<QSlider>("sliderGain2")->isEnabled());
  widgettest::saveScreenshot(m_page);
  w<QSlider>("sliderGain2")->setValue(77);
  const char* sent = apply();
  EXPECT_EQ(get(sent, colour(1, 44)), 77);
}

TEST_F(CameraImagePageTest, AcutanceIsOneWordAndTheAdjustmentNeedsDeviceAndRecord) {
  struct Case {
    bool capability, flag;
    bool saved;
  } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
  for (const Case& c : cases) {
    m_capabilities[I::kCapDayNightAdjust] = c.capability;
    QByteArray record = image();
    put(record, R::kFlagWarmLight, 1, c.flag);
    put(record, R::kFlagMotionDayNight, 1, 1);
    put(record, isp(48), 4, 2);
    put(record, colour(0, 52), 4, int32_t(0xF0F0F0F3));  // bits past the nibbles
    put(record, R::kMotion + R::kMotionBytes, 1, 0);
    load(record);
    auto* mode = w<QComboBox>("comboBoxDayNightMode");
    ASSERT_EQ(mode->count(), c.flag ? 6 : 4);
    EXPECT_EQ(w<QSlider>("sliderHA1")->value(), 3);
    EXPECT_EQ(w<QSlider>("sliderVA1")->value(), 0);
    w<QSlider>("sliderHA1")->setValue(5);
    w<QSlider>("sliderVA1")->setValue(9);
    mode->setCurrentIndex(mode->findData(c.flag ? 4 : 3));
    EXPECT_EQ(w<QWidget>("SoftPhotoAdjustSlider")->isVisibleTo(&m_page), true);
    EXPECT_TRUE(w<QWidget>("horizontalSliderDNCThreshold")->isHidden());
    w<QSlider>("SoftPhotoAdjustSlider")->setValue(5);
    const char* sent = apply();
    EXPECT_EQ(get(sent, colour(0, 52)), 2309);  // 5 | 9 << 8, nothing else
    EXPECT_EQ(get(sent, isp(48)), c.saved ? 5 : 2) << c.capability << c.flag;
    EXPECT_EQ(get(sent, R::kMotion + R::kMotionBytes, 1), c.flag ? 0 : 1);
  }
}

}  // namespace
}  // namespace configtest
