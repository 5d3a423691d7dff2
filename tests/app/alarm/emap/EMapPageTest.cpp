// The e-map page (52) as the operator uses it on the fake engine: a first
// start, maps added through the add-map dialog and refused where they must
// be, damaged files kept, sub-maps of sub-maps, channels placed and shown in
// the tree, alarms routed by the facade's start rule, devices renamed and
// removed, the preview box stored, and the add-map dialog's own checks.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "CDeviceTreeView.h"
#include "EMapFixture.h"
#include "WaitFor.h"
#include "core/settings/CMainIni.h"
#include "emap/CEditMapSources.h"
#include "emap/CMapLabelItem.h"
#include "emap/MapPreviews.h"
#include "emap/MyMimeData.h"

namespace emaptest {
namespace {

using facadetest::fakeEngine;

// Alarm types for alarm(). They follow opposite start rules: kMotion starts with status 0, kInput
// with status 1.
constexpr int kMotion = 2;
constexpr int kInput = 1;

// Finds the button by its designerName property, not by its object name. Callers use the result
// unchecked, so the name must be one the dialog really has.
QPushButton* dialogButton(QWidget* dialog, const char* designerName) {
  for (QPushButton* b : dialog->findChildren<QPushButton*>())
    if (b->property("designerName").toString() == QLatin1String(designerName)) return b;
  return nullptr;
}

// Adds the operator's two main actions to the fixture, adding a map and dropping a channel, both
// driven through the page's own slots and events so that the tree, the view and the file change
// together.
class EMapPageTest : public EMapTest {
 protected:
  // Adds a map through the page's own "Add Map": the file dialog answers
  // picture, the dialog gets the name and OK; answers whether the dialog
  // closed.
  bool addMap(const QString& picture, const QString& name, const QString& parentId = {}) {
    page().setPictureChooser([picture](QWidget*) { return picture; });
    bool closed = false;
    // Set up before the dialog opens: closed is read as soon as the add call returns, so the
    // handler has to run while the dialog is up.
    widgettest::whenModal([&](QWidget* modal) {
      modal->findChild<QLineEdit*>(QStringLiteral("mapName"))->setText(name);
      if (!m_dialogShot) {
        widgettest::saveScreenshot(*modal, QStringLiteral(".dialog"));
        m_dialogShot = true;
      }
      dialogButton(modal, "ok")->click();
      closed = !modal->isVisible();
      // A refused dialog stays open and would keep its modal loop running, so it is rejected here
      // after the answer has been noted.
      if (!closed) static_cast<QDialog*>(modal)->reject();
    });
    if (parentId.isEmpty()) {
      page().onAddMap();
    } else {
      // A sub-map is added from the view's menu, which needs the parent on show and a point where
      // the menu was opened. That point is in viewport pixels, and the new map is stored at the
      // matching scene position, so the position is kept in m_anchor before the add can change the
      // view.
      page().view()->showMap(parentId);
      page().view()->switchMapScene(parentId, {});
      page().view()->setPopupPoint({40, 30});
      m_anchor = page().view()->mapToScene(QPoint(40, 30)).toPoint();
      page().view()->onAddMap();
    }
    return closed;
  }
  // Goes through page(), so it also builds the page if none exists yet.
  QStringList topLevelNames() {
    QStringList names;
    for (int row = 0; row < page().mapModel()->rowCount(); ++row)
      names << page().mapModel()->item(row)->text();
    return names;
  }
  // Drops a point on a map at a scene position and answers whether the view accepted it. Edit mode
  // is switched on when needed and stays on afterwards, so a test that wants the drop written to
  // the file has to click the edit button again.
  bool dropOn(const QString& mapId, const QString& pointId, QPoint scenePoint) {
    CEMapView* view = page().view();
    view->showMap(mapId);
    if (!view->isEditMode()) view->editButton()->click();
    MyMimeData data;
    // The id is "device_channel" with the channel counted from 0, so "7_1" is the second channel
    // of device 7.
    data.setData(QStringLiteral("id"), pointId.toLatin1());
    // Drag events carry viewport coordinates, so the scene point is converted back. A drop at
    // (200, 150) then lands on picture pixel (200, 150) whatever the scroll position or scale.
    const QPoint at = view->mapFromScene(scenePoint);
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    // A real drop follows an enter event, so the view gets one here too.
    QApplication::sendEvent(view->viewport(), &enter);
    QDropEvent event(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &event);
    return event.isAccepted();
  }

