// Tool buttons, the fancy button and its bar, the shadowed icon, the drawer
// box and the enter tab widget.
#include <QAction>
#include <QEnterEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "WaitFor.h"
#include "WidgetTestSupport.h"
#include "widgets/StylePainting.h"
#include "widgets/buttons/ButtonTextFit.h"
#include "widgets/buttons/CEnterButton.h"
#include "widgets/buttons/CIconBackgroundButton.h"
#include "widgets/buttons/CMyToolButton.h"
#include "widgets/buttons/CVCenterButton.h"
#include "widgets/buttons/FancyActionBar.h"
#include "widgets/buttons/FancyToolButton.h"
#include "widgets/frames/CDrawerBox.h"
#include "widgets/frames/CDrawerBoxItem.h"
#include "widgets/frames/CEnterTabWidget.h"

namespace {

using widgettest::WidgetTest;

// sendEvent delivers the event before it returns, so a test can check the result on the next line
// without moving the real cursor.
void enter(QWidget* widget) {
  QEnterEvent event(QPointF(5, 5), QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)));
  QApplication::sendEvent(widget, &event);
}

void leave(QWidget* widget) {
  QEvent event(QEvent::Leave);
  QApplication::sendEvent(widget, &event);
}

struct Look {
  QString frame, icon, text;
};

// Both button classes name their frame, icon and text parts alike, so one template reads either.
// The parts are found by object name and used without a null check, so renaming one breaks these
// tests. The template keyword is needed because Button is a dependent type.
template <typename Button>
Look lookOf(Button& button) {
  return {button.template findChild<QFrame*>("EnterButton")->styleSheet(),
          button.template findChild<QLabel*>("BtnLabelIcon")->styleSheet(),
          button.template findChild<QLabel*>("BtnLabelText")->styleSheet()};
}

const char* const kBlack = "#BtnLabelText{border:0px;color:rgb(0,0,0);}";

// The style sheets are compared as exact text, so a changed space or colour fails here. Both
// button classes must give the same strings for the same state.
TEST_F(WidgetTest, EnterButtonsSwitchTheirLookByCheckedStateAndHoverMode) {
  struct Case {
    bool hover, checked;
    const char* frame;
    const char* text;
  };
  // In hover mode the sheets have no :hover rule and no border; otherwise both are present. The
  // checked state picks the colours in either mode.
  const Case cases[] = {
      {true, true, "#EnterButton{background-color:rgb(255,255,255);border:0px;}",
       "#BtnLabelText{border:0px;color:rgb(77,90,255);}"},
      {true, false, "#EnterButton{background-color:rgb(232,233,236);border:0px;}", kBlack},
      {false, true,
       "#EnterButton{background-color:rgb(77,90,255);border:1px solid rgb(112,112,112);}"
       "#EnterButton:hover{background-color:rgb(138,146,255);border:1px solid rgb(98,114,180);}",
       "#BtnLabelText{border:0px;color:rgb(255,255,255);}"},
      {false, false,
       "#EnterButton{background-color:rgb(255,255,255);border:1px solid rgb(112,112,112);}"
       "#EnterButton:hover{background-color:rgb(77,90,255);border:1px solid rgb(98,114,180);}",
       kBlack},
  };
  for (const Case& c : cases) {
    // The two image names stand for unchecked and checked. They need not exist, as only the style
    // sheet text naming them is compared.
    CEnterButton button(nullptr, 4, "Image", "a.png", "b.png", c.hover);
    CVCenterButton tile(nullptr, 4, "Ping", QSize(48, 48), "a.png", "b.png", c.hover);
    button.setChecked(c.checked);
    tile.setChecked(c.checked);
    for (const Look& look : {lookOf(button), lookOf(tile)}) {
      EXPECT_EQ(look.frame, c.frame) << c.hover << c.checked;
      EXPECT_EQ(
          look.icon,
          QString("#BtnLabelIcon{border:0px;border-image:url(%1);}").arg(c.checked ? "b.png" : "a.png"));
      EXPECT_EQ(look.text, c.text) << c.hover << c.checked;
    }
  }
}

