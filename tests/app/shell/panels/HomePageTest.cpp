// The home page and its function button panels: labels, ids, pictures,
// clicks, panel visibility and the functions offered from the page registry.
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "WidgetTestSupport.h"
#include "core/pages/PageRegistry.h"
#include "shell/panels/CHomeWidget.h"
#include "shell/panels/CMyCloudWidget.h"
#include "widgets/Skin.h"
#include "widgets/buttons/CButtonPanel.h"
#include "widgets/buttons/CFunToolButton.h"

// Tests the home page from single buttons up to the registered pages. A choice travels as an id: a
// button reports its id to its panel, the panel to the home page, and the home page turns it into
// a page request at the registry, where signal spies read it. The home page tests each build a
// registry of their own, so the buttons on offer depend only on what that test registered. Pages
// must be registered before offerFunctions is called, since it adds buttons just for pages the
// registry knows.
void registerPages_shell_panels(PageRegistry& registry);

namespace {

using widgettest::WidgetTest;

// Sends a whole click, not just the release: a press at (5, 5), then the release at the given
// point. The events go straight to the widget without a hit test, so the point may lie outside it,
// as after a drag.
void release(QWidget* widget, QPoint at, Qt::MouseButton button) {
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), button,
                    button, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QMouseEvent up(QEvent::MouseButtonRelease, QPointF(at), widget->mapToGlobal(QPointF(at)), button,
                 Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &up);
}

// Gives the labels as shown, with their line breaks, in the order the buttons were added; hidden
// buttons are included.
QStringList buttonTexts(const CButtonPanel& panel) {
  QStringList texts;
  for (CFunToolButton* b : panel.findChildren<CFunToolButton*>()) texts << b->text();
  return texts;
}

// A factory for tests that need a page to be registered but do not look at the page itself.
QWidget* dummyPage() { return new QWidget; }

// The line break goes in front of the space and the space stays, so each further line starts with
// one. In "A B C D E F G H" the spaces at 1 and 3 are kept as they are, and the one at 5 is the
// first to break. A label of up to 12 characters is left whole even with a space at 6.
TEST(ButtonLabel, LongLabelsBreakBeforeLaterSpacesOnly) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"License Plate Detect", "License\n Plate\n Detect"},
      {"Exception Handling", "Exception\n Handling"},
      {"Twelve chars", "Twelve chars"},                  // 12 characters: never broken
      {"A B C D E F G H", "A B C\n D\n E\n F\n G\n H"},  // spaces before position 5 stay
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CButtonPanel::breakLabel(QString::fromUtf8(c.text)), c.shown) << c.text;
}

// An id of -1 asks for the next automatic one. The counter is shared by all panels, so the ids of
// two panels run on from each other and a reported id does not depend on which panel made it.
TEST_F(WidgetTest, AutomaticIdsAreSharedAcrossPanelsAndGivenIdsKept) {
  CButtonPanel first;
  CButtonPanel second;
  const int a = first.addButton("One", "tip", QIcon(), -1, QSize(140, 100), "home_function");
  const int b = second.addButton("Two", "tip", QIcon(), -1, QSize(140, 100), "home_function");
  const int c = first.addButton("Three", "tip", QIcon(), -1, QSize(140, 100), "home_function");
  // Not compared with 1, because panels of earlier tests in the same process may have used up ids.
  EXPECT_GE(a, 1);
  EXPECT_EQ(b, a + 1);
  EXPECT_EQ(c, b + 1);
  EXPECT_EQ(first.addButton("Given", "tip", QIcon(), 42, QSize(140, 100), "home_function"), 42);
  ASSERT_NE(first.button(42), nullptr);
  EXPECT_EQ(first.button(42)->id(), 42);
  EXPECT_EQ(first.button(42)->size(), QSize(140, 100));
  EXPECT_EQ(first.button(42)->whatsThis(), "tip");
}

