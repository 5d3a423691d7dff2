#include <gtest/gtest.h>

#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>

#include "CGlobalLogic.h"
#include "ToolsFixture.h"
#include "WaitFor.h"
#include "liveview/tools/CAIFaceTipWidget.h"
#include "liveview/tools/CAiFaceLeftInfoWidget.h"
#include "liveview/tools/CAiFaceRightInfoWidget.h"
#include "liveview/tools/FaceResults.h"

namespace toolstest {
namespace {

// A picture whose pixel (x, y) is blue x, green y, red 7 (stored blue,
// green, red).
QByteArray picture(int width, int height) {
  QByteArray bytes(qsizetype(width) * height * 3, '\0');
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      char* p = bytes.data() + (qsizetype(y) * width + x) * 3;
      p[0] = char(x);
      p[1] = char(y);
      p[2] = 7;
    }
  }
  return bytes;
}

Kelm_AIFaceInfo_CV_Face face(int age, int male = 0, QRect rect = {10, 10, 20, 20}) {
  Kelm_AIFaceInfo_CV_Face f{};
  f.CV_Attribute_age = age;
  f.CV_Attribute_male = male;
  f.CV_Rect_left = rect.left();
  f.CV_Rect_top = rect.top();
  f.CV_Rect_right = rect.left() + rect.width();
  f.CV_Rect_bottom = rect.top() + rect.height();
  return f;
}

QVector<Kelm_AIFaceInfo_CV_Face> faces(int count, int firstAge = 20) {
  QVector<Kelm_AIFaceInfo_CV_Face> set;
  for (int i = 0; i < count; ++i) set.append(face(firstAge + i, i % 2));
  return set;
}

QStringList texts(QListWidget* list, bool visibleOnly = true) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) {
    if (!visibleOnly || !list->item(i)->isHidden()) out << list->item(i)->text();
  }
  return out;
}

class FacePanelsTest : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    m_capture = m_folder.filePath("pictures");
    QDir().mkpath(m_capture);
    toolsEngine().capturePath = m_capture.toStdString();
  }
  QString m_capture;
};

TEST_F(FacePanelsTest, LeftPanelKeepsItsItemsAndHidesTheSurplus) {
  CAiFaceLeftInfoWidget left(nullptr);
  const QByteArray pixels = picture(64, 64);
  struct Step {
    int count;
    int items;
    QStringList shown;
  };
  const Step steps[] = {
      {3, 3, {"20", "21", "22"}},        {5, 5, {"20", "21", "22", "23", "24"}}, {2, 5, {"20", "21"}},
      {4, 5, {"20", "21", "22", "23"}},  {0, 5, {"20", "21", "22", "23"}},  // ignored
      {30, 5, {"20", "21", "22", "23"}},                                    // ignored
  };
  for (const Step& s : steps) {
    left.SetAllAiFaceInfo(s.count, faces(std::max(s.count, 0)), pixels, 64, 64);
    EXPECT_EQ(left.list()->count(), s.items) << s.count;
    EXPECT_EQ(texts(left.list()), s.shown) << s.count;
  }
  left.SetAllAiFaceInfo(29, faces(29), pixels, 64, 64);
  EXPECT_EQ(texts(left.list()).size(), 29);

  Kelm_AIFaceInfo_CV_Face one{};
  one.CV_Attribute_glasses = 1;
  one.CV_Attribute_hat = 1;
  one.CV_Attribute_age = 31;
  EXPECT_TRUE(FaceResults::attributePicture(one).endsWith("/face/0101.png"));
  EXPECT_FALSE(QImage(FaceResults::attributePicture(one)).isNull());
  left.resize(300, 200);
  left.SetAllAiFaceInfo(1, {one}, pixels, 64, 64);
  EXPECT_EQ(left.list()->item(0)->text(), QStringLiteral("31"));
  EXPECT_FALSE(left.list()->item(0)->icon().isNull());
  left.show();
  widgettest::saveScreenshot(left);
}

