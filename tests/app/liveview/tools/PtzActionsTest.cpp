/*
 * Checks the PTZ actions of a page and the three dialogs they open, from control code to engine
 * command and from config record to table rows and back. A request method posts a read for the
 * device and channel of the current window, answerRead delivers the record, and only then does the
 * matching dialog show its rows. Control codes and list buttons end in SendPTZCommand calls, which
 * are compared as text, while the route editor sends a config save instead. The free functions
 * build the little-endian records and reach into the tables.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QtEndian>

#include "CGlobalLogic.h"
#include "ToolsFixture.h"
#include "liveview/tools/CLivePtzActions.h"
#include "liveview/tools/CPointPresetDialog.h"
#include "liveview/tools/CPointTourDialog.h"
#include "liveview/tools/CTourDialog.h"
#include "liveview/tools/PtzCommandTable.h"
#include "liveview/tools/PtzRecords.h"

namespace toolstest {
namespace {

using Calls = std::vector<std::string>;

// Packs the values as consecutive 32-bit words from offset 0 and leaves the rest at 0xFF, so each
// untouched word reads as -1. The size must hold four bytes for every value.
QByteArray words(std::initializer_list<int> values, int size) {
  QByteArray record(size, char(0xFF));
  int offset = 0;
  for (int v : values) {
    qToLittleEndian<qint32>(v, record.data() + offset);
    offset += 4;
  }
  return record;
}

// A preset list: count, then the numbers.
QByteArray presetList(std::initializer_list<int> presets) {
  // The count is the number of slots given, including those set to -1: {3, -1, 5} stores 3 and
  // then the three words.
  QByteArray record = words({int(presets.size())}, PtzRecords::kPresetListBytes);
  int offset = 4;
  for (int p : presets) {
    qToLittleEndian<qint32>(p, record.data() + offset);
    offset += 4;
  }
  return record;
}

// Stores the count and then one entry of kTourBytes per tour, of which only the first word, the
// tour number, is set. Tour i therefore starts at 4 + kTourBytes * i.
QByteArray tourList(std::initializer_list<int> tours) {
  QByteArray record(PtzRecords::kTourListBytes, '\0');
  qToLittleEndian<qint32>(int(tours.size()), record.data());
  int i = 0;
  for (int t : tours) qToLittleEndian<qint32>(t, record.data() + 4 + PtzRecords::kTourBytes * i++);
  return record;
}

QStringList column(QTableView* view, int col) {
  QStringList texts;
  for (int row = 0; row < view->model()->rowCount(); ++row)
    texts << view->model()->index(row, col).data().toString();
  return texts;
}

// Ticks a row through the model, as its check box in column 0 would, without needing a mouse
// position.
void check(QTableView* view, int row) {
  view->model()->setData(view->model()->index(row, 0), Qt::Checked, Qt::CheckStateRole);
}

// The button sits inside a cell widget, so it is looked up among that widget's children; a cell
// without a widget gives null.
QPushButton* cellButton(QTableView* view, int row, int col) {
  QWidget* cell = view->indexWidget(view->model()->index(row, col));
  return cell ? cell->findChild<QPushButton*>() : nullptr;
}

class PtzActionsTest : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    addDevice(5);
    m_actions = new CLivePtzActions(&m_page);
    // The window is asked for through a callback that reads m_current when it is called, so a test
    // could change the window after set-up.
    m_actions->setWindowSource([this] { return m_current; });
    takeCallsOf("");
  }

  // Opens a dialog as the panel's button does, answered with record.
  void openWith(void (CLivePtzActions::*request)(), int type, const QByteArray& record) {
    (m_actions->*request)();
    // Device 5 and channel 2 are those of m_current; an answer for another pair would not open the
    // dialog.
    answerRead(5, 2, type, record);
  }

  // Window 3 showing channel 2 of device 5: the second number has the channel in its top byte and
  // the device in the low bits, 2 << 24 | 5.
  LiveWindow m_current{3, 2 << 24 | 5};
  CLivePtzActions* m_actions = nullptr;
};

TEST_F(PtzActionsTest, CodesBecomeEngineCommandsAtThePagesSpeed) {
  struct Case {
    int code;
    int value;
    std::string call;  // empty: nothing sent
  };
  // The expected calls read window, command, speed, parameter. For the movement codes the
  // parameter is inverted, so value 1 gives 0 and value 0 gives 1. The codes from 14 on map to
  // other command numbers and pass their value through, and 23 picks command 24 or 25 by its
  // value. Codes 22, 25 and -1 send nothing.
  const Case cases[] = {
      {0, 1, "SendPTZCommand(3,0,5,0)"},  // pressed starts
      {0, 0, "SendPTZCommand(3,0,5,1)"},  // released stops
      {7, 1, "SendPTZCommand(3,7,5,0)"},
      {9, 1, "SendPTZCommand(3,9,5,0)"},
      {13, 0, "SendPTZCommand(3,13,5,1)"},
      {14, 4, "SendPTZCommand(3,19,5,4)"},
      {15, 4, "SendPTZCommand(3,17,5,4)"},
      {16, 4, "SendPTZCommand(3,18,5,4)"},
      {17, 2, "SendPTZCommand(3,28,5,2)"},
      {18, 0, "SendPTZCommand(3,29,5,0)"},
      {19, 7, "SendPTZCommand(3,26,5,7)"},
      {20, 7, "SendPTZCommand(3,27,5,7)"},
      {21, 3, "SendPTZCommand(3,30,5,3)"},
      {23, 1, "SendPTZCommand(3,24,5,1)"},
      {23, 0, "SendPTZCommand(3,25,5,0)"},
      {22, 1, ""},
      {25, 1, ""},
      {-1, 1, ""},
  };
  for (const Case& c : cases) {
    m_actions->onPTZControl(c.code, c.value);
    EXPECT_EQ(takeCallsOf("SendPTZCommand"), c.call.empty() ? Calls{} : Calls{c.call}) << c.code;
  }
  // The speed code sends nothing and sets the speed of every later command.
  m_actions->onPTZControl(24, 8);
  EXPECT_TRUE(takeCallsOf("SendPTZCommand").empty());
  EXPECT_EQ(m_actions->speed(), 8);
  m_actions->onPTZControl(8, 1);
  EXPECT_EQ(takeCallsOf("SendPTZCommand"), Calls{"SendPTZCommand(3,8,8,0)"});

  // Cruise controls pack their three numbers into the value.
  m_actions->onCruiseControl(21, 3, 0, 0);
  // The first number takes the low byte: 1 | 2 << 8 | 3 << 16 is 197121. The speed 8 set above
  // still applies.
  m_actions->onCruiseControl(19, 1, 2, 3);
  m_actions->onStartTour(false);
  EXPECT_EQ(takeCallsOf("SendPTZCommand"),
            (Calls{"SendPTZCommand(3,30,8,3)", "SendPTZCommand(3,26,8,197121)", "SendPTZCommand(3,29,8,0)"}));
  // 255 is the largest number that fits a byte, so three of them fill exactly 24 bits.
  EXPECT_EQ(packCruiseValue(255, 255, 255), 0xFFFFFF);
}

TEST_F(PtzActionsTest, PresetListSkipsEmptySlotsAndItsButtonsSendTheirPreset) {
  // Of five slots two are -1; the list shows the other three, so its row numbers no longer match
  // the slot numbers.
  openWith(&CLivePtzActions::onShowPresetEditWidget, 351, presetList({3, -1, 5, -1, 7}));
  ASSERT_EQ(toolsEngine().reads.size(), 1u);
  const ConfigCall& read = toolsEngine().reads[0];
  EXPECT_EQ(std::make_tuple(read.device, read.channel, read.type), std::make_tuple(5, 2, 351));
  // The read goes out with a buffer of the full record size, one count word and 256 preset words:
  // 4 + 256 * 4 = 1028.
  EXPECT_EQ(read.bytes, QByteArray(1028, char(0xFF)));

  CPointPresetDialog* dialog = m_actions->presetDialog();
  ASSERT_TRUE(dialog->isVisible());
  EXPECT_FALSE(m_actions->routeDialog()->isVisible());
  EXPECT_EQ(column(dialog->view(), 1), (QStringList{"3", "5", "7"}));
  widgettest::saveScreenshot(*dialog);

  // Row 1 holds preset 5 although slot 1 is empty, which shows that a button sends the preset of
  // its row and not its slot. Each button also hides the dialog, hence the show() before the next
  // click.
  cellButton(dialog->view(), 1, 2)->click();  // Goto 5
  EXPECT_FALSE(dialog->isVisible());
  dialog->show();
  cellButton(dialog->view(), 2, 3)->click();  // Delete 7
  EXPECT_EQ(takeCallsOf("SendPTZCommand"), (Calls{"SendPTZCommand(3,19,5,5)", "SendPTZCommand(3,18,5,7)"}));

  // Delete with nothing checked only hides; Select All then Delete removes all.
  dialog->show();
  QPushButton* deleteAll = nullptr;
  for (auto* b : dialog->findChildren<QPushButton*>()) {
    if (b->property("role") == QStringLiteral("delButton")) deleteAll = b;
  }
  ASSERT_NE(deleteAll, nullptr);
  deleteAll->click();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(takeCallsOf("SendPTZCommand").empty());
  // The box is clicked while the dialog is hidden; the deletes then go out one command per row, in
  // list order.
  dialog->findChild<QCheckBox*>(QStringLiteral("checkBoxSelectAll"))->click();
  deleteAll->click();
  EXPECT_EQ(takeCallsOf("SendPTZCommand"),
            (Calls{"SendPTZCommand(3,18,5,3)", "SendPTZCommand(3,18,5,5)", "SendPTZCommand(3,18,5,7)"}));
}

TEST_F(PtzActionsTest, RouteEditorChecksItsRulesAndWritesTheRouteRecord) {
  openWith(&CLivePtzActions::onShowTourEditWidget, 351, presetList({3, -1, 5, 6, 7}));
  CPointTourDialog* editor = m_actions->routeDialog();
  ASSERT_TRUE(editor->isVisible());
  // Unlike the preset list, the editor keeps the empty slots, so here a row number is the slot
  // number and row 2 is preset 5.
  EXPECT_EQ(column(editor->view(), 1), (QStringList{"3", "-1", "5", "6", "7"}));
  EXPECT_EQ(std::make_pair(editor->deviceId(), editor->channel()), std::make_pair(5, 2));
  widgettest::saveScreenshot(*editor);
  QPushButton* ok = editor->findChild<QPushButton*>(QStringLiteral("NormalToolButton"));
  QLineEdit* route = editor->findChild<QLineEdit*>(QStringLiteral("lineEdit"));

  struct Case {
    std::vector<std::pair<int, QString>> checked;  // row, stay time
    QString toast;
  };
  // Too few points are reported before any stay time is looked at, and one short stay time is
  // enough to refuse the route whatever the others hold.
  const Case refusals[] = {
      {{}, "Select at least two preset points."},
      {{{0, "5"}}, "Select at least two preset points."},
      {{{0, "5"}, {2, "4"}}, "The stay time must be greater than 5s"},
      {{{0, ""}, {2, "9"}}, "The stay time must be greater than 5s"},
  };
  for (const Case& c : refusals) {
    // Loading the list again drops the ticks and times of the case before, which would otherwise
    // count in this one.
    editor->setPresets(presetList({3, -1, 5, 6, 7}));
    for (const auto& [row, stay] : c.checked) {
      check(editor->view(), row);
      editor->stayTimeEditors()[row]->setText(stay);
    }
    clearToast();
    ok->click();
    EXPECT_EQ(toastText(), c.toast);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(toolsEngine().saves.empty());
  }

  // Presets 3 and 5 stay 5 s and 10 s on route 2.
  editor->setPresets(presetList({3, -1, 5, 6, 7}));
  // Row 0 gets no text here, so the 5 s stored for preset 3 is the stay time that setPresets puts
  // into a fresh row.
  check(editor->view(), 0);
  check(editor->view(), 2);
  editor->stayTimeEditors()[2]->setText("10");
  route->setText("2");
  ok->click();
  EXPECT_FALSE(editor->isVisible());
  ASSERT_EQ(toolsEngine().saves.size(), 1u);
  const ConfigCall& save = toolsEngine().saves[0];
  EXPECT_EQ(std::make_tuple(save.device, save.channel, save.type), std::make_tuple(5, 2, 352));
  // The record is 168 bytes: route number, point count, then 20 pairs of preset and stay time, 4 +
  // 4 + 20 * 8. Pairs beyond the count stay zero.
  QByteArray expected(168, '\0');
  for (auto [offset, value] : {std::pair{0, 2}, {4, 2}, {8, 3}, {12, 5}, {16, 5}, {20, 10}})
    qToLittleEndian<qint32>(value, expected.data() + offset);
  EXPECT_EQ(save.bytes, expected);

  // Only the answer to this save is reported, and a failure says so.
  answerSave(5, 1, 352, 1);
  EXPECT_NE(toastText(), QStringLiteral("Save Tour Success !"));
  answerSave(5, 2, 352, -7);
  EXPECT_EQ(toastText(), "Save Fail " + CGlobalLogic::errorString(-7));
  // The ticks and times survive the hiding, so the second save needs no new selection.
  editor->show();
  route->clear();  // an empty route number saves route 0
  ok->click();
  ASSERT_EQ(toolsEngine().saves.size(), 2u);
  EXPECT_EQ(qFromLittleEndian<qint32>(toolsEngine().saves[1].bytes.constData()), 0);
  answerSave(5, 2, 352, 1);
  EXPECT_EQ(toastText(), QStringLiteral("Save Tour Success !"));
}

TEST_F(PtzActionsTest, RouteEditorRefusesMorePointsThanARouteHolds) {
  // 21 presets, one more than the 20 pairs a route record has room for, all of them valid and
  // ticked so that only the limit can refuse them.
  QByteArray many(PtzRecords::kPresetListBytes, '\0');
  qToLittleEndian<qint32>(21, many.data());
  for (int i = 0; i < 21; ++i) qToLittleEndian<qint32>(i + 1, many.data() + 4 + 4 * i);
  openWith(&CLivePtzActions::onShowTourEditWidget, 351, many);
  CPointTourDialog* editor = m_actions->routeDialog();
  for (int row = 0; row < 21; ++row) check(editor->view(), row);
  editor->findChild<QPushButton*>(QStringLiteral("NormalToolButton"))->click();
  EXPECT_EQ(toastText(), QStringLiteral("Select at most 20 preset points."));
  EXPECT_TRUE(toolsEngine().saves.empty());
  // The record builder enforces the same limit by itself and returns an empty array, so a caller
  // that skips the dialog's check gets no oversized record.
  EXPECT_TRUE(PtzRecords::tourRecord(1, QList<PtzRecords::TourPoint>(21)).isEmpty());
}

TEST_F(PtzActionsTest, CruiseListStartsAndDeletesRoutes) {
  m_actions->onStartTour(true);
  ASSERT_EQ(toolsEngine().reads.size(), 1u);
  EXPECT_EQ(toolsEngine().reads[0].type, 352);
  // One count word and 20 route records of 168 bytes: 4 + 20 * 168 = 3364.
  EXPECT_EQ(toolsEngine().reads[0].bytes, QByteArray(3364, char(0xFF)));
  answerRead(5, 2, 352, tourList({1, 4}));
  CTourDialog* list = m_actions->tourDialog();
  ASSERT_TRUE(list->isVisible());
  EXPECT_EQ(column(list->view(), 0), (QStringList{"1", "4"}));
  widgettest::saveScreenshot(*list);

  // A double click on row 1 starts tour 4 with command 28, and the button in column 1 of row 0
  // deletes tour 1 with command 30. Both calls are collected below in that order.
  emit list->view()->doubleClicked(list->view()->model()->index(1, 0));
  EXPECT_FALSE(list->isVisible());
  list->show();
  cellButton(list->view(), 0, 1)->click();
  EXPECT_EQ(takeCallsOf("SendPTZCommand"), (Calls{"SendPTZCommand(3,28,5,4)", "SendPTZCommand(3,30,5,1)"}));

  // 20 routes fill the list; a count beyond that is clamped; none is empty.
  QByteArray full(PtzRecords::kTourListBytes, '\0');
  qToLittleEndian<qint32>(500, full.data());
  list->setTours(full);
  EXPECT_EQ(list->view()->model()->rowCount(), 20);
  list->setTours(tourList({}));
  EXPECT_EQ(list->view()->model()->rowCount(), 0);
}

// A list opens only if the read was asked for by these actions, succeeded and came back in full
// size. Each failed try uses up its request, which is why the request is repeated before the next
// answer.
TEST_F(PtzActionsTest, ListsOpenOnlyForOwnReadsOfTheRightSize) {
  QWidget secondPage;
  // Belongs to another page and has asked for nothing, so the answer that opens the first page's
  // list must leave its dialog closed.
  CLivePtzActions second(&secondPage);
  m_actions->onShowPresetEditWidget();
  answerRead(5, 2, 351, presetList({1, 2}), 0);  // failed read
  answerRead(5, 2, 351, presetList({1, 2}));     // no longer asked for
  EXPECT_FALSE(m_actions->presetDialog()->isVisible());
  m_actions->onShowPresetEditWidget();
  answerRead(5, 2, 351, presetList({1, 2}).left(1000));  // short
  EXPECT_FALSE(m_actions->presetDialog()->isVisible());
  m_actions->onShowPresetEditWidget();
  answerRead(5, 2, 351, presetList({1, 2}));
  EXPECT_TRUE(m_actions->presetDialog()->isVisible());
  EXPECT_FALSE(second.presetDialog()->isVisible());

  // A count beyond the record is clamped to its 256 entries.
  QByteArray huge(PtzRecords::kPresetListBytes, '\0');
  qToLittleEndian<qint32>(100000, huge.data());
  EXPECT_EQ(PtzRecords::presetNumbers(huge).size(), 256);
  // Three bytes are too few even for the count word, and a negative count is treated as an empty
  // list.
  EXPECT_TRUE(PtzRecords::presetNumbers(QByteArray(3, '\1')).isEmpty());
  qToLittleEndian<qint32>(-5, huge.data());
  EXPECT_TRUE(PtzRecords::presetNumbers(huge).isEmpty());
}

}  // namespace
}  // namespace toolstest
