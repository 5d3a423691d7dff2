// The map view as the operator drives it: zoom by wheel, buttons and
// slider, the thumbnail's view rectangle, drops of real QDropEvents in and
// out of edit mode, the context menu's entries, sixteen pop-ups on the map's
// own play windows and the seventeenth, alarm tiles, and alarms that blink
// points, bring their map to the front and open pop-ups only where they
// should.
#include <QGraphicsView>
#include <QGuiApplication>
#include <QLineF>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <chrono>
#include <cmath>

#include "EMapFixture.h"
#include "KelmClient.h"
#include "WaitFor.h"
#include "emap/CEMapView.h"
#include "emap/CMapLabelItem.h"
#include "emap/CMapPreviewFrame.h"
#include "emap/CThumbnail.h"
#include "emap/MapDocument.h"
#include "emap/MapPreviews.h"
#include "emap/MyMimeData.h"
#include "widgets/frames/CDialogTitle.h"

namespace emaptest {
namespace {

using facadetest::fakeEngine;

// Fixture with two top-level maps side by side, Lobby (id 1) and Yard (id 2). The view is loaded
// but shows no map yet, so a test that needs one calls switchMapScene first; a few use the empty
// state to check what is refused without a map. The document is declared before the view, so it is
// destroyed after it.
class MapViewTest : public EMapTest {
 protected:
  void SetUp() override {
    EMapTest::SetUp();
    // Sixteen channels, enough to fill the sixteen pop-ups from one device.
    addDevice(7, 16);
    addDevice(8, 16, 1);  // reached over ONVIF: blinks, no pop-up
    QDir().mkpath(mapsFolder());
    const QString lobby = makePicture(QStringLiteral("data/users/admin/maps/Lobby.png"), {400, 300});
    const QString yard =
        makePicture(QStringLiteral("data/users/admin/maps/Yard.png"), {800, 600}, Qt::darkGreen);
    // Point 7_0 is on the lobby, while 7_1 and 8_0 are on the yard. An alarm for 7_1 therefore has
    // to find a map other than the shown one when the lobby is in front.
    const QByteArray xml =
        "<MapInfo><Maps><Map id=\"1\" pos=\"0:0\" name=\"Lobby\" image=\"" + lobby.toUtf8() +
        "\"><Camera id=\"7_0\" pos=\"100:100\"/></Map><Map id=\"2\" pos=\"0:0\" name=\"Yard\" "
        "image=\"" +
        yard.toUtf8() +
        "\"><Camera id=\"7_1\" pos=\"300:200\"/><Camera id=\"8_0\" pos=\"50:60\"/></Map>"
        "</Maps><NextMap id=\"3\"/></MapInfo>";
    ASSERT_EQ(m_doc.parse(xml), MapDocument::OpenStatus::Ok);
    m_view = std::make_unique<CEMapView>(false);
    m_view->setPictureFolder(mapsFolder());
    m_view->resize(800, 600);
    m_view->loadMaps(m_doc.maps());
  }
  // The view has to go while the fixture's set-up and the document it refers to are still there.
  void TearDown() override {
    m_view.reset();
    EMapTest::TearDown();
  }
  // Reads the horizontal factor of the view's transform, which is the zoom as long as the view is
  // neither rotated nor sheared.
  double scale() const { return m_view->transform().m11(); }
  // A channel dragged in and dropped at a viewport point, as a drag from
  // the page delivers it (the drop goes where the enter was accepted).
  bool drop(const QString& pointId, QPoint at) {
    // The events hold just a pointer to this data. sendEvent returns after the event was handled,
    // so a local object lives long enough.
    MyMimeData data;
    data.setData(QStringLiteral("id"), pointId.toLatin1());
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_view->viewport(), &enter);
    QDropEvent event(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_view->viewport(), &event);
    return event.isAccepted();
  }
  // Deletion by deleteLater waits for a deferred-delete event, so those events are delivered here
  // for every object before the guarded pointer is read. Used as a wait condition, this is
  // repeated until the frame is gone.
  static bool deleted(const QPointer<CMapPreviewFrame>& frame) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return frame.isNull();
  }
  // The map must have a scene, as the result of map() is followed unchecked; an unknown point
  // gives null.
  CMapLabelItem* point(const QString& map, const QString& id) const { return m_view->map(map)->findItem(id); }

  MapDocument m_doc;
  std::unique_ptr<CEMapView> m_view;
};