  // googletest builds a new fixture object for each test, so this gives one dialog screenshot per
  // test, not one per run.
  bool m_dialogShot = false;
  QPoint m_anchor;  // where the last sub-map was asked for, in picture pixels
};

// No map file is written beforehand, so building the page has to create both the file and the maps
// folder.
TEST_F(EMapPageTest, AFirstStartWritesANewMapFileAndShowsAnEmptyTree) {
  page().show();
  EXPECT_EQ(page().objectName(), QStringLiteral("MainWidget_CEMapWidget"));
  EXPECT_TRUE(QFileInfo(mapsFolder()).isDir());
  MapDocument written;
  // A second document reads the file from disk. Ok, and not Created, shows that the page had
  // already written it.
  ASSERT_EQ(written.open(mapFile()), MapDocument::OpenStatus::Ok);
  EXPECT_STREQ(written.nextMap()->Attribute("id"), "1");
  EXPECT_EQ(page().mapModel()->rowCount(), 0);
  EXPECT_TRUE(page().previewBox()->isChecked());
  auto* tabs = page().findChild<QTabWidget*>(QStringLiteral("tabWidget"));
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("Maps"));
  EXPECT_EQ(tabs->tabText(1), QStringLiteral("All Channels"));
  EXPECT_EQ(tabs->width(), 240);
}

TEST_F(EMapPageTest, MapsAreAddedWithTheirPicturesAndDuplicatesRefused) {
  const QString lobby = makePicture(QStringLiteral("lobby.jpg"));
  ASSERT_TRUE(addMap(lobby, QStringLiteral("Lobby")));
  // The copy is named after the map and keeps the suffix of the source: lobby.jpg added as "Lobby"
  // becomes Lobby.jpg.
  EXPECT_TRUE(QFile::exists(mapsFolder() + QStringLiteral("/Lobby.jpg")));
  EXPECT_EQ(topLevelNames(), QStringList({"Lobby"}));
  EXPECT_EQ(page().view()->currentMapId(), QStringLiteral("1"));
  // The new map is not only shown in the view but also selected in the tree, so both have to agree
  // on the id.
  EXPECT_EQ(page().mapTree()->currentIndex().data(CEMapWidget::kIdRole).toString(), QStringLiteral("1"));
  MapDocument written;
  ASSERT_EQ(written.open(mapFile()), MapDocument::OpenStatus::Ok);
  tinyxml2::XMLElement* map = written.findMap(QStringLiteral("1"));
  ASSERT_NE(map, nullptr);
  EXPECT_STREQ(map->Attribute("pos"), "0:0");
  EXPECT_STREQ(map->Attribute("name"), "Lobby");
  EXPECT_EQ(MapDocument::text(map, "image"), mapsFolder() + QStringLiteral("/Lobby.jpg"));

  // The same name again: refused, the dialog stays open.
  EXPECT_FALSE(addMap(makePicture(QStringLiteral("other.png")), QStringLiteral("Lobby")));
  EXPECT_EQ(toast(), QStringLiteral("Map name is exist!"));
  EXPECT_EQ(topLevelNames(), QStringList({"Lobby"}));
  // The refused picture was a PNG, so its copy would have been Lobby.png beside the existing
  // Lobby.jpg. Checking that name tells a leftover copy from the first map's picture.
  EXPECT_FALSE(QFile::exists(mapsFolder() + QStringLiteral("/Lobby.png")));

  // A picture that is none: refused before anything is copied.
  QFile fake(m_dir.filePath(QStringLiteral("fake.png")));
  // The suffix says PNG but the content is text, so the refusal has to come from reading the
  // picture and not from its file name.
  ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
  fake.write("this is text");
  fake.close();
  EXPECT_FALSE(addMap(fake.fileName(), QStringLiteral("Yard")));
  EXPECT_EQ(toast(), QStringLiteral("The picture cannot be read!"));
  EXPECT_FALSE(QFile::exists(mapsFolder() + QStringLiteral("/Yard.png")));

  // A good picture under the name just refused is accepted, so a refusal leaves nothing behind
  // that blocks the name.
  ASSERT_TRUE(addMap(makePicture(QStringLiteral("yard.png")), QStringLiteral("Yard")));
  EXPECT_EQ(topLevelNames(), QStringList({"Lobby", "Yard"}));
  widgettest::saveScreenshot(page());
}

TEST_F(EMapPageTest, ADamagedMapFileIsReportedKeptAndNoMapIsAdded) {
  // The text breaks off inside a tag, so it cannot be parsed at all, unlike the readable but
  // incomplete files of the next test.
  const QByteArray damaged = "<MapInfo><Maps><Map id=\"1\" name=\"Lobby\"";
  writeMapFile(damaged);
  // The bare call builds the page, which reads the file and reports the damage without any further
  // action.
  page();
  EXPECT_EQ(toast(), QStringLiteral("The map file is damaged; it is kept as it is and no map is shown!"));
  EXPECT_EQ(page().mapModel()->rowCount(), 0);
  EXPECT_FALSE(addMap(makePicture(QStringLiteral("lobby.jpg")), QStringLiteral("Yard")));
  EXPECT_EQ(toast(), QStringLiteral("The map file is damaged; no map can be added!"));
  // Compared byte for byte: neither opening the page nor the refused add may rewrite the file, as
  // the operator may still recover maps from it.
  EXPECT_EQ(mapFileBytes(), damaged);
  EXPECT_TRUE(QDir(mapsFolder()).entryList(QDir::Files).isEmpty());
}

TEST_F(EMapPageTest, AReadableFileWithNowhereToKeepAMapShowsItsMapsButTakesNoNewOne) {
  // The folder must exist first, because saving an image does not create missing folders.
  QDir().mkpath(mapsFolder());
  const QString lobby = makePicture(QStringLiteral("data/users/admin/maps/Lobby.png"));
  const QByteArray lobbyMap = "<Map id=\"1\" pos=\"0:0\" name=\"Lobby\" image=\"" + lobby.toUtf8() + "\"/>";
  // Each file lacks one of the two elements a new map depends on: NextMap supplies its id, and
  // Maps is the element a top-level map is linked under. Both files parse, so what they do hold is
  // still shown.
  const struct {
    const char* what;
    QByteArray xml;
    QStringList shown;
  } cases[] = {
      {"no NextMap", "<MapInfo><Maps>" + lobbyMap + "</Maps></MapInfo>", {"Lobby"}},
      {"no Maps", "<MapInfo><NextMap id=\"2\"/></MapInfo>", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The old page goes before the file is replaced, and topLevelNames() then builds a new one
    // that reads the new contents.
    m_page.reset();
    writeMapFile(c.xml);
    EXPECT_EQ(topLevelNames(), c.shown);
    // Cleared so that the text checked after the add can only come from that add.
    clearToast();
    EXPECT_FALSE(addMap(makePicture(QStringLiteral("yard.png")), QStringLiteral("Yard")));
    EXPECT_EQ(toast(), QStringLiteral("The map file is damaged; no map can be added!"));
    if (!c.shown.isEmpty()) {
      // A sub-map from the view's menu: its dialog closes whatever the page
      // answers, the refusal is the toast.
      clearToast();
      addMap(makePicture(QStringLiteral("floor.png")), QStringLiteral("Floor"), QStringLiteral("1"));
      EXPECT_EQ(toast(), QStringLiteral("The map file is damaged; no map can be added!"));
      // Neither the view's items nor its list of maps may hold the refused sub-map, or the screen
      // would show a map that the file does not have.
      EXPECT_EQ(page().view()->map(QStringLiteral("1"))->itemMap().size(), 0);
      EXPECT_EQ(page().view()->mapIds(), QStringList({"1"}));
    }
    EXPECT_EQ(topLevelNames(), c.shown);
    EXPECT_EQ(mapFileBytes(), c.xml);
    // Only the picture placed here by the test remains, so the refused yard and floor pictures
    // left no copy.
    EXPECT_EQ(QDir(mapsFolder()).entryList(QDir::Files), QStringList({"Lobby.png"}));
  }
}

TEST_F(EMapPageTest, SubMapsOfSubMapsFindTheirParentAnywhere) {
  // Ids are handed out in order from 1, so Lobby is 1, Floor is 2 and Room is 3. The parent ids
  // passed below rely on that.
  ASSERT_TRUE(addMap(makePicture(QStringLiteral("lobby.jpg")), QStringLiteral("Lobby")));
  ASSERT_TRUE(addMap(makePicture(QStringLiteral("floor.png")), QStringLiteral("Floor"), QStringLiteral("1")));
  ASSERT_TRUE(addMap(makePicture(QStringLiteral("room.png")), QStringLiteral("Room"), QStringLiteral("2")));
  MapDocument written;
  ASSERT_EQ(written.open(mapFile()), MapDocument::OpenStatus::Ok);
  tinyxml2::XMLElement* room = written.findMap(QStringLiteral("3"));
  ASSERT_NE(room, nullptr);
  // Sub-maps are nested elements: Room's element sits directly inside that of map 2, not beside it
  // under Maps.
  EXPECT_STREQ(room->Parent()->ToElement()->Attribute("id"), "2");
  // Each sub-map add overwrites m_anchor, so here it holds the point used for Room, the last one
  // added.
  EXPECT_EQ(MapDocument::readPos(room), m_anchor);
  QStandardItem* entry = page().findEntry(QStringLiteral("3"));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->parent()->data(CEMapWidget::kIdRole).toString(), QStringLiteral("2"));
  EXPECT_NE(page().view()->map(QStringLiteral("2"))->findItem(QStringLiteral("3")), nullptr);

  // A parent that is gone: refused and the copied picture is not left behind.
  page().onMapAdded(QStringLiteral("99"), makePicture(QStringLiteral("cellar.png")), QStringLiteral("Cellar"),
                    {});
  EXPECT_EQ(toast(), QStringLiteral("The map to hold the new map no longer exists!"));
  EXPECT_FALSE(QFile::exists(mapsFolder() + QStringLiteral("/Cellar.png")));

  // Removing the middle map from the tree takes the room too, and its picture.
  page().onViewItemLClicked(page().findEntry(QStringLiteral("2"))->index());
  // onRemove takes no argument and works on the chosen entry, so the click on map 2 has to come
  // first.
  page().onRemove();
  EXPECT_EQ(page().findEntry(QStringLiteral("3")), nullptr);
  EXPECT_EQ(page().view()->map(QStringLiteral("3")), nullptr);
  EXPECT_FALSE(QFile::exists(mapsFolder() + QStringLiteral("/Room.png")));
  EXPECT_FALSE(QFile::exists(mapsFolder() + QStringLiteral("/Floor.png")));
  // Lobby is the parent of the removed map and not part of it, so its picture must survive.
  EXPECT_TRUE(QFile::exists(mapsFolder() + QStringLiteral("/Lobby.jpg")));
}

TEST_F(EMapPageTest, ChannelsDroppedOnTheMapAreListedSavedAndRoutedAlarms) {
  addDevice(7, 4);
  // Device 8 is the kind whose alarms blink on the map but open no preview, as checked further
  // down.
  addDevice(8, 4, 1);
  ASSERT_TRUE(addMap(makePicture(QStringLiteral("lobby.jpg")), QStringLiteral("Lobby")));
  page().show();
  ASSERT_TRUE(dropOn(QStringLiteral("1"), QStringLiteral("7_1"), {200, 150}));
  ASSERT_TRUE(dropOn(QStringLiteral("1"), QStringLiteral("8_0"), {400, 300}));
  QStandardItem* entry = page().findEntry(QStringLiteral("7_1"));
  ASSERT_NE(entry, nullptr);
  // Ids count channels from 0 and the tree counts them from 1, so channel 1 of device 7 reads
  // "Gate 7:2".
  EXPECT_EQ(entry->text(), QStringLiteral("Gate 7:2"));
  EXPECT_EQ(entry->data(CEMapWidget::kXRole).toInt(), 200);
  widgettest::saveScreenshot(page(), QStringLiteral(".edit"));
  page().view()->editButton()->click();  // leaving edit mode writes the file
  EXPECT_TRUE(mapFileBytes().contains("id=\"7_1\""));
  widgettest::saveScreenshot(page(), QStringLiteral(".normal"));

  CMapLabelItem* gate = page().view()->map(QStringLiteral("1"))->findItem(QStringLiteral("7_1"));
  CMapLabelItem* onvif = page().view()->map(QStringLiteral("1"))->findItem(QStringLiteral("8_0"));
  struct Case {
    const char* what;
    int type;
    int device;
    int status;
    bool blinking;
  };
  // The facade's rule: an input alarm starts with status 1, any other with 0.
  const Case cases[] = {{"motion start", kMotion, 7, 0, true},
                        {"motion end", kMotion, 7, 1, false},
                        {"input start", kInput, 7, 1, true},
                        {"input end", kInput, 7, 0, false}};
  gate->setTiming(5, 1);
  for (const Case& c : cases) {
    // The cases follow on from each other, each changing the state the last one left. Status 1
    // ends a motion alarm but starts an input alarm, so a rule that looked at the status alone
    // would miss one of the two starts.
    raise(alarm(c.type, c.device, 1, c.status));
    // Polled, because a blink need not stop at the moment the alarm ends.
    EXPECT_TRUE(kelmtest::waitFor([&] { return gate->isBlinking() == c.blinking; })) << c.what;
  }
  // Pop-ups only for devices reached through the device SDK.
  EXPECT_EQ(page().view()->previews()->table().size(), 1u);
  // Closed so that the empty table checked after the next alarm says something about device 8.
  page().closeAllPreview();
  raise(alarm(kMotion, 8, 0, 0));
  // The blink proves that the alarm reached the map, so the empty table below cannot be due to a
  // lost alarm.
  EXPECT_TRUE(onvif->isBlinking());
  EXPECT_TRUE(page().view()->previews()->table().empty());

  // While a channel is dragged, alarms are not shown.
  onvif->setTiming(5, 1);
  raise(alarm(kMotion, 8, 0, 1));
  // The earlier blink has to be over first, or the check after the drag could not tell it from a
  // new one.
  EXPECT_TRUE(kelmtest::waitFor([&] { return !onvif->isBlinking(); }));
  // The runner stands in for the drag's own event loop, so an alarm raised inside it arrives while
  // the drag is in progress. The runner owns the mime data and has to delete it.
  page().setDragRunner([&](QWidget*, QMimeData* data) {
    raise(alarm(kMotion, 8, 0, 0));
    delete data;
  });
  // The dragged channel belongs to device 7 and the alarm to device 8: a drag holds back alarms
  // for the whole page, not just for the channel being moved.
  emit page().channelList()->dragStart(7, 2, 0);
  EXPECT_FALSE(onvif->isBlinking());
  // The dragging state has to end with the runner, or the page would go on ignoring alarms.
  EXPECT_FALSE(page().isDragging());
}

TEST_F(EMapPageTest, RenamedAndRemovedDevicesUpdateTheirPoints) {
  addDevice(7, 4);
  addDevice(9, 4);
  ASSERT_TRUE(addMap(makePicture(QStringLiteral("lobby.jpg")), QStringLiteral("Lobby")));
  ASSERT_TRUE(addMap(makePicture(QStringLiteral("floor.png")), QStringLiteral("Floor"), QStringLiteral("1")));
  // Device 7 gets a point on the top-level map and one on the sub-map, so an update that stopped
  // at the first level would fail. The point of device 9 is the control that must stay.
  ASSERT_TRUE(dropOn(QStringLiteral("1"), QStringLiteral("7_0"), {100, 100}));
  ASSERT_TRUE(dropOn(QStringLiteral("2"), QStringLiteral("7_3"), {50, 50}));
  ASSERT_TRUE(dropOn(QStringLiteral("1"), QStringLiteral("9_1"), {150, 100}));
  page().view()->editButton()->click();

  Kelm_DeviceInfo renamed{};
  {
    // The record is changed and copied under the engine's mutex, and the signal goes out only
    // after the lock is released, so the slots run without it.
    std::lock_guard lock(fakeEngine().mutex);
    std::snprintf(fakeEngine().devices[7].Name, sizeof renamed.Name, "Hall");
    renamed = fakeEngine().devices[7];
  }
  emit m_logic->updateDeviceInfo(renamed);
  EXPECT_EQ(page().findEntry(QStringLiteral("7_0"))->text(), QStringLiteral("Hall:1"));
  EXPECT_EQ(page().findEntry(QStringLiteral("7_3"))->text(), QStringLiteral("Hall:4"));
  // The tree shows device name and channel number (channel 3 reads "Hall:4"), while the label on
  // the map uses the channel's text, so a rename has to update two different strings.
  EXPECT_EQ(page().view()->map(QStringLiteral("2"))->findItem(QStringLiteral("7_3"))->label(),
            QStringLiteral("Hall:Channel4"));

  emit m_logic->deviceRemoved(renamed);
  EXPECT_EQ(page().findEntry(QStringLiteral("7_0")), nullptr);
  EXPECT_EQ(page().findEntry(QStringLiteral("7_3")), nullptr);
  EXPECT_NE(page().findEntry(QStringLiteral("9_1")), nullptr);
  // Edit mode was left before the device went, so the removal itself must have written the file.
  const QByteArray written = mapFileBytes();
  // The quotes are part of the search, so only the whole id matches and not a longer one such as
  // "17_0".
  EXPECT_FALSE(written.contains("\"7_0\""));
  EXPECT_FALSE(written.contains("\"7_3\""));
  EXPECT_TRUE(written.contains("\"9_1\""));
}

TEST_F(EMapPageTest, TheTreeMenuRemovesAPointAndKeepsTheMapShown) {
  addDevice(7, 4);
  ASSERT_TRUE(addMap(makePicture(QStringLiteral("lobby.jpg")), QStringLiteral("Lobby")));
  ASSERT_TRUE(dropOn(QStringLiteral("1"), QStringLiteral("7_2"), {100, 100}));
  page().view()->editButton()->click();
  // Set before the right click, because the page runs the menu inside onViewItemRClicked.
  page().setMenuRunner(choose(QStringLiteral("Remove")));
  page().onViewItemRClicked(page().findEntry(QStringLiteral("7_2"))->index());
  EXPECT_EQ(m_menuTexts, QStringList({"Remove", "Add Map"}));
  EXPECT_EQ(page().findEntry(QStringLiteral("7_2")), nullptr);
  EXPECT_FALSE(mapFileBytes().contains("7_2"));
  // Removing a point must not change which map is on show.
  EXPECT_EQ(page().view()->currentMapId(), QStringLiteral("1"));
  page().setMenuRunner(choose(QString()));
  // This menu opens on the empty part of the tree, where there is no entry to remove, so it offers
  // "Add Map" alone.
  page().onTriggerTreeBackContex();
  EXPECT_EQ(m_menuTexts, QStringList({"Add Map"}));
}

// On a page opened again on the stored maps, a map chosen in the tree shows
// its picture at once, without a click on the canvas first.
TEST_F(EMapPageTest, AMapChosenOnAReopenedPageShowsAtOnce) {
  // PNG keeps colours exactly, which the pixel comparison below depends on; a JPEG could shift
  // them slightly.
  ASSERT_TRUE(addMap(makePicture(QStringLiteral("hall.png")), QStringLiteral("Hall")));
  // Drops the page but not the map file, so the next page starts from the stored map.
  m_page.reset();
  CEMapWidget& reopened = page();
  reopened.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&reopened));
  EXPECT_EQ(reopened.view()->currentMapId(), QString()) << "no map shows until one is chosen";
  ASSERT_EQ(reopened.mapModel()->rowCount(), 1);
  reopened.onViewItemLClicked(reopened.mapModel()->item(0)->index());
  QCoreApplication::processEvents();
  EXPECT_EQ(reopened.view()->currentMapId(), QStringLiteral("1"));
  const QImage shown = reopened.view()->viewport()->grab().toImage();
  ASSERT_FALSE(shown.isNull());
  // The picture has grid lines every 50 pixels, and two of them cross at its centre, (400, 300) in
  // 800 by 600. The sample is taken 7 pixels off the centre to hit the plain fill.
  const QColor middle = shown.pixelColor(shown.width() / 2 + 7, shown.height() / 2 + 7);
  EXPECT_EQ(middle, QColor(Qt::darkCyan)) << "the canvas shows " << middle.name().toStdString();
  widgettest::saveScreenshot(reopened);
}

