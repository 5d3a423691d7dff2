// The alarm list page (13) over the model manager's alarm list: the counter,
// treat all, the toggle in the state column only, clearing, the column
// widths, the row cap, how a storm's starts go in, and what a device may
// send that the list must survive.
#include <QComboBox>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <climits>

#include "AlarmFixture.h"
#include "CAlarmInfoWidget.h"
#include "WaitFor.h"
#include "core/settings/CMainIni.h"

namespace alarmtest {
namespace {

class AlarmInfoTest : public AlarmTest {
 protected:
  void SetUp() override {
    AlarmTest::SetUp();
    addDevice(7, 4);
    m_page = std::make_unique<CAlarmInfoWidget>();
    m_page->resize(870, 500);
  }
  void TearDown() override {
    m_page.reset();
    AlarmTest::TearDown();
  }

  QToolButton* counter() const {
    // Both buttons share the style's name; the counter is the first.
    return m_page->findChildren<QToolButton*>(QStringLiteral("WhiteToolButton")).value(0);
  }
  QToolButton* clearButton() const {
    return m_page->findChildren<QToolButton*>(QStringLiteral("WhiteToolButton")).value(1);
  }
  QTableView* table() const { return m_page->findChild<QTableView*>(QStringLiteral("tableViewAlarmInfo")); }
  QAbstractItemModel* list() const { return table()->model(); }
  void raiseStarts(int count) {
    const int before = list()->rowCount();
    for (int i = 0; i < count; ++i) raise(alarm(1, 7, i % 4, 1));
    ASSERT_TRUE(kelmtest::waitFor([&] { return list()->rowCount() == before + count; }));
  }
  void doubleClick(int row, int column) {
    // Sent straight to the view, so no platform double-click detection
    // pairs presses of successive calls.
    QWidget* viewport = table()->viewport();
    const QPoint at = table()->visualRect(list()->index(row, column)).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
      const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
      QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
      QApplication::sendEvent(viewport, &event);
    }
  }

  std::unique_ptr<CAlarmInfoWidget> m_page;
};

TEST_F(AlarmInfoTest, EmptyListCountsZeroWhateverIsClicked) {
  ASSERT_TRUE(counter() && clearButton() && table());
  EXPECT_EQ(counter()->text(), QStringLiteral("0/0"));
  QTest::mouseClick(counter(), Qt::LeftButton);
  EXPECT_EQ(counter()->text(), QStringLiteral("0/0"));
  QTest::mouseClick(clearButton(), Qt::LeftButton);
  EXPECT_EQ(counter()->text(), QStringLiteral("0/0"));
  EXPECT_EQ(list()->rowCount(), 0);
}

TEST_F(AlarmInfoTest, AlarmStartsListedNewestFirstAndEndsLeftOut) {
  // External input starts with status 1 and ends with 0; motion ends with 1.
  raise(alarm(1, 7, 2, 1));
  raise(alarm(1, 7, 2, 0));
  raise(alarm(2, 7, 3, 0));
  raise(alarm(2, 7, 3, 1));
  ASSERT_TRUE(kelmtest::waitFor([&] { return list()->rowCount() == 2; }));
  EXPECT_EQ(counter()->text(), QStringLiteral("2/2"));
  const QStringList newest = {"2", "Unprocess", "Motion Detect", "2026-03-04 05:06:07", "Gate 7", "Channel4"};
  const QStringList oldest = {"1", "Unprocess", "Exteranl", "2026-03-04 05:06:07", "Gate 7", "Channel3"};
  for (int column = 0; column < 6; ++column) {
    EXPECT_EQ(cellText(list(), 0, column), newest[column]) << column;
    EXPECT_EQ(cellText(list(), 1, column), oldest[column]) << column;
  }
  EXPECT_EQ(list()->index(0, 1).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 0, 0));
  m_page->show();
  widgettest::saveScreenshot(*m_page);
}