TEST_F(MapViewTest, TheWheelStepsTheZoomByWholeNotchesOnly) {
  m_view->switchMapScene(QStringLiteral("1"), {});
  struct Case {
    int delta;
    int zoom;
  };
  // From 50: away from the user zooms out, toward the user in; half a notch
  // away truncates to a step, half a notch toward to none.
  const Case cases[] = {{120, 49}, {-120, 51}, {60, 49}, {-60, 50}, {240, 48}};
  for (const Case& c : cases) {
    // Back to the middle before each case, so the expected values do not build on one another.
    m_view->slider()->setValue(50);
    QWheelEvent wheel(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, c.delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(m_view->viewport(), &wheel);
    // One notch is an angle delta of 120. Half a notch away gives 50 - 0.5 = 49.5, cut to 49; half
    // a notch toward gives 50.5, cut to 50.
    EXPECT_EQ(m_view->zoom(), c.zoom) << c.delta;
    // Each step multiplies the scale by 1.125 and step 50 is the picture's own size: 51 gives
    // 1.125 and 48 gives about 0.79.
    EXPECT_NEAR(scale(), std::pow(1.125, c.zoom - 50), 1e-9) << c.delta;
  }
}

TEST_F(MapViewTest, ZoomStaysWithinItsRangeAndNeedsAPicture) {
  QSignalSpy zoomed(m_view.get(), &CEMapView::zoomChanged);
  m_view->on_zoomChanged(60);  // no map shown yet
  EXPECT_EQ(m_view->zoom(), 50);
  m_view->switchMapScene(QStringLiteral("1"), {});
  m_view->slider()->setValue(100);
  EXPECT_EQ(m_view->zoom(), 100);
  m_view->findChild<QToolButton*>(QStringLiteral("larger"))->click();
  EXPECT_EQ(m_view->zoom(), 100);
  // Values outside the range, one past the top and zero, are dropped whole and not clamped: the
  // zoom stays at 100 and no signal follows.
  m_view->on_zoomChanged(101);
  m_view->on_zoomChanged(0);
  EXPECT_EQ(m_view->zoom(), 100);
  m_view->findChild<QToolButton*>(QStringLiteral("smaller"))->click();
  EXPECT_EQ(m_view->zoom(), 99);
  // The scale here is about 321, so rounding errors are larger in absolute terms and the tolerance
  // is wider than in the wheel test.
  EXPECT_NEAR(scale(), std::pow(1.125, 49), 1e-6);
  // Two changes took effect in the whole test, 50 to 100 by the slider and 100 to 99 by the
  // button. The refused values, the click at the upper end and the map switch report nothing.
  EXPECT_EQ(zoomed.size(), 2);
  QWidget* panel = m_view->findChild<QWidget*>(QStringLiteral("ContralPanel"));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->size(), QSize(56, 218));
}

TEST_F(MapViewTest, ArrowsMoveThePictureTheirWayByFiftyPixels) {
  m_view->switchMapScene(QStringLiteral("1"), {});
  // The middle of the 400 × 300 lobby picture.
  EXPECT_EQ(m_view->center(), QPoint(200, 150));
  struct Case {
    const char* button;
    QPoint center;
  };
  // The picture moves the way of the arrow, so the centre moves against it: up takes y from 150 to
  // 200, left takes x from 200 to 250. The clicks build on one another, and the last one is back
  // at the start.
  const Case cases[] = {
      {"up", {200, 200}}, {"left", {250, 200}}, {"down", {250, 150}}, {"right", {200, 150}}};
  for (const Case& c : cases) {
    m_view->findChild<QToolButton*>(QLatin1String(c.button))->click();
    EXPECT_EQ(m_view->center(), c.center) << c.button;
  }
}

