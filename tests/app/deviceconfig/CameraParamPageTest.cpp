// The camera parameter record and page on the fake engine: the exposure-time
// table (held count, sorted in the buffer, its items), the millisecond
// limits, the lists a load builds from the record's flags and the device's
// capabilities, the rules of a save (the limits only in automatic mode, the
// halved slow shutter, the motion mark, the picture mode the device keeps),
// the bound channel's entries alone, a channel past the record, and the
// debug console.
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QToolButton>

#include "ConfigFixture.h"
#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "camera/CCameraParamConfig.h"
#include "camera/CameraDayNightRows.h"
#include "camera/CameraParamRecord.h"

namespace configtest {
namespace {

namespace R = CameraParamRecord;
using P = CCameraParamConfig;
constexpr int kSize = R::kSize;

void put(QByteArray& r, int at, int width, int64_t value) {
  RecordBytes::writeInt(r.data(), kSize, at, width, value);
}
int64_t get(const QByteArray& r, int at, int width = 4) {
  return RecordBytes::readInt(r.constData(), kSize, at, width, false);
}
int exposure(int channel, int field) { return R::kExposure + R::kExposureBytes * channel + field; }
int isp(int channel, int field) { return R::kIsp + R::kIspBytes * channel + field; }

QByteArray withTable(std::initializer_list<uint32_t> times, QByteArray r = QByteArray(kSize, '\0')) {
  put(r, R::kExposureCount, 4, int(times.size()));
  int i = 0;
  for (uint32_t t : times) put(r, R::kExposureTable + 4 * i++, 4, t);
  return r;
}

TEST(CameraParamRecordTest, TheExposureTableIsHeldToItsSlotsSortedAndListed) {
  struct Case {
    QByteArray record;
    std::vector<uint32_t> sorted;
    QStringList items;
  } cases[] = {
      {withTable({10000, 40000, 20000}), {40000, 20000, 10000}, {"H1/25", "H1/50", "H1/100"}},
      {withTable({}), {}, {}},
      // An entry of 0 lists without a division; ties stay.
      {withTable({0, 5000, 5000}), {5000, 5000, 0}, {"H1/200", "H1/200", "H1/0"}},
      // A negative count lists nothing and moves nothing.
      {withTable({1, 2}), {1, 2}, {}},
  };
  put(cases[3].record, R::kExposureCount, 4, -5);
  for (Case& c : cases) {
    R::sortExposureTable(c.record.data(), kSize);
    for (size_t i = 0; i < c.sorted.size(); ++i)
      EXPECT_EQ(get(c.record, R::kExposureTable + 4 * int(i)), c.sorted[i]) << i;
    EXPECT_EQ(R::exposureItems(c.record.constData(), kSize, QStringLiteral("H")), c.items);
  }
  // A count past the table's 35 slots is held there: the bytes after the
  // table are never sorted into it.
  QByteArray big = withTable({});
  put(big, R::kExposureCount, 4, 1000);
  for (int i = 0; i < R::kExposureSlots; ++i) put(big, R::kExposureTable + 4 * i, 4, 100 + i);
  put(big, R::kExposureTable + 4 * R::kExposureSlots, 4, 0x7fffffff);
  R::sortExposureTable(big.data(), kSize);
  EXPECT_EQ(R::exposureCount(big.constData(), kSize), R::kExposureSlots);
  EXPECT_EQ(get(big, R::kExposureTable), 100u + R::kExposureSlots - 1);
  EXPECT_EQ(get(big, R::kExposureTable + 4 * R::kExposureSlots), 0x7fffffffu);
  EXPECT_EQ(R::exposureItems(big.constData(), kSize, QStringLiteral("H")).size(), R::kExposureSlots);
}

TEST(CameraParamRecordTest, LimitsConvertBetweenMillisecondsAndMicroseconds) {
  struct Case {
    const char* text;
    int64_t micros;
    bool inRange;
  } cases[] = {
      {"0.1", 100, true},      {"80", 80000, true},  {"80.001", 80001, false}, {"0.099", 99, false},
      {"1.000", 1000, true},   {"0", 0, false},      {"", -1, false},          {"abc", -1, false},
      {"33.333", 33333, true}, {"-5", -4999, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(R::limitFromText(QLatin1String(c.text)), c.micros) << c.text;
    EXPECT_EQ(R::limitInRange(R::limitFromText(QLatin1String(c.text))), c.inRange) << c.text;
  }
  EXPECT_EQ(R::limitText(40000), QStringLiteral("40.000"));
  EXPECT_EQ(R::limitText(1234), QStringLiteral("1.234"));
  EXPECT_EQ(R::entryAt(R::kExposure, R::kExposureBytes, 63), R::kExposure + 63 * R::kExposureBytes);
  EXPECT_EQ(R::entryAt(R::kExposure, R::kExposureBytes, 64), -1);
  EXPECT_EQ(R::entryAt(R::kExposure, R::kExposureBytes, -1), -1);
}

// A camera's record: flags 2-6, the no-red-face and LDC flags, three
// exposure times out of order, channel 1's entries filled (automatic
// exposure 1..40 ms, full colour, slow shutter stored as 5), over base.
QByteArray cameraRecord(int channel = 1, const QByteArray& base = QByteArray(kSize, '\0')) {
  QByteArray r = withTable({10000, 40000, 20000}, base);
  for (int flag : {R::kFlagClearFog, R::kFlagPictureMode, R::kFlagMotionDayNight, R::kFlagWarmLight})
    put(r, flag, 1, 1);
  put(r, R::kNoRedFaceFlag, 1, 1);
  put(r, R::kLdcFlag, 1, 1);
  put(r, R::kLdcMinimum, 2, 10);
  put(r, R::kLdcMaximum, 2, 90);
  put(r, exposure(channel, R::kExposureMinimum), 4, 1000);
  put(r, exposure(channel, R::kExposureMaximum), 4, 40000);
  put(r, exposure(channel, R::kDayNightMode), 4, 1);
  put(r, exposure(channel, 8), 4, 50);
  put(r, exposure(channel, 36), 4, 1);  // AGC on
  put(r, isp(channel, 4), 4, 1);        // wide dynamic on
  put(r, exposure(channel, 52), 4, 5);
  put(r, exposure(channel, 60), 4, 30);
  put(r, exposure(channel, 64), 4, 5);
  put(r, isp(channel, 0), 4, 40);
  put(r, isp(channel, 32), 4, 2);
  put(r, isp(channel, 52), 4, 50);
  return r;
}

class CameraParamPageTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(7, 0, 4, 0, 3);
    addDevice(8, 1, 0, 0, P::kDeviceTypeCamera);
    bind(7, 1);
    m_page.resize(900, 760);
  }
  template <typename T>
  T* w(const char* name) {
    return qobject_cast<T*>(ConfigRecordBinder::findNamed(&m_page, name));
  }
  void load(const QByteArray& record, int result = 1) {
    m_page.hide();
    m_page.show();
    answer(P::kType, record, result);
  }
  QStringList items(const char* name) {
    QStringList out;
    auto* box = w<QComboBox>(name);
    for (int i = 0; i < box->count(); ++i)
      out << box->itemText(i) + (box->itemData(i).isValid() ? "=" + box->itemData(i).toString() : QString());
    return out;
  }
  QByteArray buffer() const { return QByteArray(m_page.configBuffer(), kSize); }
  size_t saves() { return callCount("SetDeviceConfig(7,1,45,"); }
  P m_page;
};

TEST_F(CameraParamPageTest, ALoadSortsTheTableAndFillsTheForm) {
  load(cameraRecord());
  EXPECT_EQ(items("comboBoxExposureMode"),
            (QStringList{"Auto", "HandOper1/25", "HandOper1/50", "HandOper1/100"}));
  // Sorted in the buffer: a save sends it in this order.
  EXPECT_EQ(get(buffer(), R::kExposureTable), 40000u);
  EXPECT_EQ(get(buffer(), R::kExposureTable + 8), 10000u);
  EXPECT_EQ(w<QLineEdit>("lineEditExposureModeTimeLower")->text(), QStringLiteral("1.000"));
  EXPECT_EQ(w<QLineEdit>("lineEditExposureModeTimeUpper")->text(), QStringLiteral("40.000"));
  // The level is halved, rounding down: 5 shows the level of 4.
  EXPECT_EQ(w<QComboBox>("comboBoxSlowShutter")->currentText(), QStringLiteral("Middle"));
  EXPECT_EQ(w<QComboBox>("comboBoxDayNightMode")->currentText(), QStringLiteral("Full Color"));
  EXPECT_EQ(w<QLabel>("label_13")->text(), QStringLiteral("30"));
  EXPECT_EQ(w<QSlider>("sliderLDC")->minimum(), 10);
  EXPECT_EQ(w<QSlider>("sliderLDC")->maximum(), 90);
  EXPECT_EQ(w<QLabel>("labelLDCValue")->text(), QStringLiteral("50"));
  EXPECT_EQ(w<QComboBox>("comboBoxParamMode")->currentIndex(), 2);
  EXPECT_FALSE(w<QWidget>("comboBoxParamMode")->isHidden());
  EXPECT_FALSE(w<QWidget>("lineEditClearFogLevel")->isHidden());
  EXPECT_TRUE(w<QWidget>("comboBoxFisheyeSecene")->isHidden());
  // A recorder's channel: no console.
  EXPECT_TRUE(w<QWidget>("lineEditDebugInfo")->isHidden());
  EXPECT_TRUE(w<QWidget>("btnSend")->isHidden());
  widgettest::saveScreenshot(m_page);
}

TEST_F(CameraParamPageTest, TheDayNightListFollowsFlagsAndCapabilities) {
  struct Case {
    bool noBasic;  // capability 216
    bool plate;    // capability 178
    bool motion;   // flag 5
    bool warm;     // flag 6
    int stored;
    QStringList items;
    QString current;
    bool adjustShown;
  } cases[] = {
      {false,
       false,
       false,
       false,
       1,
       {"Star IR=0", "Full Color=1", "BlackAndWhiteMode=2"},
       "Full Color",
       false},
      {true, false, true, false, 3, {"IntellMotionDetect=3"}, "IntellMotionDetect", true},
      {false,
       true,
       true,
       true,
       6,
       {"Star IR=0", "Full Color=1", "BlackAndWhiteMode=2", "IntellMotionDetect=3", "WarmLight=4",
        "IntelligentInfrared=5", "LicensePlateMode=6"},
       "LicensePlateMode",
       true},
      // Mode 4 shows the adjustment even where flag 6 offers no such item.
      {false, false, false, false, 4, {"Star IR=0", "Full Color=1", "BlackAndWhiteMode=2"}, "Star IR", true},
      {true, false, false, false, 0, {}, "", false},
  };
  for (const Case& c : cases) {
    m_capabilities[CameraDayNightRows::kCapNoBasicDayNight] = c.noBasic;
    m_capabilities[CameraDayNightRows::kCapPlateMode] = c.plate;
    QByteArray r = cameraRecord();
    put(r, R::kFlagMotionDayNight, 1, c.motion);
    put(r, R::kFlagWarmLight, 1, c.warm);
    put(r, exposure(1, R::kDayNightMode), 4, c.stored);
    load(r);
    EXPECT_EQ(items("comboBoxDayNightMode"), c.items) << c.stored;
    EXPECT_EQ(w<QComboBox>("comboBoxDayNightMode")->currentText(), c.current) << c.stored;
    EXPECT_EQ(!w<QWidget>("SoftPhotoAdjustLabel")->isHidden(), c.adjustShown) << c.stored;
    EXPECT_EQ(w<QWidget>("horizontalSliderDNCThreshold")->isHidden(), c.adjustShown) << c.stored;
    // The threshold and the adjustment take the same cells beside the list, each with its label.
    for (const char* name : {"label_11", "SoftPhotoAdjustLabel"}) {
      QWidget* label = w<QWidget>(name);
      QGridLayout* grid = nullptr;
      for (QGridLayout* g : m_page.findChildren<QGridLayout*>())
        if (g->indexOf(label) >= 0) grid = g;
      ASSERT_TRUE(grid) << name;
      int row = 0, column = 0, rows = 0, columns = 0;
      grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
      EXPECT_EQ(column, 2) << name;
    }
    widgettest::saveScreenshot(m_page, QStringLiteral("_mode%1").arg(c.stored));
  }
  // With no mode offered a save writes mode 0.
  clearToast();
  w<QToolButton>("toolButtonApply")->click();
  ASSERT_EQ(saves(), 1u) << toast().toStdString();
  EXPECT_EQ(get(buffer(), exposure(1, R::kDayNightMode)), 0u);
}

TEST_F(CameraParamPageTest, TheExposureLimitsAreCheckedAndStoredOnlyInAutomaticMode) {
  struct Case {
    const char* lower;
    const char* upper;
    int mode;      // exposure-mode index
    bool refused;  // the toast, nothing sent
    int64_t stored[2];
  } cases[] = {
      {"0", "80.0", 0, true, {}},  // a record's unset limits as shown
      {"0.1", "80", 0, false, {100, 80000}},
      {"2.5", "80.001", 0, true, {}},
      {"", "5", 0, true, {}},
      {"0", "0", 2, false, {1000, 40000}},  // manual: the stored times stay
  };
  for (const Case& c : cases) {
    load(cameraRecord());
    clearToast();
    w<QComboBox>("comboBoxExposureMode")->setCurrentIndex(c.mode);
    EXPECT_EQ(w<QWidget>("lineEditExposureModeTimeLower")->isHidden(), c.mode != 0);
    w<QLineEdit>("lineEditExposureModeTimeUpper")->setText(QLatin1String(c.upper));
    w<QLineEdit>("lineEditExposureModeTimeLower")->setText(QLatin1String(c.lower));
    const size_t before = saves();
    QSignalSpy back(&m_page, &P::returnToMainPanel);
    w<QToolButton>("toolButtonOK")->click();
    if (c.refused) {
      EXPECT_EQ(toast(), QStringLiteral("The exposure time must be more than 0.1 ms and less than 80 ms"))
          << c.lower;
      EXPECT_EQ(saves(), before) << c.lower;
      EXPECT_EQ(back.size(), 0);
      continue;
    }
    ASSERT_EQ(saves(), before + 1) << c.lower << " " << toast().toStdString();
    EXPECT_EQ(back.size(), 1);
    EXPECT_EQ(get(buffer(), exposure(1, R::kExposureMinimum)), uint64_t(c.stored[0])) << c.lower;
    EXPECT_EQ(get(buffer(), exposure(1, R::kExposureMaximum)), uint64_t(c.stored[1])) << c.lower;
    EXPECT_EQ(get(buffer(), exposure(1, R::kExposureMode)), uint64_t(c.mode));
    saved(P::kType, 1);
  }
  // Both limits 0 on the device show as 0 and 80.0, which Apply refuses.
  QByteArray unset = cameraRecord();
  put(unset, exposure(1, R::kExposureMinimum), 4, 0);
  put(unset, exposure(1, R::kExposureMaximum), 4, 0);
  load(unset);
  const size_t before = saves();
  EXPECT_EQ(w<QLineEdit>("lineEditExposureModeTimeLower")->text(), QStringLiteral("0"));
  EXPECT_EQ(w<QLineEdit>("lineEditExposureModeTimeUpper")->text(), QStringLiteral("80.0"));
  clearToast();
  w<QToolButton>("toolButtonApply")->click();
  EXPECT_EQ(toast(), QStringLiteral("The exposure time must be more than 0.1 ms and less than 80 ms"));
  EXPECT_EQ(saves(), before);
  // A lower time above the upper one is copied there as typed.
  w<QLineEdit>("lineEditExposureModeTimeUpper")->setText(QStringLiteral("20"));
  w<QLineEdit>("lineEditExposureModeTimeLower")->setText(QStringLiteral("30.5"));
  EXPECT_EQ(w<QLineEdit>("lineEditExposureModeTimeUpper")->text(), QStringLiteral("30.5"));
}

TEST_F(CameraParamPageTest, ASaveChangesOnlyTheBoundChannelsEntriesAndTheirRules) {
  // Every other byte is noise the save must send back as read.
  QByteArray r = cameraRecord(1, randomBytes(kSize, 45));
  put(r, exposure(1, 52), 4, 3);  // slow shutter "Low", halved
  put(r, R::kFlagFisheye, 1, 0);
  for (int flag : {R::kFlagClearFog, R::kNoRedFaceFlag, R::kLdcFlag}) put(r, flag, 1, 0);
  m_capabilities[P::kCapPictureMode] = 0;  // the device keeps the picture mode
  load(r);
  const QByteArray loaded = buffer();
  w<QComboBox>("comboBoxSlowShutter")->setCurrentIndex(2);   // Middle
  w<QComboBox>("comboBoxDayNightMode")->setCurrentIndex(3);  // IntellMotionDetect
  w<QComboBox>("comboBoxParamMode")->setCurrentIndex(0);
  w<QLineEdit>("lineEditAGCUpper")->setText(QStringLiteral("77"));
  w<QToolButton>("toolButtonApply")->click();
  ASSERT_EQ(saves(), 1u) << toast().toStdString();
  QByteArray expected = loaded;
  put(expected, exposure(1, 52), 4, 4);
  put(expected, exposure(1, R::kDayNightMode), 4, R::kIntellMotionDetect);
  put(expected, exposure(1, 32), 4, 77);
  put(expected, exposure(1, R::kExposureMinimum), 4, 1000);
  put(expected, exposure(1, R::kExposureMaximum), 4, 40000);
  put(expected, R::kMotion + R::kMotionBytes * 1, 1, 1);
  EXPECT_EQ(buffer().toHex(), expected.toHex());
  saved(P::kType, 1);
  // Another mode later leaves the motion mark as it is.
  w<QComboBox>("comboBoxDayNightMode")->setCurrentIndex(0);
  w<QToolButton>("toolButtonApply")->click();
  EXPECT_EQ(get(buffer(), R::kMotion + R::kMotionBytes * 1, 1), 1u);
  saved(P::kType, 1);
}

TEST_F(CameraParamPageTest, TheFisheyeScenesFollowTheMounting) {
  struct Case {
    int mounting;
    int stored;
    QStringList items;
    int64_t saved;
  } cases[] = {
      {0, 6, {"ORIG=0", "R=1", "P360_SEPE=6", "RRRR_R=10"}, 6},
      {2, 3, {"ORIG=3"}, 3},
      {1, 10, {}, 10},  // a table: no scene, the stored one kept
  };
  for (const Case& c : cases) {
    QByteArray r = cameraRecord();
    put(r, R::kFlagFisheye, 1, 1);
    put(r, R::kFisheyeMounting, 4, c.mounting);
    put(r, R::kFisheyeScene, 4, c.stored);
    load(r);
    EXPECT_EQ(items("comboBoxFisheyeSecene"), c.items) << c.mounting;
    // Every scene's name fits the box whole.
    auto* scenes = w<QComboBox>("comboBoxFisheyeSecene");
    QCoreApplication::processEvents();
    for (int i = 0; i < scenes->count(); ++i)
      EXPECT_GE(scenes->width(), scenes->fontMetrics().horizontalAdvance(scenes->itemText(i)) + 20)
          << scenes->itemText(i).toStdString();
    EXPECT_EQ(w<QComboBox>("comboBoxFisheyeApp")->currentIndex(), c.mounting);
    EXPECT_FALSE(w<QWidget>("comboBoxFisheyeApp")->isEnabled());
    w<QLineEdit>("lineEditAEReference")->setText(QStringLiteral("51"));
    const size_t before = saves();
    w<QToolButton>("toolButtonApply")->click();
    ASSERT_EQ(saves(), before + 1);
    EXPECT_EQ(get(buffer(), R::kFisheyeScene), uint64_t(c.saved)) << c.mounting;
    EXPECT_EQ(get(buffer(), R::kFisheyeMounting), uint64_t(c.mounting));
    saved(P::kType, 1);
  }
}

TEST_F(CameraParamPageTest, NumberFieldsTakeWholeNumbersUpToAHundred) {
  load(cameraRecord());
  auto* edit = w<QLineEdit>("lineEditAEReference");
  struct Case {
    const char* text;
    QValidator::State state;
  } cases[] = {{"100", QValidator::Acceptable}, {"7", QValidator::Acceptable},
               {"99", QValidator::Acceptable},  {"101", QValidator::Invalid},
               {"12d", QValidator::Invalid},    {"", QValidator::Intermediate}};
  for (const Case& c : cases) {
    QString text = QLatin1String(c.text);
    int at = 0;
    EXPECT_EQ(edit->validator()->validate(text, at), c.state) << c.text;
  }
  QString time = QStringLiteral("12.5");
  int at = 0;
  EXPECT_EQ(w<QLineEdit>("lineEditExposureModeTimeLower")->validator()->validate(time, at),
            QValidator::Acceptable);
}

TEST_F(CameraParamPageTest, AChannelPastTheRecordShowsNothingToEditAndSavesNothing) {
  addDevice(9, 0, 70, 0, 3);
  bind(9, 66);
  load(cameraRecord());
  EXPECT_EQ(toast(), QStringLiteral("This channel has no camera parameters"));
  EXPECT_FALSE(w<QWidget>("comboBoxSceneMode")->isEnabled());
  EXPECT_FALSE(w<QWidget>("toolButtonApply")->isEnabled());
  EXPECT_TRUE(w<QWidget>("toolButtonCancel")->isEnabled());
  m_page.onSaveConfig();
  EXPECT_EQ(callCount("SetDeviceConfig(9,"), 0u);
  // A channel inside the record afterwards has its form back.
  bind(9, 1);
  load(cameraRecord());
  EXPECT_TRUE(w<QWidget>("comboBoxSceneMode")->isEnabled());
  EXPECT_TRUE(w<QWidget>("toolButtonApply")->isEnabled());
  w<QToolButton>("toolButtonApply")->click();
  EXPECT_EQ(callCount("SetDeviceConfig(9,1,45,"), 1u);
}

TEST_F(CameraParamPageTest, TheConsoleSendsTheTypedBytesToACamera) {
  bind(8, 0);
  load(cameraRecord(0));
  EXPECT_FALSE(w<QWidget>("lineEditDebugInfo")->isHidden());
  EXPECT_FALSE(w<QWidget>("btnSend")->isHidden());
  auto* send = w<QToolButton>("btnSend");
  send->click();  // empty: nothing
  EXPECT_EQ(callCount("SetDeviceConfig(8,-1,348,"), 0u);
  w<QLineEdit>("lineEditDebugInfo")->setText(QStringLiteral("abc"));
  send->click();
  EXPECT_EQ(callCount("SetDeviceConfig(8,-1,348,p,3)"), 1u);
  clearToast();
  emit m_logic->deviceConfigSaved(8, -1, P::kTypeDebugSend, 1);
  EXPECT_EQ(toast(), QStringLiteral("Send Success"));
  w<QToolButton>("btnSave")->click();
  EXPECT_EQ(callCount("SetDeviceConfig(8,-1,349,p,10)"), 1u);
  // The console's answers leave the page's own state alone.
  EXPECT_TRUE(m_page.isEnabled());
  widgettest::saveScreenshot(m_page);
}

}  // namespace
}  // namespace configtest
