// The window kinds of the grid, driven through their title-bar widgets by
// object name: what each button reports and in which order, the states the
// host confirms, the fisheye and proportion boxes, the border colours, and a
// screenshot of each kind.
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <vector>

#include "CAlarmWidget.h"
#include "CDecoderWidget.h"
#include "CMonitorWidget.h"
#include "CPlayBackViewWidget.h"
#include "CPlayViewWidget.h"
#include "CToolButtonPainter.h"
#include "CTourViewWidget.h"
#include "QSubWidget.h"
#include "WaitFor.h"
#include "WidgetTestSupport.h"

namespace {

using kelmtest::waitFor;
using widgettest::saveScreenshot;
using widgettest::WidgetTest;

// What a window reported, in order: "activate" or the button code.
class Reports {
 public:
  // The lambdas capture this object and the window by address, and the connections last as long as
  // the window. The recorder must therefore stay where it was made while the window can still
  // emit.
  explicit Reports(CVideoWidget& window) {
    QObject::connect(&window, &CVideoWidget::sig_activWnd, [this, &window](void* h) {
      EXPECT_EQ(h, window.handle());
      // An activation is kept as -1, so an expected list such as {-1, Btn_Record} reads as
      // activation first, then the button's code.
      m_seen.push_back(-1);
    });
    QObject::connect(&window, &CVideoWidget::sig_OnBtnClick, [this, &window](void* h, Btn_Type_EX type) {
      EXPECT_EQ(h, window.handle());
      m_seen.push_back(int(type));
    });
  }
  // Hands over the list and leaves an empty one, so each check sees only what was reported since
  // the previous take.
  std::vector<int> take() { return std::exchange(m_seen, {}); }