TEST_F(MapViewTest, TheThumbnailFramesWhatTheViewShows) {
  CThumbnail thumb;
  QImage picture(400, 300, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  thumb.setPicture(QPixmap::fromImage(picture));
  thumb.scaled(2);
  thumb.translate(200, 150);
  // The 400 × 300 picture is drawn at half size, 200 × 150. At scale 2 the view sees half of that
  // each way, 100 × 75.
  EXPECT_EQ(thumb.rectSize(), QSize(100, 75));
  // The picture's centre (200, 150) is (100, 75) on the thumbnail. Taking off half the frame gives
  // 50 and 37.5, the latter rounded to 38.
  EXPECT_EQ(thumb.offset(), QPoint(50, 38));
  thumb.scaled(0.8);
  thumb.translate(390, 10);
  // At scale 0.8 the frame would be 250 wide, more than the thumbnail, so it is cut to 200 × 150.
  // A full-size frame has no room to move, so the offset stays 0, 0 even for a centre near a
  // corner.
  EXPECT_EQ(thumb.rectSize(), QSize(200, 150));
  EXPECT_EQ(thumb.offset(), QPoint(0, 0));

  // Folded at start; the corner mark unfolds it to the picture and folds it again.
  EXPECT_EQ(thumb.size(), QSize(15, 15));
  thumb.foldButton()->click();
  EXPECT_EQ(thumb.size(), QSize(201, 151));
  thumb.foldButton()->click();
  EXPECT_EQ(thumb.size(), QSize(15, 15));
  // Folding changes the widget's size but keeps the picture.
  EXPECT_TRUE(thumb.hasPicture());

  QSignalSpy moved(&thumb, &CThumbnail::translateto);
  QTest::mouseClick(&thumb, Qt::RightButton, {}, QPoint(10, 10));
  EXPECT_TRUE(moved.isEmpty());
  QTest::mouseClick(&thumb, Qt::LeftButton, {}, QPoint(10, 10));
  ASSERT_EQ(moved.size(), 1);
  // A click is reported in picture pixels: (10, 10) on the half-size thumbnail is (20, 20) on the
  // picture. The right button reports nothing.
  EXPECT_EQ(moved[0][0].toPoint(), QPoint(20, 20));
}

TEST_F(MapViewTest, TheThumbnailDrawsEveryDotThatReachesWhatItShows) {
  CThumbnail thumb;
  QImage picture(200, 150, QImage::Format_RGB32);  // a thumbnail pixel per picture pixel
  picture.fill(Qt::black);
  thumb.setPicture(QPixmap::fromImage(picture));
  QGraphicsWidget inside, beside, far;
  inside.setPos(6, 6);
  beside.setPos(17, 7);  // outside the folded corner, its ring reaches into it
  far.setPos(150, 100);
  thumb.updateItems(
      {{QStringLiteral("a"), &inside}, {QStringLiteral("b"), &beside}, {QStringLiteral("c"), &far}});
  // Renders the thumbnail afresh at its current size, folded or not, and looks at one pixel. The
  // limits accept a red softened by smoothing but not the black picture.
  const auto isRed = [&thumb](const QPoint& at) {
    QImage image(thumb.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    thumb.render(&image, {}, {}, QWidget::RenderFlags());  // its own painting, without the fold mark
    const QColor colour = image.pixelColor(at);
    return colour.red() > 200 && colour.green() < 80;
  };
  struct Case {
    const char* what;
    bool unfolded;
    QPoint ring;  // a pixel on the dot's ring
  };
  // The ring is tested three pixels from the dot's centre: 6 + 3 = 9 and 150 + 3 = 153. For the
  // dot at 17 the left side is taken, 17 - 3 = 14, the last column of the 15 pixel corner.
  const Case cases[] = {
      {"folded, a dot inside", false, {9, 6}},
      {"folded, a dot beside", false, {14, 7}},
      {"unfolded, a dot inside the corner", true, {9, 6}},
      {"unfolded, a far dot", true, {153, 100}},
  };
  for (const Case& c : cases) {
    // The button is checked while the thumbnail is unfolded. Clicking on a mismatch alone keeps
    // the cases independent of their order.
    if (thumb.foldButton()->isChecked() != c.unfolded) thumb.foldButton()->click();
    EXPECT_TRUE(isRed(c.ring)) << c.what;
  }
}

TEST_F(MapViewTest, TheUnfoldedThumbnailShowsThePointsOfTheShownMap) {
  m_view->show();
  m_view->switchMapScene(QStringLiteral("2"), {});
  // Zoom 58 scales by about 2.57, 1.125 to the eighth power. The yard picture is then larger than
  // the view, and the thumbnail's frame covers just a part of it.
  m_view->slider()->setValue(58);
  m_view->thumbnail()->foldButton()->click();
  EXPECT_EQ(m_view->thumbnail()->dots().size(), 2);
  widgettest::saveScreenshot(*m_view);
}

TEST_F(MapViewTest, DropsPlaceChannelsOnlyInEditModeAndOnlyOnce) {
  QSignalSpy added(m_view.get(), &CEMapView::addItem);
  QSignalSpy saved(m_view.get(), &CEMapView::saveRequested);
  m_view->editButton()->click();  // no map shown: stays off
  EXPECT_FALSE(m_view->editButton()->isChecked());
  EXPECT_EQ(m_view->editButton()->text(), QStringLiteral("Enter the edit mode"));

  m_view->switchMapScene(QStringLiteral("1"), {});
  m_view->show();
  // Mapped from a free spot on the lobby, so the drop is expected to create its point at exactly
  // these scene coordinates.
  const QPoint at = m_view->mapFromScene(QPointF(250, 120));
  EXPECT_FALSE(drop(QStringLiteral("7_5"), at));
  EXPECT_EQ(toast(), QStringLiteral("Not edit mode are not allowed to drag and drop the device"));
  EXPECT_EQ(point(QStringLiteral("1"), QStringLiteral("7_5")), nullptr);

  m_view->editButton()->click();
  EXPECT_EQ(m_view->editButton()->text(), QStringLiteral("Cancel the editor"));
  EXPECT_TRUE(drop(QStringLiteral("7_5"), at));
  CMapLabelItem* placed = point(QStringLiteral("1"), QStringLiteral("7_5"));
  ASSERT_NE(placed, nullptr);
  // The drop point is taken back into scene coordinates and stored in the element as "x:y", the
  // same form the drag writes.
  EXPECT_EQ(placed->pos(), QPointF(250, 120));
  EXPECT_STREQ(placed->element()->Attribute("pos"), "250:120");
  EXPECT_STREQ(placed->element()->Attribute("type"), "1");
  ASSERT_EQ(added.size(), 1);
  EXPECT_EQ(added[0][0].toString(), QStringLiteral("1"));
  EXPECT_EQ(added[0][1].toString(), QStringLiteral("7_5"));

  // A channel on any map is not placed again; junk payloads are ignored.
  clearToast();
  // Channel 7_1 stands on the yard while the lobby is shown, so the check for a placed channel has
  // to look through every map.
  EXPECT_FALSE(drop(QStringLiteral("7_1"), at));
  EXPECT_EQ(toast(), QStringLiteral("Channel has been placed!"));
  // An id must be two numbers joined by an underscore. These are nothing at all, one number, three
  // numbers, a path, and a first number too large for a signed 64-bit integer. The size of added
  // stays at 1, from the valid drop before.
  for (const char* junk : {"", "7", "7_1_2", "../x", "12345678901234567890_1234567"}) {
    drop(QLatin1String(junk), at);
    EXPECT_EQ(added.size(), 1) << junk;
  }

  m_view->editButton()->click();
  // The one request to save comes from leaving edit mode. Entering it, the accepted drop and the
  // refused ones asked for none.
  EXPECT_EQ(saved.size(), 1);
  EXPECT_FALSE(m_view->isEditMode());
}

TEST_F(MapViewTest, TheContextMenuOffersWhatTheSelectedPointAllows) {
  m_view->switchMapScene(QStringLiteral("1"), {});
  // A new menu for each call, since fillMenu adds its entries to the menu it is given.
  auto entries = [&] {
    QMenu menu;
    m_view->fillMenu(menu);
    QStringList texts;
    for (QAction* a : menu.actions()) texts << a->text();
    return texts;
  };
  // This is the report a release on a point sends outside edit mode. It selects the point, and the
  // entries then depend on whether that point has an open pop-up.
  m_view->onItemDeviceInfo(QStringLiteral("7_0"), {});
  EXPECT_EQ(entries(), QStringList({"Add Map", "Preview"}));
  m_view->onStartPreview(QStringLiteral("7_0"));
  EXPECT_EQ(entries(), QStringList({"Add Map", "CloseVideo", "CloseALLPreview"}));
  m_view->onEdit(true);
  EXPECT_EQ(entries(), QStringList({"Add Map"}));
  m_view->onEdit(false);

  // Choosing CloseVideo closes the selected point's pop-up.
  QMenu menu;
  m_view->fillMenu(menu);
  // Entry 1 is CloseVideo while the selected point's pop-up is open. Edit mode had to be switched
  // off first, because there the menu has a single entry.
  m_view->onMenuTriggered(menu.actions()[1]);
  EXPECT_TRUE(m_view->previews()->table().empty());
}

TEST_F(MapViewTest, ADoubleClickOnAPointOpensItsPopUpOutsideEditModeOnly) {
  m_view->show();
  m_view->switchMapScene(QStringLiteral("1"), {});
  // The offset lands on the label of the point at 100, 100 and not on its anchor, as the text
  // starts 12 pixels to the right of it.
  const QPoint at = m_view->mapFromScene(QPointF(100, 100) + QPointF(20, -8));
  m_view->onEdit(true);
  QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, {}, at);
  EXPECT_TRUE(m_view->previews()->table().empty());
  m_view->onEdit(false);
  QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, {}, at);
  ASSERT_EQ(m_view->previews()->table().size(), 1u);
  EXPECT_EQ(m_view->selectedId(), QStringLiteral("7_0"));
}