// "Add Map" from the tree's menu asks for one picture and opens one dialog:
// a second chooser opened after OK, as the chosen entry ran twice.
TEST_F(EMapPageTest, TheTreeMenusAddMapAsksForOnePicture) {
  const QString picture = makePicture(QStringLiteral("yard.jpg"));
  int chooserOpened = 0;
  page().setPictureChooser([&](QWidget*) {
    ++chooserOpened;
    // Further calls are counted and answered like a cancelled file dialog, so a repeat shows up in
    // the count.
    return chooserOpened == 1 ? picture : QString();
  });
  int dialogs = 0;
  widgettest::whenModal([&](QWidget* modal) {
    ++dialogs;
    modal->findChild<QLineEdit*>(QStringLiteral("mapName"))->setText(QStringLiteral("Yard"));
    dialogButton(modal, "ok")->click();
  });
  // choose() triggers the entry and also returns it, so a page that acted on both the signal and
  // the returned action would ask for two pictures.
  page().setMenuRunner(choose(QStringLiteral("Add Map")));
  page().onTriggerTreeBackContex();
  EXPECT_EQ(chooserOpened, 1);
  EXPECT_EQ(dialogs, 1);
  ASSERT_EQ(page().mapModel()->rowCount(), 1);
  EXPECT_EQ(page().mapModel()->item(0)->text(), QStringLiteral("Yard"));
}