 private:
  std::vector<int> m_seen;
};

// Searches all descendants by type and object name. A missing child is reported with its name and
// returned as null; the check itself does not end the test.
template <typename T>
T* child(QWidget& window, const char* name) {
  T* found = window.findChild<T*>(QLatin1String(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}

// Windows under test are locals of the test body with m_grid as parent. They are destroyed before
// the fixture and leave their parent then, so m_grid never deletes them itself.
class WindowKindsTest : public WidgetTest {
 protected:
  // Shows the window as a grid would, occupied and titled, and grabs it.
  void showPlaying(CVideoWidget& window, const QString& title) {
    m_grid.resize(360, 270);
    window.resize(360, 270);
    m_grid.show();
    window.show();
    // Status and title are set before activation, so a screenshot taken afterwards shows an
    // occupied, titled, active window. A test that needs the inactive look calls OnActive(false,
    // false) later.
    window.SetWndStatus(WndStatusVideo);
    window.SetTitle(title);
    window.OnActive(true, true);
    // A failed ASSERT returns from this helper only; the calling test runs on with the failure
    // recorded.
    ASSERT_TRUE(waitFor([&] { return window.isVisible() && window.width() == 360; }));
  }

  QWidget m_grid;
};

// Triggers the actions directly, without pointer or layout, so the window need not be shown. Where
// the buttons are drawn and how they answer the mouse is checked in the next test.
TEST_F(WindowKindsTest, LiveWindowButtonsActivateBeforeReportingTheirCode) {
  CMonitorWidget window(&m_grid, 0, 6);
  Reports reports(window);
  QSignalSpy colour(&window, &CVideoWidget::sig_colorBtnClicked);
  const struct {
    const char* name;
    int code;
  } buttons[] = {{"Close_Btn", Btn_Stop},
                 {"Record_Btn", Btn_Record},
                 {"Snapshot_Btn", Btn_Capture},
                 {"Audio_Btn", Btn_Audio}};
  for (const auto& b : buttons) {
    child<QAction>(window, b.name)->trigger();
    EXPECT_EQ(reports.take(), (std::vector<int>{-1, b.code})) << b.name;
  }
  // Colour has a signal of its own in place of a button code, so the recorder sees the activation
  // alone and the spy counts the request.
  child<QAction>(window, "Color_Btn")->trigger();
  EXPECT_EQ(reports.take(), std::vector<int>{-1});
  EXPECT_EQ(colour.size(), 1);
  // Argument 1 is reported as the main stream and 0 as the sub stream. Each call activates first,
  // so two calls leave four entries.
  window.slot_OnChangeStreamType(1);
  window.slot_OnChangeStreamType(0);
  EXPECT_EQ(reports.take(), (std::vector<int>{-1, Btn_MainStream, -1, Btn_SubStream}));
}

// The buttons are painted on the bar: each has its place, tool tip and
// click there, a press that leaves the button is no click, and presses beside
// the buttons reach the cell (which activates the window).
TEST_F(WindowKindsTest, LiveWindowBarButtonsAnswerThePointerWhereTheyAreDrawn) {
  CMonitorWidget window(&m_grid, 0, 6);
  showPlaying(window, QStringLiteral("Gate_CH01"));
  CWndTitleBar* bar = window.bar();
  // The button rectangles are empty until the bar has been laid out; measuring earlier would
  // compare places that do not exist yet.
  ASSERT_TRUE(waitFor([&] { return !bar->buttonRect(child<QAction>(window, "Close_Btn")).isEmpty(); }));
  Reports reports(window);
  QSignalSpy colour(&window, &CVideoWidget::sig_colorBtnClicked);
  const struct {
    const char* name;
    const char* tip;
    std::vector<int> reported;
  } buttons[] = {{"Record_Btn", "Record", {-1, Btn_Record}},
                 {"Snapshot_Btn", "Snapshot", {-1, Btn_Capture}},
                 {"Audio_Btn", "Audio", {-1, Btn_Audio}},
                 {"Color_Btn", "Video Color", {-1}},
                 {"Close_Btn", "Close", {-1, Btn_Stop}}};
  // Holds the last column used so far. QRect::right() is the last column inside a rectangle, so a
  // button that starts beyond it cannot overlap the title or the button before.
  int left = bar->titleRect().right();
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.name);
    auto* action = child<QAction>(window, b.name);
    const QRect place = bar->buttonRect(action);
    // Left to right, apart, whole inside the bar.
    EXPECT_EQ(place.size(), QSize(CWndTitleBar::kButtonSize, CWndTitleBar::kButtonSize));
    EXPECT_GT(place.left(), left);
    EXPECT_TRUE(bar->rect().contains(place));
    left = place.right();
    EXPECT_EQ(bar->buttonAt(place.center()), action);
    EXPECT_EQ(bar->buttonAt(place.topLeft()), action);
    // One pixel to the left is already outside this button, whether that is a gap or a neighbour.
    EXPECT_NE(bar->buttonAt(place.topLeft() - QPoint(1, 0)), action);

    // The tool tip event is sent by hand, which avoids the hover delay; sendEvent returns after it
    // is handled, so the text can be read at once.
    QHelpEvent help(QEvent::ToolTip, place.center(), bar->mapToGlobal(place.center()));
    QCoreApplication::sendEvent(bar, &help);
    EXPECT_EQ(QToolTip::text(), QLatin1String(b.tip));

    QTest::mouseClick(bar, Qt::LeftButton, {}, place.center());
    EXPECT_EQ(reports.take(), b.reported);
    // Released away from the button: no click.
    QTest::mousePress(bar, Qt::LeftButton, {}, place.center());
    // The release lands on the title, so neither a button code nor an activation may appear. The
    // list was emptied just before the press.
    QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->titleRect().center());
    EXPECT_TRUE(reports.take().empty());
  }
  // After the loop this is the right edge of Close_Btn, which has to end on the bar's last column.
  EXPECT_EQ(left, bar->width() - 1);
  // Color_Btn was clicked once and also pressed once with the release elsewhere; a count of 2
  // would mean that the abandoned press had counted as a click.
  EXPECT_EQ(colour.size(), 1);
  QHelpEvent help(QEvent::ToolTip, bar->titleRect().center(), bar->mapToGlobal(bar->titleRect().center()));
  QCoreApplication::sendEvent(bar, &help);
  EXPECT_EQ(QToolTip::text(), QStringLiteral("Gate_CH01"));
  // Beside the buttons the press is the cell's: it activates the window only.
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->titleRect().center());
  EXPECT_EQ(reports.take(), std::vector<int>{-1});
}

