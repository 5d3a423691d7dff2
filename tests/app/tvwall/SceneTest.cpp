// The wall scene and its decoder items: drops from the decoder tree in edit
// mode only, moves and resizes through the ghost within the wall and the
// minimum size, the records written on release, removal, and the colours of
// offline and online decoders.
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMimeData>

#include "WidgetTestSupport.h"
#include "devicetree/ModelRoles.h"
#include "tvwall/CDecoderItem.h"
#include "tvwall/EResizeFocus.h"
#include "tvwall/ModelDragRecords.h"
#include "tvwall/QTVWallScene.h"
#include "widgets/frames/DragFormats.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

// The defaults describe a record that the scene accepts in edit mode. Tests change the device type
// or the tree to get one that it must refuse.
ModelDragRecords::Roles decoderRecord(int id, const QString& name, int deviceType = 3,
                                      int tree = DecoderDeviceTree) {
  return {{NameRole, name},
          {IdRole, id},
          {ItemKindRole, int(DeviceItem)},
          {TreeDeviceTypeRole, deviceType},
          {TreeTypeRole, tree}};
}

// Sends events straight to a scene that works on m_scheme through a pointer, so the tests read the
// outcome of a drop, move or removal from m_scheme.windows.
class TvWallScene : public widgettest::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // The message box is shared by the whole program; clearing it makes sure that a text found
    // later comes from the current test.
    FancyMessageBox::Instance()->clear();
    m_scheme.id = 1;
    m_scheme.name = QStringLiteral("Hall");
  }

  // A drop of records at a scene position; true when the scene accepted it.
  bool drop(QPointF at, const QList<ModelDragRecords::Roles>& records) {
    QMimeData data;
    data.setData(QLatin1String(DragFormat::kItemList), ModelDragRecords::encode(records));
    QGraphicsSceneDragDropEvent enter(QEvent::GraphicsSceneDragEnter);
    enter.setScenePos(at);
    enter.setMimeData(&data);
    enter.setProposedAction(Qt::CopyAction);
    enter.setPossibleActions(Qt::CopyAction | Qt::MoveAction);
    QCoreApplication::sendEvent(&m_scene, &enter);
    QGraphicsSceneDragDropEvent event(QEvent::GraphicsSceneDrop);
    event.setScenePos(at);
    event.setMimeData(&data);
    event.setProposedAction(Qt::CopyAction);
    event.setPossibleActions(Qt::CopyAction | Qt::MoveAction);
    // Events start out accepted, so without this a scene that ignored the drop would seem to have
    // taken it.
    event.setAccepted(false);
    QCoreApplication::sendEvent(&m_scene, &event);
    return event.isAccepted();
  }

  void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton) {
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(at);
    event.setScreenPos(at.toPoint());
    event.setButton(button);
    // A release reports no button held, while a press or a move reports the one in use.
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::MouseButtons(button));
    event.setButtonDownScenePos(button, m_down);
    // Remembered so that the moves and the release that follow carry the point where the button
    // went down.
    if (type == QEvent::GraphicsSceneMousePress) m_down = at;
    QCoreApplication::sendEvent(&m_scene, &event);
  }

  // An item for decoder id at a rectangle, loaded into an editable scheme.
  CDecoderItem* loadOne(int id, QRect rect) {
    // Adds to the scheme instead of replacing it, then loads the whole scheme again, so windows
    // from earlier calls come back along with the new one.
    auto w = std::make_unique<PreProgramWndInfo>();
    w->devId = id;
    w->rect = rect;
    w->name = QStringLiteral("Decoder %1").arg(id);
    m_scheme.windows.push_back(std::move(w));
    m_scene.loadPreProgram(&m_scheme);
    m_scene.setEditable(true);
    return m_scene.decoderItem(id);
  }

  // Finds a handle by its position number, 0 to 7, and gives null when the item has none with that
  // number.
  static EResizeFocus* handle(CDecoderItem* item, int position) {
    for (EResizeFocus* h : item->handles())
      if (h->position() == position) return h;
    return nullptr;
  }

  QTVWallScene m_scene;
  PreProgramInfo m_scheme;
  QPointF m_down;
};