TEST_F(WidgetTest, EnterButtonsReportTheirIdOnAnyReleaseAndOnEnteringInHoverMode) {
  CEnterButton button(nullptr, 7, "Exposure", QString(), QString(), false);
  EXPECT_TRUE(button.findChild<QLabel*>("BtnLabelIcon")->isHidden());             // no icon: the text alone
  EXPECT_TRUE(button.findChild<QFrame*>("EnterButton")->styleSheet().isEmpty());  // no look before setChecked
  QSignalSpy clicked(&button, &CEnterButton::clicked);
  // A right click is used because a left one would not show that the mouse button is of no
  // importance. Entering afterwards must not add a second signal, as this button is not in hover
  // mode.
  QTest::mouseClick(&button, Qt::RightButton);
  ASSERT_EQ(clicked.count(), 1);
  EXPECT_EQ(clicked.at(0).at(0).toInt(), 7);
  enter(&button);
  EXPECT_EQ(clicked.count(), 1);

  CEnterButton hover(nullptr, 8, "Colour", QString(), QString(), true);
  QSignalSpy hovered(&hover, &CEnterButton::clicked);
  enter(&hover);
  EXPECT_EQ(hovered.count(), 1);
  EXPECT_FALSE(hover.isChecked());  // the owner checks it
}

// The tile is built with hover mode off, yet entering and leaving still restyle it. After leaving,
// it is grey and borderless, which differs from the white bordered look that setChecked(false)
// gives in this mode.
TEST_F(WidgetTest, ATileShowsItsHoverLookOnlyWhileUnchecked) {
  CVCenterButton tile(nullptr, 1, "Ping", QSize(48, 48), "a.png", "b.png", false);
  tile.setChecked(false);
  enter(&tile);
  EXPECT_EQ(lookOf(tile).frame, "#EnterButton{background-color:rgb(255,255,255);border:0px;}");
  EXPECT_EQ(lookOf(tile).text, "#BtnLabelText{border:0px;color:rgb(77,90,255);}");
  leave(&tile);
  EXPECT_EQ(lookOf(tile).frame, "#EnterButton{background-color:rgb(232,233,236);border:0px;}");
  EXPECT_EQ(lookOf(tile).icon, "#BtnLabelIcon{border:0px;border-image:url(a.png);}");

  tile.setChecked(true);
  // The checked look is kept as a snapshot and compared after a full enter and leave, so a leave
  // that fell back to the unchecked grey would be caught.
  const Look checked = lookOf(tile);
  enter(&tile);
  leave(&tile);
  EXPECT_EQ(lookOf(tile).frame, checked.frame);
  EXPECT_EQ(lookOf(tile).text, checked.text);
}

TEST_F(WidgetTest, IconBackgroundButtonUsesTheNormalImageForAnEmptyHoverAndKeepsCallerData) {
  CIconBackgroundButton button;
  EXPECT_EQ(button.firstData(), -1);
  EXPECT_EQ(button.secondData(), -1);
  button.setBackgroundImages("/s/n.png", QString());
  EXPECT_EQ(button.styleSheet(),
            "QToolButton{color:rgb(255,255,255);border-image:url(/s/n.png);}"
            "QToolButton:hover{color:rgb(255,255,255);border-image:url(/s/n.png);}"
            "QToolButton:press{color:rgb(255,255,255);border-image:url(/s/n.png);}");
  button.setButtonData(12, 3, "rec_0001.h265x");
  EXPECT_EQ(button.firstData(), 12);
  EXPECT_EQ(button.secondData(), 3);
  EXPECT_EQ(button.textData(), "rec_0001.h265x");
}

// The button drives one linked widget at a time, and linking another replaces the former. Both
// widgets are shown beforehand, so their visibility afterwards tells which one the button still
// controls.
TEST_F(WidgetTest, ToolButtonShowsItsLinkedWidgetByCheckedStateAndPaintsFromPictures) {
  CMyToolButton button("Devices");
  EXPECT_EQ(button.objectName(), "DeviceTreeTitleButton");
  button.setCheckable(true);
  QWidget first, second;
  first.show();
  second.show();
  button.setLinkedWidget(&first);
  button.setLinkedWidget(&second);
  button.click();  // checks
  EXPECT_TRUE(second.isVisible());
  EXPECT_TRUE(first.isVisible());  // no longer linked
  button.setChecked(false);
  EXPECT_FALSE(second.isVisible());
  button.setChecked(true);
  EXPECT_TRUE(second.isVisible());

  button.setData(3, "camera");
  EXPECT_EQ(button.data(3).toString(), "camera");
  // A picture that cannot be loaded leaves image mode off. The next call passes a real skin
  // picture, which turns the mode on and gives the button a mask.
  button.setPixmaps("/no/such.png", QString(), QString(), QString());
  EXPECT_FALSE(button.imageMode());
  const QString image = skinPath() + "/icons/norv.png";
  button.setPixmaps(image, image, image, QString(), QRect(0, 0, 64, 32));
  EXPECT_TRUE(button.imageMode());
  EXPECT_FALSE(button.mask().isEmpty());
}

