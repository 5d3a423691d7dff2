// The check group, the flow layout and the small controls.
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <array>

#include "WidgetTestSupport.h"
#include "widgets/editors/CCapsLockTipsLineEdit.h"
#include "widgets/editors/CCheckGroupWidget.h"
#include "widgets/editors/CSliderWithLabel.h"
#include "widgets/layouts/FlowLayout.h"
#include "widgets/layouts/TextFit.h"
#include "widgets/messages/FancyMessageBox.h"
#include "widgets/tables/CItemOperationWidget.h"
#include "widgets/tables/CItemProcessbarDelegate.h"
#include "widgets/tables/CMyListView.h"

namespace {

using widgettest::WidgetTest;
using Flags = std::array<char, CCheckGroupWidget::kFlagBytes>;

// Returns the cell as a point with the column as x and the row as y, so QPoint(7, 1) means column
// 7 of the second row. A button that is not in the grid gives (-1, -1), because getItemPosition()
// leaves the values untouched for an unknown index. The group must already have a grid layout.
QPoint cellOf(QWidget* group, QWidget* button) {
  auto* grid = qobject_cast<QGridLayout*>(group->layout());
  int row = -1, column = -1, rowSpan, columnSpan;
  grid->getItemPosition(grid->indexOf(button), &row, &column, &rowSpan, &columnSpan);
  return {column, row};
}

TEST_F(WidgetTest, CheckGroupShowsNumberedTogglesAndAnAllToggle) {
  CCheckGroupWidget group;
  // The flags not listed are zero. The second button starts off, which is enough to leave the All
  // toggle off.
  Flags flags{1, 0, 1, 1};
  group.setButtonCount(4, flags.data());
  group.show();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(group.button(i)->text(), QString::number(i + 1));
    EXPECT_EQ(group.button(i)->objectName(), "CheckButton");
    EXPECT_EQ(group.button(i)->size(), QSize(20, 20));
  }
  EXPECT_FALSE(group.button(1)->isChecked());
  EXPECT_FALSE(group.allButton()->isChecked());
  EXPECT_EQ(group.allButton()->text(), "All");
  EXPECT_EQ(cellOf(&group, group.allButton()), QPoint(4, 0));
  widgettest::saveScreenshot(group);

  // The click turns on the one button that was off, and the All toggle follows by itself. Clicking
  // All then switches the whole group off, so getCheckStates() returns false: its result says
  // whether at least one button is checked.
  group.button(1)->click();
  EXPECT_TRUE(group.allButton()->isChecked());
  group.allButton()->click();
  Flags read{};
  EXPECT_FALSE(group.getCheckStates(read.data()));

  // With a single button an All toggle would only repeat it, so it is hidden.
  group.setButtonCount(1, flags.data());
  EXPECT_TRUE(group.allButton()->isHidden());
}

