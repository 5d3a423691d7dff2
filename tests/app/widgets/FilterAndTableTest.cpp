// The filter field, the filter tree, the frozen-column table and the clicked label.
#include <QHeaderView>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>

#include "WaitFor.h"
#include "WidgetTestSupport.h"
#include "widgets/buttons/ClickedLabel.h"
#include "widgets/buttons/IconButton.h"
#include "widgets/editors/FilterWidget.h"
#include "widgets/editors/HintLineEdit.h"
#include "widgets/tables/CMyFilterProxyModel.h"
#include "widgets/tables/CMyFilterTreeView.h"
#include "widgets/tables/FreezeTableWidget.h"
#include "widgets/tables/RowsOnScreen.h"
#include "widgets/tables/ScrollBarNames.h"

namespace {

using widgettest::WidgetTest;

// Shows each widget, works it with keys, clicks and scroll bars, and checks what it reports and
// where its parts lie. The tree and the frozen table each have a fixture that fills a model before
// the view is used; the tree's indexes belong to its filter proxy, not to that model. Fades and
// layout finish later, so the tests wait or process events before they read such results. The
// helper here counts the running animations among a button's children, which tells a fade in
// progress from one that never started.
int runningFades(const IconButton* button) {
  int running = 0;
  for (auto* animation : button->findChildren<QPropertyAnimation*>())
    running += animation->state() == QAbstractAnimation::Running ? 1 : 0;
  return running;
}

TEST_F(WidgetTest, FilterFieldFadesItsClearButtonAndReportsUserEditsOnly) {
  FilterWidget filter(nullptr, 1);
  filter.setFilterHeight(25);
  filter.resize(220, 25);
  QSignalSpy changed(&filter, &FilterWidget::filterChanged);
  ASSERT_TRUE(widgettest::showActive(filter));
  ASSERT_EQ(changed.count(), 1);  // showing re-applies the (empty) text
  EXPECT_EQ(filter.objectName(), "FileterWidget");
  HintLineEdit* edit = filter.lineEdit();
  EXPECT_EQ(edit->objectName(), "FilterLineEdit");
  EXPECT_EQ(edit->placeholderText(), "Input DeviceName");
  EXPECT_EQ(edit->height(), 25);
  IconButton* clear = filter.clearButton();
  EXPECT_EQ(clear->fader(), 0.0f);
  EXPECT_EQ(clear->toolTip(), "Clear text");
  EXPECT_FALSE(clear->icon().isNull());
  // The button fills the edit's right text margin and 4 pixels more, flush with the right edge. An
  // edit 200 wide with a margin of 20 would give x = 176 and a width of 24.
  EXPECT_EQ(clear->geometry(), QRect(edit->width() - edit->textMargins().right() - 4, 0,
                                     edit->textMargins().right() + 4, edit->height()));

  // The first character takes the field from empty to non-empty, and that change starts the fade.
  QTest::keyClicks(edit, "1");
  EXPECT_EQ(runningFades(clear), 1);
  // The fade must be over before more is typed, or the count of running fades below would still
  // include it.
  ASSERT_TRUE(kelmtest::waitFor([clear] { return clear->fader() == 1.0f; }));
  QTest::keyClicks(edit, "92.");
  EXPECT_EQ(runningFades(clear), 0);  // no fade while the field stays non-empty
  EXPECT_EQ(changed.last().at(0).toString(), "192.");
  widgettest::saveScreenshot(filter);

  // Four presses for the four characters of "192."; the last one empties the field and fades the
  // button out.
  for (int i = 0; i < 4; ++i) QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_TRUE(kelmtest::waitFor([clear] { return clear->fader() == 0.0f; }));

  filter.setText("cam");
  const int beforeReset = int(changed.count());
  clear->click();
  EXPECT_EQ(filter.text(), "");
  ASSERT_EQ(changed.count(), beforeReset + 1);  // the reset, once; setText said nothing
  EXPECT_EQ(changed.last().at(0).toString(), "");
  clear->click();
  EXPECT_EQ(changed.count(), beforeReset + 1);  // nothing to clear

  // Showing announces the text the field holds at that moment, so text set from code reaches the
  // listeners then.
  filter.setText("lobby");
  filter.hide();
  filter.show();
  EXPECT_EQ(changed.last().at(0).toString(), "lobby");
}

// Six top-level rows in a fixed order, which the tests address by number: 2 is cam1, 3 is Door, 4
// is Group A with two children, 5 is Lobby, the one row with a check box. The model is declared
// before the tree and so outlives it.
class FilterTreeTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    for (const char* name : {"192.168.1.5", "192x168", "cam1", "Door"})
      m_model.appendRow(new QStandardItem(name));
    auto* group = new QStandardItem("Group A");
    group->appendRow(new QStandardItem("192.168.1.9"));
    group->appendRow(new QStandardItem("group cam"));
    m_model.appendRow(group);
    auto* checkable = new QStandardItem("Lobby");
    checkable->setCheckable(true);
    checkable->setCheckState(Qt::Unchecked);
    m_model.appendRow(checkable);
    m_tree.setModel(&m_model);
    m_tree.resize(240, 300);
  }
  // Reads the proxy and not the screen: each top-level name is followed by its children's names,
  // whether or not the row is expanded. Deeper levels are not visited.
  QStringList shown() const {
    QStringList names;
    const QAbstractItemModel* proxy = m_tree.model();
    for (int row = 0; row < proxy->rowCount(); ++row) {
      const QModelIndex index = proxy->index(row, 0);
      names << index.data().toString();
      for (int child = 0; child < proxy->rowCount(index); ++child)
        names << proxy->index(child, 0, index).data().toString();
    }
    return names;
  }

  QStandardItemModel m_model;
  CMyFilterTreeView m_tree;
};