TEST_F(WidgetTest, FancyButtonFadesItsHighlightAndFollowsItsActionsVisibility) {
  FancyActionBar bar;
  EXPECT_EQ(bar.objectName(), "actionbar");
  QAction shown(resourceIcon("norv.png"), "Shown");
  QAction hidden(resourceIcon("norv.png"), "Hidden");
  bar.addActionButton(&shown);
  bar.insertActionButton(0, &hidden);
  const auto buttons = bar.findChildren<FancyToolButton*>();
  ASSERT_EQ(buttons.size(), 2);
  bar.show();
  // The hidden action was inserted at position 0 after the other was added, so the order of
  // findChildren says nothing reliable about which is which. The buttons are told apart by their
  // default action.
  FancyToolButton* button = buttons[0]->defaultAction() == &shown ? buttons[0] : buttons[1];
  FancyToolButton* other = buttons[0] == button ? buttons[1] : buttons[0];
  EXPECT_EQ(button->sizeHint(), QSize(64, 38));
  EXPECT_EQ(button->minimumSizeHint(), QSize(8, 8));

  enter(button);
  // Waiting for just over 0.2 lets the leave come while the fade in is still under way. The value
  // read next must be below 1, so a jump to full strength on leaving would fail.
  ASSERT_TRUE(kelmtest::waitFor([button] { return button->fader() > 0.2f; }));
  leave(button);  // fades out from where the fade in got to
  const float partial = button->fader();
  EXPECT_LT(partial, 1.0f);
  EXPECT_TRUE(kelmtest::waitFor([button] { return button->fader() == 0.0f; }));

  hidden.setVisible(false);
  EXPECT_TRUE(other->isHidden());
  // Forcing the button visible must outlast later changes of its action. The action is already
  // invisible, so hiding it again is no change to report; the new text is what makes it send one.
  other->setVisibleForced(true);
  hidden.setVisible(false);
  hidden.setText("changed");  // another change of the action
  EXPECT_FALSE(other->isHidden());
  widgettest::saveScreenshot(bar);
}

TEST_F(WidgetTest, AShadowedIconIsCachedPerIconModeAndHeight) {
  const QIcon icon = resourceIcon("norv.png");
  // Every call paints on a fresh transparent image, so two results can be alike only through what
  // paintShadowedIcon draws.
  auto paint = [&icon](QIcon::Mode mode, const QColor& colour) {
    QImage image(80, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintShadowedIcon(icon, QRect(10, 10, 40, 40), &painter, mode, 3, colour, QPoint(1, -2));
    return image;
  };
  const QImage red = paint(QIcon::Normal, Qt::red);
  // Red is painted first, so blue with the same icon, mode and height gets the cached red picture.
  // The disabled mode is another key and is drawn anew.
  const QImage blue = paint(QIcon::Normal, Qt::blue);
  EXPECT_EQ(red, blue);  // the colour is not part of the cache key
  const QImage grey = paint(QIcon::Disabled, Qt::black);
  EXPECT_NE(grey, red);
  // The icon's rectangle starts at 10 and is 40 wide, so its centre is 10 + 20 = 30 both ways.
  // Equal red, green and blue there mean the disabled icon has lost its colour.
  const QRgb centre = grey.pixel(30, 30);
  EXPECT_EQ(qRed(centre), qGreen(centre));
  EXPECT_EQ(qGreen(centre), qBlue(centre));
  EXPECT_EQ(panelFontPointSize(), 10.0);
}

class DrawerBoxTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    m_first = new QLabel("decoders");
    m_second = new QLabel("cameras");
    m_box.addItem("Decoder", m_first);
    m_box.addItem("Cameras", m_second);
    m_box.resize(220, 300);
    m_box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_box));
  }
  // A press without a release is enough, since the headers act on the press. The point (10, 10)
  // lies inside a header 25 high.
  void press(int index, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(m_box.item(index), button, {}, QPoint(10, 10));
  }
  CDrawerBox m_box;
  QLabel* m_first;
  QLabel* m_second;
};