TEST_F(WidgetTest, CheckGroupWrapsAtThirtyTwoAndKeepsHiddenButtons) {
  CCheckGroupWidget group;
  Flags flags{};
  flags.fill(1);
  group.setButtonCount(40, flags.data());
  // A row holds 32 buttons: index 32 starts the second row, and index 39 stands in its column 39 -
  // 32 = 7.
  EXPECT_EQ(cellOf(&group, group.button(32)), QPoint(0, 1));
  EXPECT_EQ(cellOf(&group, group.button(39)), QPoint(7, 1));
  EXPECT_EQ(cellOf(&group, group.allButton()), QPoint(9, 1));  // one empty cell after the last
  EXPECT_TRUE(group.allButton()->isChecked());

  Flags some{};
  some.fill(1);
  some[12] = 0;  // a button that will be hidden
  group.setButtonCount(16, some.data());
  // Going from 16 to 8 hides the buttons from index 8 on but does not delete them. Index 12 was
  // off, and though it can no longer be seen it still keeps the All toggle off.
  group.setButtonCount(8, some.data());
  EXPECT_EQ(group.button(12)->text(), "13");  // still there
  EXPECT_TRUE(group.button(12)->isHidden());
  EXPECT_FALSE(group.allButton()->isChecked());  // its flag counts all the same

  // Button 3 is switched off and locked before everything is checked at once, to show that a
  // locked button is passed over. Button 12, hidden by the smaller count, is not switched on
  // either.
  group.button(3)->setEnabled(false);
  group.button(3)->setChecked(false);
  group.allButton()->setChecked(true);
  group.on_checkAll_stateChanged(true);
  EXPECT_FALSE(group.button(3)->isChecked());  // disabled buttons keep their state
  EXPECT_TRUE(group.button(2)->isChecked());
  EXPECT_FALSE(group.button(12)->isChecked());

  Flags read;
  // 7 is neither on nor off, so a byte that getCheckStates() failed to write would show. The whole
  // array is written, with zeros for the buttons beyond the count of 8 and for the unchecked
  // button 3.
  read.fill(7);
  EXPECT_TRUE(group.getCheckStates(read.data()));
  for (int i = 0; i < CCheckGroupWidget::kFlagBytes; ++i)
    EXPECT_EQ(read[size_t(i)], (i < 8 && i != 3) ? 1 : 0) << i;

  // The count is cut to kFlagBytes, and null flags leave all buttons off. A null output array is
  // accepted as well and gives false.
  group.setButtonCount(500, nullptr);  // more than the flag arrays hold, and no flags
  EXPECT_EQ(group.buttonCount(), CCheckGroupWidget::kFlagBytes);
  EXPECT_FALSE(group.getCheckStates(read.data()));
  EXPECT_FALSE(group.getCheckStates(nullptr));
}

// A page loads record after record into the same count: the grid stays (a
// name given to it survives), only the states follow each load, checked and
// enabled alike; a new count builds the grid again.
TEST_F(WidgetTest, CheckGroupKeepsItsGridWhenTheCountStays) {
  CCheckGroupWidget group;
  Flags flags{};
  flags.fill(1);
  group.setButtonCount(40, flags.data());
  group.show();
  // The name marks this one layout object. A rebuilt grid would be a new object without it, which
  // is how the checks below tell keeping from rebuilding.
  group.layout()->setObjectName(QStringLiteral("kept"));

  Flags some{};
  // One button in each of the two rows is on, so the check covers the wrapped row too.
  some[0] = some[33] = 1;
  group.setButtonCount(40, some.data());
  EXPECT_EQ(group.layout()->objectName(), "kept");
  EXPECT_TRUE(group.button(0)->isChecked());
  EXPECT_FALSE(group.button(1)->isChecked());
  EXPECT_TRUE(group.button(33)->isChecked());
  EXPECT_FALSE(group.allButton()->isChecked());
  EXPECT_EQ(cellOf(&group, group.allButton()), QPoint(9, 1));
  EXPECT_FALSE(group.button(39)->isHidden());

  // Here the flags set which buttons are enabled. The checks are cleared by the same call, so
  // button 0 ends up enabled but off.
  group.setButtonCountEnabled(40, some.data());
  EXPECT_EQ(group.layout()->objectName(), "kept");
  EXPECT_TRUE(group.button(0)->isEnabled());
  EXPECT_FALSE(group.button(1)->isEnabled());
  EXPECT_FALSE(group.button(0)->isChecked());

  // Loading checks after a load of enabled flags must bring the All toggle back on, still in the
  // same grid.
  group.setButtonCount(40, flags.data());
  EXPECT_TRUE(group.allButton()->isChecked());

  group.setButtonCount(8, flags.data());
  EXPECT_NE(group.layout()->objectName(), "kept");
  EXPECT_TRUE(group.button(8)->isHidden());
  // With a single row the All toggle follows the last button directly, at column 8. The empty cell
  // before it appears only when the buttons wrap.
  EXPECT_EQ(cellOf(&group, group.allButton()), QPoint(8, 0));
  widgettest::saveScreenshot(group);
}

TEST_F(WidgetTest, CheckGroupCanBeLaidOutByEnabledFlags) {
  CCheckGroupWidget group;
  // The third flag is given and the rest are zero. The call concerns only what can be clicked, so
  // nothing is checked, not even the enabled buttons.
  Flags enabled{1, 0, 1};
  group.setButtonCountEnabled(3, enabled.data());
  EXPECT_TRUE(group.button(0)->isEnabled());
  EXPECT_FALSE(group.button(1)->isEnabled());
  EXPECT_FALSE(group.button(0)->isChecked());
  EXPECT_FALSE(group.allButton()->isChecked());
}

