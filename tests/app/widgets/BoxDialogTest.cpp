// The box dialog frame and the tab container.
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "WidgetTestSupport.h"
#include "core/settings/CMainIni.h"
#include "widgets/Skin.h"
#include "widgets/frames/CBoxDialog.h"
#include "widgets/frames/CTabWidget.h"

namespace {

using widgettest::WidgetTest;

// A settings folder whose config.ini holds the given [GUI] lines.
class BoxDialogTest : public WidgetTest {
 protected:
  // The base set-up runs first and the base tear-down last, so the settings reset on both sides
  // happens inside the widget environment. The reset here keeps settings from an earlier test out
  // of this one, and an unusable temporary folder stops the test at once.
  void SetUp() override {
    WidgetTest::SetUp();
    ASSERT_TRUE(m_folder.isValid());
    CMainIni::reset();
  }
  void TearDown() override {
    CMainIni::reset();
    WidgetTest::TearDown();
  }
  // Opening with WriteOnly truncates the file, so a second call in one test replaces the earlier
  // lines. The file is closed before the reset and setAppDir, which puts the buffered bytes on
  // disk before the settings are pointed at the folder.
  void useGuiSettings(const QByteArray& lines) {
    QFile file(m_folder.filePath("config.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[GUI]\n" + lines);
    file.close();
    CMainIni::reset();
    CMainIni::setAppDir(m_folder.path());
  }
  QTemporaryDir m_folder;
};

class SampleBox : public CBoxDialog {
 public:
  SampleBox() {
    setObjectName("BoxDialog_SampleBox");
    setWindowTitle("Channel Name");
    auto* layout = new QVBoxLayout(this);
    // The top margin of 50 keeps the button below both tested bands, 35 and 50. As it differs from
    // the default 35, a strip placed by the margin would show up in the first case.
    layout->setContentsMargins(10, 50, 10, 10);
    button = new QPushButton("OK", this);
    button->setObjectName("OkBtn");
    layout->addWidget(button);
    resize(300, 160);
  }
  QPushButton* button;
};

TEST_F(BoxDialogTest, PaintsTheConfiguredBandWithItsStripAndTitle) {
  struct Case {
    QByteArray settings;
    int band;
  };
  // With no key in the file the height falls back to 35; the second case sets 50. Each pass writes
  // its settings before building a new box.
  for (const Case& c : {Case{"", 35}, Case{"BoxDialogTitleHeight=50\n", 50}}) {
    SCOPED_TRACE(c.band);
    useGuiSettings(c.settings);
    SampleBox box;
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_EQ(CBoxDialog::titleBandHeight(), c.band);
    const QImage picture = box.grab().toImage();
    // The gradient runs over 65 fixed pixels: at y 2 it is still the begin colour.
    const QColor begin = skinColor(SkinColor::BoxDialogTitleBackBegin);
    // Even a channel running the full 0 to 255 would have moved by only about 2 * 255 / 65 = 7.8
    // here, hence the tolerance of 8.
    const QColor top = picture.pixelColor(5, 2);
    EXPECT_NEAR(top.red(), begin.red(), 8);
    EXPECT_NEAR(top.green(), begin.green(), 8);
    // The strip starts at the band's height, not at the form's margin.
    const QColor aboveStrip = picture.pixelColor(5, c.band - 1);
    const QColor strip = picture.pixelColor(5, c.band + 1);
    EXPECT_NE(strip, aboveStrip);
    EXPECT_EQ(picture.pixelColor(5, c.band + 1), picture.pixelColor(5, c.band + 2));
    if (c.band == 50) widgettest::saveScreenshot(box);
  }
}

TEST_F(BoxDialogTest, CornersFollowTheSettingUnlessFixedAndNoneLeavesARectangle) {
  useGuiSettings("BoxDialogTitleArcR=20\n");
  SampleBox box;
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  EXPECT_EQ(box.cornerRadius(), 20);
  // With radius 20 the corner's centre is (20, 20). The point (1, 1) lies about 26.9 from it, so
  // it is cut away.
  EXPECT_FALSE(box.mask().contains(QPoint(1, 1)));
  EXPECT_TRUE(box.mask().contains(QPoint(150, 80)));
  EXPECT_FALSE(box.mask().contains(QPoint(box.width() - 2, box.height() - 2)));

  box.setCornerRadius(15);
  box.resize(360, 200);  // cut again on every resize, with the fixed radius
  EXPECT_EQ(box.cornerRadius(), 15);
  EXPECT_FALSE(box.mask().contains(QPoint(1, 1)));
  EXPECT_TRUE(box.mask().contains(QPoint(6, 6)));  // inside a radius-15 corner, outside a radius-20 one
  EXPECT_FALSE(box.mask().contains(QPoint(358, 198)));

  box.setCornerRadius(0);
  // An empty region is how QWidget reports that no mask is set, so the window is a full rectangle
  // again.
  EXPECT_TRUE(box.mask().isEmpty());
  box.useConfiguredCornerRadius();
  EXPECT_EQ(box.cornerRadius(), 20);
}

TEST_F(BoxDialogTest, DragsByAFreeSpotButNotByAChildOrWhenFixed) {
  useGuiSettings("");
  SampleBox box;
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  box.move(100, 100);
  // The move event is built by hand to carry the held left button: for a move, Qt puts held
  // buttons in the buttons argument and NoButton in the other. The global position is worked out
  // before the event is sent, so it is exactly (40, 30) from the press even if the window then
  // moves.
  const auto drag = [&](QWidget* target, QPoint from) {
    QTest::mousePress(target, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(40, 30)),
                     QPointF(target->mapToGlobal(from + QPoint(40, 30))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QTest::mouseRelease(target, Qt::LeftButton, {}, from + QPoint(40, 30));
  };
  // The box stood at (100, 100), so the drag by (40, 30) must leave it at (140, 130). The two
  // later drags must not change that.
  drag(&box, QPoint(20, 15));  // the painted band is a free spot
  EXPECT_EQ(box.pos(), QPoint(140, 130));

  int clicks = 0;
  QObject::connect(box.button, &QPushButton::clicked, [&] { ++clicks; });
  drag(box.button, QPoint(5, 5));
  EXPECT_EQ(box.pos(), QPoint(140, 130));
  EXPECT_EQ(clicks, 0);  // released elsewhere: the press went to the button, not to a move

  box.setMovableByFreeSpot(false);
  drag(&box, QPoint(20, 15));
  EXPECT_EQ(box.pos(), QPoint(140, 130));
}

TEST_F(BoxDialogTest, TitleBoldIsAChoiceOfTheDialog) {
  useGuiSettings("");
  SampleBox box;
  EXPECT_FALSE(box.titleBold());
  box.setTitleBold(true);
  EXPECT_TRUE(box.titleBold());
  EXPECT_TRUE(box.windowFlags() & Qt::FramelessWindowHint);
}

// qt_metacast answers with the object's address when the name is in its class chain. Without
// Q_OBJECT in CTabWidget the name would be unknown, and style sheet selectors using it would not
// match.
TEST_F(WidgetTest, TabWidgetIsAQTabWidgetWithAPublicTabBarAndItsOwnClassName) {
  CTabWidget tabs;
  tabs.addTab(new QWidget, "Motion");
  tabs.addTab(new QWidget, "Video Loss");
  tabs.setCurrentIndex(1);
  EXPECT_EQ(tabs.tabBar()->count(), 2);
  EXPECT_EQ(tabs.tabBar()->tabText(1), "Video Loss");
  tabs.removeTab(0);
  EXPECT_EQ(tabs.count(), 1);
  EXPECT_EQ(tabs.qt_metacast("CTabWidget"), &tabs);
  QTabWidget plain;
  EXPECT_EQ(plain.qt_metacast("CTabWidget"), nullptr);
}

}  // namespace