// The changing signal carries the index being left and the changed signal the one arrived at.
// Pressing 1 and then 0 therefore gives -1 then 1, and 1 then 0.
TEST_F(DrawerBoxTest, PressingAHeaderOpensItsPageAndClosesTheOpenOne) {
  EXPECT_EQ(m_box.objectName(), "CDrawerBox");
  EXPECT_EQ(m_box.item(0)->objectName(), "DrawerBoxItem");
  EXPECT_EQ(m_box.item(0)->height(), 25);
  EXPECT_FALSE(m_first->isVisible());
  EXPECT_FALSE(m_second->isVisible());
  EXPECT_EQ(m_box.currentIndex(), -1);
  // The signals are overloaded, so qOverload picks the versions that carry an index.
  QSignalSpy changing(&m_box, qOverload<int>(&CDrawerBox::currentItemChanging));
  QSignalSpy changed(&m_box, qOverload<int>(&CDrawerBox::currentItemChanged));

  press(1);
  EXPECT_TRUE(m_second->isVisible());
  EXPECT_FALSE(m_first->isVisible());
  press(0);
  EXPECT_TRUE(m_first->isVisible());
  EXPECT_FALSE(m_second->isVisible());
  ASSERT_EQ(changing.count(), 2);
  ASSERT_EQ(changed.count(), 2);
  EXPECT_EQ(changing.at(0).at(0).toInt(), -1);
  EXPECT_EQ(changed.at(0).at(0).toInt(), 1);
  EXPECT_EQ(changing.at(1).at(0).toInt(), 1);
  EXPECT_EQ(changed.at(1).at(0).toInt(), 0);
  widgettest::saveScreenshot(m_box);

  press(1, Qt::RightButton);
  EXPECT_EQ(m_box.currentIndex(), 0);
  EXPECT_TRUE(m_first->isVisible());

  m_box.setCurrentItem(-1);  // closes the page, the header stays current
  EXPECT_FALSE(m_first->isVisible());
  EXPECT_EQ(m_box.currentIndex(), 0);
  m_box.setCurrentItem(5);  // past the last item: ignored
  EXPECT_EQ(m_box.currentIndex(), 0);
}

// Here a press flips the page of its own header and leaves the other alone, and currentItemChanged
// stays silent.
TEST_F(DrawerBoxTest, InMultiExpandModeHeadersTogglePagesIndependently) {
  m_box.setMultiExpand(true);
  QSignalSpy changed(&m_box, qOverload<int>(&CDrawerBox::currentItemChanged));
  press(0);
  press(1);
  EXPECT_TRUE(m_first->isVisible());
  EXPECT_TRUE(m_second->isVisible());
  press(0);
  EXPECT_FALSE(m_first->isVisible());
  EXPECT_EQ(changed.count(), 0);

  // An item may have no page. Its header, at index 2, must still take the press and become
  // checked.
  CDrawerBoxItem* bare = m_box.addItem("No page", nullptr);
  press(2);
  EXPECT_TRUE(bare->isChecked());
}