// A fixed size makes the box's hint, minimum and maximum the same, so positions can be computed
// exactly and no layout can stretch it. The parent owns the box.
QWidget* fixedBox(QWidget* parent, int width, int height) {
  auto* box = new QLabel(parent);
  box->setFixedSize(width, height);
  return box;
}

TEST_F(WidgetTest, DesignedSizesGrowToWhatTheFontNeedsAndNeverShrink) {
  // The same designed height under a small and a large font, as one desktop's
  // font and another's at the same point size.
  for (int pixels : {10, 52}) {
    QLabel label(QStringLiteral("12"));
    QFont font = label.font();
    font.setPixelSize(pixels);
    label.setFont(font);
    // Margins of 2 above and 3 below are the 5 added to the font's height underneath. At 10 pixels
    // the designed 45 is the larger value and stays, while at 52 the text needs more and the
    // height grows.
    label.setContentsMargins(0, 2, 0, 3);
    const int needed = QFontMetrics(font).height() + 5;
    EXPECT_EQ(TextFit::height(label, 45), std::max(45, needed)) << pixels;
    label.setFixedHeight(TextFit::height(label, 45));
    // After the margins are taken off, a full line of text must still fit: a height of 45 leaves
    // 40 for it.
    EXPECT_GE(label.contentsRect().height(), QFontMetrics(font).height()) << pixels;
  }
  QToolButton button;
  button.setText(QStringLiteral("A text far longer than the designed button"));
  const QSize fitted = TextFit::size(button, QSize(100, 30));
  EXPECT_GE(fitted.width(), button.sizeHint().width());
  EXPECT_GE(fitted.height(), 30);
  // The designed size is larger than the short text needs in both directions, so it comes back
  // unchanged.
  button.setText(QStringLiteral("OK"));
  EXPECT_EQ(TextFit::size(button, QSize(300, 60)), QSize(300, 60));
}

// Boxes of 80 with gaps of 6 need 166 pixels for two and 252 for three. At a width of 200 the
// third goes to a second line at y = 30 + 6 = 36, and at 300 all three share one line. The
// geometry is set directly, so the page need not be shown.
TEST_F(WidgetTest, FlowLayoutWrapsLikeWordsAndItsHeightFollowsItsWidth) {
  QWidget page;
  auto* flow = new FlowLayout(&page, 0, 6, 6);
  QWidget* items[3];
  for (auto*& item : items) {
    item = fixedBox(&page, 80, 30);
    flow->addWidget(item);
  }
  EXPECT_EQ(flow->horizontalSpacing(), 6);
  EXPECT_EQ(flow->count(), 3);
  EXPECT_TRUE(flow->hasHeightForWidth());
  EXPECT_EQ(flow->heightForWidth(200), 30 + 6 + 30);
  flow->setGeometry(QRect(0, 0, 200, 100));
  EXPECT_EQ(items[0]->geometry(), QRect(0, 0, 80, 30));
  EXPECT_EQ(items[1]->geometry(), QRect(86, 0, 80, 30));
  EXPECT_EQ(items[2]->geometry(), QRect(0, 36, 80, 30));
  EXPECT_EQ(flow->heightForWidth(300), 30);
  // Three items have the indices 0 to 2. An index past the end gives null and takes nothing.
  EXPECT_EQ(flow->takeAt(3), nullptr);

  // A box wider than the line is put at the margin and runs over the edge, as wrapping it could
  // not help. The minimum size still counts it in full: 500 + 2 * 4 = 508 by 40 + 2 * 4 = 48.
  QWidget wide;
  auto* single = new FlowLayout(&wide, 4, 6, 6);
  QWidget* big = fixedBox(&wide, 500, 40);
  single->addWidget(big);
  single->setGeometry(QRect(0, 0, 200, 100));
  EXPECT_EQ(big->geometry(), QRect(4, 4, 500, 40));  // the first item of a line never wraps
  EXPECT_EQ(single->minimumSize(), QSize(508, 48));

  QWidget styled;
  // On the stack although it has a parent: it is declared after the widget and so destroyed first,
  // before the widget could try to delete it.
  FlowLayout defaults(&styled);
  EXPECT_EQ(defaults.horizontalSpacing(), styled.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing));
  // Without a parent there is no style to ask for the default spacing, so the answer stays -1.
  FlowLayout orphan(0, -1, -1);
  EXPECT_EQ(orphan.verticalSpacing(), -1);
}