TEST_F(WidgetTest, MissingPressedOrDisabledPicturesFallBackToTheNormalOne) {
  QTemporaryDir dir;
  const QString normal = dir.filePath("n.png");
  const QString pressed = dir.filePath("p.png");
  // Empty files are enough: the choice between a picture and its fallback depends on whether the
  // file exists, not on whether it can be read as an image.
  QFile(normal).open(QIODevice::WriteOnly);
  QFile(pressed).open(QIODevice::WriteOnly);
  CFunToolButton button(nullptr, QSize());
  button.setImages(normal, pressed, dir.filePath("missing.png"));
  EXPECT_EQ(button.pressedImage(), pressed);
  EXPECT_EQ(button.disabledImage(), normal);
  // The style sheet must carry the fallback too, since it is what draws the button.
  EXPECT_TRUE(button.styleSheet().contains(
      QString("#FunToolButton:disabled{border:0px;border-image:url(%1)}").arg(normal)));
  // The other way round: now the pressed picture is missing and the disabled one exists, so each
  // falls back independently.
  button.setImages(normal, dir.filePath("gone.png"), pressed);
  EXPECT_EQ(button.pressedImage(), normal);
  EXPECT_EQ(button.disabledImage(), pressed);

  // The panel takes the skin's pictures by name.
  CButtonPanel panel;
  // The panel gets only the base name and adds the endings itself, "_normal" and "_press".
  const int id = panel.addButton("Home", "", QIcon(), -1, QSize(140, 100), "home_function");
  EXPECT_EQ(panel.button(id)->normalImage(), skinPath() + "/buttons/home_function_normal.png");
  EXPECT_EQ(panel.button(id)->pressedImage(), skinPath() + "/buttons/home_function_press.png");
}

TEST_F(WidgetTest, OnlyALeftReleaseInsideTheButtonReportsItsId) {
  CButtonPanel panel;
  const int id = panel.addButton("Play", "", QIcon(), 7, QSize(140, 100), "home_function");
  CFunToolButton* button = panel.button(id);
  panel.show();
  // Two spies tell the routes apart: the mouse release is reported by the button's own signal to
  // the panel, while the tool button's clicked signal stays silent.
  QSignalSpy own(button, &QAbstractButton::clicked);
  QSignalSpy heard(&panel, &CButtonPanel::btnClicked);

  // The button is 140 x 100, so (70, 50) is inside and (200, 50) is past its right edge. Of the
  // three releases only the first is both left and inside.
  release(button, QPoint(70, 50), Qt::LeftButton);
  release(button, QPoint(200, 50), Qt::LeftButton);  // dragged out before release
  release(button, QPoint(70, 50), Qt::RightButton);
  ASSERT_EQ(heard.count(), 1);
  EXPECT_EQ(heard.at(0).at(0).toInt(), 7);
  EXPECT_EQ(own.count(), 0);  // a mouse click never reaches the tool button itself

  // The keyboard still activates the button, through the panel's group.
  button->setFocus();
  QTest::keyClick(button, Qt::Key_Space);
  ASSERT_EQ(heard.count(), 2);
  EXPECT_EQ(heard.at(1).at(0).toInt(), 7);

  // An id below 0 reports nothing.
  CFunToolButton bare(nullptr, QSize());
  bare.resize(100, 100);
  QSignalSpy bareSpy(&bare, &CFunToolButton::btnClicked);
  release(&bare, QPoint(10, 10), Qt::LeftButton);
  EXPECT_EQ(bareSpy.count(), 0);
}

// Hiding a button does not settle the panel by itself here; updatePanelVisible is called after
// each change. One button left is enough to keep the panel.
TEST_F(WidgetTest, PanelHidesWhenEveryButtonIsHiddenAndLeavingClearsTheTip) {
  CButtonPanel empty;
  empty.show();
  empty.updatePanelVisible();
  EXPECT_TRUE(empty.isVisible());  // no buttons: keeps its visibility

  CButtonPanel panel;
  const int a = panel.addButton("A", "", QIcon(), -1, QSize(140, 100), "");
  const int b = panel.addButton("B", "", QIcon(), -1, QSize(140, 100), "");
  panel.show();
  panel.setButtonHidden(a, true);
  panel.setButtonHidden(12345, true);  // no such button: nothing
  panel.updatePanelVisible();
  EXPECT_TRUE(panel.isVisible());
  panel.setButtonHidden(b, true);
  panel.updatePanelVisible();
  EXPECT_FALSE(panel.isVisible());
  // While the panel is hidden its buttons are not visible either, so the panel has to go by each
  // button's own hidden flag; judged by isVisible it could not come back.
  panel.setButtonHidden(b, false);
  panel.updatePanelVisible();
  EXPECT_TRUE(panel.isVisible());

  auto* tip = panel.findChild<QLabel*>("ButtonPannelTip");
  ASSERT_NE(tip, nullptr);
  tip->setText("something");
  // Sent straight to the button, which is hidden at this point. The panel hears of its buttons'
  // leave events and clears the shared tip label.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(panel.button(a), &leave);
  EXPECT_TRUE(tip->text().isEmpty());
}