TEST_F(FilterTreeTest, PatternsMatchCaseInsensitivelyWithLiteralDots) {
  EXPECT_EQ(m_tree.objectName(), "FileterTreeView");
  // model() gives the proxy, so an index taken from it is a filtered one and its row number
  // changes with the pattern.
  EXPECT_EQ(m_tree.model(), m_tree.proxy());
  EXPECT_TRUE(m_tree.isHeaderHidden());
  EXPECT_EQ(m_tree.sizeHint().width(), 200);
  m_tree.searchActived("192.168");
  EXPECT_EQ(shown(), QStringList({"192.168.1.5"}));  // not 192x168; a match under Group A stays hidden
  m_tree.searchActived("CAM");
  EXPECT_EQ(shown(), QStringList({"cam1"}));
  m_tree.searchActived("group");
  EXPECT_EQ(shown(), QStringList({"Group A", "group cam"}));  // children must match too
  // With this pattern Group A is the sole top-level row, so it is at row 0 instead of 4.
  EXPECT_TRUE(m_tree.isExpanded(m_tree.model()->index(0, 0)));
  m_tree.setHideAll(true);
  EXPECT_EQ(m_tree.model()->rowCount(), 0);
  m_tree.setHideAll(false);
  // All six rows return, not just the one that "group" had matched, so leaving the hidden state
  // also drops the pattern.
  EXPECT_EQ(m_tree.model()->rowCount(), 6);
}

// Top-level rows have no expand handle: they show open from the start, and
// so does a group that comes, or gets its first children, later.
TEST_F(FilterTreeTest, TopLevelRowsShowOpenAlsoWhenTheyComeLater) {
  // Looks the index up afresh on each call, since rows and even the model change during the test.
  const auto group = [this](int row) { return m_tree.model()->index(row, 0); };
  EXPECT_TRUE(m_tree.isExpanded(group(4))) << "Group A, there before the view showed it";
  auto* late = new QStandardItem("Default Group");
  // The group is added empty and gets its child afterwards, so this covers a row whose first child
  // arrives when the row is already in the view.
  m_model.appendRow(late);
  late->appendRow(new QStandardItem("Rec5"));
  EXPECT_TRUE(m_tree.isExpanded(group(6)));
  m_tree.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_tree));
  // visualRect() is empty for a row inside a closed parent, so a valid one shows that the group is
  // really open.
  EXPECT_TRUE(m_tree.visualRect(m_tree.model()->index(0, 0, group(6))).isValid()) << "its device is seen";

  QStandardItemModel refilled;
  auto* again = new QStandardItem("Default Group");
  again->appendRow(new QStandardItem("Rec6"));
  refilled.appendRow(again);
  m_tree.setModel(&refilled);
  EXPECT_TRUE(m_tree.isExpanded(group(0))) << "a new model's groups show open too";
  widgettest::saveScreenshot(m_tree);
  // The second model is local and dies before the tree, so the tree is given back the fixture's
  // model first.
  m_tree.setModel(&m_model);
}