// Items whose widths (with the spacing between them) sum exactly to the line
// share it; one pixel narrower still fits, one pixel wider wraps the last.
TEST_F(WidgetTest, FlowLayoutKeepsAnItemThatExactlyFillsTheLine) {
  struct Case {
    int margin, spacing, lineWidth;
    bool wraps;
  };
  // Three items of 80 px: the exact width is 240 + 2 * spacing + 2 * margin.
  const Case cases[] = {
      {0, 0, 240, false}, {0, 0, 241, false}, {0, 0, 239, true},  //
      {0, 6, 252, false}, {0, 6, 253, false}, {0, 6, 251, true},  //
      {5, 6, 262, false}, {5, 6, 263, false}, {5, 6, 261, true},
  };
  // For margin 5 and spacing 6 the exact width is 240 + 12 + 10 = 262. There the last box stands
  // at x = 5 + 2 * 86 = 177 and the height is 10 + 30 = 40. At 261 it wraps to (5, 41) and the
  // height becomes 10 + 30 + 6 + 30 = 76.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "margin " << c.margin << " spacing " << c.spacing << " width "
                                    << c.lineWidth);
    QWidget page;
    auto* flow = new FlowLayout(&page, c.margin, c.spacing, c.spacing);
    QWidget* items[3];
    for (auto*& item : items) {
      item = fixedBox(&page, 80, 30);
      flow->addWidget(item);
    }
    flow->setGeometry(QRect(0, 0, c.lineWidth, 100));
    const QPoint lastAt = c.wraps ? QPoint(c.margin, c.margin + 30 + c.spacing)
                                  : QPoint(c.margin + 2 * (80 + c.spacing), c.margin);
    EXPECT_EQ(items[1]->pos(), QPoint(c.margin + 80 + c.spacing, c.margin));
    EXPECT_EQ(items[2]->pos(), lastAt);
    EXPECT_EQ(flow->heightForWidth(c.lineWidth), 2 * c.margin + (c.wraps ? 30 + c.spacing + 30 : 30));
  }
}

TEST_F(WidgetTest, CapsLockLineEditWarnsOnEveryFocusWhileCapsLockIsOn) {
  CCapsLockTipsLineEdit password;
  FancyMessageBox* toast = FancyMessageBox::Instance();
  // Sends the focus event straight to the editor, so the test needs neither a shown window nor the
  // real keyboard focus. sendEvent() returns after the event is handled, so the toast can be
  // checked at once.
  auto focus = [&password] {
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(&password, &in);
  };
  // The toast is shared by the whole program and may still be showing from earlier, so it is
  // hidden before its absence is checked.
  toast->hide();
  focus();
  EXPECT_FALSE(toast->isVisible());

  m_environment.capsLock = true;
  // Hiding the toast between two rounds shows that the second focus brings it up again and that
  // the warning is not given just once.
  for (int time = 0; time < 2; ++time) {
    toast->hide();
    focus();
    EXPECT_TRUE(toast->isVisible());
    EXPECT_EQ(toast->text(), "Caps Lock On");
  }
}