TEST_F(MapViewTest, SixteenPopUpsPlayInTheMapsOwnWindowsAndASeventeenthTakesNumberZero) {
  m_view->switchMapScene(QStringLiteral("2"), {});
  // Drops the calls recorded so far, so the counts below start at zero.
  fakeEngine().takeCalls();
  for (int channel = 0; channel < 16; ++channel) m_view->onStartPreview(MapDocument::pointId(7, channel));
  // A reference and not a copy: the checks further down see the table change as pop-ups open and
  // close.
  const auto& table = m_view->previews()->table();
  ASSERT_EQ(table.size(), 16u);
  const std::vector<std::string> made = fakeEngine().callsOf("CreatePlayWindow(");
  ASSERT_EQ(made.size(), 16u);
  for (int n = 0; n < 16; ++n) {
    // Pop-up n plays in engine window KELM_WND_EMAP_FIRST + n. With numbers 0 to 15 the map stays
    // inside its own block of windows.
    EXPECT_EQ(made[size_t(n)], "CreatePlayWindow(" + std::to_string(KELM_WND_EMAP_FIRST + n) + ",p,0)");
    EXPECT_EQ(table.at(n)->previewId(), MapDocument::pointId(7, n));
    EXPECT_TRUE(table.at(n)->isPreviewing());
  }
  // The arguments in the middle are the window, the channel and the stream. Stream 1 is what a
  // pop-up starts with; maximising may change it to 0.
  EXPECT_EQ(fakeEngine().callsOf("StartPreview(").front(),
            "StartPreview(7," + std::to_string(KELM_WND_EMAP_FIRST) + ",0,1,0)");
  // Taken before the next preview, which replaces this frame in the table; the guarded pointer
  // then shows whether the old frame is really deleted.
  QPointer<CMapPreviewFrame> first = table.at(0);

  m_view->onStartPreview(QStringLiteral("8_0"));
  // The seventeenth adds no entry. It takes over number 0, whose old video is stopped exactly once
  // before the window is reused.
  EXPECT_EQ(table.size(), 16u);
  EXPECT_EQ(table.at(0)->previewId(), QStringLiteral("8_0"));
  EXPECT_EQ(fakeEngine().callsOf("StopPreviewByWnd(" + std::to_string(KELM_WND_EMAP_FIRST)).size(), 1u);
  // The closed pop-up goes away once control returns to the event loop.
  EXPECT_TRUE(kelmtest::waitFor([&] { return deleted(first); }));

  // An id that names no channel opens nothing.
  m_view->onRightALLClose();
  m_view->onStartPreview(QStringLiteral("7_1_2"));
  EXPECT_TRUE(table.empty());
}