TEST_F(AlarmInfoTest, DoubleClickTogglesOnlyInTheStateColumn) {
  raiseStarts(3);
  m_page->show();
  for (int column : {0, 2, 3, 4, 5}) {
    doubleClick(1, column);
    EXPECT_EQ(counter()->text(), QStringLiteral("3/3")) << column;
  }
  doubleClick(1, 1);
  EXPECT_EQ(counter()->text(), QStringLiteral("2/3"));
  EXPECT_EQ(cellText(list(), 1, 1), QStringLiteral("Processed"));
  QSignalSpy spy(table(), &QTableView::doubleClicked);
  doubleClick(1, 1);
  EXPECT_EQ(spy.count(), 1);
  EXPECT_EQ(counter()->text(), QStringLiteral("3/3"));
  EXPECT_EQ(cellText(list(), 1, 1), QStringLiteral("Unprocess"));

  QTest::mouseClick(counter(), Qt::LeftButton);
  EXPECT_EQ(counter()->text(), QStringLiteral("0/3"));
  QTest::mouseClick(clearButton(), Qt::LeftButton);
  EXPECT_EQ(counter()->text(), QStringLiteral("0/0"));
  EXPECT_EQ(list()->rowCount(), 0);
}

// The "No." column holds a storm's five-digit numbers whole; the rest of the
// table's visible width goes two sixths to the state, a sixth to each other
// column, with or without the vertical scroll bar a long list brings: the
// list never scrolls sideways. The "Time" column takes what a time needs on
// one line from the state's share (a sixth wrapped it in two), in either skin.
TEST_F(AlarmInfoTest, ColumnWidthsShareTheTablesVisibleWidth) {
  ASSERT_TRUE(CMainIni::setAlarmEnabled(CMainIni::IOAlarm, true));
  for (const char* skin : {"default", "dark"}) {
    useSkin(QLatin1String(skin));
    m_page = std::make_unique<CAlarmInfoWidget>();
    m_page->resize(870, 500);
    m_page->show();
    ASSERT_EQ(m_page->width(), 870);
    EXPECT_FALSE(table()->wordWrap());
    for (const int alarms : {0, 10004}) {
      SCOPED_TRACE(std::string(skin) + " " + std::to_string(alarms));
      if (alarms > 0) {
        engineAlarm(1, 7, 2, 1, alarms);
        ASSERT_TRUE(kelmtest::waitFor([&] { return list()->rowCount() == alarms; }));
        QCoreApplication::processEvents();
      }
      EXPECT_EQ(table()->verticalScrollBar()->isVisible(), alarms > 0);
      const int number = table()->columnWidth(0);
      EXPECT_GE(number, 40);
      EXPECT_GE(number, table()->fontMetrics().horizontalAdvance(QStringLiteral("99999")) + 12);
      EXPECT_EQ(number, m_page->numberColumnWidth());
      const int rest = table()->viewport()->width() - number;
      const int time = std::max(rest / 6, m_page->timeColumnWidth());
      const int expected[] = {number, 2 * rest / 6 - (time - rest / 6), rest / 6, time, rest / 6, rest / 6};
      for (int column = 0; column < 6; ++column)
        EXPECT_EQ(table()->columnWidth(column), expected[column]) << column;
      EXPECT_FALSE(table()->horizontalScrollBar()->isVisible());
      if (alarms > 0) {
        const QString shown = cellText(list(), 0, 3);
        EXPECT_LE(table()->fontMetrics().horizontalAdvance(shown) + 12, table()->columnWidth(3))
            << shown.toStdString();
      }
      widgettest::saveScreenshot(*m_page, QStringLiteral("-%1-%2").arg(QLatin1String(skin)).arg(alarms));
    }
    CModelManager::Instance()->onClearList();
    ASSERT_TRUE(kelmtest::waitFor([&] { return list()->rowCount() == 0; }));
  }
}

// An emptied list numbers its next alarms from 1 again, as an operator who
// cleared it reads "No." as the place in the list, not the program's count.
TEST_F(AlarmInfoTest, ClearListRestartsTheNumbering) {
  raiseStarts(3);
  ASSERT_EQ(cellText(list(), 0, 0), QStringLiteral("3"));
  QTest::mouseClick(clearButton(), Qt::LeftButton);
  ASSERT_EQ(list()->rowCount(), 0);
  raiseStarts(2);
  EXPECT_EQ(cellText(list(), 0, 0), QStringLiteral("2"));
  EXPECT_EQ(cellText(list(), 1, 0), QStringLiteral("1"));
  EXPECT_EQ(counter()->text(), QStringLiteral("2/2"));
}