TEST_F(WidgetTest, HomePageOffersOnlyRegisteredFunctionsUnderTheirTitles) {
  PageRegistry registry;
  // Registering the first live view is what brings the "Monitor" button, but the button carries
  // the id AnyLiveView, because the actual view is chosen only on the click.
  registry.registerPage(FunctionPageId::LiveView1, "Monitor", dummyPage);
  registry.registerPage(FunctionPageId::RemotePlayback, "Remote Playback", dummyPage);
  registry.registerPage(FunctionPageId::Logs, "Logs", dummyPage);
  registry.registerPage(FunctionPageId::Cloud, "Cloud", dummyPage);

  CHomeWidget home;
  home.offerFunctions(registry);
  ASSERT_NE(home.panel(CHomeWidget::GeneralFunctions), nullptr);
  EXPECT_EQ(home.panel(CHomeWidget::GeneralFunctions)->title(), "General Functions");
  EXPECT_EQ(home.panel(CHomeWidget::ConfigManager)->title(), "Config Manager");
  EXPECT_EQ(home.panel(CHomeWidget::Extensions)->title(), "Extensions");
  // An index past the last group gives null, so callers may ask for a group without checking the
  // range first.
  EXPECT_EQ(home.panel(3), nullptr);

  // "Remote Playback" has 15 characters and its space at 6, so it is shown broken over two lines.
  EXPECT_EQ(buttonTexts(*home.panel(CHomeWidget::GeneralFunctions)),
            QStringList({"Monitor", "Remote\n Playback"}));
  // A group without registered pages keeps its panel and title and just has no buttons.
  EXPECT_TRUE(buttonTexts(*home.panel(CHomeWidget::ConfigManager)).isEmpty());
  EXPECT_EQ(buttonTexts(*home.panel(CHomeWidget::Extensions)), QStringList({"Logs", "Cloud"}));
  // Functions whose page is not built have no button at all.
  EXPECT_EQ(home.panel(CHomeWidget::GeneralFunctions)->button(FunctionPageId::DeviceManager), nullptr);
  EXPECT_NE(home.panel(CHomeWidget::GeneralFunctions)->button(FunctionPageId::AnyLiveView), nullptr);
  // Another group adds nothing.
  EXPECT_EQ(home.addFunction(7, "x", "", QIcon(), -1, "home_function"), -1);

  home.resize(900, 560);
  widgettest::saveScreenshot(home);
}

// Every function of the home page has a picture of its own in the skin.
TEST_F(WidgetTest, EachHomeFunctionShowsItsOwnPicture) {
  // One live view stands for all of them, as they share one button; a second one in this list
  // would upset the count of buttons below.
  const int ids[] = {
      FunctionPageId::LiveView1,     FunctionPageId::RemotePlayback, FunctionPageId::LocalPlayback,
      FunctionPageId::DeviceManager, FunctionPageId::AlarmInfo,      FunctionPageId::EMap,
      FunctionPageId::DeviceConfig,  FunctionPageId::AlarmConfig,    FunctionPageId::RecordSettings,
      FunctionPageId::RecordPlan,    FunctionPageId::SystemConfig,   FunctionPageId::ClientUsers,
      FunctionPageId::TourList,      FunctionPageId::Logs,           FunctionPageId::Backup,
      FunctionPageId::TvWall,        FunctionPageId::BatchUpgrade,   FunctionPageId::Cloud};
  PageRegistry registry;
  for (int id : ids) registry.registerPage(id, QStringLiteral("Page %1").arg(id), dummyPage);
  CHomeWidget home;
  home.offerFunctions(registry);
  // A set drops repeats, so two functions with the same picture leave it smaller than the number
  // of buttons.
  QSet<QString> pictures;
  int buttons = 0;
  for (int group = 0; group < CHomeWidget::GroupCount; ++group)
    for (CFunToolButton* button : home.panel(group)->findChildren<CFunToolButton*>()) {
      ++buttons;
      SCOPED_TRACE(button->text().toStdString());
      // Checked for each button, because a path that differs from the others would pass the count
      // even if no such file were in the skin.
      EXPECT_TRUE(QFileInfo::exists(button->normalImage())) << button->normalImage().toStdString();
      EXPECT_TRUE(QFileInfo::exists(button->pressedImage())) << button->pressedImage().toStdString();
      pictures.insert(button->normalImage());
    }
  EXPECT_EQ(buttons, int(std::size(ids)));
  EXPECT_EQ(pictures.size(), buttons) << "no two functions share a picture";
  home.resize(900, 560);
  home.show();
  widgettest::saveScreenshot(home);
}