TEST_F(MapViewTest, PopUpsOpenAtThePointOnTheScreenAndAlarmPopUpsOnTheirTiles) {
  struct Tile {
    int number;
    QPoint at;
  };
  // Tiles fill rows of four, each 320 × 210. Number 5 is in column 1 of row 1, at (320, 210), and
  // number 15 is in column 3 of row 3, at (960, 630).
  for (const Tile& t : {Tile{0, {0, 0}}, Tile{5, {320, 210}}, Tile{15, {960, 630}}})
    EXPECT_EQ(MapPreviews::tile(t.number), t.at) << t.number;

  // Moves the window off the screen's corner, so that a position left in map coordinates differs
  // from one converted to the screen.
  m_view->move(200, 100);
  m_view->show();
  m_view->switchMapScene(QStringLiteral("1"), {});
  m_view->setPopupPoint(QPoint(30, 40));
  m_view->onStartPreview(QStringLiteral("7_0"));
  CMapPreviewFrame* frame = m_view->previews()->find(QStringLiteral("7_0"));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->pos(), m_view->viewport()->mapToGlobal(QPoint(30, 40)));
  EXPECT_EQ(frame->size(), QSize(320, 210));
  EXPECT_EQ(frame->titleBar()->title(), QStringLiteral("Gate 7 Channel1"));
  widgettest::saveScreenshot(*frame);

  // An alarm's pop-up lies on its tile over the map, not at the screen's
  // corner, and whole on the screen.
  m_view->onItemDeviceAlarmInfoStatus(QStringLiteral("7_1"), true);
  CMapPreviewFrame* alarmed = m_view->previews()->find(QStringLiteral("7_1"));
  ASSERT_NE(alarmed, nullptr);
  // Number 0 is still held by the pop-up of 7_0, so the alarm gets number 1 and the tile at (320,
  // 0).
  ASSERT_EQ(alarmed->wndId(), 1);
  EXPECT_EQ(alarmed->pos(), m_view->viewport()->mapToGlobal(MapPreviews::tile(1)));
  // About 100 pixels of the map remain on the screen each way. A 320 × 210 pop-up placed on its
  // tile would hang over the edge and has to be moved back in.
  m_view->move(QGuiApplication::primaryScreen()->availableGeometry().bottomRight() - QPoint(100, 100));
  m_view->onItemDeviceAlarmInfoStatus(QStringLiteral("7_2"), true);
  CMapPreviewFrame* low = m_view->previews()->find(QStringLiteral("7_2"));
  ASSERT_NE(low, nullptr);
  EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(low->frameGeometry()));
  // A pop-up asked for at a point near the screen's edge lies whole on it.
  m_view->setPopupPoint(QPoint(60, 60));
  m_view->onStartPreview(QStringLiteral("7_3"));
  CMapPreviewFrame* edge = m_view->previews()->find(QStringLiteral("7_3"));
  ASSERT_NE(edge, nullptr);
  EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(edge->frameGeometry()));
  // The pop-up of 7_0 is left open on purpose; the closing check below works on it.
  for (const char* id : {"7_1", "7_2", "7_3"}) m_view->onPreviewClose(QLatin1String(id));

  // Its own close button: the entry goes, the video stops, the pop-up is deleted.
  QPointer<CMapPreviewFrame> watched = frame;
  emit frame->titleBar()->closed();
  EXPECT_TRUE(m_view->previews()->table().empty());
  // Number 0 plays in the first of the map's windows, and closing must stop that one once.
  EXPECT_EQ(fakeEngine().callsOf("StopPreviewByWnd(" + std::to_string(KELM_WND_EMAP_FIRST) + ",0)").size(),
            1u);
  EXPECT_TRUE(kelmtest::waitFor([&] { return deleted(watched); }));
}

