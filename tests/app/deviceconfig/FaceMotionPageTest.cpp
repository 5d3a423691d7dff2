// The face motion page on the fake engine: only its own rows of the alarm
// linkage block show and are written (tour, PTZ, switches); the block's
// record, snapshot and alarm output parts, its delays (unchecked, even
// where out of range) and the FTP switch go back as read, and a camera's
// hidden message row is never written.
#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>

#include "ConfigFixture.h"
#include "alarm/AlarmLinkage.h"
#include "alarm/CFaceMotionDetectConfig.h"
#include "binding/RecordBytes.h"
#include "widgets/editors/CCheckGroupWidget.h"

namespace configtest {
namespace {

namespace L = AlarmLinkage;
using Page = CFaceMotionDetectConfig;
constexpr int kSize = Page::kSize;
constexpr int kBlock = Page::kBlock;

// Offers set, `channels` channels, two outputs; noise elsewhere; switches off.
QByteArray faceRecord(int channels) {
  QByteArray r = randomBytes(kSize, 344);
  for (int at : {0, 4, 5}) r[at] = 1;
  RecordBytes::writeInt(r.data(), kSize, 8, 4, channels);
  RecordBytes::writeInt(r.data(), kSize, 12, 4, 0);
  RecordBytes::writeInt(r.data(), kSize, 16, 4, 2);
  r[Page::kEnable] = 1;
  for (int at : {L::kShowMessage, L::kSendEmail, L::kPhoneReport, L::kBuzzer, L::kWriteLog, L::kTourEnable})
    r[kBlock + at] = 0;
  for (int k = 0; k < 128; ++k) r[kBlock + L::kTourChannels + k] = 0;
  RecordBytes::writeInt(r.data(), kSize, kBlock + L::kRecordDelay, 4, 5);  // out of range, never checked
  return r;
}

QVector<int> differences(const QByteArray& a, const QByteArray& b) {
  QVector<int> out;
  for (int i = 0; i < std::min(a.size(), b.size()); ++i) {
    if (a[i] != b[i]) out.append(i);
  }
  return out;
}

class FaceMotionPageTest : public ConfigTest {
 protected:
  void device(int channels, int type) {
    addDevice(7, channels, 0, 0, type);
    bind(7, 0);
  }
  template <typename T>
  T* w(const char* name) {
    return m_page.findChild<T*>(QLatin1String(name));
  }
  void load(const QByteArray& record) {
    m_page.hide();
    m_page.show();
    answer(Page::kType, record);
    ASSERT_TRUE(m_page.isEnabled());
  }
  QVector<int> applied(const QByteArray& record) {
    const size_t before = callCount("SetDeviceConfig(7,0,344,");
    w<QToolButton>("toolButtonApply")->click();
    EXPECT_EQ(callCount("SetDeviceConfig(7,0,344,"), before + 1);
    const QVector<int> changed = differences(QByteArray(m_page.configBuffer(), kSize), record);
    saved(Page::kType, 1);
    return changed;
  }
  Page m_page;
};

TEST_F(FaceMotionPageTest, OnlyItsOwnRowsShowAndAreWritten) {
  device(4, 1);
  QByteArray record = faceRecord(4);
  load(record);
  m_page.resize(874, 594);
  widgettest::saveScreenshot(m_page);
  for (const char* hidden : {"alarmOutFrame", "lineEditAlarmOutDelay", "recordFrame", "lineEditRecordDelay",
                             "snapFrame", "comboBoxFTP", "labelRecord", "labelFTP", "labelSnapshot"})
    EXPECT_TRUE(w<QWidget>(hidden)->isHidden()) << hidden;
  for (const char* shown : {"tourFrame", "comboBoxShowMessage", "comboBoxSendEmail", "comboBoxWriteLog",
                            "comboBoxPhoneReport", "comboBoxBuzzer", "comboBoxPTZActivitionChannel"})
    EXPECT_FALSE(w<QWidget>(shown)->isHidden()) << shown;
  w<CCheckGroupWidget>("tourFrame")->button(2)->click();
  w<QComboBox>("comboBoxSendEmail")->setCurrentIndex(1);
  const QVector<int> changed = applied(record);
  // The tour flag and its switch, the e-mail switch and the PTZ switch, if it was not set.
  QVector<int> expected = {kBlock + L::kTourChannels + 2, kBlock + L::kTourEnable, kBlock + L::kSendEmail};
  if (record[kBlock + L::kPtzEnable] != 1) expected.append(kBlock + L::kPtzEnable);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(changed, expected);
}

TEST_F(FaceMotionPageTest, ACamerasMessageRowAndASingleChannelsTourRowAreHiddenAndCarried) {
  device(1, 2);
  QByteArray record = faceRecord(1);
  record[kBlock + L::kTourChannels] = 1;
  record[kBlock + L::kShowMessage] = 3;
  load(record);
  EXPECT_TRUE(w<QWidget>("comboBoxShowMessage")->isHidden());
  EXPECT_TRUE(w<QWidget>("tourFrame")->isHidden());
  w<QComboBox>("comboBoxShowMessage")->setCurrentIndex(1);
  w<QComboBox>("comboBoxBuzzer")->setCurrentIndex(1);
  const QByteArray sent = [&] {
    applied(record);
    return QByteArray(m_page.configBuffer(), kSize);
  }();
  EXPECT_EQ(sent[kBlock + L::kShowMessage], 3);
  EXPECT_EQ(sent[kBlock + L::kBuzzer], 1);
  // The single channel's stored tour flag stands, and so its switch is on.
  EXPECT_EQ(sent[kBlock + L::kTourChannels], 1);
  EXPECT_EQ(sent[kBlock + L::kTourEnable], 1);
}

}  // namespace
}  // namespace configtest
