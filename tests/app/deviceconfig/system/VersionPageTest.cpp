// The Version page on the fake engine: the texts it derives from the record
// (TUTK version, running minutes, NAT state, cloud ID source), the two
// layouts by login type, the QR picture sized to its symbol, a failed read
// and a save that sends nothing.
#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>
#include <cstring>

#include "ConfigFixture.h"
#include "DialogShot.h"
#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "system/CSystemVersion.h"
#include "system/VersionRecord.h"

namespace configtest {
namespace {

namespace V = VersionRecord;
constexpr int kSize = V::kSize;

void put(QByteArray& r, int at, int64_t value, int width = 4) {
  RecordBytes::writeInt(r.data(), kSize, at, width, value);
}
void putText(QByteArray& r, int at, const QByteArray& text) { r.replace(at, int(text.size()), text); }

// A recorder's record as the library fills it: the extension is zeros.
QByteArray versionRecord() {
  QByteArray r(kSize, '\0');
  putText(r, V::kVersion, "V4.03.R11.C6380171");
  put(r, V::kChannels, 4);
  put(r, V::kSecondChannels, 2);
  put(r, V::kExtraChannels, 1);
  put(r, V::kAlarmInputs, 8);
  put(r, V::kAlarmOutputs, 3);
  put(r, V::kRunning, 7260);
  for (int i = 0; i < 3; ++i) put(r, V::kBuildDate + 4 * i, std::array{2026, 11, 30}[i]);
  for (int i = 0; i < 3; ++i) put(r, V::kBuildTime + 4 * i, std::array{9, 5, 7}[i]);
  put(r, V::kNatState, 3);
  putText(r, V::kNatCode, "0x0000");
  return r;
}

TEST(VersionRecordTest, TutkVersionRunningMinutesAndNatTexts) {
  struct Tutk {
    uint32_t word;
    const char* shown;
  } tutk[] = {
      {0x1020304, "V1.2.3.4"},      {0x10203040, "V10.20.30.40"}, {0x1020310, "V1.2.3.10"},
      {0xa0b0c0d, "V0.0.0.0"},      {0x30405, "V0.3.4.5"},        {0, "V0.0.0.0"},
      {0x99999999, "V99.99.99.99"},
  };
  for (const Tutk& t : tutk) EXPECT_EQ(V::tutkVersionText(t.word), QString::fromLatin1(t.shown)) << t.word;
  struct Minutes {
    int32_t seconds, minutes;
  } minutes[] = {{59, 0}, {3600, 60}, {-61, -1}, {0, 0}, {INT32_MIN, INT32_MIN / 60}};
  for (const Minutes& m : minutes) EXPECT_EQ(V::runningMinutes(m.seconds), m.minutes) << m.seconds;
  struct Nat {
    int32_t state;
    const char* text;
  } nat[] = {{0, "Disabled"},  {1, "Detecting DNS"}, {2, "Connecting"},
             {3, "Connected"}, {4, nullptr},         {-1, nullptr}};
  for (const Nat& n : nat) {
    const char* text = V::natStateText(n.state);
    EXPECT_EQ(text ? QString::fromLatin1(text) : QString(), n.text ? QString::fromLatin1(n.text) : QString())
        << n.state;
  }
}

TEST(VersionRecordTest, CloudIdComesFromTheRecordOnlyWithBothMarks) {
  struct Case {
    bool flag;
    const char* second;
    const char* shown;
  } cases[] = {
      {true, "SN2", "REC-CLOUD"}, {false, "SN2", "LISTED"}, {true, "", "LISTED"}, {false, "", "LISTED"}};
  for (const Case& c : cases) {
    QByteArray r = versionRecord();
    putText(r, V::kCloudId, "REC-CLOUD");
    put(r, V::kCloudIdPresent, c.flag ? 1 : 0, 1);
    putText(r, V::kSecondId, c.second);
    EXPECT_EQ(V::cloudIdText(r.constData(), kSize, "LISTED"), QString::fromLatin1(c.shown))
        << c.flag << c.second;
  }
}

TEST(VersionRecordTest, TextsStopAtTheirFieldAndBuildTimesMustBeValid) {
  QByteArray r(kSize, 'x');  // no terminator anywhere
  EXPECT_EQ(V::latin1Text(r.constData(), kSize, V::kVersion, V::kChannels).size(), 64);
  EXPECT_EQ(V::latin1Text(r.constData(), kSize, V::kUuid, kSize).size(), kSize - V::kUuid);
  EXPECT_EQ(V::latin1Text(r.constData(), kSize, V::kUuid, kSize + 500).size(), kSize - V::kUuid);
  EXPECT_TRUE(V::latin1Text(r.constData(), kSize, kSize, kSize + 10).isEmpty());
  QByteArray good = versionRecord();
  EXPECT_EQ(V::buildTimeText(good.constData(), kSize), "2026-11-30 09:05:07");
  EXPECT_EQ(V::buildDateText(good.constData(), kSize), "20261130");
  put(good, V::kBuildDate + 4, 13);  // no month 13
  EXPECT_TRUE(V::buildTimeText(good.constData(), kSize).isEmpty());
  EXPECT_TRUE(V::buildDateText(good.constData(), kSize).isEmpty());
}

TEST(VersionRecordTest, QrPictureIsSizedToItsSymbol) {
  struct Case {
    const char* text;
    int modules;
  } cases[] = {{"A", 21},
               {"0123456789ABCDEFGHIJ0123456789", 25},
               {"https://norvdesk.example/uuid/0123456789abcdef0123456789", 33}};
  for (const Case& c : cases) {
    int modules = 0;
    const QImage picture = V::qrPicture(QString::fromLatin1(c.text), &modules);
    ASSERT_FALSE(picture.isNull()) << c.text;
    EXPECT_EQ(modules, c.modules) << c.text;
    EXPECT_EQ(picture.size(), QSize(5 * modules + 11, 5 * modules + 11)) << c.text;
    // The white margin: 5 pixels left and above, 6 right and below; the
    // finder pattern's dark corner starts right inside it.
    EXPECT_EQ(picture.pixelColor(4, 4), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(5, 5), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(5 * modules + 5, 5 * modules + 5), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(5 * modules + 4, 5), QColor(Qt::black));  // the right finder's corner
  }
  // A text longer than the largest symbol holds is no picture; an empty one neither.
  EXPECT_TRUE(V::qrPicture(QString(3000, QLatin1Char('x'))).isNull());
  EXPECT_TRUE(V::qrPicture(QString()).isNull());
  // A version-5 symbol and more would not fit a fixed 120,000-byte buffer.
  int modules = 0;
  const QImage large = V::qrPicture(QString(300, QLatin1Char('u')), &modules);
  EXPECT_GT(modules, 37);
  EXPECT_EQ(large.width(), 5 * modules + 11);
}

class VersionPageTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(7, 4, 2);
    bind(7, -1);
    std::strcpy(DeviceConfigContext::instance().cloudSerial, "LISTED-SERIAL");
  }
  void setLoginType(int type) {
    std::lock_guard lock(facadetest::fakeEngine().mutex);
    facadetest::fakeEngine().devices[7].LoginType = type;
  }
  QString text(const char* name) { return m_page.findChild<QLabel*>(QLatin1String(name))->text(); }
  bool shown(const char* name) { return !m_page.findChild<QWidget*>(QLatin1String(name))->isHidden(); }
  void load(const QByteArray& record, int result = 1) {
    m_page.hide();
    m_page.show();
    answer(V::kType, record, result);
  }
  CSystemVersion m_page;
};

