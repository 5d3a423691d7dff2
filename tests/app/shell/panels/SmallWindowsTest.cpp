// The About dialog, the desktop alarm tip, the bottom bar and the cloud page.
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QMovie>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "WaitFor.h"
#include "WidgetTestSupport.h"
#include "shell/panels/CAboutDialog.h"
#include "shell/panels/CBottomWidget.h"
#include "shell/panels/CDesktopInfoTipWidget.h"
#include "shell/panels/CMyCloudWidget.h"
#include "widgets/layouts/TextFit.h"

namespace {

using widgettest::WidgetTest;

AppVersionRecord fullRecord() {
  AppVersionRecord info;
  info.appName = "Norvdesk";
  info.version = "V1.0.2.3.4";
  info.releaseDate = QDateTime(QDate(2026, 3, 9), QTime(12, 0));
  info.email = "support@example.org";
  info.homepage = "https://example.org/norvdesk";
  info.techSupport = "+00 000";
  return info;
}

bool rowShown(const QWidget& dialog, const char* tag, const char* value) {
  const auto* t = dialog.findChild<QLabel*>(tag);
  const auto* v = dialog.findChild<QLabel*>(value);
  EXPECT_TRUE(t && v) << tag;
  if (!t || !v) return false;
  EXPECT_EQ(t->isHidden(), v->isHidden()) << tag;
  return !v->isHidden();
}

TEST_F(WidgetTest, AboutDialogShowsTheVersionRecordAndHidesEmptyRows) {
  CAboutDialog about(fullRecord(), nullptr);
  EXPECT_EQ(about.title(), "About");
  EXPECT_EQ(about.findChild<QLabel*>("labelName")->text(), "Norvdesk");
  EXPECT_EQ(about.findChild<QLabel*>("labelVersion")->text(), "V1.0.2.3.4");
  EXPECT_EQ(about.findChild<QLabel*>("labelReleaseDate")->text(), "20260309");
  EXPECT_EQ(about.findChild<QLabel*>("labelEmail")->text(), "support@example.org");
  auto* home = about.findChild<QLabel*>("labelHomePage");
  EXPECT_EQ(home->text(), "<a href=\"https://example.org/norvdesk\">https://example.org/norvdesk</a>");
  EXPECT_TRUE(home->openExternalLinks());
  for (const char* tag : {"labelVersionTag", "labelReleaseDateTag", "labelEmailTag", "labelHomePageTag"}) {
    const QString value = QString(tag).remove("Tag");
    EXPECT_TRUE(rowShown(about, tag, value.toLatin1().constData())) << tag;
  }
  EXPECT_FALSE(rowShown(about, "labelTechTag", "labelTech"));  // the helpline never shows
  EXPECT_FALSE(about.findChild<QLabel*>("labelLogo")->pixmap().isNull());
  about.show();
  widgettest::saveScreenshot(about);

  // A record without e-mail, date, version and home page keeps the name only.
  AppVersionRecord sparse;
  sparse.appName = "Norvdesk";
  CAboutDialog bare(sparse, nullptr);
  EXPECT_TRUE(rowShown(bare, "label", "labelName"));
  EXPECT_FALSE(rowShown(bare, "labelVersionTag", "labelVersion"));
  EXPECT_FALSE(rowShown(bare, "labelReleaseDateTag", "labelReleaseDate"));
  EXPECT_FALSE(rowShown(bare, "labelEmailTag", "labelEmail"));
  EXPECT_FALSE(rowShown(bare, "labelHomePageTag", "labelHomePage"));
}

TEST_F(WidgetTest, AboutDialogNeverTurnsAHomePageIntoMarkup) {
  AppVersionRecord info = fullRecord();
  info.homepage = "x\"><img src=y>";
  CAboutDialog about(info, nullptr);
  const QString text = about.findChild<QLabel*>("labelHomePage")->text();
  EXPECT_FALSE(text.contains("<img")) << text.toStdString();
  EXPECT_TRUE(text.contains("&lt;img")) << text.toStdString();
}

TEST_F(WidgetTest, AlarmTipTogglesWithTheTrayTextNamingTheNextToggle) {
  CDesktopInfoTipWidget tip;
  EXPECT_TRUE(tip.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(tip.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(tip.toolTip(), "Double click to see the messages");
  ASSERT_TRUE(tip.movie()->isValid());
  // As high as the animation, or as the count's font where that is taller.
  const QLabel* count = tip.findChild<QLabel*>("DesktopInfoLabel");
  ASSERT_NE(count, nullptr);
  EXPECT_GE(tip.height(), tip.movie()->currentPixmap().height());
  EXPECT_GE(tip.height(), QFontMetrics(count->font()).height());
  EXPECT_TRUE(tip.height() == tip.movie()->currentPixmap().height() ||
              tip.height() == TextFit::height(*count, 0));
  tip.show();
  QSignalSpy text(&tip, &CDesktopInfoTipWidget::setActionText);
  tip.onSetAlarmTipWidget();
  EXPECT_FALSE(tip.isVisible());
  EXPECT_FALSE(tip.isTipShown());
  tip.onSetAlarmTipWidget();
  EXPECT_TRUE(tip.isVisible());
  EXPECT_TRUE(tip.isTipShown());
  ASSERT_EQ(text.count(), 2);
  EXPECT_EQ(text.at(0).at(0).toString(), "Show alarm tip");
  EXPECT_EQ(text.at(1).at(0).toString(), "Hide alarm tip");
  // The window is cut to its rounded shape: a corner pixel is outside.
  EXPECT_FALSE(tip.mask().contains(QPoint(0, 0)));
  EXPECT_TRUE(tip.mask().contains(QPoint(tip.width() / 2, tip.height() / 2)));
}

TEST_F(WidgetTest, AlarmTipCountIsRedWithTheAnimationRunningOnlyWhenPositive) {
  CDesktopInfoTipWidget tip;
  auto* count = tip.findChild<QLabel*>("DesktopInfoLabel");
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->text(), "0");
  EXPECT_EQ(tip.movie()->state(), QMovie::NotRunning);

  tip.onUpdateUnprocessedInfoNum(99, 12);
  EXPECT_EQ(count->text(), "12");
  EXPECT_EQ(count->palette().color(QPalette::WindowText), QColor(Qt::red));
  // Red on the screen as well, under the skin's style sheet, and not cut.
  const QImage shown = count->grab().toImage();
  bool redSeen = false;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      const QColor c = shown.pixelColor(x, y);
      redSeen = redSeen || (c.red() > 180 && c.green() < 90 && c.blue() < 90);
    }
  EXPECT_TRUE(redSeen);
  EXPECT_GE(count->height(), QFontMetrics(count->font()).height());
  EXPECT_EQ(tip.movie()->state(), QMovie::Running);
  tip.show();
  widgettest::saveScreenshot(tip);

  for (int none : {0, -3}) {
    tip.onUpdateUnprocessedInfoNum(0, none);
    EXPECT_EQ(count->text(), "0");
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
      EXPECT_EQ(count->palette().color(group, QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(tip.movie()->state(), QMovie::NotRunning);
  }
}

TEST_F(WidgetTest, AlarmTipAsksForTheAlarmListHidesFromItsMenuAndDrags) {
  CDesktopInfoTipWidget tip;
  tip.show();
  QSignalSpy shown(&tip, &CDesktopInfoTipWidget::showFunction);
  QTest::mouseDClick(&tip, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  ASSERT_EQ(shown.count(), 1);
  EXPECT_EQ(shown.at(0).at(0).toInt(), 13);

  const QPoint start = tip.pos();
  const QPoint grab = tip.mapToGlobal(QPoint(10, 10));
  widgettest::sendMouse(&tip, QEvent::MouseButtonPress, QPoint(10, 10), grab, Qt::LeftButton, Qt::LeftButton);
  widgettest::sendMouse(&tip, QEvent::MouseMove, QPoint(40, 30), grab + QPoint(30, 20), Qt::NoButton,
                        Qt::LeftButton);
  EXPECT_EQ(tip.pos(), start + QPoint(30, 20));

  widgettest::sendMouse(&tip, QEvent::MouseButtonPress, QPoint(10, 10), grab, Qt::RightButton,
                        Qt::RightButton);
  auto* menu = tip.findChild<QMenu*>();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), 1);
  EXPECT_EQ(menu->actions().first()->text(), "Hide");
  menu->actions().first()->trigger();
  EXPECT_FALSE(tip.isTipShown());
  EXPECT_FALSE(tip.isVisible());
  // The menu is built once.
  widgettest::sendMouse(&tip, QEvent::MouseButtonPress, QPoint(10, 10), grab, Qt::RightButton,
                        Qt::RightButton);
  EXPECT_EQ(tip.findChildren<QMenu*>().size(), 1);
  menu->hide();
}

TEST_F(WidgetTest, BottomBarAndCloudPageCarryTheirFields) {
  CBottomWidget bottom;
  for (const char* name : {"labelUserTag", "labelUser", "labelTimeTag", "labelTime"}) {
    auto* label = bottom.findChild<QLabel*>(name);
    ASSERT_NE(label, nullptr) << name;
    EXPECT_EQ(label->styleSheet(), "color:rgb(92,101,118);font-family:Arial Black;font-size:16px;");
  }
  EXPECT_EQ(bottom.findChild<QLabel*>("labelUserTag")->text(), "User:");
  bottom.setUser("admin");
  EXPECT_EQ(bottom.findChild<QLabel*>("labelUser")->text(), "admin");
  bottom.show();
  widgettest::saveScreenshot(bottom);

  CMyCloudWidget cloud;
  const struct {
    const char* label;
    const char* text;
    const char* edit;
  } rows[] = {{"label_3", "Server Address", "lineEditServerAddr"},
              {"label_4", "Server Port", "lineEditServerPort"},
              {"label", "UserName", "lineEditUserName"},
              {"label_2", "Password", "lineEditPassword"}};
  for (const auto& row : rows) {
    ASSERT_NE(cloud.findChild<QLabel*>(row.label), nullptr) << row.label;
    EXPECT_EQ(cloud.findChild<QLabel*>(row.label)->text(), row.text);
    auto* edit = cloud.findChild<QLineEdit*>(row.edit);
    ASSERT_NE(edit, nullptr) << row.edit;
    EXPECT_EQ(edit->echoMode(),
              row.edit == std::string("lineEditPassword") ? QLineEdit::Password : QLineEdit::Normal);
  }
  EXPECT_EQ(cloud.findChild<QToolButton*>("toolButtonOK")->text(), "OK");
  EXPECT_EQ(cloud.size(), QSize(769, 482));
  cloud.show();
  widgettest::saveScreenshot(cloud);
}

}  // namespace
