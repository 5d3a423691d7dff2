// The OK/Cancel prompt and the message box: buttons, answers and Escape.
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include "WidgetTestSupport.h"
#include "widgets/messages/CMessageBox.h"
#include "widgets/messages/CMessageDlg.h"

namespace {

using widgettest::whenModal;
using widgettest::WidgetTest;

// A modal widget that is not a CMessageBox gives an empty list. Callers pick a button by its place
// in the list and expect the order in which the texts were given: for a Yes/No question, 0 is Yes
// and 1 is No.
QList<QPushButton*> boxButtons(QWidget* modal) {
  auto* box = qobject_cast<CMessageBox*>(modal);
  return box ? box->messageFrame()->findChildren<QPushButton*>("PushButtonMessage") : QList<QPushButton*>();
}

// Measures the prompt while it is shown with show(), then runs the same object through exec()
// three times, once for each way out. The `true` argument is what makes the second button visible;
// the next test passes `false`.
TEST_F(WidgetTest, PromptWithCancelShowsTwoButtonsWithAGapAndAnswersByButton) {
  CMessageDlg prompt(nullptr, "Remove Device", "Are you sure to remove the device?", true,
                     CMessageDlg::tr("OK"), CMessageDlg::tr("Cancel"));
  prompt.show();
  // Sizes and positions are read after the window is exposed, because a layout may not have placed
  // its widgets before that.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&prompt));
  EXPECT_TRUE(prompt.isModal());
  auto* body = prompt.findChild<QFrame*>("BoxDialog");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->size(), QSize(450, 200));
  auto* ok = prompt.findChild<QToolButton*>("NormalToolButton");
  auto* cancel = prompt.findChild<QToolButton*>("WhiteToolButton");
  ASSERT_TRUE(ok && cancel);
  EXPECT_EQ(ok->text(), "OK");
  EXPECT_EQ(cancel->text(), "Cancel");
  EXPECT_EQ(ok->size(), QSize(100, 30));
  EXPECT_TRUE(cancel->isVisible());
  int row, column, rowSpan, columnSpan;
  // getItemPosition() gives the row first, while QPoint takes the column first. OK is expected in
  // column 1 and Cancel in column 3 of row 1, which leaves column 2 as the gap.
  auto* grid = qobject_cast<QGridLayout*>(body->layout());
  grid->getItemPosition(grid->indexOf(ok), &row, &column, &rowSpan, &columnSpan);
  EXPECT_EQ(QPoint(column, row), QPoint(1, 1));
  grid->getItemPosition(grid->indexOf(cancel), &row, &column, &rowSpan, &columnSpan);
  EXPECT_EQ(QPoint(column, row), QPoint(3, 1));
  // QRect::right() is x + width - 1, so two touching buttons would differ by 1. A difference above
  // 20 means at least 20 free pixels between them.
  EXPECT_GT(cancel->x() - ok->geometry().right(), 20);  // an empty column between them
  widgettest::saveScreenshot(prompt);
  prompt.hide();

  // The click has to be arranged before exec(), which does not return until the dialog is
  // finished.
  whenModal([](QWidget* modal) { modal->findChild<QToolButton*>("NormalToolButton")->click(); });
  EXPECT_EQ(prompt.exec(), QDialog::Accepted);
  whenModal([](QWidget* modal) { modal->findChild<QToolButton*>("WhiteToolButton")->click(); });
  EXPECT_EQ(prompt.exec(), QDialog::Rejected);
  // Leaving through SysClose must give the same answer as the cancel button.
  whenModal([](QWidget* modal) { modal->findChild<QToolButton*>("SysClose")->click(); });
  EXPECT_EQ(prompt.exec(), QDialog::Rejected);
}

// With `false` and empty texts the first button still reads "OK". The second one remains a child
// of the dialog but is hidden, which is why findChild() can still reach it below.
TEST_F(WidgetTest, PromptWithoutCancelPutsOkAtTheRightEndAndLetsTheTextBeSelected) {
  CMessageDlg notice(nullptr, "Prompt", "Saved.", false, QString(), QString());
  notice.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&notice));
  auto* ok = notice.findChild<QToolButton*>("NormalToolButton");
  EXPECT_EQ(ok->text(), "OK");
  EXPECT_FALSE(notice.findChild<QToolButton*>("WhiteToolButton")->isVisible());
  auto* body = notice.findChild<QFrame*>("BoxDialog");
  // The last pixel column of OK lies just inside a margin of 20. For a body 450 wide that is 450 -
  // 20 - 1 = 429.
  EXPECT_EQ(body->width() - 20 - 1, ok->geometry().right());
  EXPECT_TRUE(notice.findChild<QLabel*>("labelText")->textInteractionFlags() & Qt::TextSelectableByMouse);
}

TEST_F(WidgetTest, InformationWithNoButtonTextsHasOneOkThatAnswersZero) {
  whenModal([](QWidget* modal) {
    const auto buttons = boxButtons(modal);
    // ASSERT_EQ returns from this lambda on failure, so buttons[0] is reached with exactly one
    // button in the list.
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text(), "OK");
    widgettest::saveScreenshot(*qobject_cast<CMessageBox*>(modal)->messageFrame());
    buttons[0]->click();
  });
  // The answer is the index of the clicked button, counted from 0, so a single button gives 0.
  EXPECT_EQ(CMessageBox::information(nullptr, QString(), "Norvdesk is running"), 0);
}

