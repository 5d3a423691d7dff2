// Map items and scenes over a map document: labels, geometry that ignores
// the zoom, blinking green and red and its delayed end, the close mark and
// the drag of edit mode, the scene's margin, its items and sub-map scenes,
// and the removal of a sub-map hot spot, which takes the scenes of every
// map inside it (ASan shows any scene left pointing at a freed element).
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>
#include <QTest>
#include <cstdio>
#include <mutex>

#include "EMapFixture.h"
#include "WaitFor.h"
#include "emap/CEMapView.h"
#include "emap/CMapImageItem.h"
#include "emap/CMapLabelItem.h"
#include "emap/CMapScene.h"
#include "emap/MapDocument.h"

namespace emaptest {
namespace {

// Fixture with one document of three maps, each nested in the one before: Floor 2 (id 2) lies in
// Lobby (1) and Room (3) lies in Floor 2. One view holds a scene for each of them. The scenes and
// their points refer to the document's elements rather than copies, so the tests compare element
// pointers and check that a removal leaves no item behind on a freed element.
class MapSceneTest : public EMapTest {
 protected:
  void SetUp() override {
    EMapTest::SetUp();
    addDevice(7, 4);
    QDir().mkpath(mapsFolder());
    m_lobby = makePicture(QStringLiteral("data/users/admin/maps/Lobby.png"));
    m_floor = makePicture(QStringLiteral("data/users/admin/maps/Floor 2.png"), {400, 300});
    m_room = makePicture(QStringLiteral("data/users/admin/maps/Room.png"), {200, 100});
    // Two ids here are edge cases. Point 9_0 belongs to a device that is not added above, and its
    // pos is not a pair of numbers. Point 7_2147483647 carries the largest 32-bit int, so the
    // one-based number in its label no longer fits that type. NextMap is 4, one above the highest
    // map id in use.
    const QByteArray xml =
        "<MapInfo><Maps><Map id=\"1\" pos=\"0:0\" name=\"Lobby\" image=\"" + m_lobby.toUtf8() +
        "\"><Camera id=\"7_1\" type=\"1\" direction=\"0\" pos=\"120:45\"/>"
        "<Camera id=\"9_0\" type=\"1\" direction=\"0\" pos=\"abc\"/>"
        "<Map id=\"2\" pos=\"300:200\" name=\"Floor 2\" image=\"" +
        m_floor.toUtf8() +
        "\"><Camera id=\"7_2\" pos=\"10:10\"/><Camera id=\"7_2147483647\" pos=\"20:20\"/>"
        "<Map id=\"3\" pos=\"5:5\" " +
        "name=\"Room\" image=\"" + m_room.toUtf8() +
        "\"><Camera id=\"7_3\" pos=\"1:1\"/></Map></Map></Map></Maps><NextMap id=\"4\"/></MapInfo>";
    ASSERT_EQ(m_doc.parse(xml), MapDocument::OpenStatus::Ok);
    m_view = std::make_unique<CEMapView>(false);
    // The removal tests depend on this folder: a removed map's picture is deleted when it lies
    // inside it and stays on disk when it lies elsewhere.
    m_view->setPictureFolder(mapsFolder());
    m_view->resize(900, 600);
    m_view->loadMaps(m_doc.maps());
  }
  // The view goes first, while the document its points refer to and whatever the base fixture set
  // up still exist.
  void TearDown() override {
    m_view.reset();
    EMapTest::TearDown();
  }
  // Null stands for both an unknown map and an unknown point, so a test that may meet either has
  // to check before it uses the result.
  CMapLabelItem* item(const QString& map, const QString& id) const {
    CMapScene* scene = m_view->map(map);
    return scene ? scene->findItem(id) : nullptr;
  }