TEST_F(FilterTreeTest, AClickInTheCheckAreaTogglesTheBoxAndClicksAreReported) {
  m_tree.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_tree));
  QSignalSpy checks(&m_tree, &CMyFilterTreeView::checkChanged);
  QSignalSpy lefts(&m_tree, &CMyFilterTreeView::leftClicked);
  QSignalSpy rights(&m_tree, &CMyFilterTreeView::rightClicked);
  const QModelIndex lobby = m_tree.model()->index(5, 0);
  // Read after the window is exposed, when the rows have their final places.
  const QRect item = m_tree.visualRect(lobby);
  QWidget* viewport = m_tree.viewport();

  // 20 pixels into the item is still in the check area and 30 pixels, used by the next click, is
  // past it. The first toggles the box and the second just makes the row current.
  QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(item.left() + 20, item.center().y()));
  EXPECT_EQ(lobby.data(Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_EQ(checks.count(), 1);
  EXPECT_EQ(lefts.count(), 1);
  QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(item.left() + 30, item.center().y()));
  EXPECT_EQ(lobby.data(Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_EQ(checks.count(), 1);
  EXPECT_EQ(m_tree.currentIndex(), lobby);

  const QModelIndex door = m_tree.model()->index(3, 0);
  const QRect doorRect = m_tree.visualRect(door);
  // This point would be in the check area of a checkable row. Door has no check state, and the
  // click must not give it one.
  QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(doorRect.left() + 10, doorRect.center().y()));
  EXPECT_FALSE(door.data(Qt::CheckStateRole).isValid());  // no check data, no toggling
  EXPECT_EQ(checks.count(), 1);

  QTest::mouseClick(viewport, Qt::RightButton, {}, QPoint(doorRect.left() + 10, doorRect.center().y()));
  ASSERT_EQ(rights.count(), 1);
  EXPECT_EQ(rights.last().at(0).value<QModelIndex>(), door);
  // Eight short rows do not fill the 300 pixels, so there is no item near the bottom and nothing
  // to report.
  QTest::mouseClick(viewport, Qt::RightButton, {}, QPoint(20, viewport->height() - 5));
  EXPECT_EQ(rights.count(), 1);  // empty space below the last item
  widgettest::saveScreenshot(m_tree);
}

// Eight columns of 100 pixels and 60 rows in a 420 by 300 table, so it scrolls both ways. The
// second argument of setModel turns the frozen column on; the widths are set after it because a
// table has no columns without a model.
class FrozenTableTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    m_model.setRowCount(60);
    m_model.setColumnCount(8);
    for (int row = 0; row < 60; ++row)
      for (int column = 0; column < 8; ++column)
        m_model.setItem(row, column, new QStandardItem(QString("r%1 c%2").arg(row).arg(column)));
    m_table.setModel(&m_model, true);
    for (int column = 0; column < 8; ++column) m_table.setColumnWidth(column, 100);
    m_table.resize(420, 300);
    m_table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_table));
  }
  QTableView* frozen() const { return m_table.frozenView(); }

  QStandardItemModel m_model;
  FreezeTableWidget m_table;
};

TEST_F(FrozenTableTest, TheFrozenColumnLiesOverColumnZeroAndScrollsWithTheTable) {
  ASSERT_NE(frozen(), nullptr);
  EXPECT_EQ(frozen()->objectName(), "TableFrozen");
  EXPECT_EQ(m_table.verticalScrollBar()->objectName(), "VerticalScrollBar");
  EXPECT_EQ(m_table.horizontalScrollBar()->objectName(), "HorizontalScrollBar");
  for (int column = 1; column < 8; ++column) EXPECT_TRUE(frozen()->isColumnHidden(column));
  // One selection model serves both views, which is why a row selected in the frozen one below is
  // selected in the table too.
  EXPECT_EQ(frozen()->selectionModel(), m_table.selectionModel());
  // The frozen view starts right of the row header, inside the frame, and is taller than the
  // viewport by the column header, so it covers the header of column 0 as well.
  EXPECT_EQ(frozen()->geometry(),
            QRect(m_table.verticalHeader()->width() + m_table.frameWidth(), m_table.frameWidth(), 100,
                  m_table.viewport()->height() + m_table.horizontalHeader()->height()));

  // Scrolling by rows would stop below 60 on this model, so a value of 137 also proves that the
  // bars count pixels. The link is then tried from the other side.
  m_table.verticalScrollBar()->setValue(137);  // per pixel
  EXPECT_EQ(frozen()->verticalScrollBar()->value(), 137);
  frozen()->verticalScrollBar()->setValue(60);
  EXPECT_EQ(m_table.verticalScrollBar()->value(), 60);

  m_table.setColumnWidth(0, 150);
  EXPECT_EQ(frozen()->columnWidth(0), 150);
  EXPECT_EQ(frozen()->width(), 150);

  m_table.setRowHeight(3, 44);
  EXPECT_EQ(frozen()->rowHeight(3), 44);
  // The row of height 44 moves from 3 to 4, so the frozen view has to shift its heights along with
  // the rows; the ten rows compared include it.
  m_model.insertRow(0, new QStandardItem("new"));
  for (int row = 0; row < 10; ++row) EXPECT_EQ(frozen()->rowHeight(row), m_table.rowHeight(row)) << row;

  frozen()->selectRow(5);
  EXPECT_TRUE(m_table.selectionModel()->isRowSelected(5, QModelIndex()));
  m_table.horizontalScrollBar()->setValue(120);
  widgettest::saveScreenshot(m_table);
}