// Which answer each way of leaving a Yes/No question gives.
struct QuestionCase {
  // Becomes the end of the test's name, so it must be unique among the cases and hold nothing but
  // letters, digits and underscores.
  const char* name;
  // Passed on as the last argument of question(); -1 names no button.
  int escapeButton;
  // Run on the open box while question() is still waiting for its answer.
  std::function<void(CMessageBox*)> leave;
  // Index of the button, not a QDialogButtonBox value: Yes is 0, No is 1.
  int answer;
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one WidgetTest already has.
class QuestionTest : public WidgetTest, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(QuestionTest, AnswersAsTheButtonOrTheEscapeButton) {
  const QuestionCase& c = GetParam();
  // Capturing `c` by reference works because question() below blocks until the box is left, so the
  // reference is still in scope when the lambda runs.
  whenModal([&c](QWidget* modal) { c.leave(qobject_cast<CMessageBox*>(modal)); });
  const int answer =
      CMessageBox::question(nullptr, "Prompt", "Do you want to restart this application immediately?", "Yes",
                            "No", QString(), 0, c.escapeButton);
  EXPECT_EQ(answer, c.answer);
}

// QList::at() needs an index within the list, so a case must name a button that the question
// really has.
void clickButton(CMessageBox* box, int index) { boxButtons(box).at(index)->click(); }

// With -1, Escape and both kinds of closing answer 1, as "No" is the last of the two buttons. The
// last case names button 1 outright and reaches the same answer. The lambda at the end turns each
// case's name into the test name.
INSTANTIATE_TEST_SUITE_P(
    Ways, QuestionTest,
    ::testing::Values(
        QuestionCase{"Yes", -1, [](CMessageBox* box) { clickButton(box, 0); }, 0},
        QuestionCase{"No", -1, [](CMessageBox* box) { clickButton(box, 1); }, 1},
        QuestionCase{"EscapeOnTheShade", -1, [](CMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); },
                     1},
        QuestionCase{"EscapeOnAButton", -1,
                     [](CMessageBox* box) { QTest::keyClick(boxButtons(box).at(0), Qt::Key_Escape); }, 1},
        QuestionCase{"ClosingTheFrame", -1, [](CMessageBox* box) { box->messageFrame()->close(); }, 1},
        QuestionCase{"ClosingTheShade", -1, [](CMessageBox* box) { box->close(); }, 1},
        QuestionCase{"NamedEscapeButton", 1, [](CMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); },
                     1}),
    [](const auto& info) { return std::string(info.param.name); });

// Three buttons tell the two rules apart, which two cannot: with -1 Escape answers the last
// button, 2, and with 1 it answers "Discard", 1. In a two-button question both would give 1.
TEST_F(WidgetTest, EscapeAnswersTheNamedButtonOrTheLastOne) {
  whenModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
  EXPECT_EQ(CMessageBox::question(nullptr, "Prompt", "Save?", "Save", "Discard", "Cancel", 0, -1), 2);
  whenModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
  EXPECT_EQ(CMessageBox::question(nullptr, "Prompt", "Save?", "Save", "Discard", "Cancel", 0, 1), 1);
  whenModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
  EXPECT_EQ(CMessageBox::information(nullptr, "Prompt", "Done"), 0);  // the only button
}

// The box is made of two widgets: the CMessageBox itself is the shade over the parent, and
// messageFrame() holds the text and buttons. They are placed by different rules, the shade by the
// parent and the frame by the screen.
TEST_F(WidgetTest, TheShadeCoversItsParentAndTheFrameSitsInTheMiddleOfTheScreen) {
  QWidget parent;
  parent.setGeometry(40, 60, 500, 400);
  parent.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
  CMessageBox box(CMessageBox::Question, "Prompt", "Delete the record plan?", QDialogButtonBox::NoButton,
                  &parent);
  box.addButton("Yes", QDialogButtonBox::ActionRole);
  box.addButton("No", QDialogButtonBox::ActionRole);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  EXPECT_EQ(box.geometry(), parent.geometry());
  EXPECT_TRUE(box.isModal());
  QFrame* frame = box.messageFrame();
  ASSERT_TRUE(frame->isVisible());
  EXPECT_EQ(frame->objectName(), "CMessageBox");
  EXPECT_GE(frame->width(), 250);
  const QRect screen = box.screen()->geometry();
  // Uses the full screen geometry, not the available one. On a screen 1920 wide starting at x = 0,
  // a frame 300 wide belongs at (1920 - 300) / 2 = 810.
  EXPECT_EQ(frame->pos(), QPoint(screen.x() + (screen.width() - frame->width()) / 2,
                                 screen.y() + (screen.height() - frame->height()) / 2));
  EXPECT_NE(frame->findChild<QLabel*>("qt_msgbox_label"), nullptr);
  EXPECT_FALSE(frame->findChild<QLabel*>("msgboxex_icon_label")->pixmap().isNull());
  EXPECT_FALSE(frame->mask().isEmpty());  // rounded corners are cut away
  widgettest::saveScreenshot(*frame);
  box.hide();
  // Hiding the shade must take the frame with it, or the message would stay on screen without its
  // box.
  EXPECT_FALSE(frame->isVisible());
}

