// The device QR-code dialog: the symbol sizes and picture geometry, the
// modules drawn where the encoder put them, device and text mode, and the
// picture read back by a real decoder as the text it shows.
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include "CGlobalLogic.h"
#include "ManagerFixture.h"
#include "QrRead.h"
#include "core/settings/CMainIni.h"
#include "devicemanager/tools/DeviceManagerTools.h"
#include "qrcode/CQREncoder.h"
#include "widgets/qr/CShowDimenCode.h"

namespace {

using managertest::ManagerTest;

class QrCodeDialog : public ManagerTest {
 protected:
  void setCloudId(int id, const char* cloudId) {
    std::lock_guard lock(facadetest::fakeEngine().mutex);
    std::snprintf(facadetest::fakeEngine().devices[id].CloudID, KELM_NAME_LEN, "%s", cloudId);
  }
  static QLineEdit* edit(QWidget& dialog, const char* name) { return dialog.findChild<QLineEdit*>(name); }
  static QLabel* label(QWidget& dialog, const char* name) { return dialog.findChild<QLabel*>(name); }
};

TEST_F(QrCodeDialog, SymbolSizeAndPictureFollowTheText) {
  struct Case {
    QByteArray text;
    int modules;
    int side;
  };
  const Case cases[] = {
      {QByteArray(16, 'a'), 25, 136},   // version 2
      {QByteArray(63, 'b'), 37, 196},   // version 5: the longest cloud ID a record holds
      {QByteArray(200, 'c'), 57, 296},  // longer text-mode texts get a larger picture
  };
  CShowDimenCode dialog(nullptr, 1);
  dialog.setCodeText("x");
  dialog.show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.size());
    ASSERT_TRUE(dialog.encodeText(c.text.constData()));
    EXPECT_EQ(dialog.symbolSize(), c.modules);
    EXPECT_EQ(dialog.picture().size(), QSize(c.side, c.side));
  }
  EXPECT_FALSE(dialog.encodeText(""));
  EXPECT_EQ(dialog.symbolSize(), 0);
  EXPECT_TRUE(dialog.picture().isNull()) << "no picture of an earlier text stays";
  EXPECT_FALSE(dialog.encodeText(QByteArray(3000, 'z').constData())) << "more than any symbol holds";
}

TEST_F(QrCodeDialog, ModulesAreFiveDarkPixelsInsideTheQuietZone) {
  CShowDimenCode dialog(nullptr, 1);
  dialog.setCodeText("x");
  dialog.show();
  const char text[] = "abcdefghijklmnop";
  ASSERT_TRUE(dialog.encodeText(text));
  CQREncoder reference;
  ASSERT_TRUE(reference.encodeData(1, 0, true, -1, text, 0));
  const QImage& picture = dialog.picture();
  const int n = dialog.symbolSize();
  ASSERT_EQ(n, reference.symbolSize());
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      for (int corner : {0, 4}) {
        const QRgb expected = reference.isDark(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        ASSERT_EQ(picture.pixel(5 + 5 * x + corner, 5 + 5 * y + corner), expected) << x << "," << y;
      }
  const int side = picture.width();
  for (int i = 0; i < side; ++i)
    for (int q : {0, 4, side - 6, side - 1}) {
      EXPECT_EQ(picture.pixel(q, i), qRgb(255, 255, 255));
      EXPECT_EQ(picture.pixel(i, q), qRgb(255, 255, 255));
    }
}

TEST_F(QrCodeDialog, DeviceModeShowsEachDevicesNameAndCloudId) {
  if (!qrread::available()) GTEST_SKIP() << "zbarimg missing: scripts/install-deps.sh installs zbar-tools";
  addDevice(5, "Gate");
  addDevice(6, "Yard");
  setCloudId(5, "abcdefghijklmnop");
  setCloudId(6, "0123456789abcdef0123");
  CShowDimenCode dialog;
  dialog.setDeviceLookup(&DeviceManagerTools::deviceCloudRecord);
  struct Case {
    int id;
    const char* name;
    const char* cloudId;
  };
  for (const Case& c : {Case{5, "Gate", "abcdefghijklmnop"}, Case{6, "Yard", "0123456789abcdef0123"}}) {
    SCOPED_TRACE(c.name);
    dialog.setDeviceId(c.id);
    dialog.show();
    EXPECT_EQ(dialog.title(), "DimenCode");
    EXPECT_EQ(edit(dialog, "lineEditDeviceName")->text(), c.name);
    EXPECT_EQ(edit(dialog, "labelSnQRCodeText")->text(), c.cloudId);
    EXPECT_TRUE(edit(dialog, "lineEditDeviceName")->isReadOnly());
    EXPECT_TRUE(edit(dialog, "lineEditDeviceName")->isVisible());
    QLabel* code = label(dialog, "labelSnQRCode");
    EXPECT_EQ(code->size(), QSize(400, 400));
    EXPECT_EQ(code->pixmap().size(), QSize(400, 400));
    EXPECT_EQ(qrread::decode(dialog.picture()), QByteArray(c.cloudId));
    EXPECT_EQ(qrread::decode(code->pixmap().toImage()), QByteArray(c.cloudId));
    widgettest::saveScreenshot(dialog, QStringLiteral("_%1").arg(c.name));
    dialog.hide();
  }
}

TEST_F(QrCodeDialog, TextModeHidesTheDeviceRowAndKeepsTheCloudName) {
  if (!qrread::available()) GTEST_SKIP() << "zbarimg missing: scripts/install-deps.sh installs zbar-tools";
  QFile ini(m_dataDir + "/config.ini");
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("[DefaultDeviceInfo]\nCloudName=SerialNo\n");
  ini.close();
  CMainIni::reset();
  CMainIni::setAppDir(m_dataDir);
  CShowDimenCode dialog(nullptr, 1);
  const QString text = QStringLiteral("V4.02.R11.A6420.1234 caméra");
  dialog.setCodeText(text);
  dialog.show();
  EXPECT_FALSE(edit(dialog, "lineEditDeviceName")->isVisible());
  EXPECT_FALSE(label(dialog, "labelDeviceName")->isVisible());
  EXPECT_EQ(label(dialog, "label")->text(), "SerialNo");
  EXPECT_EQ(edit(dialog, "labelSnQRCodeText")->text(), text);
  EXPECT_EQ(qrread::decode(dialog.picture()), text.toUtf8());
  widgettest::saveScreenshot(dialog);

  dialog.hide();
  dialog.setCodeText("");
  dialog.show();
  EXPECT_TRUE(label(dialog, "labelSnQRCode")->pixmap().isNull()) << "the earlier code is gone";
  QFile::remove(m_dataDir + "/config.ini");
}

}  // namespace