TEST_F(EMapPageTest, OnlyChannelsAndSingleCamerasOfTheLiveTreeAreDragged) {
  QStringList carried;
  // Called only when a drag really starts, so an empty list means that none did. It takes over the
  // mime data and deletes it.
  page().setDragRunner([&](QWidget*, QMimeData* data) {
    carried << MyMimeData::pointId(data);
    delete data;
  });
  struct Case {
    int device;
    int channel;
    int usage;
    const char* carried;  // null: no drag
  };
  // Usage 0 and usage 10 are dragged when device and channel are valid. Channel -1 and device 0
  // start no drag, and usage 3 is refused even with the ids that pass in the first case.
  const Case cases[] = {
      {7, 2, 0, "7_2"}, {7, 0, 10, "7_0"}, {7, -1, 0, nullptr}, {7, 2, 3, nullptr}, {0, 1, 0, nullptr}};
  for (const Case& c : cases) {
    carried.clear();
    emit page().channelList()->dragStart(c.device, c.channel, c.usage);
    EXPECT_EQ(carried, c.carried ? QStringList{QLatin1String(c.carried)} : QStringList())
        << c.device << " " << c.channel << " " << c.usage;
  }
}

TEST_F(EMapPageTest, ThePreviewBoxIsStoredForTheNextStart) {
  page().previewBox()->setChecked(false);
  // Unticking the box stores the setting at once, without waiting for the page to close; the new
  // page below then reads it back.
  EXPECT_FALSE(CMainIni::showPreviewWhenAlarm());
  m_page.reset();
  EXPECT_FALSE(page().previewBox()->isChecked());
}