// Whether a label shows its whole text: at its width it needs no more
// height than it has, and it is at least as wide as its longest line or word.
bool showsWholeText(const QLabel& label) {
  // A wrapped label is judged at the width it really has, since its height depends on where the
  // lines break; an unwrapped one by its size hint.
  const int needed = label.wordWrap() ? label.heightForWidth(label.width()) : label.sizeHint().height();
  const int widest = label.wordWrap() ? label.minimumSizeHint().width() : label.sizeHint().width();
  return needed <= label.height() && widest <= label.width();
}

TEST_F(WidgetTest, TheFrameFitsItsTextWrappingALongOneInsteadOfCuttingIt) {
  const QString question = "Recovery data need reboot the application, do you reboot application now?";
  // The single arg() call fills all five %1 marks, so "paragraph" is the question five times over.
  // "long folder" has a path with no spaces, which tests the width of a long word rather than the
  // number of lines.
  const struct {
    const char* name;
    QString text;
    bool wraps;
  } cases[] = {
      {"short", "Save?", false},
      {"restore question", question, true},
      {"paragraph", QString("%1 %1 %1 %1 %1").arg(question), true},
      {"rich text", "<b>Warning:</b> " + question, true},
      {"long folder",
       "The folder /home/operator/records/site-one/building-two/floor-three/cameras "
       "can not be used to record",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CMessageBox box(CMessageBox::Question, "Prompt", c.text);
    box.addButton("Yes", QDialogButtonBox::ActionRole);
    box.addButton("No", QDialogButtonBox::ActionRole);
    box.show();
    QFrame* frame = box.messageFrame();
    // Waits for the frame rather than the shade, because the measurements below are taken from the
    // frame.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    auto* label = frame->findChild<QLabel*>("qt_msgbox_label");
    EXPECT_TRUE(showsWholeText(*label));
    EXPECT_TRUE(frame->rect().contains(label->geometry()));
    EXPECT_EQ(label->wordWrap(), c.wraps);
    const QRect screen = box.screen()->availableGeometry();
    EXPECT_LE(frame->width(), screen.width());
    // A wrapped text may use half the screen, with one pixel allowed for rounding: 1920 / 2 + 1 =
    // 961.
    if (c.wraps) { EXPECT_LE(frame->width(), screen.width() / 2 + 1); }
    const auto buttons = boxButtons(&box);
    // A button's own geometry is relative to its parent, which need not be the frame, so mapTo()
    // brings its corner into frame coordinates before the comparison.
    for (QPushButton* button : buttons)
      EXPECT_TRUE(frame->rect().contains(QRect(button->mapTo(frame, QPoint(0, 0)), button->size())));
    if (QString(c.name) == "paragraph") widgettest::saveScreenshot(*frame, "-paragraph");
    if (QString(c.name) == "restore question") widgettest::saveScreenshot(*frame, "-question");
    box.hide();
  }
}

// No event loop turn lies between setText() and the checks, so the box has to refit and recentre
// its frame within the call itself.
TEST_F(WidgetTest, ANewTextOnAShownBoxFitsTheFrameAgain) {
  CMessageBox box(CMessageBox::Information, "Prompt", "Copying");
  box.show();
  QFrame* frame = box.messageFrame();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
  const int oneLine = frame->height();
  box.setText(QString("Copying the user folder to the backup folder, please wait. ").repeated(4));
  auto* label = frame->findChild<QLabel*>("qt_msgbox_label");
  EXPECT_TRUE(showsWholeText(*label));
  EXPECT_GT(frame->height(), oneLine);
  const QRect screen = box.screen()->geometry();
  // The frame must be centred again after growing: 100 pixels more height move its top up by 50.
  EXPECT_EQ(frame->pos(), QPoint(screen.x() + (screen.width() - frame->width()) / 2,
                                 screen.y() + (screen.height() - frame->height()) / 2));
}

// With standard buttons exec() answers the button's enum value, not an index as question() does.
// The same box is run twice, so the first answer must not linger into the second.
TEST_F(WidgetTest, StandardButtonsAnswerTheirValueAndEscapeTheRejectingOne) {
  CMessageBox box(CMessageBox::Warning, "Prompt", "Overwrite?",
                  QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  whenModal([&box](QWidget*) { QTest::keyClick(&box, Qt::Key_Escape); });
  EXPECT_EQ(box.exec(), int(QDialogButtonBox::Cancel));
  whenModal([&box](QWidget*) {
    box.messageFrame()
        ->findChild<QDialogButtonBox*>("msgbox_buttonbox")
        ->button(QDialogButtonBox::Ok)
        ->click();
  });
  EXPECT_EQ(box.exec(), int(QDialogButtonBox::Ok));
}

}  // namespace