  // Declared before the view because members are destroyed in reverse order: a view still held at
  // that moment goes before the elements it points into.
  MapDocument m_doc;
  std::unique_ptr<CEMapView> m_view;
  QString m_lobby;
  QString m_floor;
  QString m_room;
};

TEST_F(MapSceneTest, EveryMapGetsAScenePointsStandWhereTheFileSaysAndAreLabelled) {
  EXPECT_EQ(m_view->mapIds(), QStringList({"1", "2", "3"}));
  CMapScene* lobby = m_view->map(QStringLiteral("1"));
  ASSERT_NE(lobby, nullptr);
  // 800 × 600 with 500 pixels of margin on every side.
  EXPECT_EQ(lobby->sceneRect(), QRectF(-500, -500, 1800, 1600));
  // Sub-map 2 stands among the lobby's points under its map id. Room is missing here because it is
  // a child of Floor 2, not of the lobby.
  EXPECT_EQ(lobby->itemMap().keys(), QStringList({"2", "7_1", "9_0"}));
  EXPECT_FALSE(lobby->isSubMap());
  EXPECT_TRUE(m_view->map(QStringLiteral("3"))->isSubMap());

  struct Case {
    const char* map;
    const char* id;
    const char* label;
    QPointF pos;
  };
  // The label's number is the channel index plus one: 7_1 reads Channel2 and 7_3 reads Channel4.
  // For 7_2147483647 the sum is 2147483648, which needs more than 32 signed bits. An unknown
  // device leaves the part before the colon empty, and the unreadable pos "abc" puts the point at
  // 0, 0.
  const Case cases[] = {{"1", "7_1", "Gate 7:Channel2", {120, 45}},
                        {"1", "9_0", ":Channel1", {0, 0}},  // a device the engine does not know
                        {"1", "2", "Map:Floor 2", {300, 200}},
                        {"3", "7_3", "Gate 7:Channel4", {1, 1}},
                        // the highest channel a hand-edited file may name
                        {"2", "7_2147483647", "Gate 7:Channel2147483648", {20, 20}}};
  for (const Case& c : cases) {
    CMapLabelItem* point = item(QLatin1String(c.map), QLatin1String(c.id));
    ASSERT_NE(point, nullptr) << c.id;
    EXPECT_EQ(point->label(), QLatin1String(c.label)) << c.id;
    EXPECT_EQ(point->pos(), c.pos) << c.id;
    // With this flag a zoom moves the point on the screen but does not scale it. Offsets inside a
    // point are therefore viewport pixels, which is why the close-mark tests map pos() first and
    // add the offset afterwards.
    EXPECT_TRUE(point->flags() & QGraphicsItem::ItemIgnoresTransformations) << c.id;
  }
  // A sub-map is drawn by its own item class, derived from the label item, so it can share the map
  // of points with the cameras.
  EXPECT_NE(dynamic_cast<CMapImageItem*>(item(QStringLiteral("1"), QStringLiteral("2"))), nullptr);

  // Setting a map up again keeps one item per element.
  m_view->setMapScene(m_doc.findMap(QStringLiteral("1")), false, false);
  EXPECT_EQ(lobby->itemMap().size(), 3);
  EXPECT_EQ(lobby->items().size(), 4);  // three points and the background
}

TEST_F(MapSceneTest, GeometryAndTheCloseMarkFollowEditModeAndTheLabel) {
  CMapLabelItem* point = item(QStringLiteral("1"), QStringLiteral("7_1"));
  // Measured with the point's own font, so the expected rectangles hold whatever font the machine
  // provides.
  const int width = QFontMetrics(point->font()).horizontalAdvance(point->label());
  // For a label 100 pixels wide the bounds run from x -10 to 130, the text from 12 to 112 and, in
  // edit mode, the close mark from 110 to 126. Text and mark must stay inside the bounds, since
  // the graphics view repaints and hit-tests by them.
  EXPECT_EQ(point->boundingRect(), QRectF(-10, -21, width + 40, 26));
  EXPECT_EQ(point->textRect(), QRect(12, -20, width, 21));
  // An empty rectangle contains no point, so outside edit mode no press can land on the close
  // mark.
  EXPECT_EQ(point->closeRect(), QRect(0, 0, 0, 0));
  m_view->map(QStringLiteral("1"))->setEditMode(true);
  EXPECT_EQ(point->closeRect(), QRect(width + 10, -20, 16, 16));
  m_view->map(QStringLiteral("1"))->setEditMode(false);
  EXPECT_EQ(point->closeRect(), QRect(0, 0, 0, 0));

  // A renamed device: the point's bounds and text follow its new label.
  {
    // The fake engine's devices are guarded by this mutex. The block ends before the view is told
    // to update, so the lock is not held while the new name is looked up.
    std::lock_guard lock(facadetest::fakeEngine().mutex);
    Kelm_DeviceInfo& gate = facadetest::fakeEngine().devices[7];
    std::snprintf(gate.Name, sizeof gate.Name, "North entrance gate");
  }
  m_view->updateItemInMaps(QStringLiteral("7_1"), QString());
  ASSERT_EQ(point->label(), QStringLiteral("North entrance gate:Channel2"));
  const int renamed = QFontMetrics(point->font()).horizontalAdvance(point->label());
  // Without a label that is really wider, the two checks below would also pass on bounds left over
  // from the old name.
  ASSERT_GT(renamed, width);
  EXPECT_EQ(point->boundingRect(), QRectF(-10, -21, renamed + 40, 26));
  EXPECT_EQ(point->textRect(), QRect(12, -20, renamed, 21));
}

TEST_F(MapSceneTest, APointDrawsItsLabelOnAPlateOfItsOwnWidthWhetherThePlateIsNewOrShared) {
  CMapLabelItem* point = item(QStringLiteral("1"), QStringLiteral("7_1"));
  // Paints the point alone on a transparent image. The translation by (10, 21) puts the top left
  // corner of the bounds, at (-10, -21), on pixel (0, 0), and the transparent ground lets the
  // plate's own alpha be read back.
  const auto render = [point] {
    const QRectF bounds = point->boundingRect();
    QImage image(bounds.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(-bounds.topLeft());
    QStyleOptionGraphicsItem option;
    point->paint(&painter, &option, nullptr);
    painter.end();
    return image;
  };
  // Past the end of the text: the dark translucent plate and nothing else.
  const auto plateAfterText = [point](const QImage& image) {
    // textRect().right() is the last text column, so the sample lies in the plate's margin. For a
    // label 100 pixels wide that is 111 + 8 = 119 in the point's coordinates and pixel (129, 11)
    // in an image 140 wide.
    return image.pixelColor(QPoint(point->textRect().right() + 8, -10) -
                            point->boundingRect().topLeft().toPoint());
  };
  const QImage first = render();
  QColor plate = plateAfterText(first);
  // 153 of 255 is an opacity of 60 percent; the tolerance covers rounding in the premultiplied
  // format.
  EXPECT_NEAR(plate.alpha(), 153, 2);
  // No channel can be negative, so a sum of zero means that red, green and blue are each zero: the
  // plate is black.
  EXPECT_EQ(plate.red() + plate.green() + plate.blue(), 0);
  // The device renamed: a plate as long as the new label.
  const auto rename = [this](const char* name) {
    {
      std::lock_guard lock(facadetest::fakeEngine().mutex);
      Kelm_DeviceInfo& gate = facadetest::fakeEngine().devices[7];
      std::snprintf(gate.Name, sizeof gate.Name, "%s", name);
    }
    m_view->updateItemInMaps(QStringLiteral("7_1"), QString());
  };
  // Kept as a copy because rename() overwrites the engine's buffer, and the last step needs the
  // exact original name.
  QByteArray name;
  {
    std::lock_guard lock(facadetest::fakeEngine().mutex);
    name = QByteArray(facadetest::fakeEngine().devices[7].Name);
  }
  rename("North entrance gate");
  // The sample point is computed from the current textRect(), so it moves outwards with the longer
  // name. A plate still cut to the old width would leave that pixel transparent.
  plate = plateAfterText(render());
  EXPECT_NEAR(plate.alpha(), 153, 2);
  // Back to its name, with its faces made anew on the shared plate: the same
  // picture as at first.
  rename(name.constData());
  EXPECT_EQ(render(), first);
}

TEST_F(MapSceneTest, BlinkingAlternatesGreenAndRedAndEndsAfterTheStopDelay) {
  CMapLabelItem* point = item(QStringLiteral("1"), QStringLiteral("7_1"));
  point->setTiming(5, 60);
  EXPECT_EQ(point->textColor(), Qt::white);
  point->start();
  point->start();  // a second start keeps the one timer
  EXPECT_TRUE(point->isBlinking());
  // Both colours are awaited instead of read at fixed moments, so the test does not depend on
  // which comes first. A point stuck on one colour fails one of the two waits.
  EXPECT_TRUE(kelmtest::waitFor([&] { return point->textColor() == Qt::green; }));
  EXPECT_TRUE(kelmtest::waitFor([&] { return point->textColor() == Qt::red; }));
  point->stop();
  // The event loop does not run between stop() and these two checks, so no Qt timer can end the
  // blinking before they are made.
  EXPECT_TRUE(point->isEnding());
  EXPECT_TRUE(point->isBlinking());  // it goes on until the delay ends
  EXPECT_TRUE(kelmtest::waitFor([&] { return !point->isBlinking(); }));
  EXPECT_EQ(point->textColor(), Qt::white);
}

TEST_F(MapSceneTest, InEditModeAPointIsDraggedAndItsPositionWrittenOnRelease) {
  m_view->switchMapScene(QStringLiteral("1"), {});
  m_view->show();
  CMapScene* lobby = m_view->map(QStringLiteral("1"));
  CMapLabelItem* point = lobby->findItem(QStringLiteral("7_1"));
  QSignalSpy moved(lobby, &CMapScene::itemChanged);
  QSignalSpy info(lobby, &CMapScene::itemDeviceInfo);
  // The offset (20, -8) falls on the label, whose text starts at x 12 and spans y -20 to 0. Adding
  // it in scene units works because the view is still at scale 1, where a scene unit is a pixel.
  const QPoint at = m_view->mapFromScene(point->pos() + QPointF(20, -8));

  // Outside edit mode: nothing moves, the release reports the point.
  QTest::mousePress(m_view->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseMove(m_view->viewport(), at + QPoint(30, 20));
  QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, {}, at + QPoint(30, 20));
  EXPECT_EQ(point->pos(), QPointF(120, 45));
  ASSERT_EQ(info.size(), 1);
  EXPECT_EQ(info[0][0].toString(), QStringLiteral("7_1"));
  EXPECT_EQ(moved.size(), 0);

  lobby->setEditMode(true);
  QTest::mousePress(m_view->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseMove(m_view->viewport(), at + QPoint(30, 20));
  QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, {}, at + QPoint(30, 20));
  // The drag of (30, 20) pixels takes the point from 120, 45 to 150, 65. The element gets the same
  // pair as "x:y", and the whole drag counts as one change.
  EXPECT_EQ(point->pos(), QPointF(150, 65));
  EXPECT_STREQ(point->element()->Attribute("pos"), "150:65");
  EXPECT_EQ(moved.size(), 1);
}

TEST_F(MapSceneTest, TheCloseMarkRemovesThePointAndItsElementWithoutAClick) {
  m_view->switchMapScene(QStringLiteral("1"), {});
  m_view->show();
  CMapScene* lobby = m_view->map(QStringLiteral("1"));
  lobby->setEditMode(true);
  CMapLabelItem* point = lobby->findItem(QStringLiteral("7_1"));
  QSignalSpy clicked(lobby, &CMapScene::itemClicked);
  QSignalSpy removed(lobby, &CMapScene::itemRemove);
  // Edit mode has to be on before this line: until then closeRect() is empty and its centre would
  // not lie on the mark.
  const QPoint at = m_view->mapFromScene(point->pos()) + point->closeRect().center();
  QTest::mousePress(m_view->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, {}, at);
  // The removal is awaited, as it need not be finished when the release returns. From here on the
  // point is gone and its pointer must not be used.
  EXPECT_TRUE(kelmtest::waitFor([&] { return !removed.isEmpty(); }));
  EXPECT_EQ(clicked.size(), 0);
  EXPECT_EQ(lobby->findItem(QStringLiteral("7_1")), nullptr);
  // The search covers the whole serialised document. It works because no other id in the fixture
  // contains the text 7_1.
  EXPECT_EQ(QString::fromUtf8(m_doc.toBytes()).indexOf(QStringLiteral("7_1")), -1);
}

TEST_F(MapSceneTest, TheCloseMarkOfAHotSpotTakesTheScenesOfEveryMapInsideIt) {
  m_view->switchMapScene(QStringLiteral("1"), {});
  m_view->show();
  CMapScene* lobby = m_view->map(QStringLiteral("1"));
  lobby->setEditMode(true);
  CMapLabelItem* hotSpot = lobby->findItem(QStringLiteral("2"));
  ASSERT_NE(hotSpot, nullptr);
  QSignalSpy viewRemoved(m_view.get(), &CEMapView::itemRemove);
  const QPoint at = m_view->mapFromScene(hotSpot->pos()) + hotSpot->closeRect().center();
  QTest::mousePress(m_view->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, {}, at);
  // Closing hot spot 2 must take Room's scene as well, although Room is not a point of the lobby.
  // The shown map lies outside the removed branch, so it stays the current one.
  ASSERT_TRUE(kelmtest::waitFor([&] { return m_view->mapIds() == QStringList({"1"}); }));
  EXPECT_EQ(m_view->currentMap(), lobby);
  EXPECT_EQ(lobby->itemMap().keys(), QStringList({"7_1", "9_0"}));
  EXPECT_EQ(m_doc.findMap(QStringLiteral("2")), nullptr);
  EXPECT_EQ(m_doc.findMap(QStringLiteral("3")), nullptr);
  // Collected and sorted, because the check is about which maps were reported and not in what
  // order.
  QStringList ids;
  for (const auto& args : viewRemoved) ids << args[0].toString();
  ids.sort();
  EXPECT_EQ(ids, QStringList({"2", "3"}));
  EXPECT_FALSE(QFile::exists(m_floor));
  EXPECT_FALSE(QFile::exists(m_room));
  EXPECT_TRUE(QFile::exists(m_lobby));
  // Nothing left points at the freed elements.
  EXPECT_EQ(m_view->on_emapAlarm(QStringLiteral("7_3"), 2, 1), -1);
  EXPECT_EQ(m_view->on_emapAlarm(QStringLiteral("7_2"), 2, 1), -1);
  m_view->updateItemInMaps(QStringLiteral("7_2"), QString());
  m_view->removeItemFromMaps(QStringLiteral("7_3"));
  EXPECT_FALSE(m_view->switchMapScene(QStringLiteral("3"), {}));
}

TEST_F(MapSceneTest, SwitchingToAMapByItsElementShowsItAndNeverDeletesTheElement) {
  tinyxml2::XMLElement* lobbyElement = m_doc.findMap(QStringLiteral("1"));
  // A map the file holds but no scene shows yet, linked inside the lobby.
  tinyxml2::XMLElement* added = m_doc.newMap(QStringLiteral("9"), {40, 40}, QStringLiteral("Annex"), m_room);
  // Linked after the view loaded the maps, so the document knows map 9 while the view has no scene
  // for it yet.
  lobbyElement->InsertEndChild(added);
  // Unlinked elements: one without an id, which no scene may take, and one
  // with the id of a map shown already, which shows that map.
  tinyxml2::XMLElement* nameless = m_doc.xml().NewElement("Map");
  tinyxml2::XMLElement* twin = m_doc.newMap(QStringLiteral("2"), {1, 1}, QStringLiteral("Twin"), m_room);
  // The cases run in this order on one view, and a refused switch leaves the shown map alone. That
  // is why the element without an id expects "9", the map shown by the case before it.
  const struct {
    const char* what;
    tinyxml2::XMLElement* element;
    bool shown;
    QString current;
  } cases[] = {
      {"a loaded map", m_doc.findMap(QStringLiteral("2")), true, "2"},
      {"a map without a scene", added, true, "9"},
      {"an element without id", nameless, false, "9"},
      {"an unlinked map of a loaded id", twin, true, "2"},
      {"the top map", lobbyElement, true, "1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(m_view->switchMapScene(c.element), c.shown) << c.what;
    ASSERT_NE(m_view->currentMap(), nullptr) << c.what;
    EXPECT_EQ(m_view->currentMap()->id(), c.current) << c.what;
  }
  // Every element is where it was, whole: the linked ones in the document,
  // the unlinked ones still the caller's.
  EXPECT_EQ(m_doc.findMap(QStringLiteral("9")), added);
  EXPECT_EQ(added->Parent(), lobbyElement);
  // The new scene works on the linked element itself, so later edits reach the document.
  EXPECT_EQ(m_view->map(QStringLiteral("9"))->element(), added);
  // The twin carries id 2 too, but the scene of map 2 must keep the element from the document.
  EXPECT_EQ(m_view->map(QStringLiteral("2"))->element(), m_doc.findMap(QStringLiteral("2")));
  EXPECT_STREQ(twin->Attribute("name"), "Twin");
  EXPECT_EQ(twin->Parent(), nullptr);
  EXPECT_EQ(nameless->Parent(), nullptr);
  const QString bytes = QString::fromUtf8(m_doc.toBytes());
  for (const char* kept : {"name=\"Lobby\"", "name=\"Floor 2\"", "name=\"Room\"", "name=\"Annex\""})
    EXPECT_TRUE(bytes.contains(QLatin1String(kept))) << kept;
  EXPECT_FALSE(bytes.contains(QLatin1String("Twin")));
  // Neither element has a parent, so no removal in the tree frees them. This has to follow the
  // last check that reads them.
  m_doc.xml().DeleteNode(twin);
  m_doc.xml().DeleteNode(nameless);
}

TEST_F(MapSceneTest, RemovingAHotSpotTakesEveryMapInsideItWithItsScenesAndPictures) {
  CMapScene* lobby = m_view->map(QStringLiteral("1"));
  m_view->switchMapScene(QStringLiteral("3"), {});  // the deepest map is shown
  QSignalSpy changed(lobby, &CMapScene::itemChanged);
  QSignalSpy updated(lobby, &CMapScene::updateItems);
  QSignalSpy viewRemoved(m_view.get(), &CEMapView::itemRemove);
  const QString outside = makePicture(QStringLiteral("outside.png"));
  // The path is changed after the scenes were loaded. The removal now meets a picture it may
  // delete, Floor 2's, and one outside the folder that it must leave.
  m_doc.findMap(QStringLiteral("3"))->SetAttribute("image", outside.toUtf8().constData());

  m_view->removeItemFromMaps(QStringLiteral("2"));
  EXPECT_EQ(m_view->mapIds(), QStringList({"1"}));
  // The shown map was Room, inside the removed branch, so nothing is shown afterwards. The view
  // does not fall back to the lobby.
  EXPECT_EQ(m_view->currentMap(), nullptr);
  EXPECT_EQ(m_doc.findMap(QStringLiteral("2")), nullptr);
  EXPECT_EQ(lobby->itemMap().keys(), QStringList({"7_1", "9_0"}));
  // Two maps go, but the lobby loses a single point and reports a single change.
  EXPECT_EQ(changed.size(), 1);
  EXPECT_EQ(updated.size(), 1);
  QStringList ids;
  for (const auto& args : viewRemoved) ids << args[0].toString();
  ids.sort();
  EXPECT_EQ(ids, QStringList({"2", "3"}));
  EXPECT_FALSE(QFile::exists(m_floor));
  EXPECT_TRUE(QFile::exists(m_lobby));
  // A picture the file names outside the user's maps folder stays.
  EXPECT_TRUE(QFile::exists(outside));

  // Nothing left points at the freed elements.
  m_view->removeItemFromMaps(QStringLiteral("7_3"));
  EXPECT_EQ(m_view->on_emapAlarm(QStringLiteral("7_3"), 2, 1), -1);
  m_view->updateItemInMaps(QStringLiteral("7_2"), QString());
}

TEST_F(MapSceneTest, RemovingAMapTakesItsSubMapsAtEveryDepth) {
  QSignalSpy removed(m_view.get(), &CEMapView::itemRemove);
  m_view->switchMapScene(QStringLiteral("2"), {});
  m_view->removeMap(QStringLiteral("1"));
  EXPECT_TRUE(m_view->mapIds().isEmpty());
  EXPECT_EQ(m_view->currentMap(), nullptr);
  // One signal for each of the maps 1, 2 and 3, though only the top one was named.
  EXPECT_EQ(removed.size(), 3);
  // The Maps element itself survives, merely empty, so maps() can still be followed.
  EXPECT_EQ(m_doc.maps()->FirstChildElement(), nullptr);
  EXPECT_FALSE(QFile::exists(m_lobby));
  EXPECT_FALSE(QFile::exists(m_floor));
  EXPECT_FALSE(QFile::exists(m_room));
}

TEST_F(MapSceneTest, AnUnreadablePictureLeavesTheMapWithoutBackground) {
  MapDocument doc;
  const QString notes = m_dir.filePath(QStringLiteral("notes.png"));
  QFile file(notes);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a picture");
  // Closing writes the buffered bytes out, so the view finds the text on disk when it tries to
  // load the picture.
  file.close();
  // This map has neither a name nor a pos attribute, and the document is still accepted.
  ASSERT_EQ(doc.parse("<MapInfo><Maps><Map id=\"5\" image=\"" + notes.toUtf8() +
                      "\"><Camera id=\"7_0\" pos=\"3:4\"/></Map></Maps><NextMap id=\"6\"/></MapInfo>"),
            MapDocument::OpenStatus::Ok);
  m_view->loadMaps(doc.maps());
  CMapScene* scene = m_view->map(QStringLiteral("5"));
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->picture(), nullptr);
  EXPECT_NE(scene->findItem(QStringLiteral("7_0")), nullptr);
  // The view outlives this local document, so its scenes must let go of the elements before doc is
  // destroyed.
  m_view->loadMaps(nullptr);
}

}  // namespace
}  // namespace emaptest