TEST_F(FacePanelsTest, RightPanelSavesEveryFaceAndListsTheNewestOnTop) {
  CAiFaceRightInfoWidget right(nullptr);
  right.resize(300, 330);
  const QByteArray pixels = picture(64, 64);
  right.SetAllAiFaceInfo(5, faces(5), pixels, 64, 64);
  EXPECT_EQ(right.rowsThatFit(), 3);
  for (int k = 0; k < 5; ++k)
    EXPECT_TRUE(QFile::exists(m_capture + QStringLiteral("/face_image_%1.png").arg(k)));
  EXPECT_EQ(texts(right.list()), (QStringList{"Female 22", "Male 21", "Female 20"}));
  right.SetAllAiFaceInfo(1, {face(40, 1)}, pixels, 64, 64);
  EXPECT_EQ(texts(right.list()), (QStringList{"Male 40", "Female 22", "Male 21"}));

  // Faces of age 0 are no faces: nothing changes, no file is written.
  QFile::remove(m_capture + "/face_image_0.png");
  right.SetAllAiFaceInfo(2, {face(0), face(0)}, pixels, 64, 64);
  EXPECT_EQ(texts(right.list()).size(), 3);
  EXPECT_FALSE(QFile::exists(m_capture + "/face_image_0.png"));

  // Too low for a row: the crops are saved, the list stays.
  right.resize(300, 100);
  right.SetAllAiFaceInfo(1, {face(33)}, pixels, 64, 64);
  EXPECT_TRUE(QFile::exists(m_capture + "/face_image_0.png"));
  EXPECT_EQ(texts(right.list()).size(), 3);
  right.resize(300, 330);
  right.show();
  widgettest::saveScreenshot(right);

  // No capture folder: nothing is written, the faces are still listed.
  toolsEngine().capturePath.clear();
  right.SetAllAiFaceInfo(1, {face(50)}, pixels, 64, 64);
  EXPECT_EQ(right.list()->item(0)->text(), QStringLiteral("Female 50"));
  EXPECT_FALSE(QFile::exists(QStringLiteral("/face_image_0.png")));
}

TEST_F(FacePanelsTest, CropsAreClippedToThePictureAndTurnedToRgb) {
  const QByteArray pixels = picture(64, 48);
  struct Case {
    QRect rect;
    QSize size;  // null: nothing to crop
    QPoint firstPixel;
  };
  const Case cases[] = {
      {{10, 5, 21, 8}, {20, 8}, {10, 5}},     // width cut to a multiple of 4
      {{-10, -4, 30, 20}, {20, 16}, {0, 0}},  // clipped at the top-left
      {{60, 40, 30, 30}, {4, 8}, {60, 40}},   // clipped at the bottom-right
      {{10, 10, 3, 9}, {}, {}},               // 3 wide: empty
      {{100, 100, 5, 5}, {}, {}},             // outside
      {{20, 20, -8, 5}, {}, {}},              // right before left
  };
  for (const Case& c : cases) {
    const QImage crop = FaceResults::crop(pixels, 64, 48, face(30, 0, c.rect));
    if (c.size.isEmpty()) {
      EXPECT_TRUE(crop.isNull());
      continue;
    }
    ASSERT_EQ(crop.size(), c.size);
    EXPECT_EQ(crop.pixelColor(0, 0), QColor(7, c.firstPixel.y(), c.firstPixel.x()));
  }
  // A short picture or one of the wrong size is not read.
  EXPECT_TRUE(FaceResults::crop(pixels.left(100), 64, 48, face(30)).isNull());
  EXPECT_FALSE(FaceResults::validSet(1, faces(1), pixels, 64, 47));
  EXPECT_FALSE(FaceResults::validSet(2, faces(1), pixels, 64, 48));
  EXPECT_TRUE(FaceResults::validSet(1, faces(1), pixels, 64, 48));
}