TEST_F(WidgetTest, EnterTabsShowThePageOfTheirIdAndCheckOnlyItsButton) {
  // The scale is fixed because the sizes checked below, such as 200 by 40, are in unscaled pixels.
  m_environment.scale = 1.0;
  CEnterTabWidget tabs(nullptr, true);
  auto* image = new QLabel("image");
  auto* exposure = new QLabel("exposure");
  auto* light = new QLabel("light");
  // The ids 10, 20 and 30 are the caller's own and not positions. Only the last tab is in hover
  // mode, so the others need a click.
  tabs.addTab(10, image, "Image", QString(), QString(), false);
  tabs.addTab(20, exposure, "Exposure", QString(), QString(), false);
  tabs.addTab(30, light, "White Light", QString(), QString(), true);
  tabs.resize(600, 400);
  tabs.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
  // The first page added is shown from the start, but no button is checked until a tab is chosen.
  EXPECT_EQ(tabs.currentPage(), image);
  for (int id : {10, 20, 30}) EXPECT_FALSE(tabs.button(id)->isChecked());
  EXPECT_EQ(tabs.button(10)->size(), QSize(200, 40));
  EXPECT_EQ(tabs.findChild<QFrame*>("BoxDialog")->width(), 200);
  EXPECT_LT(tabs.button(10)->y(), tabs.button(20)->y());

  QTest::mouseClick(tabs.button(20), Qt::LeftButton);
  EXPECT_EQ(tabs.currentPage(), exposure);
  EXPECT_TRUE(tabs.button(20)->isChecked());
  EXPECT_FALSE(tabs.button(10)->isChecked());
  widgettest::saveScreenshot(tabs);

  enter(tabs.button(30));  // hover mode: entering switches
  EXPECT_EQ(tabs.currentPage(), light);

  // An unknown id keeps the current page yet unchecks every button, so the page shown then has no
  // checked button.
  tabs.setCurrentTab(99);
  EXPECT_EQ(tabs.currentPage(), light);
  for (int id : {10, 20, 30}) EXPECT_FALSE(tabs.button(id)->isChecked());
}

}  // namespace

// A fixed-width text button too narrow for its text in this font grows to it
// when shown; one that fits, one with an icon or no text, and one the layout
// sizes keep their widths.
TEST_F(WidgetTest, FixedTextButtonsTooNarrowForTheirTextGrowToItWhenShown) {
  ButtonTextFit::install();
  ButtonTextFit::install();  // once is enough
  QWidget page;
  // Padding and border take 2 * (10 + 1) = 22 pixels of a tool button's width. A width of 40
  // leaves 18 for the text, far too little for the longer label.
  page.setStyleSheet(QStringLiteral("QToolButton { padding: 2px 10px; border: 1px solid gray; }"));
  auto* row = new QHBoxLayout(&page);
  auto fixed = [&](const QString& text, int width) {
    auto* b = new QToolButton(&page);
    b->setText(text);
    // setFixedSize makes the minimum and maximum width equal, which is what sets these buttons
    // apart from one the layout sizes.
    b->setFixedSize(width, 25);
    row->addWidget(b);
    return b;
  };
  QToolButton* narrow = fixed(QStringLiteral("Batch Operate"), 40);
  QToolButton* roomy = fixed(QStringLiteral("Add"), 80);
  QToolButton* icon = fixed(QStringLiteral("Batch Operate"), 40);
  // This button has the same text and width as the narrow one, so the icon alone explains why it
  // stays at 40.
  icon->setIcon(QIcon(QPixmap(16, 16)));
  QToolButton* empty = fixed(QString(), 20);
  auto* laidOut = new QPushButton(QStringLiteral("A text the layout squeezes"), &page);
  // Only the maximum is limited here, so the width is not fixed. The button must stay within 30
  // even though its text does not fit.
  laidOut->setMaximumWidth(30);
  row->addWidget(laidOut);
  page.show();
  // Pending events are handled before the widths are read, so layout work and fitting set off by
  // the show are done.
  QApplication::processEvents();

  EXPECT_GT(narrow->width(), 40);
  EXPECT_EQ(narrow->width(), narrow->sizeHint().width());
  EXPECT_EQ(narrow->minimumWidth(), narrow->maximumWidth()) << "still fixed, at its text's width";
  EXPECT_TRUE(ButtonTextFit::textFits(narrow));
  EXPECT_EQ(roomy->width(), 80) << "fits: never narrowed";
  EXPECT_EQ(icon->width(), 40);
  EXPECT_EQ(empty->width(), 20);
  EXPECT_LE(laidOut->width(), 30);
  EXPECT_FALSE(ButtonTextFit::textFits(laidOut));

  // A text set while hidden is fitted the next time the button shows.
  page.hide();
  roomy->setText(QStringLiteral("A much longer text than before"));
  page.show();
  QApplication::processEvents();
  EXPECT_TRUE(ButtonTextFit::textFits(roomy));
}
