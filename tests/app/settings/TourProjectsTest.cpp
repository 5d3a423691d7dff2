// The project list of a tour group and its cards: the cards of the shown
// group in id order with the Add tile last, the 30-project bound, removal and
// the running tour that stops it, edits that follow into the card, two lists
// on the same facade signals, and the painted layout thumbnails.
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include "TourPageFixture.h"
#include "WaitFor.h"
#include "core/facade/CGlobalLogic.h"
#include "core/facade/EventPayload.h"
#include "settings/tours/CTourConfigWidget.h"
#include "settings/tours/CTourInfoList.h"
#include "settings/tours/CTourNodeWidget.h"
#include "settings/tours/CTourNodeWnd.h"
#include "settings/tours/CTourProjectConfig.h"
#include "settings/tours/TourRules.h"
#include "videogrid/CVToolBtnPanel.h"

namespace {

using facadetest::fakeEngine;
using facadetest::tourAnswers;
using settingstest::TourPageTest;

// Every test goes through a CTourConfigWidget list, a CTourInfoList page that holds one, or a bare
// card or thumbnail. What they show comes from the fake engine's projects, so these are stored
// before initProjectData loads a group.
class TourProjectsTest : public TourPageTest {
 protected:
  // Keeps the order of cards(), so a comparison with a name list checks order and duplicates as
  // well as content.
  static QStringList cardNames(const CTourConfigWidget& list) {
    QStringList names;
    for (CTourNodeWidget* card : list.cards()) names << card->name();
    return names;
  }
  // Finds the flow layout through the group box's object name and takes its last item. The layout
  // must hold at least one item, since the index is count() - 1.
  static QWidget* lastInLayout(const CTourConfigWidget& list) {
    QLayout* flow = list.findChild<QGroupBox*>(QStringLiteral("TourListGroup"))->layout();
    return flow->itemAt(flow->count() - 1)->widget();
  }
  // Searches by object name and gives null when the card has no such button, so the names must
  // match those set in the card.
  static QToolButton* cardButton(CTourNodeWidget* card, const char* name) {
    return card->findChild<QToolButton*>(QLatin1String(name));
  }
};

TEST_F(TourProjectsTest, TheShownGroupsCardsComeInIdOrderWithAddLast) {
  storeGroup(1, "Lobby");
  storeGroup(2, "Garage");
  // Id 2 is stored before id 1, so store order and id order differ and the expected "Hall",
  // "Doors" can only come from ordering by id.
  storeProject(2, 1, "Doors", 6);
  storeProject(1, 1, "Hall", 9);
  storeProject(3, 2, "Ramp", 4);
  CTourConfigWidget list;
  list.resize(700, 400);
  list.show();
  list.initProjectData(2, "Garage");
  EXPECT_EQ(cardNames(list), QStringList{"Ramp"});

  // Showing the other group drops the first group's cards before loading.
  list.initProjectData(1, "Lobby");
  EXPECT_EQ(byName<QLabel>(list, "TourListLabel")->text(), "Lobby");
  // The store walks in its own order; a resize lays the cards out by id.
  list.resize(720, 400);
  // Lets posted layout events run before the order and sizes are read.
  QCoreApplication::processEvents();
  EXPECT_EQ(cardNames(list), (QStringList{"Hall", "Doors"}));
  EXPECT_EQ(lastInLayout(list), list.addTile());
  for (CTourNodeWidget* card : list.cards()) EXPECT_EQ(card->size(), QSize(150, 135));
  EXPECT_EQ(list.addTile()->size(), QSize(150, 115));
  // The first card is Hall, stored with nine windows, so the count also shows that the card
  // carries its own project's layout.
  EXPECT_EQ(list.cards().at(0)->thumbnail()->windowCount(), 9);
  widgettest::saveScreenshot(list);

  // Group 3 was not stored. The cards of group 1 must still go, and the Add tile is then the only
  // thing left to be last.
  list.initProjectData(3, "Empty");
  EXPECT_TRUE(list.cards().isEmpty());
  EXPECT_EQ(lastInLayout(list), list.addTile());
}

// The list scrolls only when its cards do not fit: a few cards in a roomy
// page show no scroll bar, thirty in a small one do, from the first paint
// after the group is chosen on.
TEST_F(TourProjectsTest, TheListShowsAScrollBarOnlyWhenTheCardsDoNotFit) {
  storeGroup(1, "Lobby");
  storeGroup(2, "Site");
  for (int id = 1; id <= 3; ++id) storeProject(id, 1, QString("Few %1").arg(id), 4);
  // Starts at 4 to keep clear of the three ids used above; with the bound of 30 this gives ids 4
  // to 33.
  for (int id = 4; id < 4 + TourRules::kMaxProjects; ++id) storeProject(id, 2, QString("Many %1").arg(id), 4);
  // The group field is a row below the tree's top item, not a group id: row 0 is Lobby with three
  // projects, row 1 is Site with thirty.
  const struct {
    const char* name;
    int group;
    QSize size;
    bool bar;
  } cases[] = {
      {"few cards", 0, QSize(1000, 600), false},
      {"thirty cards in a small page", 1, QSize(800, 500), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CTourInfoList page;
    page.resize(c.size);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    // A row under a collapsed parent has an empty visual rectangle, so without expanding, the
    // click below would have no place to land.
    page.tree()->expandAll();
    // Groups are children of the top item, so that item's index is the parent here.
    const QModelIndex group = page.tree()->model()->index(c.group, 0, page.tree()->model()->index(0, 0));
    QTest::mouseClick(page.tree()->viewport(), Qt::LeftButton, {}, page.tree()->visualRect(group).center());
    CTourConfigWidget* list = page.projectList();
    ASSERT_TRUE(list->isVisible());
    QScrollBar* bar = list->findChild<QScrollArea*>()->verticalScrollBar();
    // Read before events run again: a bar that shows late, or shows first and then goes, fails
    // here even if the settled state below is right.
    EXPECT_EQ(bar->isVisible(), c.bar) << "as the group shows";
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->isVisible(), c.bar) << "once settled";
    // A maximum above 0 means there is something to scroll, which must agree with the bar being
    // shown.
    EXPECT_EQ(bar->maximum() > 0, c.bar);
    widgettest::saveScreenshot(page, c.bar ? "-thirty" : "-few");
  }
}

TEST_F(TourProjectsTest, AddOpensTheEditorUpToThirtyProjects) {
  // The two sides of the bound: with 29 stored there is room for the thirtieth, with 30 the click
  // gives only the toast.
  const struct {
    int stored;
    bool opens;
  } cases[] = {{29, true}, {30, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // The fake store and the last toast outlast a pass of the loop. Without clearing them, the
    // second pass would start from the first one's projects.
    fakeEngine().projects.clear();
    clearToast();
    for (int i = 1; i <= c.stored; ++i) storeProject(i, 1, QStringLiteral("P%1").arg(i), 4);
    CTourConfigWidget list;
    list.initProjectData(1, "Lobby");
    QTest::mouseClick(list.addTile(), Qt::LeftButton);
    // The null test comes first because a refused Add may leave the list without an editor.
    EXPECT_EQ(list.editor() != nullptr && list.editor()->isVisible(), c.opens);
    EXPECT_EQ(toast(), c.opens ? QString() : QString("the tour project cann't more the 30"));
    if (list.editor()) list.editor()->close();
  }
}

TEST_F(TourProjectsTest, ACardsDeleteButtonRemovesItsProjectUnlessATourRuns) {
  storeProject(1, 1, "Hall", 4);
  storeProject(2, 1, "Doors", 6);
  CTourConfigWidget list;
  list.resize(700, 400);
  list.show();
  list.initProjectData(1, "Lobby");
  // The same pointer serves both clicks, which works because the refused removal must leave this
  // very card in place.
  CTourNodeWidget* hall = list.cards().at(0);

  // The engine now reports a running tour, so the click must end in the toast with both cards
  // kept. Setting it back to 0 below lets the same click through.
  tourAnswers().touring = 1;
  QTest::mouseClick(cardButton(hall, "TabDeleteButton"), Qt::LeftButton);
  EXPECT_EQ(toast(), "please stop tour first");
  EXPECT_EQ(cardNames(list), (QStringList{"Hall", "Doors"}));

  tourAnswers().touring = 0;
  QTest::mouseClick(cardButton(hall, "TabDeleteButton"), Qt::LeftButton);
  EXPECT_EQ(fakeEngine().callsOf("RemoveTourProject"), std::vector<std::string>{"RemoveTourProject(1)"});
  EXPECT_EQ(cardNames(list), QStringList{"Doors"});
  EXPECT_EQ(lastInLayout(list), list.addTile());
  // The removed card is deleted, not kept hidden.
  QPointer<CTourNodeWidget> gone = hall;
  // Deferred deletes are not handled by merely processing events at this level, so they are sent
  // explicitly on each try. The QPointer turns null once the card is destroyed.
  EXPECT_TRUE(kelmtest::waitFor([&] {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return gone.isNull();
  }));
}

// Two lists on the same facade signals, as in the two hosts of the groups page.
TEST_F(TourProjectsTest, AListShowsOnlyItsGroupsProjectsEachOnce) {
  storeProject(1, 1, "Hall", 4);
  CTourConfigWidget lobbyA;
  CTourConfigWidget lobbyB;
  CTourConfigWidget garage;
  lobbyA.initProjectData(1, "Lobby");
  lobbyB.initProjectData(1, "Lobby");
  garage.initProjectData(2, "Garage");
  // B's load announced Hall again: A keeps one card for it.
  EXPECT_EQ(cardNames(lobbyA), QStringList{"Hall"});
  EXPECT_EQ(cardNames(lobbyB), QStringList{"Hall"});

  // Storing serves only to get a filled struct. The entry is taken out of the store again at once,
  // so that the append through the facade is what really adds the project and announces it.
  Kelm_ProjectInfo ramp = storeProject(0, 2, "Ramp", 1);
  fakeEngine().projects.pop_back();
  ASSERT_GT(CGlobalLogic::Instance()->appendTourProject(&ramp), 0);
  // All three lists hear the same signal, but the project belongs to group 2, so only the garage
  // list may gain a card.
  EXPECT_EQ(cardNames(garage), QStringList{"Ramp"});
  EXPECT_EQ(cardNames(lobbyA), QStringList{"Hall"});
  EXPECT_EQ(cardNames(lobbyB), QStringList{"Hall"});

  // The index is read from the struct that was handed to the append by pointer.
  ASSERT_GT(CGlobalLogic::Instance()->removeTourProject(ramp.TourIndex), 0);
  EXPECT_TRUE(garage.cards().isEmpty());
  EXPECT_EQ(cardNames(lobbyA), QStringList{"Hall"});
}

TEST_F(TourProjectsTest, EditingFromACardRenamesItAndRedrawsItsLayout) {
  fakeEngine().addDevice(1, 0, 4, 0);
  Kelm_ProjectInfo hall = storeProject(1, 1, "Hall", 4);
  (void)hall;
  {
    // Changes the stored project, not the returned copy, because the list and editor read from the
    // store. The engine's mutex guards that data.
    std::lock_guard lock(fakeEngine().mutex);
    fakeEngine().projects[0].Windows[0] = ProjectWindow{1, {}, 1, 0, 0};
  }
  CTourConfigWidget list;
  list.resize(700, 400);
  list.show();
  list.initProjectData(1, "Lobby");
  QTest::mouseClick(cardButton(list.cards().at(0), "TabEditButton"), Qt::LeftButton);
  CTourProjectConfig* editor = list.editor();
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->nameEdit()->text(), "Hall");
  editor->nameEdit()->setText("Hall east");
  // Stands in for a click on a layout button of the split bar. Going from four windows to one
  // gives the thumbnail a count that can be told from the old one.
  emit editor->splitBar()->changeWindowMode(1);
  QTest::mouseClick(byName<QToolButton>(*editor, "TourProjectSave"), Qt::LeftButton);
  EXPECT_FALSE(editor->isVisible());
  // The list is not loaded again after saving, so the new name and layout must have reached the
  // card through the save itself.
  EXPECT_EQ(cardNames(list), QStringList{"Hall east"});
  EXPECT_EQ(list.cards().at(0)->thumbnail()->windowCount(), 1);
}

TEST_F(TourProjectsTest, AProjectThatCannotBeReadIsNotOpened) {
  storeProject(1, 1, "Hall", 4);
  storeProject(2, 1, "Doors", 4);
  CTourConfigWidget list;
  list.initProjectData(1, "Lobby");
  // Opens a readable project first, so an editor exists. After the failed read of project 2, the
  // closed editor must stay closed and not come up with the old project.
  list.onEditProject(1);
  ASSERT_NE(list.editor(), nullptr);
  list.editor()->close();
  tourAnswers().unreadableProjects = {2};
  list.onEditProject(2);
  EXPECT_EQ(toast(), "Tour project read failed");
  EXPECT_FALSE(list.editor()->isVisible());
}

// Each layout's thumbnail: pixels on its lines and inside its cells, on a
// 120 x 90 thumbnail (thirds 40/30, quarters 30/22).
TEST_F(TourProjectsTest, TheThumbnailPaintsTheLayoutsLines) {
  // Cell points are picked where another layout would draw. The single window is probed at (60,
  // 45), where four windows have their crossing, and at (40, 30), where nine have one. In the
  // layout of eight, x = 90 and y = 67 bound the large cell, so (60, 45) must be plain fill
  // although quarter lines would cross there.
  const struct {
    int count;
    std::vector<QPoint> line;
    std::vector<QPoint> cell;
  } cases[] = {
      {1, {}, {{60, 45}, {40, 30}, {80, 60}, {90, 22}, {30, 67}}},
      {4, {{60, 10}, {10, 45}}, {{30, 22}, {90, 67}}},
      {9, {{40, 10}, {80, 70}, {10, 30}, {100, 60}}, {{20, 15}, {60, 45}, {100, 75}}},
      {6, {{100, 30}, {10, 60}, {40, 75}, {80, 10}}, {{40, 30}, {40, 45}, {100, 15}, {100, 45}, {20, 75}}},
      {8,
       {{100, 22}, {100, 45}, {10, 67}, {30, 80}, {60, 80}, {90, 10}},
       {{45, 22}, {60, 45}, {100, 10}, {100, 35}, {100, 55}, {15, 80}, {45, 80}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    CTourNodeWnd thumbnail;
    thumbnail.setFixedSize(120, 90);
    thumbnail.setWindowCount(c.count);
    // Grabbing renders the widget without showing it; the fixed size makes the probe points valid.
    const QImage image = thumbnail.grab().toImage();
    for (QPoint p : c.line) EXPECT_EQ(image.pixelColor(p), CTourNodeWnd::kLine) << p.x() << "," << p.y();
    for (QPoint p : c.cell) EXPECT_EQ(image.pixelColor(p), CTourNodeWnd::kFill) << p.x() << "," << p.y();
  }
}

TEST_F(TourProjectsTest, ACardSignalsItsProjectId) {
  CTourNodeWidget card;
  std::vector<int> edits;
  std::vector<int> removals;
  QObject::connect(&card, &CTourNodeWidget::edit, [&](int id) { edits.push_back(id); });
  QObject::connect(&card, &CTourNodeWidget::remove, [&](int id) { removals.push_back(id); });
  // Clicked before any project is set, which gives the -1 in the expected edits.
  QTest::mouseClick(cardButton(&card, "TabEditButton"), Qt::LeftButton);
  Kelm_ProjectInfo project{};
  project.WindowMode = 8;
  EventPayload::copyText(project.Name, QByteArray("Gate"));
  // The id comes from the first argument: the struct's own index is still zero, so an expected 7
  // proves which of the two the card signals.
  card.setProject(7, project);
  QTest::mouseClick(cardButton(&card, "TabEditButton"), Qt::LeftButton);
  QTest::mouseClick(cardButton(&card, "TabDeleteButton"), Qt::LeftButton);
  EXPECT_EQ(edits, (std::vector<int>{-1, 7}));
  EXPECT_EQ(removals, std::vector<int>{7});
  EXPECT_EQ(card.name(), "Gate");
}

}  // namespace