TEST_F(VersionPageTest, StandardLayoutShowsTheRecordAndSavesNothing) {
  m_page.setRowKind(ConfigPageRow::ReadOnly);
  m_page.resize(895, 705);
  load(versionRecord());
  EXPECT_TRUE(m_page.isEnabled());
  EXPECT_EQ(m_page.objectName(), "DeviceConfigWidget_CSystemVersion");
  EXPECT_EQ(text("label"), "Version");
  EXPECT_EQ(text("labelVersionInfo"), "V4.03.R11.C6380171");
  EXPECT_EQ(text("labelBuilTimeInfo"), "2026-11-30 09:05:07");
  EXPECT_EQ(text("labelRunStatusInfo"), "121");
  EXPECT_EQ(text("labelRecordChansInfo"), "6");
  EXPECT_EQ(text("labelAlarmInChannels"), "8");
  EXPECT_EQ(text("labelAlarmOutChannels"), "3");
  EXPECT_EQ(text("labelExtraChannel"), "1");
  EXPECT_EQ(text("labelNatStatus"), "Connected");
  EXPECT_EQ(text("labelNatStatusCode"), "0x0000");
  EXPECT_EQ(text("labelCloudID"), "LISTED-SERIAL");
  for (const char* row :
       {"labelFirmwareVersion", "labelDeviceName_2", "labelUUID", "labelTUTKVersion_2", "labelSnQRCode"})
    EXPECT_FALSE(shown(row)) << row;
  for (const char* row :
       {"label_4", "labelBuilTimeInfo", "labelRunStatusInfo", "label_8", "labelExtraChannel"})
    EXPECT_TRUE(shown(row)) << row;
  EXPECT_TRUE(m_page.findChild<QLabel*>("labelVersionInfo")->textInteractionFlags() &
              Qt::TextSelectableByMouse);
  EXPECT_TRUE(m_page.findChild<QLabel*>("labelVersionInfo")->isEnabled());
  widgettest::saveScreenshot(m_page);

  // Read-only: a save sends nothing.
  const size_t before = callCount("SetDeviceConfig(");
  m_page.onSaveConfig();
  EXPECT_EQ(callCount("SetDeviceConfig("), before);
  EXPECT_TRUE(m_page.isEnabled());

  QSignalSpy back(&m_page, &CSystemVersion::returnToMainPanel);
  auto* ok = qobject_cast<QToolButton*>(ConfigRecordBinder::findNamed(&m_page, "toolButtonOK"));
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->objectName(), "WhiteToolButton");
  ok->click();
  EXPECT_EQ(back.count(), 1);
}