// The second picture shows while the pointer is over a button and while it
// is checked; the first otherwise.
TEST_F(WindowKindsTest, LiveWindowBarButtonsLightUpWhenHoveredOrChecked) {
  CMonitorWidget window(&m_grid, 0, 6);
  showPlaying(window, QStringLiteral("Gate_CH01"));
  CWndTitleBar* bar = window.bar();
  auto* record = child<QAction>(window, "Record_Btn");
  auto* snapshot = child<QAction>(window, "Snapshot_Btn");
  ASSERT_TRUE(waitFor([&] { return !bar->buttonRect(record).isEmpty(); }));
  // Grabs just the button's own rectangle and converts it to one fixed format, so two looks can be
  // compared pixel by pixel.
  const auto looks = [bar](QAction* button) {
    return bar->grab(bar->buttonRect(button)).toImage().convertToFormat(QImage::Format_RGB32);
  };
  // Reference pictures with neither button hovered nor checked. They must differ from each other,
  // or else the comparisons below could not tell one button from the other.
  const QImage recordNormal = looks(record), snapshotNormal = looks(snapshot);
  EXPECT_NE(recordNormal, looks(snapshot));

  QTest::mouseMove(bar, bar->buttonRect(record).center());
  // Hover changes through events, so the grab waits until the bar itself names the hovered button.
  ASSERT_TRUE(waitFor([&] { return bar->hoveredButton() == record; }));
  const QImage recordLit = looks(record);
  EXPECT_NE(recordLit, recordNormal);
  // Lighting one button must leave the other as it was; the same is checked the other way round
  // after the next move.
  EXPECT_EQ(looks(snapshot), snapshotNormal);

  QTest::mouseMove(bar, bar->buttonRect(snapshot).center());
  ASSERT_TRUE(waitFor([&] { return bar->hoveredButton() == snapshot; }));
  EXPECT_EQ(looks(record), recordNormal);
  EXPECT_NE(looks(snapshot), snapshotNormal);
  saveScreenshot(window, QStringLiteral("-hover"));

  // The pointer leaves the buttons first, so that from here on the checked state alone can light
  // Record. It must then look exactly as it did when hovered.
  QTest::mouseMove(bar, bar->titleRect().center());
  ASSERT_TRUE(waitFor([&] { return bar->hoveredButton() == nullptr; }));
  emit window.sig_setBtnCheck(Btn_Record, true);
  EXPECT_EQ(looks(record), recordLit);
  EXPECT_EQ(looks(snapshot), snapshotNormal);
  emit window.sig_setBtnCheck(Btn_Record, false);
  EXPECT_EQ(looks(record), recordNormal);
}

// Emits the signals a host would send and reads the actions' checked state; nothing is clicked, so
// each change comes from the host's word.
TEST_F(WindowKindsTest, LiveWindowShowsOnlyTheStatesTheHostConfirms) {
  CMonitorWidget window(&m_grid, 0, 6);
  auto* record = child<QAction>(window, "Record_Btn");
  auto* audio = child<QAction>(window, "Audio_Btn");
  // These codes have no lasting state to show, so confirming them must not check Record or Audio
  // by mistake.
  for (Btn_Type_EX ignored : {Btn_Capture, Btn_SubStream, Btn_MainStream})
    emit window.sig_setBtnCheck(ignored, true);
  EXPECT_FALSE(record->isChecked());
  EXPECT_FALSE(audio->isChecked());
  emit window.sig_setBtnCheck(Btn_Record, true);
  emit window.sig_setBtnCheck(Btn_Audio, true);
  EXPECT_TRUE(record->isChecked());
  EXPECT_TRUE(audio->isChecked());
  window.SetTitle(QStringLiteral("Gate_CH01"));
  window.SetMouseMode(MouseRegion);
  emit window.sig_resetWnd();
  // A reset unchecks audio only, leaves normal mouse mode and no title.
  EXPECT_TRUE(record->isChecked());
  EXPECT_FALSE(audio->isChecked());
  EXPECT_FALSE(window.isZoomOn());
  EXPECT_TRUE(window.title().isEmpty());
}

