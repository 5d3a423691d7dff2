// The toast (sizes, fade cycle, notices from other threads) and the loading
// overlays of pages and tables.
#include <QGuiApplication>
#include <QLabel>
#include <QMovie>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <thread>

#include "WaitFor.h"
#include "WidgetTestSupport.h"
#include "core/INotice.h"
#include "widgets/messages/CLoadingWidget.h"
#include "widgets/messages/FancyMessageBox.h"
#include "widgets/messages/LoadingOverlay.h"
#include "widgets/tables/CLoadingTableView.h"

namespace {

using widgettest::WidgetTest;

int expectedWidth(const QString& text, int points) {
  QFont bold = QApplication::font();
  bold.setBold(true);
  bold.setPointSize(points);
  return QFontMetrics(bold).horizontalAdvance(text) + 20;
}

TEST_F(WidgetTest, ToastIsSizedToItsBoldTextAndFadesInStaysAndFadesOut) {
  m_environment.fontSize = 12;
  FancyMessageBox::showMessage("Capture Failed!");
  FancyMessageBox* toast = FancyMessageBox::Instance();
  ASSERT_NE(toast, nullptr);
  EXPECT_TRUE(toast->isVisible());
  EXPECT_EQ(toast->text(), "Capture Failed!");
  EXPECT_EQ(toast->size(), QSize(expectedWidth("Capture Failed!", 12), 50));
  EXPECT_TRUE(toast->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(toast->windowFlags() & Qt::WindowStaysOnTopHint);

  QPropertyAnimation* fade = toast->fadeAnimation();
  ASSERT_EQ(fade->state(), QAbstractAnimation::Running);
  EXPECT_EQ(fade->duration(), 3000);
  const std::pair<int, double> steps[] = {{0, 0.0},    {600, 0.5},  {1200, 1.0},
                                          {2000, 1.0}, {2700, 1.0}, {2850, 0.5}};
  for (const auto& [ms, opacity] : steps) {
    fade->setCurrentTime(ms);
    EXPECT_NEAR(toast->opacity(), opacity, 0.01) << ms << " ms";
  }
  fade->setCurrentTime(1200);
  widgettest::saveScreenshot(*toast);
  fade->setCurrentTime(3000);
  EXPECT_NEAR(toast->opacity(), 0.0, 0.01);
  EXPECT_FALSE(toast->isVisible());
}

TEST_F(WidgetTest, ASecondNoticeReplacesTheTextAtOnceAndRestartsTheCycle) {
  FancyMessageBox::showMessage("first");
  FancyMessageBox* toast = FancyMessageBox::Instance();
  toast->fadeAnimation()->setCurrentTime(1000);
  FancyMessageBox::showMessage("second, longer notice");
  EXPECT_EQ(toast->text(), "second, longer notice");
  EXPECT_EQ(toast->width(), expectedWidth("second, longer notice", 10));
  EXPECT_LT(toast->fadeAnimation()->currentTime(), 100);
  EXPECT_NEAR(toast->opacity(), 0.0, 0.05);

  FancyMessageBox::showMessage(QString());
  EXPECT_EQ(toast->size(), QSize(20, 50));
  EXPECT_TRUE(toast->isVisible());
}

TEST_F(WidgetTest, NoticesFromAWorkerThreadAreShownOnTheGuiThread) {
  FancyMessageBox::UnInstance();  // the first request of all comes from the worker
  std::thread worker([] { FancyMessageBox::showMessage("Reboot device success"); });
  worker.join();
  ASSERT_TRUE(kelmtest::waitFor([] {
    FancyMessageBox* toast = FancyMessageBox::Instance();
    return toast && toast->isVisible() && toast->text() == "Reboot device success";
  }));
  FancyMessageBox* toast = FancyMessageBox::Instance();
  EXPECT_EQ(toast->thread(), QApplication::instance()->thread());

  // The notice interface of the application core reaches the same window.
  INotice* notice = toast;
  std::thread other([notice] { notice->showNotice("No Power!"); });
  other.join();
  EXPECT_TRUE(kelmtest::waitFor([toast] { return toast->text() == "No Power!"; }));
  EXPECT_EQ(toast->width(), expectedWidth("No Power!", 10));
}

// A notice shows over the window the operator works in, whole on the screen;
// with no window of the program shown, in the middle of the screen.
TEST_F(WidgetTest, ANoticeShowsOverTheWindowTheOperatorWorksInAndOnTheScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  FancyMessageBox* toast = FancyMessageBox::Instance();
  FancyMessageBox::showMessage("Save Success");
  EXPECT_EQ(toast->geometry().center(), screen.center()) << "no window of the program shows";

  QWidget window;
  window.setGeometry(screen.x() + 60, screen.y() + 40, 420, 300);
  ASSERT_TRUE(widgettest::showActive(window));
  FancyMessageBox::showMessage("Save Success");
  EXPECT_LE((toast->frameGeometry().center() - window.frameGeometry().center()).manhattanLength(), 2);

  // A window reaching past the screen's right edge: the notice stays on it.
  window.setGeometry(screen.right() - 100, screen.y() + 40, 420, 300);
  FancyMessageBox::showMessage("A notice somewhat longer than the window's part on the screen");
  EXPECT_TRUE(screen.contains(toast->frameGeometry())) << "whole on the screen";
}

class LoadingPageTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    m_page = std::make_unique<CLoadingWidget>();
    m_page->resize(480, 320);
    m_page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
  }
  LoadingOverlay* overlay() const { return m_page->overlay(); }
  std::unique_ptr<CLoadingWidget> m_page;
};