TEST_F(TvWallScene, DecodersDropOnlyInEditModeAtTheDropPointCutToWholeUnits) {
  m_scene.loadPreProgram(&m_scheme);
  // Outside edit mode the refusal is explained to the operator, and the scheme is left untouched.
  EXPECT_FALSE(drop({100, 100}, {decoderRecord(7, "Decoder 7")}));
  EXPECT_EQ(FancyMessageBox::Instance()->text(), QStringLiteral("Not Edit Status!"));
  EXPECT_TRUE(m_scheme.windows.empty());

  m_scene.setEditable(true);
  // On a wall of 2000 by 1000 this box reaches 2050 and 1060. A drop is not held to the edge as a
  // move is; its point is just cut to whole units.
  EXPECT_TRUE(drop({1950.7, 980.2}, {decoderRecord(7, "Decoder 7")}));
  ASSERT_EQ(m_scheme.windows.size(), 1u);
  EXPECT_EQ(m_scheme.windows[0]->rect, QRect(1950, 980, 100, 80));  // sticks out of the wall
  EXPECT_EQ(m_scheme.windows[0]->name, QStringLiteral("Decoder 7"));
  CDecoderItem* item = m_scene.decoderItem(7);
  ASSERT_TRUE(item);
  // The handles use UserType + 1, so the type number tells a decoder from a handle among the
  // scene's items.
  EXPECT_EQ(item->type(), QGraphicsItem::UserType + 100);
  EXPECT_EQ(item->pos(), QPointF(1950, 980));
  EXPECT_EQ(item->boundingRect(), QRectF(0, 0, 100, 80));
  EXPECT_TRUE(item->isEditable());
}