TEST_F(WidgetTest, SliderLabelFollowsTheSlider) {
  CSliderWithLabel slider;
  EXPECT_EQ(slider.valueLabel()->text(), "0");
  EXPECT_EQ(slider.valueLabel()->width(), 30);
  // The slider is at 0 already, so it reports no change. The label has to be right without such a
  // signal.
  slider.setValue(0);
  EXPECT_EQ(slider.valueLabel()->text(), "0");
  slider.setRange(0, 255);
  slider.setSingleStep(5);
  slider.setValue(128);
  EXPECT_EQ(slider.value(), 128);
  EXPECT_EQ(slider.valueLabel()->text(), "128");
  // 900 is cut to the range's end, and the label shows the value the slider took and not the one
  // asked for. The key press then takes one single step down: 255 - 5 = 250.
  slider.setValue(900);
  EXPECT_EQ(slider.value(), 255);
  EXPECT_EQ(slider.valueLabel()->text(), "255");
  QTest::keyClick(slider.slider(), Qt::Key_Left);
  EXPECT_EQ(slider.valueLabel()->text(), "250");
  // A form that greys the slider alone greys its value with it.
  slider.slider()->setEnabled(false);
  EXPECT_FALSE(slider.valueLabel()->isEnabled());
  // The label follows the slider in both directions. If it only followed into the disabled state,
  // it would stay grey beside a working slider.
  slider.slider()->setEnabled(true);
  EXPECT_TRUE(slider.valueLabel()->isEnabled());
  // Disabling the whole control and enabling it again must bring the label back too. A label left
  // disabled in its own right would stay grey after its parent is enabled.
  slider.setEnabled(false);
  slider.setEnabled(true);
  EXPECT_TRUE(slider.valueLabel()->isEnabled());
}

// Paints a single cell of 200 by 20 pixels into an image without a view, so that its pixels can be
// read at known columns. The progress is handed over under UserRole and the text as the cell's
// ordinary data.
QImage paintCell(int progress, bool selected) {
  QStandardItemModel model(1, 1);
  model.setData(model.index(0, 0), "fw.bin", Qt::EditRole);
  model.setData(model.index(0, 0), progress, Qt::UserRole);
  CItemProcessbarDelegate delegate;
  QStyleOptionViewItem option;
  option.rect = QRect(0, 0, 200, 20);
  option.font = QApplication::font();
  if (selected) option.state |= QStyle::State_Selected;
  QImage image(200, 20, QImage::Format_RGB32);
  // Black beforehand, so an area the delegate leaves unpainted stands out from the expected
  // background.
  image.fill(Qt::black);
  QPainter painter(&image);
  delegate.paint(&painter, option, model.index(0, 0));
  EXPECT_EQ(delegate.sizeHint(option, model.index(0, 0)), QSize(200, 20));
  return image;
}

TEST_F(WidgetTest, ProgressCellsPaintABarAndThePercentage) {
  struct Case {
    int progress;
    int barEnd;  // first pixel column that is not bar
    const char* text;
  };
  // Progress counts in thousandths of the cell's width: 500 of 1000 over 200 pixels ends at column
  // 100, and 5 gives a single pixel. 1500 is treated like 1000. -1000 fills the cell too, but
  // without a percentage. 0 and 5 show the bare text as well.
  const Case cases[] = {{500, 100, "fw.bin(50%)"},   {5, 1, "fw.bin"},       {1000, 200, "fw.bin(100%)"},
                        {1500, 200, "fw.bin(100%)"}, {-1000, 200, "fw.bin"}, {0, 0, "fw.bin"}};
  for (const Case& c : cases) {
    EXPECT_EQ(CItemProcessbarDelegate::cellText("fw.bin", c.progress), c.text) << c.progress;
    const QImage cell = paintCell(c.progress, false);
    const int row = 1;  // above the text
    if (c.barEnd > 0) {
      const QColor bar = cell.pixelColor(0, row);
      // For -1000 the bar must be more red than green and for the other values more green than
      // red, so the test does not depend on exact shades.
      EXPECT_EQ(c.progress == -1000 ? bar.red() > bar.green() : bar.green() > bar.red(), true) << c.progress;
      EXPECT_EQ(cell.pixelColor(c.barEnd - 1, row), bar) << c.progress;
    }
    // A full bar ends at column 200, which is already outside the image, so there is no background
    // pixel to read.
    if (c.barEnd < 200) {
      EXPECT_EQ(cell.pixelColor(c.barEnd, row), QApplication::palette().color(QPalette::Base)) << c.progress;
    }
  }
  // With no progress there is no bar, so column 150 shows the background, which for a selected
  // cell is the highlight colour.
  EXPECT_EQ(paintCell(0, true).pixelColor(150, 1), QApplication::palette().color(QPalette::Highlight));
}

