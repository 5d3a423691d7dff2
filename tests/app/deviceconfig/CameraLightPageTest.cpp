// The camera light tab on the fake engine: the mode list chosen by the
// first list flag set, the warm-light camera's longer duration and its
// levels for "Intelligent", a stored mode no item has replaced by the one
// shown, the swapped Apply and OK, and a save that writes only the mode,
// level, duration and times.
#include <QComboBox>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>

#include "ConfigFixture.h"
#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "camera/CCameraWhiteLightWidget.h"

namespace configtest {
namespace {

using L = CCameraWhiteLightWidget;

// A lamp record of random bytes with the list flags given (A to D), the
// mode, level 3, 45 s and 18:30 to 6:15.
QByteArray light(const char* flags, const char* mode) {
  QByteArray r = randomBytes(L::kSize, 356);
  for (int k = 0; k < 4; ++k) r[k] = flags[k] == '1' ? 1 : 0;
  RecordBytes::writeText(r.data(), L::kSize, L::kWorkMode, L::kWorkModeBytes, QString::fromLatin1(mode));
  const int words[][2] = {{L::kLevel, 3},        {L::kDuration, 45}, {L::kStartHour, 18},
                          {L::kStartMinute, 30}, {L::kEndHour, 6},   {L::kEndMinute, 15}};
  for (const auto& [at, value] : words) RecordBytes::writeInt(r.data(), L::kSize, at, 4, value);
  return r;
}

QStringList items(const QComboBox* box) {
  QStringList texts;
  for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
  return texts;
}

class CameraLightPageTest : public PageTest<L> {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    addDevice(7, 0, 4, 0, 3);
    bind(7, 2);
    m_page.resize(823, 605);
  }
  QComboBox* mode() { return w<QComboBox>("comboBoxWorkMode"); }
  QComboBox* level() { return w<QComboBox>("comboBoxLevel"); }
  size_t saves() { return callCount("SetDeviceConfig(7,2,356,"); }
  int64_t sentWord(int at) { return RecordBytes::readInt(m_page.configBuffer(), L::kSize, at, 4, true); }
  QString sentMode() {
    return RecordBytes::readText(m_page.configBuffer(), L::kSize, L::kWorkMode, L::kWorkModeBytes);
  }
};

TEST_F(CameraLightPageTest, TheFirstListFlagSetChoosesTheModes) {
  struct Case {
    const char* flags;
    QStringList texts;
    int longest;
  } cases[] = {
      {"1111", {"WarmLight", "IntellMotionDetect", "IntelligentInfrared"}, 120},
      {"0111", {"KeepOpen", "Auto", "Timing", "Close"}, 60},
      {"0011", {"KeepOpen", "Auto", "Timing", "Intelligent", "Close"}, 60},
      {"0001", {"KeepOpen", "Auto", "Timing", "Atmosphere", "Glint", "Close"}, 60},
  };
  for (const Case& c : cases) {
    load(light(c.flags, "Timing"));
    EXPECT_EQ(items(mode()), c.texts) << c.flags;
    EXPECT_EQ(w<QSlider>("sliderDuration")->maximum(), c.longest) << c.flags;
    EXPECT_TRUE(mode()->isEnabled());
    // Timing where listed, else the first item.
    EXPECT_EQ(mode()->currentIndex(), std::max(0, int(c.texts.indexOf("Timing")))) << c.flags;
    EXPECT_EQ(items(level()), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(level()->currentData().toInt(), 3);
    if (QString(c.flags) == "0111") widgettest::saveScreenshot(m_page);
  }
}

TEST_F(CameraLightPageTest, AWarmLightCameraOffersOneThreeFiveForIntelligentAndKeepsTheLevel) {
  load(light("1000", "Auto"));
  mode()->setCurrentIndex(1);  // IntellMotionDetect
  EXPECT_EQ(items(level()), (QStringList{"1", "3", "5"}));
  EXPECT_EQ(level()->currentData().toInt(), 3);
  level()->setCurrentIndex(2);  // 5
  mode()->setCurrentIndex(0);
  EXPECT_EQ(level()->count(), 5);
  EXPECT_EQ(level()->currentData().toInt(), 5);
  mode()->setCurrentIndex(1);
  w<QSlider>("sliderDuration")->setValue(110);
  EXPECT_EQ(formWidget<QWidget>(m_page, "labelDurationValue")->property("text").toString(),
            QStringLiteral("110"));
  // "OK" saves and stays.
  QSignalSpy back(&m_page, &L::returnToMainPanel);
  w<QToolButton>("toolButtonOK")->click();
  ASSERT_EQ(saves(), 1u);
  EXPECT_EQ(back.count(), 0);
  EXPECT_EQ(sentMode(), QStringLiteral("Intelligent"));
  EXPECT_EQ(sentWord(L::kLevel), 5);
  EXPECT_EQ(sentWord(L::kDuration), 110);
  saved(L::kType, 1);
  // A record loaded as "Intelligent" lists the three levels at once.
  load(light("1000", "Intelligent"));
  EXPECT_EQ(items(level()), (QStringList{"1", "3", "5"}));
}

TEST_F(CameraLightPageTest, ASaveWritesWhatIsShownAndNothingElse) {
  const QByteArray record = light("0100", "Glint");  // no item of list B
  load(record);
  EXPECT_EQ(mode()->currentIndex(), 0);
  w<QSpinBox>("startTimeH")->setValue(20);
  w<QSpinBox>("endTimeM")->setValue(59);
  // "Apply" saves and goes back to the panel.
  QSignalSpy back(&m_page, &L::returnToMainPanel);
  w<QToolButton>("toolButtonApply")->click();
  ASSERT_EQ(saves(), 1u);
  EXPECT_EQ(back.count(), 1);
  EXPECT_EQ(sentMode(), QStringLiteral("KeepOpen"));
  // The key's field is zero after the text.
  const QByteArray field(m_page.configBuffer() + L::kWorkMode, L::kWorkModeBytes);
  EXPECT_EQ(field.mid(8), QByteArray(L::kWorkModeBytes - 8, '\0'));
  EXPECT_EQ(sentWord(L::kStartHour), 20);
  EXPECT_EQ(sentWord(L::kStartMinute), 30);
  EXPECT_EQ(sentWord(L::kEndHour), 6);
  EXPECT_EQ(sentWord(L::kEndMinute), 59);
  // The list flags and the words between the times go back as read.
  const QByteArray sent(m_page.configBuffer(), L::kSize);
  for (auto [at, width] : {std::pair{0, 4}, {76, 4}, {88, 4}, {100, 4}})
    EXPECT_EQ(sent.mid(at, width).toHex(), record.mid(at, width).toHex()) << at;
  saved(L::kType, 1);
}

TEST_F(CameraLightPageTest, ACameraWithoutAListOffersCloseAndSendsNothing) {
  load(light("0000", "Auto"));
  EXPECT_EQ(items(mode()), QStringList{"Close"});
  for (const char* name :
       {"comboBoxWorkMode", "sliderDuration", "startTimeH", "toolButtonOK", "toolButtonApply"})
    EXPECT_FALSE(w<QWidget>(name)->isEnabled()) << name;
  EXPECT_TRUE(w<QWidget>("toolButtonCancel")->isEnabled());
  m_page.onSaveConfig();
  EXPECT_EQ(saves(), 0u);
  // A camera with a list frees the form again.
  load(light("0100", "Auto"));
  EXPECT_TRUE(w<QWidget>("comboBoxWorkMode")->isEnabled());
  EXPECT_TRUE(w<QWidget>("toolButtonOK")->isEnabled());
}

}  // namespace
}  // namespace configtest