TEST_F(AlarmInfoTest, CapDropsTheOldestRowsAndKeepsCountsRight) {
  m_page->setMaxAlarmInfoNum(3);
  EXPECT_EQ(m_page->maxAlarmInfoNum(), 3);
  raiseStarts(3);
  // The oldest row treated: dropping it takes nothing off the untreated count.
  doubleClick(2, 1);
  EXPECT_EQ(counter()->text(), QStringLiteral("2/3"));
  for (int i = 0; i < 2; ++i) raise(alarm(1, 7, 0, 1));
  ASSERT_TRUE(kelmtest::waitFor([&] { return cellText(list(), 0, 0) == QStringLiteral("5"); }));
  EXPECT_EQ(list()->rowCount(), 3);
  EXPECT_EQ(cellText(list(), 2, 0), QStringLiteral("3"));
  EXPECT_EQ(counter()->text(), QStringLiteral("3/3"));
  // A storm far over the cap in one go still leaves the newest rows only.
  for (int i = 0; i < 100; ++i) raise(alarm(1, 7, 0, 1));
  ASSERT_TRUE(kelmtest::waitFor([&] { return cellText(list(), 0, 0) == QStringLiteral("105"); }));
  EXPECT_EQ(list()->rowCount(), 3);
  EXPECT_EQ(cellText(list(), 2, 0), QStringLiteral("103"));
  EXPECT_EQ(counter()->text(), QStringLiteral("3/3"));
}

TEST_F(AlarmInfoTest, StartsArrivingTogetherAreInsertedAtOnceWithoutRelayingOutTheList) {
  // A storm's starts reach the list in batches: each batch must be one
  // insertion, never a layout change per cell (the view would lay out every
  // row again for each) nor a reset.
  m_page->show();
  raiseStarts(2);
  QSignalSpy inserted(list(), &QAbstractItemModel::rowsInserted);
  QSignalSpy relaidOut(list(), &QAbstractItemModel::layoutChanged);
  QSignalSpy reset(list(), &QAbstractItemModel::modelReset);
  for (int i = 0; i < 50; ++i) raise(alarm(1, 7, i % 4, 1));
  ASSERT_TRUE(kelmtest::waitFor([&] { return list()->rowCount() == 52; }));
  EXPECT_EQ(inserted.count(), 1);
  EXPECT_EQ(relaidOut.count(), 0);
  EXPECT_EQ(reset.count(), 0);
  EXPECT_EQ(counter()->text(), QStringLiteral("52/52"));
  // The rows are whole, newest first, the older ones below them untouched.
  const struct {
    int row;
    QString number;
    QString channel;
  } rows[] = {{0, "52", "Channel2"}, {49, "3", "Channel1"}, {50, "2", "Channel2"}, {51, "1", "Channel1"}};
  for (const auto& r : rows) {
    EXPECT_EQ(cellText(list(), r.row, 0), r.number) << r.row;
    EXPECT_EQ(cellText(list(), r.row, 1), QStringLiteral("Unprocess")) << r.row;
    EXPECT_EQ(cellText(list(), r.row, 2), QStringLiteral("Exteranl")) << r.row;
    EXPECT_EQ(cellText(list(), r.row, 5), r.channel) << r.row;
    const QModelIndex state = list()->index(r.row, 1);
    EXPECT_EQ(state.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 0, 0)) << r.row;
    EXPECT_EQ(state.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 255, 255)) << r.row;
    for (int column = 0; column < 6; ++column) {
      const QModelIndex cell = list()->index(r.row, column);
      EXPECT_EQ(cell.data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter)) << r.row << column;
      EXPECT_FALSE(cell.flags() & Qt::ItemIsEditable) << r.row << column;
    }
  }
}