TEST_F(MapViewTest, MaximisingSwitchesToTheMainStreamUnlessTheDeviceLogsInByCloudSerial) {
  struct Case {
    const char* what;
    int loginType;
    int maximisedStream;
  };
  // Stream 0 is the main stream and 1 the one a pop-up starts with. Login type 2 keeps stream 1
  // even when maximised.
  const Case cases[] = {{"address login", 0, 0}, {"cloud serial", 2, 1}};
  for (const Case& c : cases) {
    {
      std::lock_guard lock(fakeEngine().mutex);
      fakeEngine().devices[7].LoginType = c.loginType;
    }
    CMapPreviewFrame frame(nullptr, 15, QStringLiteral("7_2"));
    // Number 15 gives the last window of the map's block. The frame is made directly here, without
    // the view or its table of pop-ups.
    EXPECT_EQ(frame.playWindow(), KELM_WND_EMAP_LAST) << c.what;
    fakeEngine().takeCalls();
    frame.onMaximumed(true);  // not playing: the idle window is stopped, nothing starts
    EXPECT_TRUE(fakeEngine().callsOf("StartPreview(").empty()) << c.what;
    frame.startPreview(7, {0, 0}, 15, 2);
    frame.onMaximumed(true);
    EXPECT_EQ(frame.streamType(), c.maximisedStream) << c.what;
    // Restoring goes back to stream 1 in both cases, so the newest StartPreview call must name
    // channel 2 on stream 1.
    frame.onMaximumed(false);
    EXPECT_EQ(frame.streamType(), 1) << c.what;
    EXPECT_EQ(fakeEngine().callsOf("StartPreview(").back(),
              "StartPreview(7," + std::to_string(KELM_WND_EMAP_LAST) + ",2,1,0)")
        << c.what;
    frame.stopPreview();
    fakeEngine().takeCalls();
    frame.stopPreview();  // a pop-up that plays nothing makes no engine call
    EXPECT_TRUE(fakeEngine().callsOf("StopPreviewByWnd(").empty()) << c.what;
  }
}