TEST_F(FrozenTableTest, MovingLeftUnderTheFrozenColumnScrollsTheCellBackIntoSight) {
  m_table.setCurrentIndex(m_model.index(0, 3));
  // Column 2 starts at 200, so it now begins at 50, half under the 100 pixels of the frozen
  // column. The current cell is set first because that may scroll the table itself.
  m_table.horizontalScrollBar()->setValue(150);  // column 2 now lies partly under the frozen column
  ASSERT_LT(m_table.visualRect(m_model.index(0, 2)).left(), frozen()->columnWidth(0));
  QTest::keyClick(&m_table, Qt::Key_Left);
  EXPECT_EQ(m_table.currentIndex().column(), 2);
  // The cell is brought to the frozen column's right edge, not to the viewport's: its left is at
  // 100, so the bar has gone from 150 back to 100.
  EXPECT_EQ(m_table.visualRect(m_model.index(0, 2)).left(), frozen()->columnWidth(0));

  // Column 0 is always in sight: moving to it scrolls rows only.
  const int horizontal = m_table.horizontalScrollBar()->value();
  // Plain scrolling would bring the real column 0 into view and push the bar to 0. Its frozen copy
  // is already visible, so the bar must keep its value.
  m_table.setCurrentIndex(m_model.index(50, 0));
  EXPECT_EQ(m_table.horizontalScrollBar()->value(), horizontal);
  const int rowTop = m_table.rowViewportPosition(50);
  EXPECT_TRUE(rowTop >= 0 && rowTop + m_table.rowHeight(50) <= m_table.viewport()->height()) << rowTop;
}

TEST_F(WidgetTest, APlainTableMovesLikeAnyTableView) {
  QStandardItemModel model(5, 5);
  FreezeTableWidget table;
  // Without the second argument there is no frozen view, and the arrow keys take the ordinary
  // path.
  table.setModel(&model);
  table.resize(300, 200);
  table.show();
  EXPECT_EQ(table.frozenView(), nullptr);
  table.setCurrentIndex(model.index(1, 3));
  QTest::keyClick(&table, Qt::Key_Left);
  EXPECT_EQ(table.currentIndex(), model.index(1, 2));
  QTest::keyClick(&table, Qt::Key_Right);
  EXPECT_EQ(table.currentIndex(), model.index(1, 3));
}

// A view whose bars are named only once it is shown (a page that builds its
// table on its first fill), or never named, still draws them in the skin's
// colours.
TEST_F(WidgetTest, ScrollBarsNamedAfterTheViewIsShownOrNeverTakeTheSkinsColours) {
  const struct {
    const char* skin;
    const char* track;
  } skins[] = {{"dark", "#2a2d33"}, {"default", "#f0f1f4"}};
  for (const auto& skin : skins) {
    for (const bool named : {true, false}) {
      SCOPED_TRACE(std::string(skin.skin) + (named ? " named" : " unnamed"));
      useSkin(QLatin1String(skin.skin));
      QStandardItemModel model(40, 20);
      QTableView view;
      view.setModel(&model);
      view.resize(300, 200);
      view.show();
      // Delivers what showing has queued, so the names come to bars that are already up and
      // styled.
      QCoreApplication::sendPostedEvents();
      if (named) nameScrollBars(view);
      for (QScrollBar* bar : {view.horizontalScrollBar(), view.verticalScrollBar()}) {
        // 40 rows by 20 columns do not fit in 300 by 200, so both bars are needed; the pixel check
        // means nothing for a hidden one.
        ASSERT_TRUE(bar->isVisible()) << bar->objectName().toStdString();
        // The track at the bar's far end (the handle starts at the other).
        const QImage drawn = bar->grab().toImage();
        // Three pixels in from the far end and halfway across the bar, clear of its outer edge.
        const QPoint end = bar->orientation() == Qt::Horizontal
                               ? QPoint(drawn.width() - 3, drawn.height() / 2)
                               : QPoint(drawn.width() / 2, drawn.height() - 3);
        EXPECT_EQ(drawn.pixelColor(end).name().toStdString(), skin.track) << bar->objectName().toStdString();
      }
      widgettest::saveScreenshot(
          view, QStringLiteral("_%1_%2").arg(QLatin1String(skin.skin),
                                             named ? QStringLiteral("named") : QStringLiteral("unnamed")));
    }
  }
}