TEST_F(WidgetTest, HomePageChoicesReachTheRegistryWithLiveViewsResolved) {
  PageRegistry registry;
  registry.registerPage(FunctionPageId::LiveView1, "Monitor", dummyPage);
  registry.registerPage(FunctionPageId::RemotePlayback, "Remote Playback", dummyPage);
  CHomeWidget home;
  home.offerFunctions(registry);
  QSignalSpy requested(&registry, &PageRegistry::pageRequested);
  QSignalSpy selected(&home, &CHomeWidget::selectedFuction);

  // Four slots, then none: slot + 2 each time, then the last live view.
  int nextSlot = 0;
  // Hands out the slots 0 to 3 and then -1 for none free. The home page adds 2 to a slot, giving
  // 2, 3, 4 and 5, and answers -1 with 5 again. Other ids, such as 7 for remote playback, pass
  // unchanged without asking the allocator.
  home.setLiveViewAllocator([&nextSlot] { return nextSlot < 4 ? nextSlot++ : -1; });
  for (int i = 0; i < 5; ++i) home.onFuctionSelected(FunctionPageId::AnyLiveView);
  home.onFuctionSelected(FunctionPageId::RemotePlayback);
  QList<int> ids;
  for (const auto& args : requested) ids << args.at(0).toInt();
  EXPECT_EQ(ids, QList<int>({2, 3, 4, 5, 5, 7}));
  // The home page's own signal goes out once for each choice, beside the request to the registry.
  EXPECT_EQ(selected.count(), 6);

  // A click on a button goes the same way.
  CFunToolButton* play = home.panel(CHomeWidget::GeneralFunctions)->button(FunctionPageId::RemotePlayback);
  ASSERT_NE(play, nullptr);
  home.show();
  release(play, QPoint(10, 10), Qt::LeftButton);
  ASSERT_EQ(requested.count(), 7);
  EXPECT_EQ(requested.last().at(0).toInt(), FunctionPageId::RemotePlayback);
}

TEST_F(WidgetTest, PanelPagesRegisterTheHomeAndCloudPagesAndTheAlarmTip) {
  PageRegistry registry;
  registerPages_shell_panels(registry);
  EXPECT_EQ(registry.ids(),
            QList<int>({FunctionPageId::Home, FunctionPageId::Cloud, FunctionPageId::DesktopAlarmTip}));
  // create returns a new page that belongs to the caller, hence the unique_ptr around each one.
  std::unique_ptr<QWidget> tip(registry.create(FunctionPageId::DesktopAlarmTip));
  EXPECT_EQ(tip->objectName(), "DesktopInfoTipWidget");
  std::unique_ptr<QWidget> home(registry.create(FunctionPageId::Home));
  ASSERT_NE(qobject_cast<CHomeWidget*>(home.get()), nullptr);
  EXPECT_EQ(home->objectName(), "HomeWidget");
  // The cloud page is registered, so the home page offers it.
  auto* homePage = qobject_cast<CHomeWidget*>(home.get());
  EXPECT_EQ(buttonTexts(*homePage->panel(CHomeWidget::Extensions)), QStringList({"Cloud"}));
  std::unique_ptr<QWidget> cloud(registry.create(FunctionPageId::Cloud));
  EXPECT_NE(qobject_cast<CMyCloudWidget*>(cloud.get()), nullptr);
  // The cloud page asks for no user right.
  EXPECT_EQ(registry.info(FunctionPageId::Cloud)->right, UserRight::None);
}

}  // namespace