TEST_F(VersionPageTest, UidLayoutShowsTheIdentityAndTheQrOfTheUuid) {
  setLoginType(CSystemVersion::kUidLogin);
  // The engine never fills the extension; the page's buffer is filled here.
  QByteArray r = versionRecord();
  put(r, V::kExtensionValid, 1);
  putText(r, V::kHardwareName, "NBD80");
  put(r, V::kTutkVersion, 0x3010203, 4);
  put(r, V::kUuidValid, 1);
  putText(r, V::kUuid, "ABCD1234EFGH5678IJKL");
  load(r);
  EXPECT_EQ(text("label"), "Hardware Version");
  EXPECT_EQ(text("labelVersionInfo"), "V4.03.R11.C6380171");
  EXPECT_EQ(text("labelFirmwareVersion_2"), "NBD80_20261130");
  EXPECT_EQ(text("labelDeviceName_2"), "NBD80B-6");
  EXPECT_EQ(text("labelModel_2"), "NBD80B-6");
  EXPECT_EQ(text("labelTUTKVersion_2"), "V3.1.2.3");
  EXPECT_EQ(text("labelUUID_2"), "ABCD1234EFGH5678IJKL");
  EXPECT_TRUE(shown("labelSnQRCode"));
  EXPECT_FALSE(shown("labelCloudID"));
  EXPECT_FALSE(shown("labelRunStatusInfo"));
  EXPECT_TRUE(shown("labelNatStatus"));
  auto* qr = m_page.findChild<QLabel*>("labelSnQRCode");
  EXPECT_EQ(qr->size(), QSize(115, 115));
  EXPECT_EQ(qr->pixmap().size(), QSize(115, 115));
  EXPECT_EQ(m_page.qrPicture().width(), 5 * 21 + 11);
  widgettest::saveScreenshot(m_page);

  // The record as it arrives from the engine: zeros from 640 on.
  load(versionRecord());
  EXPECT_EQ(text("label"), "Hardware Version");
  for (const char* empty : {"labelFirmwareVersion_2", "labelDeviceName_2", "labelModel_2", "labelUUID_2"})
    EXPECT_TRUE(text(empty).isEmpty()) << empty;
  EXPECT_FALSE(shown("labelSnQRCode"));

  // Another login type never shows the QR label, whatever the extension holds.
  setLoginType(0);
  load(r);
  EXPECT_FALSE(shown("labelSnQRCode"));
  EXPECT_EQ(text("label"), "Version");
}

TEST_F(VersionPageTest, AnswersForOthersAreIgnoredAndAFailedReadLeavesOnlyOk) {
  load(versionRecord());
  QByteArray other = versionRecord();
  putText(other, V::kVersion, "OTHER");
  emit m_logic->deviceConfigUpdated(8, -1, V::kType, other, kSize, 1);
  emit m_logic->deviceConfigUpdated(7, -1, 2, other, kSize, 1);
  EXPECT_EQ(text("labelVersionInfo"), "V4.03.R11.C6380171");

  load(versionRecord(), 0);
  auto* ok = qobject_cast<QToolButton*>(ConfigRecordBinder::findNamed(&m_page, "toolButtonOK"));
  ASSERT_NE(ok, nullptr);
  EXPECT_TRUE(ok->isEnabled());
  EXPECT_FALSE(m_page.findChild<QLabel*>("labelVersionInfo")->isEnabled());
}

TEST_F(VersionPageTest, DarkSkinShowsThePage) {
  useSkin(QStringLiteral("dark"));
  shotInDialog(m_page, QSize(895, 705), [&] {
    load(versionRecord());
    EXPECT_TRUE(m_page.isEnabled());
  });
}

}  // namespace
}  // namespace configtest