// Refilling a combo box moves its current index, which could pass for a choice. The spy is in
// place before the first fill and must still be empty after types 2, 4 and -1.
TEST_F(WindowKindsTest, LiveWindowFisheyeBoxFillsWithoutReportingAChoice) {
  CMonitorWidget window(&m_grid, 0, 6);
  QSignalSpy fish(&window, &CVideoWidget::sig_ChangeFishMode);
  QComboBox* box = window.fishBox();
  // Type 2 offers four modes and selects Ceil_2P, which is not the first entry; type 4 below
  // offers a single one. Each fill replaces the old entries, hence the count drops from 4 to 1.
  window.SetFishMode(true, 2);
  ASSERT_EQ(box->count(), 4);
  EXPECT_EQ(box->currentText(), QStringLiteral("Ceil_2P"));
  EXPECT_EQ(box->itemText(0), QStringLiteral("Ceil_1O+3R"));
  EXPECT_FALSE(box->isHidden());
  window.SetFishMode(true, 4);
  ASSERT_EQ(box->count(), 1);
  EXPECT_EQ(box->itemText(0), QStringLiteral("Wall_P180"));
  window.SetFishMode(false, -1);
  EXPECT_EQ(box->count(), 0);
  EXPECT_TRUE(box->isHidden());
  EXPECT_EQ(fish.size(), 0);
  // The operator's own choice is reported, after activation.
  window.SetFishMode(true, 0);
  Reports reports(window);
  box->setCurrentIndex(3);
  // Index 3 can only be reported if type 0 filled at least four entries and left another one
  // selected. The second signal argument is the chosen index.
  ASSERT_EQ(fish.size(), 1);
  EXPECT_EQ(fish[0][1].toInt(), 3);
  EXPECT_EQ(reports.take(), std::vector<int>{-1});
}

// Most cameras are no fisheye: a live window makes its fisheye box only when
// a fisheye camera plays there, on the bar left of the proportion box, and
// then fills and shows it as a box made with the window did.
TEST_F(WindowKindsTest, LiveWindowMakesItsFisheyeBoxWhenFirstNeeded) {
  // Looks the box up by name. window.fishBox() already returns a usable box before any SetFishMode
  // call, as the previous test relies on, so asking it would hide whether one had been made.
  const auto box = [](CMonitorWidget& window) {
    return window.bar()->findChild<QComboBox*>(QStringLiteral("FishModeCmb"));
  };
  // Visibility follows show alone: {false, 2} still makes and fills a box but keeps it hidden,
  // while {true, 9} shows one without entries. Only {false, -1} makes none.
  const struct {
    bool show;
    int fishType;
    bool made;
    int count;
  } cases[] = {
      {false, -1, false, 0}, {true, 1, true, 4}, {true, 4, true, 1}, {false, 2, true, 4}, {true, 9, true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.show << " " << c.fishType);
    // A new window for each case, because a box once made stays with its window.
    CMonitorWidget window(&m_grid, 0, 6);
    showPlaying(window, QStringLiteral("Gate_CH01"));
    EXPECT_EQ(box(window), nullptr);
    QSignalSpy fish(&window, &CVideoWidget::sig_ChangeFishMode);
    window.SetFishMode(c.show, c.fishType);
    QComboBox* made = box(window);
    ASSERT_EQ(made != nullptr, c.made);
    // No box was expected or made here, so there is nothing further to check for this case.
    if (!made) continue;
    EXPECT_EQ(made, window.fishBox());
    EXPECT_EQ(made->isVisible(), c.show);
    EXPECT_EQ(made->count(), c.count);
    EXPECT_EQ(fish.size(), 0);
    QHBoxLayout* row = window.bar()->boxLayout();
    // The fisheye box comes directly before the proportion box in the row. A box added late has to
    // be inserted there, not appended at the end.
    EXPECT_EQ(row->indexOf(made) + 1, row->indexOf(window.proportionBox()));
    // A second call reuses the box.
    window.SetFishMode(false, -1);
    // Turning fisheye off empties and hides the box but keeps the same object, so pointers to it
    // stay valid.
    EXPECT_EQ(box(window), made);
    EXPECT_TRUE(made->isHidden());
    EXPECT_EQ(made->count(), 0);
  }
}

