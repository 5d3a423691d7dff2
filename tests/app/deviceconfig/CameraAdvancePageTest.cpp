// The camera advanced tab on the fake engine: the exposure rows it shares
// with the parameter page, the switches as check boxes, the volume written
// into both of its words, the halved slow shutter, clear fog behind its
// flag, and the AGC upper limit taking any text.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>

#include "ConfigFixture.h"
#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "camera/CCamearAdvanceWidget.h"
#include "camera/CameraParamRecord.h"

namespace configtest {
namespace {

namespace R = CameraParamRecord;
using A = CCamearAdvanceWidget;
constexpr int kSize = R::kSize;

void put(QByteArray& r, int at, int width, int64_t v) {
  RecordBytes::writeInt(r.data(), kSize, at, width, v);
}
int64_t get(const char* r, int at, int width = 4) { return RecordBytes::readInt(r, kSize, at, width, false); }
int exposure(int field) { return R::kExposure + R::kExposureBytes * 1 + field; }
int volume(int field) { return R::kVolume + R::kVolumeBytes * 1 + field; }
int fog(int field) { return R::kClearFog + R::kClearFogBytes * 1 + field; }

// Channel 1 of a camera: automatic exposure 1..40 ms, volume 70, clear fog
// off at level 30, slow shutter "Low".
QByteArray advanced(bool clearFog) {
  QByteArray r = randomBytes(kSize, 354);
  put(r, R::kExposureCount, 4, 2);
  put(r, R::kExposureTable, 4, 10000);
  put(r, R::kExposureTable + 4, 4, 40000);
  put(r, exposure(R::kExposureMode), 4, 0);
  put(r, exposure(R::kExposureMinimum), 4, 1000);
  put(r, exposure(R::kExposureMaximum), 4, 40000);
  put(r, exposure(8), 4, 50);
  put(r, exposure(52), 4, 2);
  put(r, exposure(64), 4, 5);
  for (int f : {56, 68, 72}) put(r, exposure(f), 4, 1);
  put(r, R::kFlagClearFog, 1, clearFog);
  put(r, fog(0), 1, 0);
  put(r, fog(4), 4, 30);
  put(r, R::kVolumeFlag, 1, 1);
  put(r, volume(32), 4, 70);
  put(r, R::kNoRedFaceFlag, 1, 1);
  return r;
}

class CameraAdvancePageTest : public PageTest<A> {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    addDevice(7, 0, 4, 0, 3);
    bind(7, 1);
    m_page.resize(741, 670);
  }
  size_t saves() { return callCount("SetDeviceConfig(7,1,354,"); }
};

TEST_F(CameraAdvancePageTest, ASaveWritesTheVolumeTwiceTheShutterDoubledAndTheLimits) {
  load(advanced(true));
  EXPECT_EQ(w<QComboBox>("comboBoxExposureMode")->count(), 3);
  EXPECT_EQ(w<QLineEdit>("lineEditExposureModeTimeUpper")->text(), QStringLiteral("40.000"));
  EXPECT_EQ(w<QSlider>("sliderVolume")->value(), 70);
  EXPECT_FALSE(w<QWidget>("lineEditClearFogLevel")->isEnabled());
  widgettest::saveScreenshot(m_page);
  w<QComboBox>("comboBoxSlowShutter")->setCurrentIndex(3);  // Strong
  w<QCheckBox>("checkBoxClearFog")->click();
  EXPECT_TRUE(w<QWidget>("lineEditClearFogLevel")->isEnabled());
  w<QLineEdit>("lineEditAGCUpper")->setText(QStringLiteral("lots"));
  w<QLineEdit>("lineEditExposureModeTimeLower")->setText(QStringLiteral("2.5"));
  w<QToolButton>("toolButtonApply")->click();
  ASSERT_EQ(saves(), 1u);
  const char* sent = m_page.configBuffer();
  EXPECT_EQ(get(sent, exposure(52)), 6u);
  EXPECT_EQ(get(sent, fog(0), 1), 1u);
  EXPECT_EQ(get(sent, exposure(32)), 0u);  // no number: 0
  EXPECT_EQ(get(sent, exposure(R::kExposureMinimum)), 2500u);
  EXPECT_EQ(get(sent, volume(32)), 70u);
  EXPECT_EQ(get(sent, volume(36)), 70u);  // the second word follows the volume
  saved(A::kType, 1);
}

TEST_F(CameraAdvancePageTest, ManualExposureHidesTheLimitsAndClearFogNeedsItsFlag) {
  const QByteArray record = advanced(false);
  load(record);
  EXPECT_TRUE(w<QWidget>("checkBoxClearFog")->isHidden());
  EXPECT_TRUE(w<QWidget>("labelClearFog")->isHidden());
  w<QComboBox>("comboBoxExposureMode")->setCurrentIndex(1);
  for (const char* name : {"labelMinExposure", "labelMaxExposure", "lineEditExposureModeTimeLower"})
    EXPECT_TRUE(w<QWidget>(name)->isHidden()) << name;
  // A limit the device would refuse is not checked in manual exposure.
  w<QLineEdit>("lineEditExposureModeTimeLower")->setText(QStringLiteral("0"));
  w<QToolButton>("toolButtonApply")->click();
  ASSERT_EQ(saves(), 1u) << toast().toStdString();
  const char* sent = m_page.configBuffer();
  EXPECT_EQ(get(sent, exposure(R::kExposureMode)), 1u);
  EXPECT_EQ(get(sent, exposure(R::kExposureMinimum)), 1000u);
  EXPECT_EQ(QByteArray(sent + fog(0), R::kClearFogBytes).toHex(),
            record.mid(fog(0), R::kClearFogBytes).toHex());
  saved(A::kType, 1);
  w<QComboBox>("comboBoxExposureMode")->setCurrentIndex(0);
  EXPECT_FALSE(w<QWidget>("lineEditExposureModeTimeLower")->isHidden());
  clearToast();
  w<QToolButton>("toolButtonOK")->click();
  EXPECT_EQ(toast(), QStringLiteral("The exposure time must be more than 0.1 ms and less than 80 ms"));
  EXPECT_EQ(saves(), 1u);
}

}  // namespace
}  // namespace configtest