TEST_F(AlarmInfoTest, StartsWithinAnIntervalWaitAndGoInTogetherInOrderWithTheSelectionOnItsAlarm) {
  // An interval no test outlasts: only the start after the quiet spell goes
  // in by itself; the later ones wait for the next insertion.
  m_manager->setAlarmInsertInterval(std::chrono::hours(1));
  m_page->show();
  raise(alarm(1, 7, 0, 1));
  ASSERT_TRUE(kelmtest::waitFor([&] { return list()->rowCount() == 1; }));
  QItemSelectionModel* selection = table()->selectionModel();
  selection->select(list()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  QSignalSpy inserted(list(), &QAbstractItemModel::rowsInserted);
  constexpr int kLater = 20;
  for (int i = 0; i < kLater; ++i) {
    raise(alarm(1, 7, i % 4, 1));
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(list()->rowCount(), 1);
  EXPECT_EQ(counter()->text(), QStringLiteral("1/1"));
  m_manager->flushPendingAlarms();
  EXPECT_EQ(inserted.count(), 1);
  ASSERT_EQ(list()->rowCount(), kLater + 1);
  EXPECT_EQ(counter()->text(), QStringLiteral("21/21"));
  // Newest first, none lost: row r holds start number 21 - r, raised on
  // channel (number - 2) % 4.
  for (int row = 0; row < kLater; ++row) {
    const int number = kLater + 1 - row;
    EXPECT_EQ(cellText(list(), row, 0), QString::number(number)) << row;
    EXPECT_EQ(cellText(list(), row, 5), QStringLiteral("Channel%1").arg((number - 2) % 4 + 1)) << row;
  }
  // The selection moved down with its alarm.
  const QModelIndexList selected = selection->selectedRows();
  ASSERT_EQ(selected.size(), 1);
  EXPECT_EQ(selected.first().row(), kLater);
  EXPECT_EQ(cellText(list(), kLater, 0), QStringLiteral("1"));
}

TEST_F(AlarmInfoTest, AStormPastTheCapGoesInOverSeveralStepsNeverAboveTheCap) {
  constexpr int kCap = 500;
  m_page->setMaxAlarmInfoNum(kCap);
  raiseStarts(kCap);
  // Each step drops a bounded number of rows past the cap; the rest follow.
  // The first, before any drop was timed, as many as the first guess
  // allows; the next ones as many as the time the drops took allows.
  const int perStep = int(CModelManager::alarmDropsFor(kCap, 0));
  ASSERT_LT(perStep, kCap);
  QSignalSpy inserted(list(), &QAbstractItemModel::rowsInserted);
  int most = 0;
  QObject::connect(m_manager, &CModelManager::updateUnprocessedAlarmNum, m_page.get(),
                   [&most](int rows, int) { most = std::max(most, rows); });
  for (int i = 0; i < kCap; ++i) raise(alarm(1, 7, i % 4, 1));
  ASSERT_TRUE(kelmtest::waitFor([&] { return cellText(list(), 0, 0) == QString::number(2 * kCap); }));
  ASSERT_GE(inserted.count(), 2);
  EXPECT_EQ(inserted.first().at(2).toInt() - inserted.first().at(1).toInt() + 1, perStep);
  EXPECT_LE(most, kCap);
  ASSERT_EQ(list()->rowCount(), kCap);
  for (int row : {0, perStep - 1, perStep, kCap - 1})
    EXPECT_EQ(cellText(list(), row, 0), QString::number(2 * kCap - row)) << row;
  EXPECT_EQ(counter()->text(), QStringLiteral("500/500"));
}

// The rows one step drops past the cap follow what dropping cost: the
// budget's worth at the measured cost per row and list row, at least one,
// never more than the list; the first guess before anything was measured.
TEST(AlarmDrops, SlicesFitTheBudgetAtTheCostMeasured) {
  const double budgetNs = CModelManager::kAlarmDropBudgetMs * 1e6;
  struct Case {
    size_t cap;
    double ns;
    size_t drops;
  } cases[] = {{5000, 0, CModelManager::kAlarmDropWork / 5000},
               {5000, budgetNs / (40.0 * 5000), 40},
               {30000, budgetNs / (40.0 * 5000), 6},
               {5000, 1e9, 1},
               {100, 1e-6, 100},
               {0, 0, CModelManager::kAlarmDropWork}};
  for (const Case& c : cases)
    EXPECT_EQ(CModelManager::alarmDropsFor(c.cap, c.ns), c.drops) << c.cap << " rows at " << c.ns << " ns";
}

TEST_F(AlarmInfoTest, TenThousandAlarmsOnOneChannelAreListedUpToTheCap) {
  // The same channel's input alarm raised over and over from an engine
  // thread, then as many ends.
  ASSERT_TRUE(CMainIni::setAlarmEnabled(CMainIni::IOAlarm, true));
  constexpr int kAlarms = 10000;
  const struct {
    int cap;
    int rows;
  } caps[] = {{CMainIni::maxAlarmInfoNum(), kAlarms}, {4000, 4000}};
  ASSERT_GE(caps[0].cap, kAlarms) << "the shipped cap holds such a storm whole";
  for (const auto& c : caps) {
    m_manager->onClearList();
    m_manager->setMaxAlarmRows(c.cap);
    engineAlarm(1, 7, 2, 1, kAlarms);
    engineAlarm(1, 7, 2, 0, kAlarms);
    // Each case starts from a cleared list, numbered from 1.
    const int raised = kAlarms;
    const QString newest = QString::number(raised);
    ASSERT_TRUE(kelmtest::waitFor([&] { return cellText(list(), 0, 0) == newest; })) << c.cap;
    QCoreApplication::processEvents();
    ASSERT_EQ(list()->rowCount(), c.rows) << c.cap;
    EXPECT_EQ(counter()->text(), QStringLiteral("%1/%1").arg(c.rows)) << c.cap;
    EXPECT_EQ(cellText(list(), c.rows - 1, 0), QString::number(raised - c.rows + 1)) << c.cap;
    for (int row : {0, c.rows / 2, c.rows - 1}) {
      EXPECT_EQ(cellText(list(), row, 2), QStringLiteral("Exteranl")) << c.cap << row;
      EXPECT_EQ(cellText(list(), row, 5), QStringLiteral("Channel3")) << c.cap << row;
    }
  }
}

TEST_F(AlarmInfoTest, AlarmsOfUnknownDevicesOddChannelsAndUnknownTypesCostNothingButTheirRow) {
  for (CMainIni::AlarmCategory category : {CMainIni::IOAlarm, CMainIni::MotionDetect})
    ASSERT_TRUE(CMainIni::setAlarmEnabled(category, true));
  // What a device may send: types the program has no name for never reach
  // the list; the rest are listed with what is known of them.
  const struct {
    const char* what;
    int type;
    int device;
    int channel;
    int status;
    bool listed;
    QString deviceText;
    QString channelText;
  } cases[] = {
      {"type below 0", -1, 7, 0, 0, false, {}, {}},
      {"blur, never taken in", 7, 7, 0, 0, false, {}, {}},
      {"type 10", 10, 7, 0, 0, false, {}, {}},
      {"type 1000", 1000, 7, 0, 0, false, {}, {}},
      {"lowest type", INT_MIN, 7, 0, 0, false, {}, {}},
      {"highest type", INT_MAX, 7, 0, 0, false, {}, {}},
      {"unknown device", 1, 42, 0, 1, true, "42", "Channel1"},
      {"device id 0", 2, 0, 1, 0, true, "0", "Channel2"},
      {"channel past the device's", 2, 7, 9, 0, true, "Gate 7", "Channel10"},
      {"channel below 0", 2, 7, -1, 0, true, "Gate 7", "Channel0"},
      {"highest channel", 1, 7, INT_MAX, 1, true, "Gate 7", "Channel2147483648"},
      {"lowest channel", 1, 7, INT_MIN, 1, true, "Gate 7", "Channel-2147483647"},
  };
  int listed = 0;
  for (const auto& c : cases) {
    engineAlarm(c.type, c.device, c.channel, c.status);
    // A known alarm behind it shows when the odd one has been dealt with.
    engineAlarm(2, 7, 0, 0);
    listed += c.listed ? 2 : 1;
    ASSERT_TRUE(kelmtest::waitFor([&] { return list()->rowCount() == listed; })) << c.what;
    EXPECT_EQ(counter()->text(), QStringLiteral("%1/%1").arg(listed)) << c.what;
    EXPECT_EQ(cellText(list(), 0, 2), QStringLiteral("Motion Detect")) << c.what;
    if (!c.listed) continue;
    EXPECT_EQ(cellText(list(), 1, 1), QStringLiteral("Unprocess")) << c.what;
    EXPECT_EQ(cellText(list(), 1, 2),
              c.type == 1 ? QStringLiteral("Exteranl") : QStringLiteral("Motion Detect"))
        << c.what;
    EXPECT_EQ(cellText(list(), 1, 3), QStringLiteral("2026-03-04 05:06:07")) << c.what;
    EXPECT_EQ(cellText(list(), 1, 4), c.deviceText) << c.what;
    EXPECT_EQ(cellText(list(), 1, 5), c.channelText) << c.what;
  }
}

TEST_F(AlarmInfoTest, HiddenLogNumberFollowsTheSetting) {
  CMainIni::setLogsNumType(2);
  CAlarmInfoWidget page;
  auto* choice = page.findChild<QComboBox*>(QStringLiteral("comboBoxLogNumber"));
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->currentText(), QStringLiteral("9"));
  EXPECT_TRUE(choice->isHidden());
}

}  // namespace
}  // namespace alarmtest