// A page at split 64 makes 64 live windows at once: their boxes' popup lists
// are made when the operator opens one, at the list width, not with the window.
TEST_F(WindowKindsTest, LiveWindowBoxesMakeTheirListsWhenOpened) {
  CMonitorWidget window(&m_grid, 0, 6);
  // Filling the box and setting an index come before the check on purpose: neither step may bring
  // the popup list into being.
  window.SetFishMode(true, 2);
  window.SetProportionIndex(1);
  for (QComboBox* box : {window.fishBox(), window.proportionBox()}) {
    SCOPED_TRACE(box->objectName().toStdString());
    EXPECT_EQ(box->findChild<QAbstractItemView*>(), nullptr);
    box->showPopup();
    auto* list = box->findChild<QAbstractItemView*>();
    ASSERT_NE(list, nullptr);
    // Equal minimum and maximum fix the list at 80 pixels, however wide the box or its entries
    // are.
    EXPECT_EQ(list->minimumWidth(), 80);
    EXPECT_EQ(list->maximumWidth(), 80);
    EXPECT_EQ(list->model()->rowCount(), box->count());
    box->hidePopup();
  }
}

// The title is painted white on the bar; the info text and the boxes keep
// their own colours.
TEST_F(WindowKindsTest, LiveWindowBarKeepsItsColours) {
  CMonitorWidget window(&m_grid, 0, 6);
  // The mode is set before showing, so the fisheye box is already on the bar when its colours are
  // read.
  window.SetFishMode(true, 2);
  showPlaying(window, QStringLiteral("Gate_CH01"));
  emit window.cell()->sig_setText(QStringLiteral("25FPS"));
  CWndTitleBar* bar = window.bar();
  // The info area grows past its minimum width once the text has been given room; grabbing sooner
  // could catch the bar before that.
  ASSERT_TRUE(waitFor([&] { return bar->infoRect().width() > CWndTitleBar::kInfoMinWidth; }));
  const QImage shown = bar->grab().toImage();
  // Text is smoothed: near white counts.
  const auto whiteIn = [&shown](const QRect& area) {
    // Counts pixels with a grey level above 200. The title must give more than 20 of them and the
    // info area none, so the info text has to stay clearly darker than white.
    int white = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) white += qGray(shown.pixel(x, y)) > 200;
    return white;
  };
  EXPECT_GT(whiteIn(bar->titleRect()), 20);
  EXPECT_EQ(whiteIn(bar->infoRect()), 0);
  EXPECT_EQ(bar->info(), QStringLiteral("25FPS"));
  const auto text = [](QWidget* w) {
    // Style sheet colours reach the palette only when a widget is polished; without this the
    // default colour might be read.
    w->ensurePolished();
    return w->palette().color(QPalette::WindowText);
  };
  for (const char* other : {"ProportionCmb", "FishModeCmb"})
    EXPECT_NE(text(child<QWidget>(window, other)), QColor(Qt::white)) << other;
}

// A device's name is shown as typed: text that looks like markup is no markup.
TEST_F(WindowKindsTest, TitleIsPlainText) {
  CMonitorWidget window(&m_grid, 0, 6);
  showPlaying(window, QStringLiteral("Yard"));
  CWndTitleBar* bar = window.bar();
  // The right end of the painted title.
  const auto titleEnd = [bar] {
    const QImage shown = bar->grab().toImage();
    const QRect area = bar->titleRect();
    // Stays -1 when no bright pixel is found, so the wait below for a value above 0 also means
    // that the title has been painted.
    int end = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (qGray(shown.pixel(x, y)) > 200) end = qMax(end, x);
    return end;
  };
  ASSERT_TRUE(waitFor([&] { return titleEnd() > 0; }));
  const int plain = titleEnd();
  window.SetTitle(QStringLiteral("<b>Yard</b>"));
  EXPECT_EQ(window.title(), QStringLiteral("<b>Yard</b>"));
  // Read as markup, the tags would vanish and the title would end about where plain "Yard" ends.
  // Shown as typed it is longer by the seven characters of the tags; asking for half their width
  // leaves room for smoothing and spacing.
  EXPECT_GT(titleEnd(), plain + bar->fontMetrics().horizontalAdvance(QStringLiteral("<b></b>")) / 2);
}