// A cell narrower than its text and percentage shortens the text and keeps
// the percentage whole ("(100%)" was cut in the playback list's length
// column); a cell that holds both shows both.
TEST_F(WidgetTest, ANarrowProgressCellKeepsItsPercentageWhole) {
  // The widths below are derived from the font in use, so the cases keep their meaning whatever
  // font the machine has.
  const QFontMetrics metrics(QApplication::font());
  const QString text = QStringLiteral("1Hours 2.0MB");
  const int whole = metrics.horizontalAdvance(text + QStringLiteral("(100%)"));
  const int percent = metrics.horizontalAdvance(QStringLiteral("(100%)"));
  struct Case {
    // The first two cases lie just above and just below the width of text and percentage together.
    // The last is narrower than the percentage itself, so the percentage is dropped and only
    // shortened text remains. Values that show no percentage just have their text shortened.
    int progress;
    int width;
    const char* endsWith;  // empty: the text alone, elided
    bool elided;
  } cases[] = {
      {1000, whole + 20, "(100%)", false},  {1000, whole - 10, "(100%)", true},
      {500, whole / 2 + 10, "(50%)", true}, {5, whole / 2, "", true},
      {-1000, whole / 2, "", true},         {1000, percent / 2, "", true},
  };
  for (const Case& c : cases) {
    // Puts progress and width into one number for the trace: 500 at a width of 90 reads 5000090.
    SCOPED_TRACE(c.progress * 10000 + c.width);
    const QString shown = CItemProcessbarDelegate::fittedText(text, c.progress, metrics, c.width);
    EXPECT_LE(metrics.horizontalAdvance(shown), c.width) << shown.toStdString();
    // The text differs from the full cell text exactly when something had to be cut.
    EXPECT_EQ(shown != CItemProcessbarDelegate::cellText(text, c.progress), c.elided) << shown.toStdString();
    if (*c.endsWith) { EXPECT_TRUE(shown.endsWith(QLatin1String(c.endsWith))) << shown.toStdString(); }
    if (!c.elided) { EXPECT_EQ(shown, text + QLatin1String(c.endsWith)); }
  }
}

TEST_F(WidgetTest, OperationRowHoldsItsButtonsAndTheLastData) {
  CItemOperationWidget row;
  EXPECT_EQ(row.objectName(), "ItemOperationWidget");
  // A null widget is ignored together with its number, so the data stays at its initial -1.
  row.addWidget(nullptr, 5);
  EXPECT_EQ(row.data(), -1);
  auto* play = new QPushButton("Play");
  auto* stop = new QPushButton("Stop");
  row.addWidget(play, 1);
  row.addWidget(stop, 2);
  EXPECT_EQ(play->parentWidget(), &row);
  EXPECT_EQ(stop->parentWidget(), &row);
  // One number is kept for the whole row and the latest call wins: 1 is replaced by 2. The buttons
  // become children of the row, which deletes them.
  EXPECT_EQ(row.data(), 2);
  EXPECT_EQ(row.layout()->contentsMargins(), QMargins());
}

TEST_F(WidgetTest, ListViewReportsRightClicksOnItems) {
  QStandardItemModel model;
  model.appendRow(new QStandardItem("first"));
  CMyListView list;
  list.setModel(&model);
  list.resize(200, 100);
  list.show();
  // The click below is aimed with visualRect(), which needs the list to be laid out.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  EXPECT_EQ(list.verticalScrollBar()->objectName(), "VerticalScrollBar");
  QSignalSpy rights(&list, &CMyListView::rightClicked);
  // The viewport receives the mouse events of an item view, and visualRect() is given in its
  // coordinates, so the click goes there and not to the list itself.
  QTest::mouseClick(list.viewport(), Qt::RightButton, {}, list.visualRect(model.index(0, 0)).center());
  ASSERT_EQ(rights.count(), 1);
  EXPECT_EQ(rights.at(0).at(0).value<QModelIndex>(), model.index(0, 0));
  // A left click on the same item must not add a signal, so the count stays at 1.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(model.index(0, 0)).center());
  EXPECT_EQ(rights.count(), 1);
}

}  // namespace