TEST_F(TvWallScene, OnlyNewDecodersFromTheDecoderTreeAreAdded) {
  m_scene.loadPreProgram(&m_scheme);
  m_scene.setEditable(true);
  // This first drop has to succeed; the counts of one below then show that no later record was
  // added.
  ASSERT_TRUE(drop({10, 10}, {decoderRecord(7, "Decoder 7")}));
  struct Case {
    const char* what;
    ModelDragRecords::Roles record;
  };
  // The camera and the decoder from the other tree each differ from an accepted record in a single
  // value, so the refusal can be traced to that value.
  const Case cases[] = {
      {"the same decoder again", decoderRecord(7, "Decoder 7")},
      {"a camera", decoderRecord(8, "Camera", 2)},
      {"a decoder from the camera tree", decoderRecord(9, "Decoder 9", 3, DecoderSourceTree)},
      {"a channel without a device type", {{IdRole, 10}, {ItemKindRole, int(ChannelItem)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(drop({300, 300}, {c.record}));
    // Scheme and scene are both counted, since a refused record must leave no trace in either.
    EXPECT_EQ(m_scheme.windows.size(), 1u);
    EXPECT_EQ(m_scene.decoderItems().size(), 1u);
  }
  // Junk in the item format is no record at all.
  QMimeData junk;
  // The length is given because the bytes include zeros, and without it the array would end at the
  // first one.
  junk.setData(QLatin1String(DragFormat::kItemList), QByteArray("\x00\x00\x00\x01\xff\xff", 6));
  EXPECT_TRUE(ModelDragRecords::decode(&junk).isEmpty());
}

TEST_F(TvWallScene, ResizingKeepsTwentyUnitsAndRefusesLess) {
  struct Case {
    double dx;
    double width;  // of the item after the release
  };
  // The drawn box is 88 wide inside the 6-unit border; 20 is its least width.
  const Case cases[] = {{-68, 32}, {-68.1, 100}, {40, 140}};
  // Pulling the right edge in by 68 leaves 88 - 68 = 20, just allowed, and the item is 20 + 12 =
  // 32 wide with its borders. At 68.1 only 19.9 would be left, so the resize is refused and the
  // width stays 100. Pulling out by 40 gives 140.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    // Leaves a single window in the scheme, so windows[0] below belongs to this round.
    m_scheme.windows.clear();
    CDecoderItem* item = loadOne(5, QRect(400, 300, 100, 80));
    item->setSelected(true);
    // Position 2 is the middle of the right edge; dragging it changes the width and leaves the
    // left edge at 400.
    EResizeFocus* right = handle(item, 2);
    ASSERT_TRUE(right && right->isVisible());
    // A little way in from the handle's corner, so the press lands on the handle and not on the
    // box behind it.
    const QPointF grip = right->scenePos() + QPointF(3, 3);
    mouse(QEvent::GraphicsSceneMousePress, grip);
    mouse(QEvent::GraphicsSceneMouseMove, grip + QPointF(c.dx, 0));
    mouse(QEvent::GraphicsSceneMouseRelease, grip + QPointF(c.dx, 0));
    EXPECT_EQ(item->boundingRect().width(), c.width);
    EXPECT_EQ(m_scheme.windows[0]->rect, QRect(400, 300, int(c.width), 80));
    // The ghost is gone after the release whether the resize was taken or refused.
    EXPECT_FALSE(item->ghost());
  }
}

TEST_F(TvWallScene, HandlesSitInsideTheBorderAndShowOnlyWhenSelectedInEditMode) {
  CDecoderItem* item = loadOne(5, QRect(400, 300, 100, 80));
  ASSERT_EQ(item->handles().size(), 8);
  // Positions run clockwise from the middle of the top edge, with 7 at the top left corner. The
  // points are in the item's own coordinates, for a box of 100 by 80.
  const QPointF expected[] = {{46, 7}, {87, 7}, {87, 36}, {87, 67}, {46, 67}, {7, 67}, {7, 36}, {7, 7}};
  for (int p = 0; p < 8; ++p) {
    EResizeFocus* h = handle(item, p);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->type(), QGraphicsItem::UserType + 1);
    EXPECT_FALSE(h->isVisible());
    item->setSelected(true);
    EXPECT_TRUE(h->isVisible());
    EXPECT_EQ(h->pos(), expected[p]) << p;
    // Leaving edit mode hides the handle although the item is still selected. The lines after the
    // check restore edit mode and clear the selection, because the next round expects its handle
    // to start hidden.
    m_scene.setEditable(false);
    EXPECT_FALSE(h->isVisible());
    m_scene.setEditable(true);
    item->setSelected(false);
  }
}

TEST_F(TvWallScene, AMoveStopsAtTheWallsEdgeAndTheReleaseWritesTheRecord) {
  CDecoderItem* item = loadOne(5, QRect(1850, 900, 100, 80));
  const QPointF grip(1900, 940);
  mouse(QEvent::GraphicsSceneMousePress, grip);
  mouse(QEvent::GraphicsSceneMouseMove, grip + QPointF(30, 10));
  EXPECT_EQ(item->pos(), QPointF(1850, 900));                     // only the ghost moves
  mouse(QEvent::GraphicsSceneMouseMove, grip + QPointF(80, 10));  // the ghost would pass x 2000
  // The refused step is lost: the ghost goes on from where it stopped.
  mouse(QEvent::GraphicsSceneMouseMove, grip + QPointF(81, 11));
  mouse(QEvent::GraphicsSceneMouseRelease, grip + QPointF(81, 11));
  // The first step takes the ghost to 1880, 910. The next, 50 to the right, would bring its right
  // edge to 2030 and is dropped. The last is one unit each way, giving 1881, 911. Measured from
  // the press, it would have been 1931 and off the wall.
  EXPECT_EQ(item->pos(), QPointF(1881, 911));
  EXPECT_EQ(m_scheme.windows[0]->rect, QRect(1881, 911, 100, 80));

  // Outside edit mode a press moves nothing.
  m_scene.setEditable(false);
  // The point lies on the item, which now covers 1881 to 1981 and 911 to 991, so the press does
  // reach it.
  mouse(QEvent::GraphicsSceneMousePress, QPointF(1900, 950));
  mouse(QEvent::GraphicsSceneMouseMove, QPointF(1800, 900));
  mouse(QEvent::GraphicsSceneMouseRelease, QPointF(1800, 900));
  EXPECT_EQ(m_scheme.windows[0]->rect, QRect(1881, 911, 100, 80));
}

TEST_F(TvWallScene, TheWallTestRoundsCorners) {
  struct Case {
    QRectF rect;
    bool leaves;
  };
  // Corners are rounded before they are compared with the wall: -0.4 becomes 0 and stays inside,
  // while -0.6 becomes -1 and leaves. On the right, 1900.4 + 100 rounds to 2000, which still fits,
  // and 1900.6 + 100 rounds to 2001.
  const Case cases[] = {
      {{0, 0, 2000, 1000}, false},   {{-0.4, 0, 100, 80}, false},  {{-0.6, 0, 100, 80}, true},
      {{1900.4, 0, 100, 80}, false}, {{1900.6, 0, 100, 80}, true}, {{0, 920.4, 100, 80}, false},
      {{0, 920.6, 100, 80}, true},   {{0, -0.6, 100, 80}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CDecoderItem::leavesWall(c.rect), c.leaves) << c.rect.x() << "," << c.rect.y();
}

TEST_F(TvWallScene, ClicksReportTheDecoderInEitherMode) {
  CDecoderItem* item = loadOne(5, QRect(100, 100, 100, 80));
  QList<int> doubles;
  QList<int> rights;
  QObject::connect(&m_scene, &QTVWallScene::doubleClicked, [&](int id) { doubles << id; });
  QObject::connect(&m_scene, &QTVWallScene::rightClicked, [&](int id) { rights << id; });
  // Each mode gets one right click and one left double click, sent in the order Qt uses: press,
  // release, double click, release. The lists must therefore hold decoder 5 once per mode, so the
  // plain presses add no reports.
  for (bool editable : {true, false}) {
    m_scene.setEditable(editable);
    mouse(QEvent::GraphicsSceneMousePress, {150, 140}, Qt::RightButton);
    mouse(QEvent::GraphicsSceneMouseRelease, {150, 140}, Qt::RightButton);
    mouse(QEvent::GraphicsSceneMousePress, {150, 140});
    mouse(QEvent::GraphicsSceneMouseRelease, {150, 140});
    mouse(QEvent::GraphicsSceneMouseDoubleClick, {150, 140});
    mouse(QEvent::GraphicsSceneMouseRelease, {150, 140});
  }
  EXPECT_EQ(doubles, (QList<int>{5, 5}));
  EXPECT_EQ(rights, (QList<int>{5, 5}));
  // Pressing and releasing at one point in edit mode must not shift the window.
  EXPECT_EQ(m_scheme.windows[0]->rect, QRect(100, 100, 100, 80));
  EXPECT_TRUE(item);
}

TEST_F(TvWallScene, RemovingADecoderTakesEveryWindowOfItFromTheScheme) {
  loadOne(5, QRect(0, 0, 100, 80));
  loadOne(6, QRect(200, 0, 100, 80));
  // The scheme now has three windows but the scene two items, because a decoder has one item
  // however many windows it has.
  loadOne(5, QRect(400, 0, 100, 80));  // a second window of decoder 5 takes over its item
  EXPECT_EQ(m_scene.decoderItems().size(), 2u);
  EXPECT_EQ(m_scene.decoderItem(5)->pos(), QPointF(400, 0));
  EXPECT_FALSE(m_scene.removeDecoder(9));
  EXPECT_TRUE(m_scene.removeDecoder(5));
  // Both windows of decoder 5 are gone, including the first one, which had no item of its own.
  ASSERT_EQ(m_scheme.windows.size(), 1u);
  EXPECT_EQ(m_scheme.windows[0]->devId, 6);
  // items() counts child items as well, so nine shows that no handle of decoder 5 was left behind.
  EXPECT_EQ(m_scene.items().size(), 1 + 8);  // the item of 6 and its handles
}

TEST_F(TvWallScene, OfflineDecodersAreGreyAndTurnBlueWhenTheyComeBack) {
  // Set before loading, because the items take their first colour from this check: 6 starts
  // offline, 5 online.
  m_scene.setOnlineCheck([](int id) { return id != 6; });
  loadOne(5, QRect(0, 0, 100, 80));
  loadOne(6, QRect(200, 0, 100, 80));
  EXPECT_EQ(m_scene.decoderItem(5)->fillColor(), CDecoderItem::kOnlineColor);
  EXPECT_EQ(m_scene.decoderItem(6)->fillColor(), CDecoderItem::kOfflineColor);
  m_scene.onDeviceDisconnect(5, 0);
  m_scene.onDeviceConnect(6);
  // Decoder 99 has no item on the wall; the news about it must change nothing.
  m_scene.onDeviceConnect(99);
  // The check still calls 5 online and 6 offline, so these colours come from the two reports and
  // not from asking it again.
  EXPECT_EQ(m_scene.decoderItem(5)->fillColor(), CDecoderItem::kOfflineColor);
  EXPECT_EQ(m_scene.decoderItem(6)->fillColor(), CDecoderItem::kOnlineColor);

  // What the operator sees: the grey box and the blue one.
  QGraphicsView view(&m_scene);
  view.resize(400, 150);
  // Fixes the visible part so that both boxes fit the view without scrolling.
  view.setSceneRect(0, 0, 400, 120);
  view.show();
  const QImage shot = view.grab().toImage();
  const QPointF grey = view.mapFromScene(QPointF(20, 20));
  const QPointF blue = view.mapFromScene(QPointF(220, 20));
  // Fixed colour values are used here because the checks above compare with the item's own
  // constants and would not notice a change in them.
  EXPECT_EQ(shot.pixelColor(grey.toPoint()), QColor(127, 127, 127));
  EXPECT_EQ(shot.pixelColor(blue.toPoint()), QColor(49, 135, 194));
}

}  // namespace
