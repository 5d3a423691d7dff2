// The face detection area dialog offscreen: the stored area drawn over the
// picture, drags stored in 1/8192 of it with their corners in order and held
// inside it, small drags ignored, Cancel giving back the opened area, a
// picture that cannot be read dividing nothing, and the face page taking the
// drawn area into its record.
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "ConfigFixture.h"
#include "binding/RecordBytes.h"
#include "editors/CAreaPicture.h"
#include "intelligent/CFaceDetectConfig.h"
#include "intelligent/CFaceDetectSelectAreaConfig.h"

namespace configtest {
namespace {

using Dialog = CFaceDetectSelectAreaConfig;

QByteArray area(int x, int y, int w, int h) {
  QByteArray a(Dialog::kBytes, '\0');
  const int v[4] = {x, y, w, h};
  for (int k = 0; k < 4; ++k) RecordBytes::writeInt(a.data(), Dialog::kBytes, 4 * k, 4, v[k]);
  return a;
}

class FaceAreaDialogTest : public ConfigTest {
 protected:
  void drag(Dialog& d, QPoint from, QPoint to) {
    CAreaPicture* picture = d.picture();
    QTest::mousePress(picture, Qt::LeftButton, {}, from);
    QTest::mouseMove(picture, to);
    QTest::mouseRelease(picture, Qt::LeftButton, {}, to);
  }
};

TEST_F(FaceAreaDialogTest, DragsAreStoredInUnitsOfThePictureInOrderAndInsideIt) {
  Dialog d;
  d.show();
  d.picture()->setFixedSize(700, 394);
  d.initAreaInfo(area(4096, 4096, 2048, 2048).constData(), QString());
  EXPECT_EQ(d.picture()->outline(), QRect(350, 197, 175, 98));
  struct Case {
    QPoint from, to;
    QByteArray stored;  // empty: the drag is ignored
  } cases[] = {
      {{100, 50}, {400, 250}, area(1170, 1039, 3510, 4158)},
      {{100, 50}, {104, 54}, {}},
      {{100, 50}, {104, 55}, area(1170, 1039, 46, 103)},
      // Towards the upper left: the corners go in order.
      {{400, 250}, {100, 50}, area(1170, 1039, 3510, 4158)},
      // Past the picture's right and bottom edges: held to them.
      {{350, 197}, {900, 600}, area(4096, 4096, 4096, 4096)},
  };
  for (const Case& c : cases) {
    d.initAreaInfo(area(1, 2, 3, 4).constData(), QString());
    drag(d, c.from, c.to);
    EXPECT_EQ(d.area(), c.stored.isEmpty() ? area(1, 2, 3, 4) : c.stored) << c.to.x() << "," << c.to.y();
  }
  // Cancel gives back the area the dialog was opened with; OK keeps the drawn one.
  d.initAreaInfo(area(8, 8, 8, 8).constData(), QString());
  drag(d, {10, 10}, {300, 300});
  d.onCancel();
  EXPECT_EQ(d.area(), area(8, 8, 8, 8));
  d.show();
  drag(d, {10, 10}, {300, 300});
  d.onOK();
  EXPECT_NE(d.area(), area(8, 8, 8, 8));
}

TEST_F(FaceAreaDialogTest, ThePictureSetsTheLabelsHeightAndABrokenOneChangesNothing) {
  Dialog d;
  QImage image(1920, 1080, QImage::Format_RGB32);
  image.fill(Qt::darkBlue);
  const QString file = m_dir.filePath(QStringLiteral("face.png"));
  ASSERT_TRUE(image.save(file));
  d.initAreaInfo(area(2048, 2048, 4096, 4096).constData(), file);
  d.show();
  EXPECT_EQ(d.picture()->size(), QSize(711, 399));
  widgettest::saveScreenshot(d);
  const QString broken = m_dir.filePath(QStringLiteral("broken.png"));
  QFile f(broken);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("no picture");
  f.close();
  d.initAreaInfo(nullptr, broken);
  EXPECT_EQ(d.picture()->size(), QSize(711, 399));
  EXPECT_EQ(d.area(), area(2048, 2048, 4096, 4096));
}

TEST_F(FaceAreaDialogTest, TheFacePageTakesTheDrawnAreaIntoItsRecord) {
  addDevice(7, 2, 2);
  bind(7, 1);
  CFaceDetectConfig page;
  page.show();
  QByteArray record(CFaceDetectConfig::kSize, '\0');
  record.replace(CFaceDetectConfig::kArea, Dialog::kBytes, area(100, 200, 300, 400));
  answer(CFaceDetectConfig::kType, record);
  ASSERT_TRUE(page.holdsRecord());
  QImage image(704, 576, QImage::Format_RGB32);
  image.fill(Qt::gray);
  const QString file = m_dir.filePath(QStringLiteral("face.png"));
  ASSERT_TRUE(image.save(file));
  QTimer::singleShot(0, &page, [&] {
    Dialog* d = page.areaDialog();
    drag(*d, {0, 0}, {355, 257});
    d->onOK();
  });
  page.onUpdateCapturePic(file);
  const QByteArray stored = QByteArray(page.configBuffer() + CFaceDetectConfig::kArea, Dialog::kBytes);
  EXPECT_EQ(stored, page.areaDialog()->area());
  EXPECT_NE(stored, area(100, 200, 300, 400));
  EXPECT_TRUE(page.isDirty());
  // Hidden, the page opens nothing.
  page.hide();
  page.onUpdateCapturePic(file);
  EXPECT_FALSE(page.areaDialog()->isVisible());
}

}  // namespace
}  // namespace configtest
