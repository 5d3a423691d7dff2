// The camera image and light tabs and the timed snapshot page in the dark
// skin, each loaded from a record that fills its rows, for a look at their
// texts on the skin's own panel background; the disk partition dialog in
// both skins.
#include <QCoreApplication>
#include <QFrame>
#include <QImage>

#include "ConfigFixture.h"
#include "binding/RecordBytes.h"
#include "camera/CCameraImageWidget.h"
#include "camera/CCameraWhiteLightWidget.h"
#include "camera/CameraParamRecord.h"
#include "storage/CDiskPartitionWidget.h"
#include "storage/CSnapScheduleConfig.h"
#include "widgets/Skin.h"

namespace configtest {
namespace {

namespace R = CameraParamRecord;
using S = CSnapScheduleConfig;

void put(QByteArray& r, int at, int width, int64_t value) {
  RecordBytes::writeInt(r.data(), int(r.size()), at, width, value);
}

class CameraStorageDarkSkinTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    useSkin(QStringLiteral("dark"));
    addDevice(7, 0, 4, 0, 3);
    bind(7, 0);
    for (int b : {CCameraImageWidget::kCapDayNightAdjust, S::kCapBreviary}) m_capabilities[b] = 1;
  }
  template <class Page>
  void shoot(Page& page, QSize size, const QByteArray& record, const char* suffix) {
    page.resize(size);
    page.show();
    answer(Page::kType, record);
    EXPECT_TRUE(page.holdsRecord()) << suffix;
    widgettest::saveOnPanel(page, QLatin1String(suffix));
  }
};

TEST_F(CameraStorageDarkSkinTest, TheImageLightAndTimedSnapshotPages) {
  CCameraImageWidget image;
  QByteArray camera(R::kSize, '\0');
  for (int flag = 0; flag < 8; ++flag) put(camera, flag, 1, 1);
  put(camera, R::kExposure + 56, 4, 1);  // IR-cut automatic: the period row
  put(camera, R::kExposure + R::kDayNightMode, 4, 4);
  for (int s = 0; s < 2; ++s) {
    const int at = R::kColour + 60 * s;
    put(camera, at + 4, 4, s ? 8 : 20);
    put(camera, at + 16, 4, s ? 20 : 8);
    for (int f = 28; f <= 44; f += 4) put(camera, at + f, 4, 50);
    put(camera, at + 56, 4, 1);
  }
  shoot(image, QSize(834, 658), camera, "_image");

  CCameraWhiteLightWidget light;
  QByteArray lamp(CCameraWhiteLightWidget::kSize, '\0');
  put(lamp, 0, 1, 1);  // warm-light list
  RecordBytes::writeText(lamp.data(), int(lamp.size()), CCameraWhiteLightWidget::kWorkMode,
                         CCameraWhiteLightWidget::kWorkModeBytes, QStringLiteral("Intelligent"));
  put(lamp, CCameraWhiteLightWidget::kLevel, 4, 3);
  put(lamp, CCameraWhiteLightWidget::kDuration, 4, 90);
  shoot(light, QSize(823, 605), lamp, "_light");

  S timed;
  QByteArray snaps(S::kSize, '\0');
  put(snaps, S::kMode, 4, S::Timed);
  put(snaps, S::kPointCount, 4, 3);
  for (int i = 0; i < 3; ++i) {
    put(snaps, S::kPoints + S::kPointBytes * i + 16, 4, 6 + 4 * i);
    put(snaps, S::kPoints + S::kPointBytes * i + 32 + i, 1, 1);
  }
  for (int at : {S::kFtpInterval, S::kEmailInterval, S::kStorageInterval}) put(snaps, at, 4, 120);
  put(snaps, S::kBreviary, 1, 1);
  shoot(timed, QSize(672, 760), snaps, "_timed");
}

// The Light Settings tab's separator is drawn in the skin's border colour in
// either skin: the dark skin drew it in its text colour, a white line.
TEST_F(CameraStorageDarkSkinTest, TheLightTabsSeparatorTakesTheSkinsBorderColour) {
  for (const char* skin : {"default", "dark"}) {
    SCOPED_TRACE(skin);
    useSkin(QLatin1String(skin));
    CCameraWhiteLightWidget light;
    light.resize(823, 605);
    light.show();
    QCoreApplication::processEvents();
    auto* line = light.findChild<QFrame*>(QStringLiteral("line"));
    ASSERT_TRUE(line && line->isVisible());
    const QImage image = line->grab().toImage();
    const QRgb back = image.pixel(0, 0);
    const QRgb border = skinColor(SkinColor::Border).rgb();
    int drawn = 0;
    int other = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb at = image.pixel(x, y) | 0xff000000u;
        if (at == (border | 0xff000000u)) {
          ++drawn;
        } else if (at != (back | 0xff000000u)) {
          ++other;
        }
      }
    EXPECT_GE(drawn, line->width()) << "a line across the tab in the border colour";
    EXPECT_EQ(other, 0) << "nothing but the line and its background";
    widgettest::saveOnPanel(light, QStringLiteral("_%1").arg(QLatin1String(skin)));
  }
}

// The disk page's partition dialog in both skins, built once its skin is
// loaded, for a disk of 3000 MB split 1000 and 2000.
TEST_F(CameraStorageDarkSkinTest, ThePartitionDialogInBothSkins) {
  for (const char* skin : {"default", "dark"}) {
    SCOPED_TRACE(skin);
    useSkin(QLatin1String(skin));
    CDiskPartitionWidget dialog;
    dialog.setSizes(1000, 2000, 3000);
    dialog.show();
    widgettest::saveScreenshot(dialog, QStringLiteral("_%1").arg(QLatin1String(skin)));
  }
}

}  // namespace
}  // namespace configtest
