// The tour groups page as an operator uses it: default names for new groups,
// renames in place with their refusals, removal and the running tour that
// stops it, the context menu of root and group, and both hosts of the page
// following the same facade signals.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include "CSystemConfigWidget.h"
#include "TourPageFixture.h"
#include "WaitFor.h"
#include "core/pages/PageRegistry.h"
#include "settings/tours/CTourConfigWidget.h"
#include "settings/tours/CTourInfoList.h"

// Declared here by hand; BothHostsShowEachGroupOnce calls it to get the page from the registry,
// the way the program's pages are created.
void registerPages_settings(PageRegistry& registry);

namespace {

using facadetest::fakeEngine;
using facadetest::tourAnswers;
using settingstest::TourPageTest;

// The helpers click at places computed from the tree's layout, so a page should be shown before
// they are used on it.
class TourGroupsTest : public TourPageTest {
 protected:
  // All groups are children of the single root at row 0. The row is a position and not a group id:
  // row 1 holds the group with id 2 when ids were stored from 1 on.
  static QModelIndex groupIndex(CTourInfoList& page, int row) {
    return page.model()->item(0)->child(row)->index();
  }
  static void press(CTourInfoList& page, const QModelIndex& index) {
    const QRect rect = page.tree()->visualRect(index);
    QTest::mouseClick(page.tree()->viewport(), Qt::LeftButton, {}, rect.center());
  }
  // Double-clicks the group's row and returns the in-place editor.
  static QLineEdit* openEditor(CTourInfoList& page, int row) {
    const QModelIndex index = groupIndex(page, row);
    // The first click makes the row current before the double click opens the editor. The editor
    // is a child of the viewport; nullptr comes back when none was opened.
    press(page, index);
    QTest::mouseDClick(page.tree()->viewport(), Qt::LeftButton, {}, page.tree()->visualRect(index).center());
    return page.tree()->viewport()->findChild<QLineEdit*>();
  }
  static QToolButton* addButton(CTourInfoList& page) { return byName<QToolButton>(page, "TourAddGroup"); }
  static QToolButton* deleteButton(CTourInfoList& page) {
    return byName<QToolButton>(page, "TourDeleteGroup");
  }
};

// The number tried first is the count of groups plus one, and it rises while the name is taken.
// With "A", "B" and "Tour Task 4" the count gives 4, which is taken, so 5 is used; with "Tour Task
// 2" and "X" it starts at 3 although 1 is free.
TEST_F(TourGroupsTest, AddTakesTheFirstFreeDefaultName) {
  // None of these is a default name, so "Tour Task 256" would be free and only the number of
  // groups can stop the add.
  QStringList fullStore;
  for (int i = 1; i <= 255; ++i) fullStore << QStringLiteral("Group %1").arg(i);
  const struct {
    const char* name;
    QStringList stored;
    QString added;  // empty: nothing is added
  } cases[] = {
      {"empty store", {}, "Tour Task 1"},
      {"three defaults", {"Tour Task 1", "Tour Task 2", "Tour Task 3"}, "Tour Task 4"},
      {"count+1 taken", {"A", "B", "Tour Task 4"}, "Tour Task 5"},
      {"a gap below the count is not reused", {"Tour Task 2", "X"}, "Tour Task 3"},
      {"255 groups", fullStore, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fakeEngine().tourGroups.clear();
    for (int i = 0; i < c.stored.size(); ++i) storeGroup(i + 1, c.stored[i]);
    CTourInfoList page;
    page.show();
    // Drops the calls recorded so far, those of earlier cases and of the page's own start, so that
    // the checks below see only what the click causes.
    fakeEngine().takeCalls();
    QTest::mouseClick(addButton(page), Qt::LeftButton);
    const QStringList names = treeNames(page);
    if (c.added.isEmpty()) {
      EXPECT_TRUE(fakeEngine().callsOf("AppendTourGroup").empty());
      // At the limit the tree must also stay as it was, without a row for a group the engine does
      // not have.
      EXPECT_EQ(names, c.stored);
      continue;
    }
    EXPECT_EQ(fakeEngine().callsOf("AppendTourGroup"),
              std::vector<std::string>{"AppendTourGroup(" + c.added.toStdString() + ")"});
    EXPECT_EQ(names, c.stored + QStringList{c.added});
    // The new group is current and its projects are on the right, shown at
    // once: the list beside an empty tree was hidden until a second click.
    EXPECT_EQ(page.tree()->currentIndex().data().toString(), c.added);
    // The stored groups have the ids 1 to n, so the added one is expected to be n + 1, for example
    // 4 after three defaults.
    EXPECT_EQ(page.projectList()->currentGroupId(), int(c.stored.size()) + 1);
    EXPECT_TRUE(page.projectList()->isVisible());
    EXPECT_TRUE(deleteButton(page)->isEnabled());
  }
}

// The answer 0 makes the engine refuse. The page must not add a row ahead of that answer, and it
// shows no toast.
TEST_F(TourGroupsTest, ARefusedAddChangesNothing) {
  tourAnswers().appendGroup = 0;
  CTourInfoList page;
  page.show();
  QTest::mouseClick(addButton(page), Qt::LeftButton);
  EXPECT_TRUE(treeNames(page).isEmpty());
  EXPECT_EQ(toast(), QString());
}

// The tree text and the stored name are checked apart, because a refused name must vanish from the
// row as well as stay out of the store. Names are compared with regard to letter case, so "tour
// task 2" is allowed beside "Tour Task 2".
TEST_F(TourGroupsTest, RenameInPlaceStoresOnlyWhatTheFieldHoldsWhole) {
  // The limit is on UTF-8 bytes: 63 letters "a" fit, while these 32 characters take 2 bytes each
  // and make 64, which is refused like 64 letters.
  const QString tooManyBytes(32, QChar(0x00FC));  // 32 characters, 64 bytes in UTF-8
  const struct {
    const char* name;
    QString typed;
    Qt::Key key;
    int editAnswer;
    QString shown;   // the tree item afterwards
    QString stored;  // the first group's stored name afterwards
    QString toast;
  } cases[] = {
      {"new name", "Front door", Qt::Key_Return, 1, "Front door", "Front door", "Group name edit success"},
      {"other letter case", "tour task 2", Qt::Key_Return, 1, "tour task 2", "tour task 2",
       "Group name edit success"},
      {"63 characters", QString(63, 'a'), Qt::Key_Return, 1, QString(63, 'a'), QString(63, 'a'),
       "Group name edit success"},
      {"unchanged", "Tour Task 1", Qt::Key_Return, 1, "Tour Task 1", "Tour Task 1", ""},
      {"Escape stores nothing", "Elsewhere", Qt::Key_Escape, 1, "Tour Task 1", "Tour Task 1", ""},
      {"another group's name", "Tour Task 2", Qt::Key_Return, 1, "Tour Task 1", "Tour Task 1",
       "Group name is already exist"},
      {"empty", "", Qt::Key_Return, 1, "Tour Task 1", "Tour Task 1", "Group Name length can not be empty"},
      {"blank", "   ", Qt::Key_Return, 1, "Tour Task 1", "Tour Task 1", "Group Name length can not be empty"},
      {"64 characters", QString(64, 'a'), Qt::Key_Return, 1, "Tour Task 1", "Tour Task 1",
       "Group Name length mast less than 64"},
      {"64 bytes in 32 characters", tooManyBytes, Qt::Key_Return, 1, "Tour Task 1", "Tour Task 1",
       "Group Name length mast less than 64"},
      {"store refuses", "Back yard", Qt::Key_Return, 0, "Tour Task 1", "Tour Task 1",
       "Group name edit failed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fakeEngine().tourGroups.clear();
    storeGroup(1, "Tour Task 1");
    storeGroup(2, "Tour Task 2");
    // The answer matters only for names that pass the page's own checks; "Back yard" passes them
    // and fails here.
    tourAnswers().editGroup = c.editAnswer;
    clearToast();
    CTourInfoList page;
    page.resize(900, 500);
    ASSERT_TRUE(widgettest::showActive(page));
    // The view may delete the editor once the edit ends. QPointer turns null then, where a plain
    // pointer would dangle in the wait below, so either a deleted or a hidden editor ends the
    // wait.
    QPointer<QLineEdit> editor = openEditor(page, 0);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "Tour Task 1");
    editor->setText(c.typed);
    QTest::keyClick(editor, c.key);
    // The view hides the editor when the edit ends.
    ASSERT_TRUE(kelmtest::waitFor([&] { return !editor || !editor->isVisible(); }));
    EXPECT_EQ(groupIndex(page, 0).data().toString(), c.shown);
    EXPECT_EQ(storedGroupNames().value(0), c.stored);
    EXPECT_EQ(toast(), c.toast);
    // True only for a rename that went through: refusals leave the stored name as it was, and the
    // unchanged and Escape cases give no toast. The heading on the right must then follow the new
    // name.
    if (!c.toast.isEmpty() && c.stored != "Tour Task 1") {
      EXPECT_EQ(byName<QLabel>(page, "TourListLabel")->text(), c.stored);
    }
  }
}

// The root carries the group id -1, which stands for no group: the project list is hidden and
// Delete is disabled while it is current. Pressing the root again must bring that state back.
TEST_F(TourGroupsTest, PressingChoosesWhatTheRightSideShows) {
  storeGroup(1, "Lobby");
  storeGroup(2, "Garage");
  storeGroup(3, "Yard");
  // Each announced group loads its projects while the groups are walked.
  storeProject(1, 2, "Ramp", 6);
  storeProject(2, 2, "Gate", 9);
  CTourInfoList page;
  page.resize(900, 500);
  page.show();
  // At start the root is current and no project list shows.
  EXPECT_EQ(page.tree()->currentIndex().data(CTourInfoList::GroupIdRole).toInt(), -1);
  EXPECT_FALSE(page.projectList()->isVisible());
  EXPECT_FALSE(deleteButton(page)->isEnabled());

  // Row 1 is "Garage" with id 2. Both stored projects belong to that group, hence the two cards
  // below.
  press(page, groupIndex(page, 1));
  EXPECT_TRUE(page.projectList()->isVisible());
  EXPECT_TRUE(deleteButton(page)->isEnabled());
  EXPECT_EQ(page.projectList()->currentGroupId(), 2);
  EXPECT_EQ(byName<QLabel>(page, "TourListLabel")->text(), "Garage");
  // Loading the projects must not add the groups to the tree a second time.
  EXPECT_EQ(treeNames(page), (QStringList{"Lobby", "Garage", "Yard"}));
  EXPECT_EQ(page.projectList()->cards().size(), 2);
  widgettest::saveScreenshot(page);

  press(page, page.model()->item(0)->index());
  EXPECT_FALSE(page.projectList()->isVisible());
  EXPECT_FALSE(deleteButton(page)->isEnabled());
}

TEST_F(TourGroupsTest, DeleteIsRefusedWhileATourRuns) {
  storeGroup(1, "Lobby");
  storeGroup(2, "Garage");
  CTourInfoList page;
  page.resize(900, 500);
  page.show();
  // Delete is enabled only with a group current, so the row is pressed before the button is used.
  press(page, groupIndex(page, 0));

  tourAnswers().touring = 1;
  QTest::mouseClick(deleteButton(page), Qt::LeftButton);
  EXPECT_EQ(toast(), "please stop tour first");
  EXPECT_EQ(treeNames(page), (QStringList{"Lobby", "Garage"}));
  // Tree and store are both compared, since a row removed from the page alone would come back at
  // the next load.
  EXPECT_EQ(storedGroupNames(), (QStringList{"Lobby", "Garage"}));

  tourAnswers().touring = 0;
  QTest::mouseClick(deleteButton(page), Qt::LeftButton);
  EXPECT_EQ(fakeEngine().callsOf("RemoveTourGroup"), std::vector<std::string>{"RemoveTourGroup(1)"});
  EXPECT_EQ(treeNames(page), QStringList{"Garage"});
  // After a removal the root becomes current and not the neighbouring group, so the project list
  // hides although "Garage" is still there.
  EXPECT_EQ(page.tree()->currentIndex().data(CTourInfoList::GroupIdRole).toInt(), -1);
  EXPECT_FALSE(page.projectList()->isVisible());
}

// The running tour is looked up when the page is shown and not only when it is made: the flag is
// set after construction here, and a later show without a tour enables the page again.
TEST_F(TourGroupsTest, TheShownPageIsDisabledWhileATourRuns) {
  CTourInfoList page;
  tourAnswers().touring = 1;
  page.show();
  EXPECT_FALSE(page.isEnabled());
  EXPECT_EQ(toast(), "please stop tour first");
  page.hide();
  tourAnswers().touring = 0;
  // Clears the first refusal, so that the empty toast at the end speaks for the second show alone.
  clearToast();
  page.show();
  EXPECT_TRUE(page.isEnabled());
  EXPECT_EQ(toast(), QString());
}

TEST_F(TourGroupsTest, TheMenuOffersAddOnTheRootAndEditThenDeleteOnAGroup) {
  storeGroup(1, "Lobby");
  CTourInfoList page;
  page.resize(900, 500);
  ASSERT_TRUE(widgettest::showActive(page));
  const struct {
    const char* name;
    bool onGroup;
    QStringList entries;
  } cases[] = {
      {"root", false, {"Add Group"}},
      {"group", true, {"Edit Group", "Delete"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QModelIndex index = c.onGroup ? groupIndex(page, 0) : page.model()->item(0)->index();
    // The row is made current and its position is passed below as well, so both name the same
    // item.
    page.tree()->setCurrentIndex(index);
    QStringList shown;
    // Set up before the menu is opened, because ShowContextMenu returns only after the menu has
    // closed; the timer fires inside the menu's own event loop and closes it. If no menu appears,
    // the list stays empty and the comparison fails.
    QTimer::singleShot(0, &page, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      for (QAction* action : menu->actions())
        if (action->isVisible()) shown << action->text();
      menu->close();
    });
    page.ShowContextMenu(page.tree()->visualRect(index).center());
    EXPECT_EQ(shown, c.entries);
  }
}

// The root and the group rows show their pictures in both skins.
TEST_F(TourGroupsTest, TheTreeRowsHaveTheirPicturesInBothSkins) {
  storeGroup(1, "Lobby");
  for (const char* theme : {"default", "dark"}) {
    SCOPED_TRACE(theme);
    useSkin(QLatin1String(theme));
    // Made after the skin is chosen, so that the rows load their pictures from that skin.
    CTourInfoList page;
    QStandardItem* top = page.model()->item(0);
    for (const QStandardItem* row : {top, top->child(0)}) {
      // An icon whose picture could not be loaded has no sizes, so the emptiness check comes
      // before the first size is read.
      const QList<QSize> sizes = row->icon().availableSizes();
      ASSERT_FALSE(sizes.isEmpty()) << row->text().toStdString();
      EXPECT_EQ(sizes.first(), QSize(22, 22));
    }
  }
}

// Page 11 and the system configuration page's tab show the same groups: what
// one adds or removes shows once in the other, also after the second host's
// own start-up load announced every group again.
TEST_F(TourGroupsTest, BothHostsShowEachGroupOnce) {
  storeGroup(1, "Lobby");
  PageRegistry registry;
  registerPages_settings(registry);
  // The registry hands over a page without an owner, so the unique_ptr deletes it; the tab below
  // belongs to page12.
  std::unique_ptr<QWidget> created(registry.create(FunctionPageId::TourList));
  auto* page11 = qobject_cast<CTourInfoList*>(created.get());
  ASSERT_NE(page11, nullptr);
  EXPECT_EQ(page11->objectName(), "MainWidget_CTourInfoList");
  CSystemConfigWidget page12;
  auto* tab = page12.findChild<CTourInfoList*>();
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(treeNames(*page11), QStringList{"Lobby"});
  EXPECT_EQ(treeNames(*tab), QStringList{"Lobby"});

  page11->resize(900, 500);
  // Only this host is shown. The tab follows while hidden, so the update cannot depend on a show.
  page11->show();
  // One group is stored, so the default name is number 1 + 1, "Tour Task 2".
  QTest::mouseClick(addButton(*page11), Qt::LeftButton);
  EXPECT_EQ(treeNames(*page11), (QStringList{"Lobby", "Tour Task 2"}));
  EXPECT_EQ(treeNames(*tab), (QStringList{"Lobby", "Tour Task 2"}));
  widgettest::saveScreenshot(*page11);

  CTourInfoList third;
  EXPECT_EQ(treeNames(*page11), (QStringList{"Lobby", "Tour Task 2"}));
  EXPECT_EQ(treeNames(*tab), (QStringList{"Lobby", "Tour Task 2"}));

  // The removal slot works on the tab's current group, so "Lobby" is chosen first. All three hosts
  // must then drop the row, the third one included.
  tab->tree()->setCurrentIndex(groupIndex(*tab, 0));
  tab->onGroupRemoved();
  for (CTourInfoList* host : {page11, tab, &third}) EXPECT_EQ(treeNames(*host), QStringList{"Tour Task 2"});
}

}  // namespace