TEST_F(MapViewTest, AnAlarmBlinksItsPointAndBringsItsMapToTheFront) {
  m_view->show();
  m_view->switchMapScene(QStringLiteral("1"), {});
  CMapLabelItem* yardPoint = point(QStringLiteral("2"), QStringLiteral("7_1"));
  // Set before the alarm, so the wait for the end of the blinking stays short.
  yardPoint->setTiming(5, 20);

  // The third argument tells a beginning alarm (1) from its end (0). The point is on the yard
  // while the lobby is shown, so a result of 0 means that another map was searched and found.
  EXPECT_EQ(m_view->on_emapAlarm(QStringLiteral("7_1"), 2, 1, 0, true), 0);
  EXPECT_EQ(m_view->currentMapId(), QStringLiteral("2"));
  EXPECT_TRUE(yardPoint->isBlinking());
  EXPECT_EQ(m_view->map(QStringLiteral("2"))->alarmCount(), 1);
  ASSERT_EQ(m_view->previews()->table().size(), 1u);
  EXPECT_EQ(m_view->previews()->table().at(0)->pos(), m_view->viewport()->mapToGlobal(QPoint(0, 0)))
      << "its tile is the map's corner";
  widgettest::saveScreenshot(*m_view);

  // The shown map has a running alarm: other maps are not searched.
  EXPECT_EQ(m_view->on_emapAlarm(QStringLiteral("7_0"), 2, 1, 0, true), -1);
  EXPECT_EQ(m_view->currentMapId(), QStringLiteral("2"));

  // The end stops the point wherever it is; repeated ends never go below 0.
  m_view->showMap(QStringLiteral("1"));
  EXPECT_EQ(m_view->on_emapAlarm(QStringLiteral("7_1"), 2, 0), 0);
  // The end is reported twice for a single start. The count must stop at 0, as going to -1 would
  // make the next alarm on this map look like none.
  EXPECT_EQ(m_view->on_emapAlarm(QStringLiteral("7_1"), 2, 0), 0);
  EXPECT_EQ(m_view->map(QStringLiteral("2"))->alarmCount(), 0);
  // An end reaches a point on a map in the background, but it does not bring that map to the
  // front.
  EXPECT_EQ(m_view->currentMapId(), QStringLiteral("1"));
  EXPECT_TRUE(kelmtest::waitFor([&] { return !yardPoint->isBlinking(); }));
  // For a point on no map, a start gives -1 because nothing could be shown. An end gives 0, since
  // nothing has to be stopped.
  EXPECT_EQ(m_view->on_emapAlarm(QStringLiteral("9_9"), 2, 1), -1);
  EXPECT_EQ(m_view->on_emapAlarm(QStringLiteral("9_9"), 2, 0), 0);
}

TEST_F(MapViewTest, AlarmsOfOneTurnMoveTheViewOnceToTheLastPoint) {
  // Much smaller than the 800 × 600 yard, so centring on a point really has to scroll.
  m_view->resize(200, 150);
  m_view->show();
  m_view->switchMapScene(QStringLiteral("2"), {});
  // Lets the events from showing and resizing run first, so they are not counted as moves by the
  // alarms.
  QCoreApplication::processEvents();
  const QPointF before = m_view->mapToScene(m_view->viewport()->rect().center());
  int moves = 0;
  QObject::connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, [&moves] { ++moves; });
  QObject::connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, [&moves] { ++moves; });

  // Vendor 1 opens no pop-up, which leaves the movement of the view as the thing tested.
  EXPECT_EQ(m_view->on_emapAlarm(QStringLiteral("8_0"), 2, 1, 1), 0);
  EXPECT_EQ(m_view->on_emapAlarm(QStringLiteral("7_1"), 2, 1, 1), 0);
  // Nothing moves inside the turn that brought the alarms.
  EXPECT_EQ(moves, 0);
  EXPECT_EQ(m_view->mapToScene(m_view->viewport()->rect().center()), before);
  // The second alarm decides. Passing over 8_0 on the way would cost extra scroll steps, which the
  // limit of two below would catch. The distance allows for scroll bars that stop at whole pixels.
  const QPointF last = point(QStringLiteral("2"), QStringLiteral("7_1"))->pos();
  EXPECT_TRUE(kelmtest::waitFor(
      [&] { return QLineF(m_view->mapToScene(m_view->viewport()->rect().center()), last).length() < 2; }));
  EXPECT_LE(moves, 2);  // one step on each axis at most

  // A map shown before the turn ends keeps the operator's view.
  EXPECT_EQ(m_view->on_emapAlarm(QStringLiteral("8_0"), 2, 1, 1), 0);
  m_view->switchMapScene(QStringLiteral("1"), {});
  const QPointF shown = m_view->mapToScene(m_view->viewport()->rect().center());
  // The turn in which the pending move would have run. Switching the map has to cancel it, or the
  // lobby would be centred on a point of the yard.
  QCoreApplication::processEvents();
  EXPECT_EQ(m_view->mapToScene(m_view->viewport()->rect().center()), shown);
}