TEST_F(EMapPageTest, TheAddMapDialogChecksPathAndName) {
  CEditMapSources dialog;
  QSignalSpy added(&dialog, &CEditMapSources::addMap);
  auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("mapName"));
  // Types 17 letters; the last one, Q, is dropped.
  QTest::keyClicks(name, QStringLiteral("ABCDEFGHIJKLMNOPQ"));
  EXPECT_EQ(name->text(), QStringLiteral("ABCDEFGHIJKLMNOP"));  // 16 at most
  name->clear();
  // Path and name are both missing here, and the path is the one reported.
  dialogButton(&dialog, "ok")->click();
  EXPECT_EQ(toast(), QStringLiteral("The path of picture is empty!"));

  dialog.setPicturePath(QStringLiteral("/pictures/lobby.png"));
  struct Case {
    const char* name;
    const char* toast;  // null: accepted
  };
  const QString chars = QStringLiteral("The name can not contain <>.[]%\"\\/|:*'?!");
  const Case cases[] = {{"", "The name of picture is empty!"}, {"Floor 2", nullptr}};
  for (const Case& c : cases) {
    // Without this a message left by the previous case could pass for the answer to this one, and
    // the accepted name could not be told by its lack of a toast.
    clearToast();
    name->setText(QLatin1String(c.name));
    dialogButton(&dialog, "ok")->click();
    EXPECT_EQ(toast(), c.toast ? QLatin1String(c.toast) : QString()) << c.name;
  }
  for (QChar bad : QStringLiteral("<>.[]%\"\\/|:*'?")) {
    clearToast();
    // The letter in front keeps the name from being empty, so the refusal can only be due to the
    // character after it.
    name->setText(QStringLiteral("a") + bad);
    dialogButton(&dialog, "ok")->click();
    EXPECT_EQ(toast(), chars) << bad.toLatin1();
  }
  // One signal for all the clicks above: only "Floor 2" got through, and no refused name was
  // passed on.
  ASSERT_EQ(added.size(), 1);
  EXPECT_EQ(added[0][0].toString(), QStringLiteral("/pictures/lobby.png"));
  EXPECT_EQ(added[0][1].toString(), QStringLiteral("Floor 2"));

  // Browse, then cancel: the path is emptied.
  dialog.setPictureChooser([](QWidget*) { return QString(); });
  dialogButton(&dialog, "browse")->click();
  EXPECT_TRUE(dialog.findChild<QLineEdit*>(QStringLiteral("filepath"))->text().isEmpty());

  // Both formats are reported before any data is set, so a drop target can recognise the object by
  // its type alone.
  MyMimeData data;
  EXPECT_TRUE(data.hasFormat(QStringLiteral("mydata")));
  EXPECT_TRUE(data.hasFormat(QStringLiteral("id")));
  EXPECT_FALSE(data.hasFormat(QStringLiteral("text/plain")));
}

}  // namespace
}  // namespace emaptest