TEST_F(WidgetTest, ClickedLabelReportsEveryRelease) {
  ClickedLabel label;
  EXPECT_EQ(label.text(), "");
  QSignalSpy clicked(&label, &ClickedLabel::Clicked);
  QTest::mouseClick(&label, Qt::LeftButton);
  // The right button counts as well as the left, so two clicks give two signals.
  QTest::mouseClick(&label, Qt::RightButton);
  EXPECT_EQ(clicked.count(), 2);
}

// Row widgets come for the rows on screen only: after showing, scrolling,
// growing, and rows added above; one row is made on request, out-of-range
// requests are ignored, and a gone helper is never called back.
TEST_F(WidgetTest, RowsOnScreenMakesTheRowsInSightAndOnRequest) {
  QStandardItemModel model(200, 2);
  QTableView view;
  view.setModel(&model);
  view.resize(300, 200);
  QList<int> made;
  // The callback holds references to the model, the view and the list, which are declared earlier
  // and so outlive the helper.
  auto helper = std::make_unique<RowsOnScreen>(&view, [&](int row) {
    const QModelIndex cell = model.index(row, 1);
    // A row that already has its label is left alone, so a row may be offered repeatedly and still
    // be logged once.
    if (view.indexWidget(cell)) return;
    made << row;
    view.setIndexWidget(cell, new QLabel(QString::number(row)));
  });
  auto onScreen = [&] {
    QList<int> rows;
    const int below = view.rowAt(view.viewport()->height() - 1);  // -1: the rows end above the bottom
    const int last = below < 0 ? model.rowCount() - 1 : below;
    // An empty view gives -1 for the first row, so the loop does not run and the list stays empty.
    for (int row = view.rowAt(0); row >= 0 && row <= last; ++row) rows << row;
    return rows;
  };
  auto allMade = [&](const QList<int>& rows) {
    return std::all_of(rows.begin(), rows.end(),
                       [&](int row) { return view.indexWidget(model.index(row, 1)) != nullptr; });
  };
  EXPECT_TRUE(made.isEmpty()) << "nothing before the view has a height";
  ASSERT_TRUE(widgettest::showActive(view));
  ASSERT_FALSE(onScreen().isEmpty());
  // Compares the whole list, so a row made twice, out of order or beyond the visible ones would
  // fail here.
  EXPECT_EQ(made, onScreen());

  // The bar's maximum is right only after this layout; without it the jump could stop short of row
  // 199.
  QCoreApplication::processEvents();  // the view lays its rows out
  view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
  ASSERT_TRUE(onScreen().contains(199));
  EXPECT_TRUE(allMade(onScreen()));
  // The jump goes straight from the top to the bottom, and the rows passed over are not made.
  EXPECT_FALSE(made.contains(100));

  view.verticalScrollBar()->setValue(0);
  view.resize(300, 400);
  QCoreApplication::processEvents();
  EXPECT_TRUE(allMade(onScreen())) << "rows a larger view shows";

  // The label of row 0 is now at row 3 and rows 0 to 2 are new and bare, so the insertion itself
  // has to call for them.
  model.insertRows(0, 3);  // the new rows push the made ones down
  EXPECT_TRUE(allMade(onScreen()));
  EXPECT_TRUE(allMade({0, 1, 2}));

  // There are 203 rows now, so 203 is the first number past the end.
  for (int row : {-1, 203, 500}) helper->make(row);
  EXPECT_EQ(made.count(100), 0);
  helper->make(100);
  helper->make(100);
  EXPECT_EQ(made.count(100), 1) << "a made row keeps its widgets";

  // The view lives on without its helper. Scrolling, resizing and inserting would each have made
  // rows before, so an unchanged count shows that none of them still reaches the callback.
  helper.reset();
  const qsizetype before = made.size();
  view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 2);
  view.resize(300, 150);
  model.insertRows(0, 5);
  QCoreApplication::processEvents();
  EXPECT_EQ(made.size(), before);
}

}  // namespace