TEST_F(FacePanelsTest, FeedsReachTheGuiThroughTheWorkerAndOversizedOnesAreRefused) {
  CAiFaceRightInfoWidget right(nullptr);
  QSignalSpy sets(CGlobalLogic::Instance(), &CGlobalLogic::emitSetAiFaceInfo);
  std::vector<Kelm_AIFaceInfo_CV_Face> table(30);
  table[0] = face(25, 1);
  const QByteArray pixels = picture(64, 48);
  const auto* bytes = reinterpret_cast<const unsigned char*>(pixels.constData());
  struct Refused {
    int count, width, height;
  };
  for (const Refused& r :
       {Refused{1, 4097, 10}, {1, 10, 2049}, {1, 0, 10}, {1, 10, -1}, {0, 64, 48}, {30, 64, 48}}) {
    EXPECT_FALSE(right.setAiFaceInfo(r.count, table.data(), bytes, r.width, r.height, 1)) << r.width;
  }
  EXPECT_FALSE(right.setAiFaceInfo(1, nullptr, bytes, 64, 48, 1));
  ASSERT_TRUE(right.setAiFaceInfo(1, table.data(), bytes, 64, 48, 1));
  ASSERT_TRUE(kelmtest::waitFor([&] { return sets.count() == 1; }));
  EXPECT_EQ(sets.at(0).at(0).toInt(), 1);
  EXPECT_EQ(sets.at(0).at(2).toByteArray(), pixels);
  right.resize(300, 330);
  ASSERT_TRUE(kelmtest::waitFor([&] { return right.list()->count() == 1; }));
  EXPECT_EQ(right.list()->item(0)->text(), QStringLiteral("Male 25"));
  // A feed that asks for no notice is kept, not handed over.
  ASSERT_TRUE(right.setAiFaceInfo(1, table.data(), bytes, 64, 48, 0));
  EXPECT_EQ(sets.count(), 1);
}

TEST_F(FacePanelsTest, TipHoldsThenFadesAndHoldsAgainWhileHovered) {
  auto* tip = new CAIFaceTipWidget(0, 0, nullptr);
  EXPECT_TRUE(tip->fading());
  EXPECT_DOUBLE_EQ(tip->opacity(), 0.7);
  for (int step = 0; step < CAIFaceTipWidget::kHoldSteps; ++step) tip->fadeStep();
  EXPECT_DOUBLE_EQ(tip->opacity(), 0.7);
  tip->fadeStep();
  EXPECT_NEAR(tip->opacity(), 0.695, 1e-9);
  for (int step = 0; step < 200; ++step) tip->fadeStep();
  EXPECT_EQ(tip->opacity(), 0.0);

  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QCoreApplication::sendEvent(tip, &enter);
  for (int step = 0; step < 100; ++step) tip->fadeStep();
  EXPECT_DOUBLE_EQ(tip->opacity(), 0.7);
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(tip, &leave);
  for (int step = 0; step < 60; ++step) tip->fadeStep();
  EXPECT_LT(tip->opacity(), 0.7);

  // A new face shows it and holds again.
  tip->setFaceInfo(1, 1, 0, 0, 42, 0, 0, nullptr);
  EXPECT_DOUBLE_EQ(tip->opacity(), 0.7);
  EXPECT_EQ(tip->findChild<QLabel*>(QStringLiteral("FaceAge"))->text(), QStringLiteral("42"));
  tip->show();
  widgettest::saveScreenshot(*tip);
  tip->onBtnClose();
  EXPECT_FALSE(tip->fading());
  EXPECT_FALSE(tip->isVisible());
  delete tip;

  CAIFaceTipWidget steady(1, 0, nullptr);
  EXPECT_FALSE(steady.fading());
  EXPECT_DOUBLE_EQ(steady.opacity(), 1.0);
  EXPECT_TRUE(steady.findChild<QLabel*>(QStringLiteral("FaceAge"))->isHidden());
}

}  // namespace
}  // namespace toolstest
