// The plate configuration dialog and its tabs, and the LED quick-show form,
// on the recorded engine: what each Apply sends, the answers' toasts, the
// rules of each form, and the values a read shows.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <cstring>

#include "PlateFixture.h"
#include "config/CLPRLedShowWidget.h"
#include "config/CLprConfigDialog.h"

namespace platetest {
namespace {

constexpr int kDevice = 6;
constexpr int kChannel = 2;
using Signal = void (CGlobalLogic::*)(int, int, int, int);

// The tabs share one request list and one toast. A test opens a tab, ends its read with a signal,
// presses Apply and compares the recorded bytes; an open write holds back the next one, so writes
// have to be answered between two Apply presses.
class PlateConfigTest : public PlateTest {
 protected:
  void SetUp() override {
    PlateTest::SetUp();
    m_dialog = new CLprConfigDialog;
    m_dialog->setDeviceChannel(kDevice, kChannel);
  }
  void TearDown() override {
    delete m_dialog;
    PlateTest::TearDown();
  }
  // Shows the tab (its read goes out) and answers the read with failure.
  QWidget* open(const char* tab) {
    // The read stays open after this call; the test ends it with answerRead() or by emitting the
    // signal itself.
    auto* page = m_dialog->findChild<QWidget*>(QLatin1String(tab));
    EXPECT_NE(page, nullptr) << tab;
    // The dialog is shown before the tab is chosen, so on the first call the first tab may send
    // its own read as well. The chosen tab's request is then the newest, which is the one last()
    // returns.
    m_dialog->show();
    m_dialog->tabs()->setCurrentWidget(page);
    return page;
  }
  template <typename W>
  W* find(const char* name) {
    W* w = m_dialog->findChild<W*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // The search is limited to one page because a name such as toolButtonApply is used by more than
  // one tab; a search from the dialog could return another tab's button.
  template <typename W>
  static W* in(QWidget* page, const char* name) {
    W* w = page->findChild<W*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  static void apply(QWidget* page) {
    QTest::mouseClick(in<QToolButton>(page, "toolButtonApply"), Qt::LeftButton);
  }
  static facadetest::ByFunctionRequest last() {
    const auto sent = requests();
    EXPECT_FALSE(sent.empty());
    // The empty request keeps back() from being called on an empty list, which would be undefined.
    // The test has already failed by then.
    return sent.empty() ? facadetest::ByFunctionRequest{} : sent.back();
  }
  // The tab's open read, answered as the engine would after filling the record.
  static void answerRead(Signal answer, int function, const QByteArray& bytes, int result = 1) {
    const auto r = last();
    // These checks protect the copy below, which trusts the size of the given bytes. Callers
    // therefore pass a whole record of the function they name, such as 25 bytes for entry and
    // exit.
    ASSERT_FALSE(r.write);
    ASSERT_EQ(r.function, function);
    std::memcpy(r.record, bytes.constData(), size_t(bytes.size()));
    // The inner parentheses are needed because a call binds tighter than the ->* operator.
    emit(logic()->*answer)(kDevice, kChannel, function, result);
  }

  CLprConfigDialog* m_dialog = nullptr;
};

TEST_F(PlateConfigTest, TheDialogHostsItsTabsAndTheShownTabReadsItsSetting) {
  EXPECT_EQ(m_dialog->windowTitle(), "Plate Config");
  EXPECT_EQ(m_dialog->objectName(), "BoxDialog_CLprConfigDialog");
  m_dialog->resize(750, 540);
  // The requested height of 540 is cut to 520 while the width is taken as asked. The close button
  // then starts 25 pixels from the right edge.
  EXPECT_EQ(m_dialog->size(), QSize(750, 520));
  EXPECT_EQ(find<QToolButton>("SysClose")->pos(), QPoint(725, 0));
  QTabWidget* tabs = m_dialog->tabs();
  ASSERT_EQ(tabs->count(), 5);
  EXPECT_EQ(tabs->tabText(0), "Entry Exit Set");
  EXPECT_EQ(tabs->tabText(1), "Auto Control Gate");
  EXPECT_EQ(tabs->tabText(2), "Led Config");
  EXPECT_EQ(tabs->tabText(3), "Black and White List Mode");
  EXPECT_EQ(tabs->tabText(4), "Import and Export");  // it reads nothing when shown
  // Building the dialog and its tabs must send nothing; a read starts only when a page becomes
  // visible.
  EXPECT_TRUE(requests().empty());
  m_dialog->show();
  ASSERT_EQ(requests().size(), 1u);
  EXPECT_EQ(last().function, plate::kEntryExit);
  EXPECT_EQ(last().device, kDevice);
  EXPECT_EQ(last().channel, kChannel);
  widgettest::saveScreenshot(*m_dialog, QStringLiteral(".entry"));
  // The loop starts at 1 because show() has already displayed tab 0, and selecting it again would
  // send no second read.
  for (int i = 1; i < tabs->count(); ++i) {
    tabs->setCurrentIndex(i);
    widgettest::saveScreenshot(*m_dialog, QStringLiteral(".tab%1").arg(i));
  }
  const int expected[] = {plate::kEntryExit, plate::kAutoGate, plate::kLedSet, plate::kListMode};
  const auto sent = requests();
  // Five tabs give four reads. None of them is answered here, so an open read in one tab does not
  // hold back the read of another.
  ASSERT_EQ(sent.size(), 4u);
  for (size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(sent[i].function, expected[i]);
  QTest::mouseClick(find<QToolButton>("SysClose"), Qt::LeftButton);
  EXPECT_FALSE(m_dialog->isVisible());
}

// Each tab's Apply before any read, and the toasts of its answers.
TEST_F(PlateConfigTest, ApplySendsTheRecordAndTheAnswersAreToasted) {
  // The expected bytes are those of an untouched form: 25 for entry and exit, 2 for the gate and 8
  // for the list mode. The last is two halves of 4 bytes, and the 01 at the start of the second
  // marks it as the white list.
  const struct {
    const char* tab;
    int function;
    Signal read, write;
    const char* name;
    const char* bytes;
  } cases[] = {
      {"CLPREntryExitSetWidget", plate::kEntryExit,
       &CGlobalLogic::updateGetDeviceConfigByFunction_LPREntryExitSetConfig,
       &CGlobalLogic::updateSetDeviceConfigByFunction_LPREntryExitSetConfig, "Entry Exit Set",
       "00000000000000000000000000000000000000000000000000"},
      {"CLPRAutoConrolGateWidget", plate::kAutoGate,
       &CGlobalLogic::updateGetDeviceConfigByFunction_LPRAutoControlGateConfig,
       &CGlobalLogic::updateSetDeviceConfigByFunction_LPRAutoControlGateConfig, "Auto Control Gate", "0000"},
      {"CLprBlackWhiteListConfigWidget", plate::kListMode,
       &CGlobalLogic::updateGetDeviceConfigByFunction_LPRBlackWhiteListMode,
       &CGlobalLogic::updateSetDeviceConfigByFunction_LPRBlackWhiteListMode, "Black White List Mode",
       "0000000001000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tab);
    QWidget* page = open(c.tab);
    // A failed read leaves the form at its defaults, which the expected bytes depend on, and ends
    // the request.
    emit(logic()->*c.read)(kDevice, kChannel, c.function, 0);
    EXPECT_EQ(toast().toStdString(), std::string("Get ") + c.name + " Config Failed");
    // The read was answered; a later answer without a request changes nothing.
    clearToast();
    emit(logic()->*c.read)(kDevice, kChannel, c.function, 1);
    EXPECT_EQ(toast(), "");
    clearRequests();
    apply(page);
    apply(page);  // the first write is still open
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_TRUE(last().write);
    EXPECT_EQ(bytesOf(last()).toHex().toStdString(), c.bytes);
    // Only a result above zero counts as success, so both -1 and 0 must give the failure toast.
    for (int result : {-1, 0, 1}) {
      emit(logic()->*c.write)(kDevice + 1, kChannel, c.function, result);  // another camera's
      emit(logic()->*c.write)(kDevice, kChannel, c.function, result);
      EXPECT_EQ(toast().toStdString(),
                std::string("Set ") + c.name + (result > 0 ? " Config Success" : " Config Failed"));
      // The answer has closed the write, so a new one must be open before the next result can be
      // reported.
      apply(page);
    }
  }
}

TEST_F(PlateConfigTest, EntryExitNamesFitTheRecordOrAreRefused) {
  QWidget* page = open("CLPREntryExitSetWidget");
  // A read leaves a longer name behind the one Apply will write.
  QByteArray bytes(25, '\0');
  bytes[0] = 1;
  // The name field is bytes 1 to 24. With 23 letters in bytes 1 to 23, byte 24 remains as the
  // terminator.
  bytes.replace(1, 23, QByteArray(23, 'L'));
  answerRead(&CGlobalLogic::updateGetDeviceConfigByFunction_LPREntryExitSetConfig, plate::kEntryExit, bytes);
  EXPECT_EQ(toast(), "Get Entry Exit Set Config Success");
  EXPECT_EQ(in<QComboBox>(page, "comboBoxCameraMode")->currentText(), "Exit");
  EXPECT_EQ(in<QLineEdit>(page, "lineEditCameraName")->text(), QString(23, QLatin1Char('L')));

  auto* name = in<QLineEdit>(page, "lineEditCameraName");
  // Apply writes the name and one zero and leaves the rest of the field as read: "Gate" takes 4 +
  // 1 bytes, then come 18 old letters and the old terminator, 24 in all. The limit counts UTF-8
  // bytes, so 12 characters of 3 bytes each are refused although 12 is less than 23.
  const struct {
    QString name;
    const char* field;  // hex of the 24-byte field, or null: refused
  } cases[] = {
      {QStringLiteral("Gate"),
       "4761746500"
       "4c4c4c4c4c4c4c4c4c4c4c4c4c4c4c4c4c4c"
       "00"},
      {QString(23, QLatin1Char('x')),
       "7878787878787878787878787878787878787878787878"
       "00"},
      {QString(24, QLatin1Char('x')), nullptr},
      {QString(12, QChar(0x4eac)), nullptr},  // 36 bytes in UTF-8
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    clearRequests();
    clearToast();
    name->setText(c.name);
    apply(page);
    if (!c.field) {
      EXPECT_TRUE(requests().empty());
      EXPECT_EQ(toast(), "Camera name is too long (at most 23 bytes)");
      continue;
    }
    ASSERT_EQ(requests().size(), 1u);
    // Byte 0 is the camera mode, so the name field starts at byte 1.
    EXPECT_EQ(bytesOf(last()).mid(1).toHex().toStdString(), c.field);
    // Without this answer the write would stay open and the next name would not be sent.
    emit logic()->updateSetDeviceConfigByFunction_LPREntryExitSetConfig(kDevice, kChannel, plate::kEntryExit,
                                                                        1);
  }
}

TEST_F(PlateConfigTest, AReadOfAnOddEntryExitRecordShowsWhatFits) {
  QWidget* page = open("CLPREntryExitSetWidget");
  QByteArray bytes(25, 'N');  // no terminator at all
  // Mode 2 has no row in the box, so the selection becomes empty and no other mode is shown in its
  // place.
  bytes[0] = 2;
  answerRead(&CGlobalLogic::updateGetDeviceConfigByFunction_LPREntryExitSetConfig, plate::kEntryExit, bytes);
  EXPECT_EQ(in<QComboBox>(page, "comboBoxCameraMode")->currentIndex(), -1);
  // The read stops at the end of the 24-byte field when it finds no zero, so nothing behind the
  // record gets into the text.
  EXPECT_EQ(in<QLineEdit>(page, "lineEditCameraName")->text(), QString(24, QLatin1Char('N')));
}

TEST_F(PlateConfigTest, GateBoxesFollowTheRecord) {
  QWidget* page = open("CLPRAutoConrolGateWidget");
  answerRead(&CGlobalLogic::updateGetDeviceConfigByFunction_LPRAutoControlGateConfig, plate::kAutoGate,
             QByteArray::fromHex("ff02"));
  EXPECT_TRUE(in<QCheckBox>(page, "checkBoxEntryEnable")->isChecked());
  EXPECT_TRUE(in<QCheckBox>(page, "checkBoxExitEnable")->isChecked());
  in<QCheckBox>(page, "checkBoxEntryEnable")->setChecked(false);
  clearRequests();
  apply(page);
  // On a read each non-zero byte checks its box, but Apply writes plain 0 or 1. The exit byte read
  // as 02 goes back as 01 although nobody touched that box.
  EXPECT_EQ(bytesOf(last()).toHex(), "0001");
}

TEST_F(PlateConfigTest, ListModeOptionsKeepTheirRulesAndHalvesGoByListType) {
  QWidget* page = open("CLprBlackWhiteListConfigWidget");
  // Ending the read with a failure leaves the form at its defaults, from which the clicks below
  // start.
  emit logic()->updateGetDeviceConfigByFunction_LPRBlackWhiteListMode(kDevice, kChannel, plate::kListMode, 0);
  // QAbstractButton is the common base of radio buttons and check boxes, so one helper serves
  // both. click() runs the form's click rules, which setChecked() could pass by.
  auto click = [&](const char* name) { in<QAbstractButton>(page, name)->click(); };
  auto checked = [&](const char* name) { return in<QAbstractButton>(page, name)->isChecked(); };
  click("radioButtonAlwaysWorkBlack");
  click("checkBoxSimilarCharBlack");
  click("checkBoxSimilarCharBlack");  // the only one of the three: stays checked
  EXPECT_TRUE(checked("checkBoxSimilarCharBlack"));
  click("checkBoxPlainCharBlack");
  EXPECT_TRUE(in<QAbstractButton>(page, "radioButtonMisunderstandingLength2Black")->isEnabled());
  click("radioButtonMisunderstandingLength2Black");
  click("checkBoxExactWhite");
  click("checkBoxExactWhite");  // Exact stays checked
  EXPECT_TRUE(checked("checkBoxExactWhite"));
  click("radioButtonOfflineWorkWhite");
  clearRequests();
  apply(page);
  // Black: type 0, Always Work 2, similar + plain 0x0c, length 2; white: type 1,
  // OffLine Work 1, Exact, no length chosen.
  EXPECT_EQ(bytesOf(last()).toHex(), "00020c0201010100");
  emit logic()->updateSetDeviceConfigByFunction_LPRBlackWhiteListMode(kDevice, kChannel, plate::kListMode, 1);

  // Exact excludes the other two when it is clicked, and it disables the length choice. The chosen
  // length is not cleared, only greyed out.
  click("checkBoxExactBlack");
  EXPECT_FALSE(checked("checkBoxSimilarCharBlack"));
  EXPECT_FALSE(checked("checkBoxPlainCharBlack"));
  EXPECT_FALSE(in<QAbstractButton>(page, "radioButtonMisunderstandingLength2Black")->isEnabled());
  EXPECT_TRUE(checked("radioButtonMisunderstandingLength2Black"));

  // A read: the black half shows close, "Exact" and "Similar Char", length 1
  // for 7; a white half whose type is negative as a signed byte is skipped.
  page->hide();
  // Showing the page again sends a fresh read, which answerRead() needs as the newest request.
  page->show();
  answerRead(&CGlobalLogic::updateGetDeviceConfigByFunction_LPRBlackWhiteListMode, plate::kListMode,
             QByteArray::fromHex("00000507"
                                 "80020203"));
  // The option byte 05 is 1 for Exact plus 4 for Similar Char. A click on Exact would clear the
  // other box, so a read can show a pair that a single click on Exact would not leave.
  EXPECT_TRUE(checked("radioButtonCloseBlack"));
  EXPECT_TRUE(checked("checkBoxExactBlack"));
  EXPECT_TRUE(checked("checkBoxSimilarCharBlack"));
  EXPECT_TRUE(checked("radioButtonMisunderstandingLength1Black"));
  // These two still come from the clicks above. Had the skipped half been used, its second byte 02
  // would have selected Always Work.
  EXPECT_TRUE(checked("radioButtonOfflineWorkWhite"));
  EXPECT_TRUE(checked("checkBoxExactWhite"));
  widgettest::saveScreenshot(*m_dialog);
}

TEST_F(PlateConfigTest, TheLedQuickShowFormShowsTheCamerasValuesAndRefusesOverflows) {
  // The form stands alone and is no tab, so it gets the device and channel directly. It can send a
  // write before it has ever been shown.
  CLPRLedShowWidget form;
  form.setDeviceChannel(kDevice, kChannel);
  auto* apply = form.findChild<QToolButton*>(QStringLiteral("toolButtonApply"));
  // Before any selection: no show type (255) and line 0.
  QTest::mouseClick(apply, Qt::LeftButton);
  ASSERT_EQ(requests().size(), 1u);
  EXPECT_EQ(bytesOf(last()).toHex(), "ff00000000000000");
  // This ends the write, so that the read sent by show() is the only open request.
  emit logic()->updateSetDeviceConfigByFunction_LPRLedShowConfig(kDevice, kChannel, plate::kLedShow, 0);
  EXPECT_EQ(toast(), "Set Led Show Config Failed");

  form.show();
  answerRead(&CGlobalLogic::updateGetDeviceConfigByFunction_LPRLedShowConfig, plate::kLedShow,
             QByteArray::fromHex("01020a00e8030000"));
  EXPECT_EQ(toast(), "Get Led Show Config Success");
  EXPECT_EQ(form.findChild<QComboBox*>(QStringLiteral("comboBoxLineNo"))->currentText(), "2");
  EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("lineEditInterval"))->text(), "10");
  EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("lineEditData"))->text(), "1000");
  EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("labelData2"))->text(), "yuan");
  widgettest::saveScreenshot(form);

  clearRequests();
  // The interval has one byte in the record. Cut to that size, 300 would become 44, so the form
  // refuses it and sends nothing.
  form.findChild<QLineEdit*>(QStringLiteral("lineEditInterval"))->setText(QStringLiteral("300"));
  QTest::mouseClick(apply, Qt::LeftButton);
  EXPECT_TRUE(requests().empty());
  EXPECT_EQ(toast(), "Interval must be 0 to 255");
}

}  // namespace
}  // namespace platetest