TEST_F(MapViewTest, AlarmsSoonAfterAMoveWaitTheIntervalBeforeTheViewMovesAgain) {
  m_view->resize(200, 150);
  m_view->show();
  m_view->switchMapScene(QStringLiteral("2"), {});
  QCoreApplication::processEvents();
  const auto centre = [&] { return m_view->mapToScene(m_view->viewport()->rect().center()); };
  const QPointF first = point(QStringLiteral("2"), QStringLiteral("8_0"))->pos();
  const QPointF next = point(QStringLiteral("2"), QStringLiteral("7_1"))->pos();
  // The points are about 287 pixels apart, sqrt(250² + 140²), so the view cannot be within 2
  // pixels of both.
  ASSERT_GT(QLineF(first, next).length(), 2);
  // An interval no test outlasts: the first move comes at once, the next
  // one not within the interval.
  m_view->setAlarmCentreInterval(std::chrono::hours(1));
  EXPECT_EQ(m_view->on_emapAlarm(QStringLiteral("8_0"), 2, 1, 1), 0);
  ASSERT_TRUE(kelmtest::waitFor([&] { return QLineF(centre(), first).length() < 2; }));
  EXPECT_EQ(m_view->on_emapAlarm(QStringLiteral("7_1"), 2, 1, 1), 0);
  // Several turns, so a move queued without waiting for the interval would have happened before
  // the check.
  for (int turn = 0; turn < 3; ++turn) QCoreApplication::processEvents();
  EXPECT_LT(QLineF(centre(), first).length(), 2);
}

TEST_F(MapViewTest, AlarmPopUpsNeedTheBoxAnSdkDeviceAndAVisibleView) {
  struct Case {
    const char* what;
    const char* id;
    int vendor;
    bool showView;
    bool visible;
    bool edit;
    bool blinks;
    bool popUp;
  };
  // A hidden page, an unticked box or an ONVIF device keeps the pop-up away while the point still
  // blinks. Edit mode holds back both.
  const Case cases[] = {
      {"wanted", "7_1", 0, true, true, false, true, true},
      {"box unticked", "7_1", 0, false, true, false, true, false},
      {"ONVIF device", "8_0", 1, true, true, false, true, false},
      {"page hidden", "7_1", 9, true, false, false, true, false},
      {"edit mode", "7_1", 0, true, true, true, false, false},
  };
  for (const Case& c : cases) {
    // Loading again gives each case points that do not blink yet. Without it the edit-mode row
    // would find 7_1 still blinking from the row before.
    m_view->loadMaps(m_doc.maps());
    m_view->switchMapScene(QStringLiteral("2"), {});
    m_view->setVisible(c.visible);
    if (c.edit) m_view->onEdit(true);
    // Looked up after the reload, because pointers to points from an earlier case are no longer
    // valid.
    CMapLabelItem* item = point(QStringLiteral("2"), QLatin1String(c.id));
    m_view->on_emapAlarm(QLatin1String(c.id), 2, 1, c.vendor, c.showView);
    EXPECT_EQ(item->isBlinking(), c.blinks) << c.what;
    EXPECT_EQ(!m_view->previews()->table().empty(), c.popUp) << c.what;
    // Edit mode and open pop-ups belong to the view that the cases share, so both are reset before
    // the next one.
    if (c.edit) m_view->onEdit(false);
    m_view->onRightALLClose();
  }
}

}  // namespace
}  // namespace emaptest