// Both ways of changing the proportion report it, but only the operator's also activates the
// window. A host that sets many windows in turn thus does not move the active one.
TEST_F(WindowKindsTest, ProportionSetByTheHostDoesNotActivateTheWindow) {
  CMonitorWidget window(&m_grid, 0, 6);
  Reports reports(window);
  QSignalSpy proportion(&window, &CVideoWidget::sig_ChangeProtortion);
  auto* box = child<QComboBox>(window, "ProportionCmb");
  ASSERT_EQ(box->count(), 4);
  window.SetProportionIndex(3);
  ASSERT_EQ(proportion.size(), 1);
  // The signal carries the window's handle and the new index, here 3.
  EXPECT_EQ(proportion[0][0].value<void*>(), window.handle());
  EXPECT_EQ(proportion[0][1].toInt(), 3);
  EXPECT_TRUE(reports.take().empty());
  // The operator's choice activates.
  box->setCurrentIndex(1);
  EXPECT_EQ(reports.take(), std::vector<int>{-1});
  // The spy counts from the start: one change by the host and one by the operator.
  EXPECT_EQ(proportion.size(), 2);
}

TEST_F(WindowKindsTest, HidingTheTitleFollowsTheHostAndTheBorderFollowsActivation) {
  CMonitorWidget window(&m_grid, 0, 6);
  showPlaying(window, QStringLiteral("Gate_CH01"));
  EXPECT_TRUE(window.bar()->isVisible());
  emit window.hideFunction(true);
  EXPECT_FALSE(window.bar()->isVisible());
  emit window.hideFunction(false);
  EXPECT_TRUE(window.bar()->isVisible());
  // The one-pixel border on all four sides, corners included.
  const auto border = [&window](const QImage& image, const QColor& colour) {
    // Last column and row of the window: 359 and 269 at 360 by 270. The image is read at widget
    // coordinates, which match its pixels at a device pixel ratio of 1.
    const int right = window.width() - 1, bottom = window.height() - 1;
    for (const QPoint at : {QPoint(0, 130), QPoint(right, 130), QPoint(100, 0), QPoint(100, bottom),
                            QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
      EXPECT_EQ(QColor(image.pixel(at)), colour) << at.x() << "," << at.y();
  };
  // showPlaying left the window active, so the first grab must show the selected colour;
  // deactivating it below switches the same eight points to the other one.
  const QImage active = window.grab().toImage();
  border(active, skinColor(SkinColor::VideoWidgetSelected));
  saveScreenshot(window);
  window.OnActive(false, false);
  const QImage inactive = window.grab().toImage();
  border(inactive, skinColor(SkinColor::VideoWidgetUnSelected));
}

// Covers what the base class does by itself: bar opacity, the routing of host messages to cell or
// title, and repeated activation.
TEST_F(WindowKindsTest, BaseWindowMessagesAndBarOpacity) {
  CVideoWidget translucent(&m_grid, 0, 6, VideoWndLive);
  CVideoWidget opaque(&m_grid, 1, 5, VideoWndLive);
  EXPECT_TRUE(translucent.barTranslucent());
  EXPECT_FALSE(opaque.barTranslucent());
  // Over a white picture the half see-through bar is lighter than the opaque one.
  for (CVideoWidget* window : {&translucent, &opaque}) {
    // These windows are never shown, so the bar is sized by hand, wide enough for the sampled
    // pixel at x = 150 to lie within it.
    window->resize(200, 150);
    window->bar()->resize(196, QSubWidget::kBarHeight);
  }
  const auto barShade = [](CVideoWidget& window) {
    // A white image stands in for the picture. Rendering with DrawChildren alone leaves out the
    // window background, so the white can show through a translucent bar.
    QImage under(window.bar()->size(), QImage::Format_ARGB32);
    under.fill(Qt::white);
    QPainter painter(&under);
    window.bar()->render(&painter, {}, {}, QWidget::DrawChildren);
    // Painting is finished before the image is read back.
    painter.end();
    return qGray(under.pixel(150, 10));
  };
  // The margin of 40 grey levels keeps a small rounding difference from passing as translucency.
  EXPECT_GT(barShade(translucent), barShade(opaque) + 40);
  emit opaque.sig_wndMesInfo(WndMsg_Cell, 0, QStringLiteral("Connecting"));
  EXPECT_EQ(opaque.cell()->message(), QStringLiteral("Connecting"));
  emit opaque.sig_wndMesInfo(WndMsg_Title, 0, QStringLiteral("Yard_CH02"));
  EXPECT_EQ(opaque.title(), QStringLiteral("Yard_CH02"));
  // A position message changes neither text: the cell keeps "Connecting" and the title keeps
  // "Yard_CH02".
  emit opaque.sig_wndMesInfo(WndMsg_Position, 7, QStringLiteral("ignored"));
  EXPECT_EQ(opaque.cell()->message(), QStringLiteral("Connecting"));
  EXPECT_EQ(opaque.title(), QStringLiteral("Yard_CH02"));
  // Activating twice changes nothing the second time.
  opaque.OnActive(true, true);
  EXPECT_TRUE(opaque.isActive());
  opaque.OnActive(true, true);
  EXPECT_TRUE(opaque.isActive());
  EXPECT_EQ(opaque.kind(), int(VideoWndLive));
}

TEST_F(WindowKindsTest, TourWindowShowsItsCloseButtonOnlyWhileActive) {
  CTourViewWidget window(&m_grid, 0);
  EXPECT_EQ(window.cell()->message(), QStringLiteral("Unbinding Channel"));
  EXPECT_EQ(window.kind(), int(VideoWndTourEditor));
  Reports reports(window);
  // click() needs an enabled button, not a visible one, so the report can be checked before
  // anything is shown.
  window.closeButton()->click();
  EXPECT_EQ(reports.take(), (std::vector<int>{-1, Btn_Stop}));
  // Shown by hand here because showPlaying would also activate the window, and the first
  // screenshot is of the idle state.
  m_grid.resize(360, 270);
  window.resize(360, 270);
  m_grid.show();
  window.show();
  ASSERT_TRUE(waitFor([&] { return window.isVisible(); }));
  saveScreenshot(window, QStringLiteral("-idle"));
  showPlaying(window, QString());
  EXPECT_TRUE(window.bar()->isVisible());
  saveScreenshot(window);
  // The whole bar goes with the activation, and the close button with it.
  window.OnActive(false, false);
  EXPECT_FALSE(window.bar()->isVisible());
}

// Buttons report first, then the host's confirmation and reset are checked, and last what is
// visible in each of two playback kinds.
TEST_F(WindowKindsTest, PlaybackWindowAudioFollowsTheHostAndCloseStaysHidden) {
  CPlayBackViewWidget window(&m_grid, 0, 6, VideoWndRemotePlayback);
  Reports reports(window);
  window.snapshotButton()->click();
  window.audioButton()->click();
  EXPECT_EQ(reports.take(), (std::vector<int>{-1, Btn_Capture, -1, Btn_Audio}));
  // Clears whatever state the click left, so the check below can only come from the host's signal.
  window.audioButton()->setChecked(false);
  emit window.sig_setBtnCheck(Btn_Audio, true);
  EXPECT_TRUE(window.audioButton()->isChecked());
  emit window.sig_resetWnd();
  EXPECT_FALSE(window.audioButton()->isChecked());
  showPlaying(window, QStringLiteral("Gate_CH01"));
  // The window is on screen by now, so a button that is not visible has really been hidden and is
  // not just waiting for its parent to be shown.
  EXPECT_FALSE(window.closeButton()->isVisible());
  EXPECT_TRUE(window.snapshotButton()->isVisible());
  saveScreenshot(window);

  CPlayBackViewWidget other(&m_grid, 1, 6, VideoWndPlainPlayer);
  // This window is never shown, so isVisible() would be false for every child. isHidden() tells
  // whether the button itself was hidden.
  EXPECT_TRUE(other.snapshotButton()->isHidden());
  EXPECT_TRUE(other.audioButton()->isHidden());
}

// The bar object still exists, with a height of 0, so code that asks for bar() needs no special
// case for this kind.
TEST_F(WindowKindsTest, PlainWindowHasNoTitleBarAndRelaysCellMessages) {
  CPlayViewWidget window(&m_grid, 0, 6, VideoWndPlainPlayer);
  EXPECT_EQ(window.bar()->height(), 0);
  emit window.sig_wndMesInfo(WndMsg_Cell, 0, QStringLiteral("No Video"));
  EXPECT_EQ(window.cell()->message(), QStringLiteral("No Video"));
  // Position and speed messages carry a text too, but it must reach neither the cell's message nor
  // the title.
  emit window.sig_wndMesInfo(WndMsg_Position, 500, QStringLiteral("x"));
  emit window.sig_wndMesInfo(WndMsg_Speed, 2048, QStringLiteral("y"));
  EXPECT_EQ(window.cell()->message(), QStringLiteral("No Video"));
  EXPECT_TRUE(window.title().isEmpty());
  showPlaying(window, QStringLiteral("Gate_CH01"));
  // Setting a title and playing must not give the bar any height.
  EXPECT_EQ(window.bar()->height(), 0);
  saveScreenshot(window);
}

// Both kinds are made without the third argument that the live windows take, and both report an
// opaque bar. The alarm window's stop button follows the usual order, activation before Btn_Stop.
TEST_F(WindowKindsTest, SpareKindsHaveOpaqueBars) {
  CAlarmWidget alarm(&m_grid, 0);
  CDecoderWidget decoder(&m_grid, 1);
  EXPECT_FALSE(alarm.barTranslucent());
  EXPECT_FALSE(decoder.barTranslucent());
  Reports reports(alarm);
  alarm.stopButton()->click();
  EXPECT_EQ(reports.take(), (std::vector<int>{-1, Btn_Stop}));
  showPlaying(alarm, QStringLiteral("Gate_CH01"));
  saveScreenshot(alarm);
}

// Looks at the style option on its own first, then installs the painter as an event filter to see
// that the button still works.
TEST_F(WindowKindsTest, ToolButtonPainterDrawsEveryButtonSunken) {
  QToolButton button;
  button.setCheckable(true);
  button.setChecked(true);
  const QStyleOptionToolButton checked = CToolButtonPainter::optionFor(&button);
  for (QStyle::StateFlag flag : {QStyle::State_On, QStyle::State_Selected, QStyle::State_Sunken})
    EXPECT_TRUE(checked.state & flag) << flag;
  // A checked button is sunken and not raised, whereas the unchecked one below carries raised and
  // sunken together. Sunken is thus set in both cases, and raised alone tells them apart.
  EXPECT_FALSE(checked.state & QStyle::State_Raised);
  button.setChecked(false);
  const QStyleOptionToolButton plain = CToolButtonPainter::optionFor(&button);
  EXPECT_TRUE(plain.state & QStyle::State_Raised);
  EXPECT_TRUE(plain.state & QStyle::State_Sunken);
  EXPECT_EQ(plain.activeSubControls, QStyle::SC_ToolButton);
  // Only painting is taken over: a click still reaches the button.
  button.installEventFilter(CToolButtonPainter::Instance());
  QSignalSpy clicked(&button, &QToolButton::clicked);
  button.resize(40, 20);
  // Grabbing makes the button paint with the filter installed, so this runs the painter's drawing
  // and not only its option.
  EXPECT_FALSE(button.grab().isNull());
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(clicked.size(), 1);
}

}  // namespace