TEST_F(LoadingPageTest, TheOverlayCoversThePageExactlyWhileItIsDisabled) {
  EXPECT_TRUE(overlay()->isVisible());  // until the first enabling
  EXPECT_EQ(overlay()->geometry(), m_page->rect());
  auto* animation = m_page->findChild<QLabel*>("PageDisabledForwordPic");
  ASSERT_NE(animation, nullptr);
  EXPECT_EQ(animation->size(), QSize(124, 124));
  ASSERT_NE(overlay()->movie(), nullptr);
  EXPECT_TRUE(overlay()->movie()->isValid());

  QSignalSpy shown(m_page.get(), &CLoadingWidget::showLoading);
  QSignalSpy hidden(m_page.get(), &CLoadingWidget::hideLoading);
  m_page->setEnabled(false);
  m_page->setEnabled(false);  // no change, nothing emitted
  EXPECT_EQ(shown.count(), 1);
  EXPECT_TRUE(overlay()->isVisible());
  EXPECT_EQ(overlay()->movie()->state(), QMovie::Running);
  widgettest::saveScreenshot(*m_page);

  m_page->setEnabled(true);
  EXPECT_EQ(hidden.count(), 1);
  EXPECT_FALSE(overlay()->isVisible());
  EXPECT_NE(overlay()->movie()->state(), QMovie::Running);

  m_page->resize(600, 500);
  EXPECT_EQ(overlay()->geometry(), QRect(0, 0, 600, 500));
}

TEST_F(LoadingPageTest, UpgradeStatesShowProgressAndEndWithANotice) {
  m_environment.deviceNames[7] = "Gate NVR";
  auto* bar = m_page->findChild<QProgressBar*>("progressBarUpgrade");
  auto* state = m_page->findChild<QLabel*>("labelUpgradeState");
  auto* animation = m_page->findChild<QLabel*>("PageDisabledForwordPic");
  ASSERT_TRUE(bar && state && animation);
  EXPECT_EQ(bar->size(), QSize(300, 30));
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(state->text(), "Upgrade");

  struct Step {
    int state, progress;
    const char* text;
    int minimum, maximum, value;
  };
  const Step steps[] = {{3, 40, "Downloading", 0, 100, 40},
                        {4, 70, "SendData", 0, 100, 70},
                        {5, 0, "Upgrading", 1, 99, 1},
                        {5, 100, "Upgrading", 1, 99, 99},
                        {5, 50, "Upgrading", 1, 99, 50}};
  for (const Step& s : steps) {
    m_page->updateUpgradeProgress(7, 0, 0, s.progress, s.state, 0);
    EXPECT_EQ(state->text(), s.text);
    EXPECT_EQ(bar->minimum(), s.minimum);
    EXPECT_EQ(bar->maximum(), s.maximum);
    EXPECT_EQ(bar->value(), s.value) << s.text << " " << s.progress;
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(animation->isVisible());
  }
  widgettest::saveScreenshot(*m_page);

  m_page->updateUpgradeProgress(7, 0, 0, 50, 2, 0);  // no change
  EXPECT_TRUE(bar->isVisible());

  m_page->updateUpgradeProgress(7, 0, 0, 100, 1, 0);
  EXPECT_EQ(FancyMessageBox::Instance()->text(), "Device:Gate NVR Upgrade Success");
  EXPECT_FALSE(bar->isVisible());
  EXPECT_FALSE(overlay()->isVisible());
  EXPECT_FALSE(animation->isHidden());

  m_page->updateUpgradeProgress(7, 0, 0, 0, 0, 0);
  EXPECT_EQ(FancyMessageBox::Instance()->text(), "Device:Gate NVR Upgrade Failed");
}

TEST_F(WidgetTest, AMissingAnimationLeavesAnEmptyLabelAndTheOverlayStillWorks) {
  QTemporaryDir empty;
  m_environment.folder = empty.path();
  loadSkin();
  CLoadingWidget page;
  page.resize(200, 200);
  page.show();
  EXPECT_EQ(page.overlay()->movie(), nullptr);
  page.setEnabled(false);
  EXPECT_TRUE(page.overlay()->isVisible());
  page.setEnabled(true);
  EXPECT_FALSE(page.overlay()->isVisible());
}

TEST_F(WidgetTest, ALoadingTableShowsItsAnimationExactlyWhileDisabled) {
  QStandardItemModel model(20, 4);
  for (bool large : {false, true}) {
    CLoadingTableView table(nullptr, 0, large);
    table.setModel(&model, false);
    table.resize(400, 300);
    EXPECT_EQ(table.findChild<QLabel*>("PageDisabledForwordPic")->width(), large ? 124 : 64);
    table.setEnabled(false);
    table.show();  // shown while disabled: the animation at once
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    EXPECT_TRUE(table.overlay()->isVisible());
    EXPECT_EQ(table.overlay()->geometry(), table.rect());
    ASSERT_NE(table.overlay()->movie(), nullptr);
    if (large) widgettest::saveScreenshot(table);
    table.setEnabled(true);
    EXPECT_FALSE(table.overlay()->isVisible());
    table.setEnabled(false);
    EXPECT_TRUE(table.overlay()->isVisible());
  }
}

}  // namespace
